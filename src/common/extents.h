#pragma once

#include <algorithm>
#include <cmath>

// The extents of a drawing: the box a view fits to. The start-up value is the box of 200 around
// the origin that an empty drawing shows.
struct TExtents {
    double ExtX1 = -200, ExtY1 = -200, ExtX2 = 200, ExtY2 = 200;
};

// Extents boxes (x1, y1) - (x2, y2) grown point by point; points beyond +-5e11 are ignored and
// the box is kept within +-1e8.

void MinMaxInit(double& x1, double& y1, double& x2, double& y2, double x, double y, double sc);
// MinMaxAdd, the plain point, follows the rules below.
void MinMaxAddBL(double& x1, double& y1, double& x2, double& y2, double x, double y, double bx,
                 double by, double b1, double b2, double b3, double b4, double sc);

// The rules every point goes through, inline because a large drawing's extents add millions of
// points.
namespace extents_rules {

constexpr double kIgnoreBeyond = 5e11; // coordinates beyond this are damage, not drawing
constexpr double kBoxLimit = 1e8;

inline bool InRange(double x, double y) {
    return std::fabs(x) <= kIgnoreBeyond && std::fabs(y) <= kIgnoreBeyond; // false for NaN
}

inline void Clamp(double& x1, double& y1, double& x2, double& y2) {
    x1 = std::max(x1, -kBoxLimit);
    y1 = std::max(y1, -kBoxLimit);
    x2 = std::min(x2, kBoxLimit);
    y2 = std::min(y2, kBoxLimit);
}

// Widen the box to the point (px, py), already scaled; a non-finite point (a zero scale) is
// left out like an out-of-range one.
inline void Widen(double& x1, double& y1, double& x2, double& y2, double px, double py) {
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    x1 = std::min(x1, px);
    y1 = std::min(y1, py);
    x2 = std::max(x2, px);
    y2 = std::max(y2, py);
    Clamp(x1, y1, x2, y2);
}

} // namespace extents_rules

inline void MinMaxAdd(double& x1, double& y1, double& x2, double& y2, double x, double y,
                      double sc) {
    if (extents_rules::InRange(x, y)) extents_rules::Widen(x1, y1, x2, y2, x / sc, y / sc);
}
