#pragma once

// Runs of points on a circle or ellipse at evenly spaced parameter angles, with one sine and
// cosine per kArcAnchorEvery points instead of one per point: arcs and ellipses are drawn and
// measured as 73 points each, and the per-point trigonometry dominated the cost of large drawings.

// How the angle of point k is formed. The drawing code accumulates the step for solid arcs and
// patterned arcs and multiplies it elsewhere; the points follow whichever the caller uses.
enum class TArcAngles {
    Multiplied,  // t0 + k * step
    Accumulated, // t0, then step added once per point
};

// Every this many points the cosine and sine are taken exactly; the points in between come from a
// rotation that loses a fraction of a unit in the last place per step, so the error cannot
// build up over a long run.
constexpr int kArcAnchorEvery = 8;

// cos t and sin t at t0, t0 + step, t0 + 2 * step, … in turn.
class TArcSteps {
public:
    TArcSteps(double t0, double step, TArcAngles angles);

    void Next(double& c, double& s) {
        if (k % kArcAnchorEvery == 0) {
            Anchor();
        } else {
            // The rotation by step in the form c - (alpha c + beta s): the correction is small
            // beside c, so its rounding hardly counts, and the recurrence stays accurate.
            const double dc = alpha * cur_c + beta * cur_s, ds = alpha * cur_s - beta * cur_c;
            cur_c -= dc;
            cur_s -= ds;
        }
        c = cur_c;
        s = cur_s;
        ++k;
        if (angles == TArcAngles::Accumulated) t += step;
    }

private:
    void Anchor();

    double t0, step, t; // t: the accumulated angle of the next point
    TArcAngles angles;
    double alpha, beta; // 1 - cos step, sin step
    double cur_c = 1, cur_s = 0;
    int k = 0;
};

// Points of the ellipse with centre (cx, cy), radii rx and ry and tilt a at successive parameter
// angles, placed with the same arithmetic as EllipsePt (which takes ry = r * h).
class TEllipseSteps {
public:
    TEllipseSteps(double cx, double cy, double rx, double ry, double a, double t0, double step,
                  TArcAngles angles = TArcAngles::Multiplied);

    void Next(double& x, double& y) {
        double c, s;
        unit.Next(c, s);
        const double lx = rx * c, ly = ry * s;
        x = lx * cosA - ly * sinA + cx;
        y = lx * sinA + ly * cosA + cy;
    }

private:
    TArcSteps unit;
    double cx, cy, rx, ry, cosA, sinA;
};
