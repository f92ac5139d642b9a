#pragma once

// Texts are drawn with fonts, and fonts need a QGuiApplication. A program that has none (a Python
// interpreter, a service) gets one on the offscreen platform the first time something is drawn;
// it lives until the process ends. False when the program made a QCoreApplication of its own,
// which cannot draw texts.
namespace rurozu_api {

bool EnsureGuiApplication();

} // namespace rurozu_api
