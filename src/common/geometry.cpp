/*
 * Plane geometry on plain doubles, with no shared state. Rotation about a point (RotPt, built from
 * RotX and RotY) carries most of the rest. DistPtLine and OnSegment turn the point so that the
 * reference line runs horizontally through its first end. CrossPt uses OnSegment to tell whether
 * its crossing lies inside both segments. Ellipse points are found in the ellipse's own frame,
 * then turned and shifted into the drawing.
 */
#include "common/geometry.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegToRad = 0.017453292519943278; // the program's constant, not pi/180 exactly
constexpr double kHalfPi = std::numbers::pi / 2;

// The point of the ellipse at parameter t in its own frame (centre at the origin, no tilt).
void EllipseLocal(double r, double h, double t, double& x, double& y) {
    x = r * std::cos(t);
    y = r * h * std::sin(t);
}

// Own-frame point moved into the drawing: turned by a, then shifted to the centre.
void EllipsePlace(double cx, double cy, double a, double lx, double ly, double& x, double& y) {
    RotPt(x, y, lx, ly, 0, 0, a);
    x += cx;
    y += cy;
}

} // namespace

double RotX(double x, double y, double cx, double cy, double a) {
    return cx + (x - cx) * std::cos(a) - (y - cy) * std::sin(a);
}

double RotY(double x, double y, double cx, double cy, double a) {
    return cy + (x - cx) * std::sin(a) + (y - cy) * std::cos(a);
}

void RotPt(double& ox, double& oy, double x, double y, double cx, double cy, double a) {
    const double rx = RotX(x, y, cx, cy, a);
    const double ry = RotY(x, y, cx, cy, a);
    ox = rx;
    oy = ry;
}

void RotPtDeg(double& ox, double& oy, double x, double y, double cx, double cy, double deg) {
    RotPt(ox, oy, x, y, cx, cy, deg * kDegToRad);
}

double VecAngle(double dx, double dy) {
    if (std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14) return 0;
    double a = std::atan2(dy, dx);
    // atan2 gives (-pi, pi], so a downward vector (0, -1) gives -pi/2, which becomes 3*pi/2.
    if (a < 0) a += kTwoPi;
    // A tiny negative angle plus 2*pi rounds to 2*pi itself; keep the promise 0 <= a < 2*pi.
    return a >= kTwoPi ? 0 : a;
}

double NormDeg(double deg) {
    return NormDegTol(deg, 1e-10);
}

double NormDegTol(double deg, double tol) {
    if (!std::isfinite(deg)) return 0;
    // Far from the circle a loop of additions would run for ages; fmod is exact.
    if (std::fabs(deg) > 360.0 * 1024) deg = std::fmod(deg, 360.0);
    // Example: -30 becomes 330; 1e6 is first cut by fmod to 280 and stays there.
    while (deg < 0)
        deg += 360;
    while (deg >= 360)
        deg -= 360;
    // A value such as 359.99999999999 counts as a full turn and comes back as 0.
    if (std::fabs(deg) <= tol || std::fabs(deg - 360) <= tol) return 0;
    return deg;
}

double Dist2P(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double DistPtLine(double x1, double y1, double x2, double y2, double px, double py) {
    double tx, ty;
    // Turning the point about the first end by minus the line's angle lays the line along y = y1,
    // so the y offset is the distance to the unbounded line, not to the segment.
    RotPt(tx, ty, px, py, x1, y1, -VecAngle(x2 - x1, y2 - y1));
    return std::fabs(ty - y1);
}

bool OnSegment(double x1, double y1, double x2, double y2, double px, double py, double& d) {
    const double a = VecAngle(x2 - x1, y2 - y1);
    double tx, ty, ex, ey;
    RotPt(tx, ty, px, py, x1, y1, -a);
    RotPt(ex, ey, x2, y2, x1, y1, -a);
    // d is signed, positive when the point lies left of the direction from the first end to the
    // second; the result tests only the along-line position, with 1e-12 slack at each end.
    d = ty - y1;
    return tx >= x1 - 1e-12 && tx <= ex + 1e-12;
}

int CrossPt(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
            double by2, double& x, double& y) {
    const double dxa = ax2 - ax1, dxb = bx2 - bx1;
    const bool verticalA = std::fabs(dxa) <= 1e-10;
    const bool verticalB = std::fabs(dxb) <= 1e-10;
    if (verticalA && verticalB) return 0;
    double cx, cy;
    if (verticalA) {
        cx = ax1;
        cy = by1 + (by2 - by1) / dxb * (cx - bx1);
    } else if (verticalB) {
        cx = bx1;
        cy = ay1 + (ay2 - ay1) / dxa * (cx - ax1);
    } else {
        // Example: A (0,0)-(2,2) and B (0,2)-(2,0) give ka = 1, kb = -1, ca = 0, cb = 2, so the
        // crossing is (1, 1), inside both, result 1.
        const double ka = (ay2 - ay1) / dxa, kb = (by2 - by1) / dxb;
        if (std::fabs(ka - kb) <= 1e-10) return 0;
        const double ca = ay1 - ka * ax1, cb = by1 - kb * bx1;
        cx = (cb - ca) / (ka - kb);
        cy = ka * cx + ca;
    }
    x = cx;
    y = cy;
    double d;
    const bool onA = OnSegment(ax1, ay1, ax2, ay2, cx, cy, d);
    const bool onB = OnSegment(bx1, by1, bx2, by2, cx, cy, d);
    return onA && onB ? 1 : 2;
}

void EllipsePt(double cx, double cy, double r, double h, double a, double t, double& x, double& y) {
    double lx, ly;
    EllipseLocal(r, h, t, lx, ly);
    EllipsePlace(cx, cy, a, lx, ly, x, y);
}

void EllipseArcEnds(double cx, double cy, double r, double h, double t0, double dt, double a,
                    double& x1, double& y1, double& x2, double& y2, double& px, double& py) {
    const double t1 = t0 + dt;
    EllipsePt(cx, cy, r, h, a, t0, x1, y1);
    EllipsePt(cx, cy, r, h, a, t1, x2, y2);
    // Both end tangents in the ellipse's own frame: a point and a direction each.
    double sx, sy, sdx, sdy, ex, ey, edx, edy;
    EllipseLocal(r, h, t0, sx, sy);
    // Adding pi/2 to the parameter gives the tangent direction (-r sin t, r h cos t); t1 - pi/2
    // gives its reverse, which spans the same line.
    EllipseLocal(r, h, t0 + kHalfPi, sdx, sdy);
    EllipseLocal(r, h, t1, ex, ey);
    EllipseLocal(r, h, t1 - kHalfPi, edx, edy);
    double qx = 0, qy = 0;
    // For a quarter circle (r = 1, h = 1, t0 = 0, dt = pi/2) the tangents x = 1 and y = 1 cross at
    // (1, 1); a half ellipse has parallel tangents, and the centre is given instead.
    if (CrossPt(sx, sy, sx + sdx, sy + sdy, ex, ey, ex + edx, ey + edy, qx, qy) == 0) {
        px = cx;
        py = cy;
        return;
    }
    EllipsePlace(cx, cy, a, qx, qy, px, py);
}
