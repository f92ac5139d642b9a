#pragma once

#include "graphics/tgraph2.h"

// Fills the drawing point buffer g.WldPts with n points from point(i, x, y), runs draw (a
// primitive that reads the buffer, such as GLPolyline or GLSolid) and empties the buffer again.
template <class PointFn, class DrawFn>
int WithWldPts(TGraph2& g, int n, PointFn point, DrawFn draw) {
    g.WldPts.clear();
    g.WldPts.resize(2 * n);
    g.WldPtN = n;
    double* p = g.WldPts.data();
    for (int i = 0; i < n; ++i)
        point(i, p[2 * i], p[2 * i + 1]);
    const int result = draw();
    g.WldPts.clear();
    g.WldPtN = 0;
    return result;
}
