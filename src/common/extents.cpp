/*
 * Starts and grows extents boxes under the rules of extents_rules: a starting point is divided by
 * sc, and an added point first goes through BlkPt.
 */
#include "common/extents.h"

#include "common/block_transform.h"

#include <cmath>

using namespace extents_rules;

// A point out of range, or one whose quotient is not finite (as 0 / 0 with sc 0 is), leaves the
// box untouched.
void MinMaxInit(double& x1, double& y1, double& x2, double& y2, double x, double y, double sc) {
    if (!InRange(x, y)) return;
    const double px = x / sc, py = y / sc;
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    x1 = x2 = px;
    y1 = y2 = py;
    Clamp(x1, y1, x2, y2);
}

void MinMaxAddBL(double& x1, double& y1, double& x2, double& y2, double x, double y, double bx,
                 double by, double b1, double b2, double b3, double b4, double sc) {
    if (!InRange(x, y)) return;
    double px, py;
    BlkPt(x, y, sc, bx, by, b1, b2, b3, b4, px, py);
    Widen(x1, y1, x2, y2, px, py);
}
