#pragma once

#include <QGuiApplication>

// Fonts need a QGuiApplication. The graphics tests run without one unless a test asks: the first
// caller creates it for the rest of the program, on the offscreen platform unless another is set.
inline void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "graphics_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}
