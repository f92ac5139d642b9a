#pragma once

#include "common/extents.h"

#include <cmath>
#include <limits>

// The box a document's extents are gathered in, shared by every kind of document. It starts
// empty (inverted), so that a point that is ignored (non-finite or far out) never leaves a stale
// box behind, and a document without points never inherits the extents of the one before.
struct TExtentsBox {
    double x1 = std::numeric_limits<double>::infinity();
    double y1 = std::numeric_limits<double>::infinity();
    double x2 = -std::numeric_limits<double>::infinity();
    double y2 = -std::numeric_limits<double>::infinity();

    bool Empty() const { return std::isinf(x1); }
    // The stored point (x, y) divided by sc, through the extents rules.
    void Seed(double x, double y, double sc = 1.0) { MinMaxInit(x1, y1, x2, y2, x, y, sc); }
    void Add(double x, double y, double sc = 1.0) { MinMaxAdd(x1, y1, x2, y2, x, y, sc); }

    // The extents the box stands for: the start-up box of 200 around the origin when no point
    // counted, and a box that is a single point widened by 10 every way.
    void Resolve(double& ex1, double& ey1, double& ex2, double& ey2) const {
        constexpr double kSame = 1e-12, kEmptyExtent = 200, kSinglePointGrow = 10;
        if (Empty()) {
            ex1 = ey1 = -kEmptyExtent;
            ex2 = ey2 = kEmptyExtent;
            return;
        }
        const bool point = std::fabs(x2 - x1) <= kSame && std::fabs(y2 - y1) <= kSame;
        const double grow = point ? kSinglePointGrow : 0;
        ex1 = x1 - grow;
        ey1 = y1 - grow;
        ex2 = x2 + grow;
        ey2 = y2 + grow;
    }
    TExtents Resolve() const {
        TExtents e;
        Resolve(e.ExtX1, e.ExtY1, e.ExtX2, e.ExtY2);
        return e;
    }
};
