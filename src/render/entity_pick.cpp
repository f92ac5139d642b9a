/*
 * Finds the item a click means by measuring how far the point lies from each shown item's drawn
 * shape. DistanceToItem chooses the measure by the item: a text by its box corners, a solid as a
 * quadrilateral, an arc along chords, a point by straight distance, anything else as a segment.
 * PickItem scans every item in order and keeps the nearest one within tolerance.
 */
#include "render/entity_pick.h"

#include "common/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An arc is measured along so many chords; a chord of a full circle is within 0.2 % of its
// radius from the curve, far below what a click can tell apart.
constexpr int kArcChords = 64;

double SegmentDistance(double x1, double y1, double x2, double y2, double px, double py) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double len2 = dx * dx + dy * dy;
    // t is where the point projects onto the segment, as a fraction of its length, clamped to the
    // ends; a zero-length segment measures to its first end. Example: segment (0,0)-(2,0) and
    // point (3,1) give t = 6/4 = 1.5, clamped to 1, so the distance is hypot(-1, -1) = √2.
    const double t = len2 > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(x1 + t * dx - px, y1 + t * dy - py);
}

// The distance to a quadrilateral: 0 inside (convex or not, by the crossing count).
double QuadDistance(const double (&x)[4], const double (&y)[4], double px, double py) {
    bool inside = false;
    double d = std::numeric_limits<double>::infinity();
    // j trails i, so the first edge runs from corner 3 to corner 0 and all four edges are visited.
    for (int i = 0, j = 3; i < 4; j = i++) {
        // The y test skips horizontal edges, so the division never has a zero divisor.
        if ((y[i] > py) != (y[j] > py) && px < (x[j] - x[i]) * (py - y[i]) / (y[j] - y[i]) + x[i])
            inside = !inside;
        d = std::min(d, SegmentDistance(x[j], y[j], x[i], y[i], px, py));
    }
    return inside ? 0 : d;
}

double ArcDistance(const TDrawingItem& arc, double px, double py) {
    double d = std::numeric_limits<double>::infinity();
    double lx, ly;
    EllipsePt(arc.x1, arc.y1, arc.radius, arc.flatness, arc.tilt, arc.start, lx, ly);
    // Each chord steps sweep/64, so the last one ends exactly at start + sweep.
    for (int i = 1; i <= kArcChords; ++i) {
        double x, y;
        EllipsePt(arc.x1, arc.y1, arc.radius, arc.flatness, arc.tilt,
                  arc.start + arc.sweep * i / kArcChords, x, y);
        d = std::min(d, SegmentDistance(lx, ly, x, y, px, py));
        lx = x;
        ly = y;
    }
    return d;
}

} // namespace

double DistanceToItem(const TDrawingItem& item, double x, double y) {
    // A text is measured by its box whatever its kind.
    if (item.hasText) {
        double bx[4], by[4];
        TextBoxCorners(item, bx, by);
        return QuadDistance(bx, by, x, y);
    }
    switch (item.kind) {
    case TItemKind::Arc:
        return ArcDistance(item, x, y);
    case TItemKind::Point:
        return std::hypot(item.x1 - x, item.y1 - y);
    case TItemKind::Solid:
        return QuadDistance({item.x1, item.x2, item.x3, item.x4},
                            {item.y1, item.y2, item.y3, item.y4}, x, y);
    default:
        return SegmentDistance(item.x1, item.y1, item.x2, item.y2, x, y);
    }
}

std::optional<std::size_t> PickItem(const std::vector<TDrawingItem>& items,
                                    const TgraAttribute& att, double x, double y,
                                    double tolerance) {
    std::optional<std::size_t> best;
    // Starting at tolerance rejects anything farther away. With <=, an item exactly at tolerance
    // still counts, and a later item that is just as near replaces the earlier one.
    double bestDistance = tolerance;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!ItemShown(items[i], att)) continue;
        const double d = DistanceToItem(items[i], x, y);
        if (d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}
