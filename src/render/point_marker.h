#pragma once

#include "common/basic_types.h"

class TGraph2;

// A point entity on g: a plain dot, a temporary point (kf 1) or the marker shape of code pc,
// turned by a and scaled by ba, in the pen of layer lay, pen col and width wd (0: the pen's),
// dcol replacing the colour when not 0. The GL result of what was drawn.
int GLTenMarker(TGraph2& g, double x, double y, int kf, int pc, double a, double ba, int lay,
                int col, int wd, Cardinal dcol);
