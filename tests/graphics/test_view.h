#pragma once

#include "graphics/view_state.h"

// The view most drawing tests draw in: 200 x 100 pixels at 10 pixels per millimetre, drawing x
// -5..15 and y -5..5, so a drawing point (x, y) lands on the pixel (10x + 50, 50 - 10y).
inline TViewState TestView() {
    TViewState v;
    v.ViewW = 200;
    v.ViewH = 100;
    v.ViewScale = 10;
    v.ViewX1 = -5;
    v.ViewY1 = -5;
    v.ViewX2 = 15;
    v.ViewY2 = 5;
    return v;
}
