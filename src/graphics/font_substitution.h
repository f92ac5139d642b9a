#pragma once

#include <QString>

// Drawings name the Windows Japanese fonts they were made with ("ＭＳ ゴシック", "MS PMincho",
// "メイリオ" …). These are not found on Linux; the IPA fonts have the same cell metrics and take
// their place. A name that is neither known nor installed gets IPA Gothic, never a Latin-only
// face, so that Japanese text never turns into boxes.

// The installed family to draw a drawing's font name with. Each name is resolved once; a
// QGuiApplication must exist.
QString SubstituteFontFamily(const QString& drawingName);
