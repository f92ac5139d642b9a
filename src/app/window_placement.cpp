/*
 * Works out where the window goes: a centred default rectangle for the first run, and a check that
 * a saved rectangle can still be reached on some screen.
 */
#include "app/window_placement.h"

#include <algorithm>

namespace {

constexpr int kMinWidth = 800;
constexpr int kMinHeight = 600;
// A strip this large (or the whole of a smaller window) is enough to find and drag the window.
constexpr int kGrabbable = 48;

QRect CentredIn(const QRect& area, QSize size) {
    // The size is bounded first, so the result never spills past area.
    size = size.boundedTo(area.size());
    QRect r(QPoint(0, 0), size);
    r.moveCenter(area.center());
    return r;
}

bool Grabbable(const QRect& window, const QRect& screen) {
    const QRect shown = window.intersected(screen);
    // A 1000-pixel-wide window starting at x 1900, on a screen ending at 1920, shows 20 pixels,
    // fewer than 48, so it cannot be grabbed there.
    return shown.width() >= std::min(kGrabbable, window.width()) &&
           shown.height() >= std::min(kGrabbable, window.height()) && !shown.isEmpty();
}

} // namespace

QRect FirstRunGeometry(const QRect& available) {
    // For a 1920 x 1040 area this gives 1280 x 693, already above the minimum. CentredIn then
    // trims any minimum that is larger than the area.
    const QSize third = available.size() * 2 / 3;
    return CentredIn(available, third.expandedTo(QSize(kMinWidth, kMinHeight)));
}

QRect BroughtOnScreen(const QRect& geometry, const QList<QRect>& screens, const QRect& primary) {
    const bool shown = std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        return Grabbable(geometry, screen);
    });
    return shown ? geometry : CentredIn(primary, geometry.size());
}
