#include "common/extents.h"

#include "common/block_transform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kIgnoreBeyond = 5e11; // coordinates beyond this are damage, not drawing
constexpr double kBoxLimit = 1e8;

bool InRange(double x, double y) {
    return std::fabs(x) <= kIgnoreBeyond && std::fabs(y) <= kIgnoreBeyond; // false for NaN
}

void Clamp(double& x1, double& y1, double& x2, double& y2) {
    x1 = std::max(x1, -kBoxLimit);
    y1 = std::max(y1, -kBoxLimit);
    x2 = std::min(x2, kBoxLimit);
    y2 = std::min(y2, kBoxLimit);
}

// Widen the box to the point (px, py), already scaled; a non-finite point (a zero scale) is
// left out like an out-of-range one.
void Widen(double& x1, double& y1, double& x2, double& y2, double px, double py) {
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    x1 = std::min(x1, px);
    y1 = std::min(y1, py);
    x2 = std::max(x2, px);
    y2 = std::max(y2, py);
    Clamp(x1, y1, x2, y2);
}

} // namespace

void MinMaxInit(double& x1, double& y1, double& x2, double& y2, double x, double y, double sc) {
    if (!InRange(x, y)) return;
    const double px = x / sc, py = y / sc;
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    x1 = x2 = px;
    y1 = y2 = py;
    Clamp(x1, y1, x2, y2);
}

void MinMaxAdd(double& x1, double& y1, double& x2, double& y2, double x, double y, double sc) {
    if (InRange(x, y)) Widen(x1, y1, x2, y2, x / sc, y / sc);
}

void MinMaxAddBL(double& x1, double& y1, double& x2, double& y2, double x, double y, double bx,
                 double by, double b1, double b2, double b3, double b4, double sc) {
    if (!InRange(x, y)) return;
    double px, py;
    BlkPt(x, y, sc, bx, by, b1, b2, b3, b4, px, py);
    Widen(x1, y1, x2, y2, px, py);
}
