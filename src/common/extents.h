#pragma once

// Extents boxes (x1, y1) - (x2, y2) grown point by point; points beyond +-5e11 are ignored and
// the box is kept within +-1e8.

void MinMaxInit(double& x1, double& y1, double& x2, double& y2, double x, double y, double sc);
void MinMaxAdd(double& x1, double& y1, double& x2, double& y2, double x, double y, double sc);
void MinMaxAddBL(double& x1, double& y1, double& x2, double& y2, double x, double y, double bx,
                 double by, double b1, double b2, double b3, double b4, double sc);
