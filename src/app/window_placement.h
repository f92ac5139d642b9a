#pragma once

#include <QList>
#include <QRect>

// Where the window goes on the desktop. Rectangles are the window's position and size as the
// settings file keeps them, and the screens' areas free of panels and docks.

// With no placement saved yet: two thirds of the screen's free area, at least 800 x 600 where the
// screen has room for it, centred.
QRect FirstRunGeometry(const QRect& available);

// A saved placement stays as it is while enough of it shows on one of screens to be grabbed and
// moved. One that no longer does (its monitor was removed, or the desktop shrank) comes back
// centred on primary, no larger than primary's area.
QRect BroughtOnScreen(const QRect& geometry, const QList<QRect>& screens, const QRect& primary);
