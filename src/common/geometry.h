#pragma once

// Plane geometry in drawing coordinates; angles in radians unless the name says Deg.

double RotX(double x, double y, double cx, double cy, double a);
double RotY(double x, double y, double cx, double cy, double a);
void RotPt(double& ox, double& oy, double x, double y, double cx, double cy, double a);
void RotPtDeg(double& ox, double& oy, double x, double y, double cx, double cy, double deg);
// Direction of (dx, dy) in [0, 2*pi); 0 for a null vector.
double VecAngle(double dx, double dy);
// Degrees brought into [0, 360); within 1e-10 (tol, inclusive) of 0 or 360 gives 0, and so does
// a NaN or infinite input.
double NormDeg(double deg);
double NormDegTol(double deg, double tol);
double Dist2P(double x1, double y1, double x2, double y2);
double DistPtLine(double x1, double y1, double x2, double y2, double px, double py);
bool OnSegment(double x1, double y1, double x2, double y2, double px, double py, double& d);
// 0 parallel (x, y untouched), 1 crossing inside both segments, 2 crossing outside.
int CrossPt(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
            double by2, double& x, double& y);
// Ellipse with centre (cx, cy), radius r, flatness h (minor radius r*h), tilt a; t is the
// parameter angle.
void EllipsePt(double cx, double cy, double r, double h, double a, double t, double& x, double& y);
void EllipseArcEnds(double cx, double cy, double r, double h, double t0, double dt, double a,
                    double& x1, double& y1, double& x2, double& y2, double& px, double& py);
