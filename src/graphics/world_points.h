#pragma once

#include "common/globals.h"

// Fills the drawing point buffer WldPts with n points from point(i, x, y), runs draw (a
// primitive that reads the buffer, such as GLPolyline or GLSolid) and empties the buffer again.
template <class PointFn, class DrawFn>
int WithWldPts(int n, PointFn point, DrawFn draw) {
    WldPts.clear();
    WldPts.resize(2 * n);
    WldPtN = n;
    double* p = WldPts.data();
    for (int i = 0; i < n; ++i)
        point(i, p[2 * i], p[2 * i + 1]);
    const int result = draw();
    WldPts.clear();
    WldPtN = 0;
    return result;
}
