/*
 * Checks the plane geometry helpers: turning points about a centre, vector angles and degree
 * normalising, distances, segment membership with a signed offset, line crossings, and points and
 * tangent ends of a turned ellipse. Angles are radians except in the Deg functions. Most checks
 * allow 1e-12; exact equality is used where a function must reproduce exact bits.
 */
#include "common/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-12;

TEST(Geometry, RotXRotYRotPt) {
    // Rows are point, centre, angle and result: (2, 1) turned by pi about (1, 1) lands on (0, 1).
    struct Row {
        double x, y, cx, cy, a, ox, oy;
    } rows[] = {
        {1, 0, 0, 0, kPi / 2, 0, 1},
        {2, 1, 1, 1, kPi, 0, 1},
        {3, 4, 0, 0, 0, 3, 4},
        {1, 1, 0, 0, -kPi / 2, 1, -1},
        {5, 2, 4, 2, kPi / 4, 4 + std::sqrt(0.5), 2 + std::sqrt(0.5)},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(RotX(r.x, r.y, r.cx, r.cy, r.a), r.ox, kEps);
        EXPECT_NEAR(RotY(r.x, r.y, r.cx, r.cy, r.a), r.oy, kEps);
        double ox = 0, oy = 0;
        RotPt(ox, oy, r.x, r.y, r.cx, r.cy, r.a);
        EXPECT_NEAR(ox, r.ox, kEps);
        EXPECT_NEAR(oy, r.oy, kEps);
    }
}

TEST(Geometry, RotPtAllowsAliasedOutputs) {
    double x = 1, y = 0;
    // The outputs alias the inputs, so RotPt must read both coordinates before writing either, or
    // the new x would feed the y formula.
    RotPt(x, y, x, y, 0, 0, kPi / 2);
    EXPECT_NEAR(x, 0, kEps);
    EXPECT_NEAR(y, 1, kEps);
}

TEST(Geometry, RotPtDegUsesTheProgramsConstant) {
    double ox, oy;
    // Exact equality holds only against the same product, since the factor is the program's own
    // constant rather than pi/180 from std::numbers.
    RotPtDeg(ox, oy, 1, 0, 0, 0, 90);
    EXPECT_EQ(ox, std::cos(90 * 0.017453292519943278));
    EXPECT_EQ(oy, std::sin(90 * 0.017453292519943278));
    RotPtDeg(ox, oy, 2, 1, 1, 1, 180);
    EXPECT_NEAR(ox, 0, kEps);
    EXPECT_NEAR(oy, 1, kEps);
}

TEST(Geometry, VecAngle) {
    // VecAngle returns values in [0, 2pi): negative angles get 2pi added, a near-null vector gives
    // 0, and a sum that rounds up to 2pi is brought back to 0.
    struct Row {
        double dx, dy, expected;
    } rows[] = {
        {0, 0, 0},
        {1e-15, -1e-15, 0}, // null vector
        {1, 0, 0},
        {0, 1, kPi / 2},
        {-1, 0, kPi},
        {0, -1, 4.71238898038469}, // 3*pi/2, never -pi/2
        {1, 1, kPi / 4},
        {1, -1, -kPi / 4 + 6.283185307179586},
        {-1, -1, -3 * kPi / 4 + 6.283185307179586},
        {1, -1e-20, 0}, // would be 2*pi after the addition; stays below it
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(VecAngle(r.dx, r.dy), r.expected) << r.dx << " " << r.dy;
    // Exact equality pins 3pi/2 to this literal, which the four-ulp slack of EXPECT_DOUBLE_EQ
    // would not.
    EXPECT_EQ(VecAngle(0, -1), 4.71238898038469);
}

TEST(Geometry, NormDeg) {
    // Results lie in [0, 360); values within about 1e-11 of a multiple of 360 snap to 0 from
    // either side, while 359.9999 is kept.
    struct Row {
        double deg, expected;
    } rows[] = {
        {0, 0},
        {45, 45},
        {360, 0},
        {720, 0},
        {-90, 270},
        {-360.00000000001, 0},
        {359.99999999999, 0},
        {1e-11, 0},
        {359.9999, 359.9999},
        {725, 5},
        {-725, 355},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(NormDeg(r.deg), r.expected, 1e-9) << r.deg;
}

TEST(Geometry, NormDegSurvivesHugeAndNonFiniteInput) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NormDeg(inf), 0);
    EXPECT_EQ(NormDeg(-inf), 0);
    EXPECT_EQ(NormDeg(std::numeric_limits<double>::quiet_NaN()), 0);
    // For 1e300 only the range [0, 360) is required; 360e9 + 30 must still give 30 within 1e-4.
    const double big = NormDeg(1e300);
    EXPECT_GE(big, 0);
    EXPECT_LT(big, 360);
    EXPECT_NEAR(NormDeg(360.0 * 1e9 + 30), 30, 1e-4);
}

TEST(Geometry, NormDegTolSnapsInclusively) {
    // The tolerance is inclusive on both sides of 0: 0.5 and 359.5 snap with a tolerance of 0.5,
    // while 0.75 does not.
    EXPECT_EQ(NormDegTol(0.5, 0.5), 0);
    EXPECT_EQ(NormDegTol(359.5, 0.5), 0);
    EXPECT_EQ(NormDegTol(0.75, 0.5), 0.75);
    EXPECT_EQ(NormDegTol(-0.25, 0.5), 0);
    EXPECT_EQ(NormDegTol(370, 0.5), 10);
}

TEST(Geometry, Dist2P) {
    // 3-4-5 triangles keep the results exact.
    EXPECT_EQ(Dist2P(0, 0, 3, 4), 5);
    EXPECT_EQ(Dist2P(1, 1, 1, 1), 0);
    EXPECT_EQ(Dist2P(-1, -1, 2, 3), 5);
}

TEST(Geometry, DistPtLine) {
    // DistPtLine is unsigned and measures to the infinite line; only OnSegment checks the ends.
    struct Row {
        double x1, y1, x2, y2, px, py, expected;
    } rows[] = {
        {0, 0, 10, 0, 5, 3, 3}, {0, 0, 10, 0, 50, -3, 3}, // the infinite line, beyond the segment
        {0, 0, 0, 10, 4, 5, 4}, {0, 0, 1, 1, 0, 2, std::sqrt(2.0)}, {1, 1, 3, 3, 2, 2, 0},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(DistPtLine(r.x1, r.y1, r.x2, r.y2, r.px, r.py), r.expected, kEps);
}

TEST(Geometry, OnSegment) {
    // The offset is signed, positive left of the direction from start to end; a point past either
    // end gives false, and d is still written, as 0.
    struct Row {
        double x1, y1, x2, y2, px, py;
        bool on;
        double d;
    } rows[] = {
        {0, 0, 10, 0, 5, 2, true, 2}, // left of the direction: positive
        {0, 0, 10, 0, 5, -2, true, -2},   {0, 0, 10, 0, 10, 0, true, 0}, // end point included
        {0, 0, 10, 0, 0, 0, true, 0},                                    // start point included
        {0, 0, 10, 0, 10.1, 0, false, 0}, {0, 0, 10, 0, -0.1, 0, false, 0},
        {0, 0, 0, 10, 1, 5, true, -1}, // right of an upward segment
        {10, 10, 0, 0, 5, 5, true, 0},    {10, 10, 0, 0, 11, 11, false, 0},
    };
    for (const Row& r : rows) {
        double d = 99;
        EXPECT_EQ(OnSegment(r.x1, r.y1, r.x2, r.y2, r.px, r.py, d), r.on) << r.px << " " << r.py;
        EXPECT_NEAR(d, r.d, kEps);
    }
}

TEST(Geometry, CrossPt) {
    // CrossPt returns 1 for a crossing inside both segments, 2 for one on the lines beyond a
    // segment, and 0 for parallel lines, leaving x and y untouched; x differences below 1e-10 make
    // a segment vertical.
    struct Row {
        double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
        int result;
        double x, y;
    } rows[] = {
        {0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},   // crossing inside both
        {0, 0, 1, 1, 0, 10, 10, 0, 2, 5, 5},     // crossing beyond A
        {5, -1, 5, 1, 0, 0, 10, 0, 1, 5, 0},     // A vertical
        {0, 2, 10, 2, 3, 0, 3, 1, 2, 3, 2},      // B vertical, crossing beyond B
        {0, 0, 10, 0, 0, 1, 10, 1, 0, 77, 88},   // parallel: untouched
        {0, 0, 10, 5, 2, 0, 12, 5, 0, 77, 88},   // parallel, sloped
        {0, 0, 0, 5, 1, 0, 1, 5, 0, 77, 88},     // both vertical
        {0, 0, 1e-11, 5, 1, 0, 1, 5, 0, 77, 88}, // vertical within 1e-10
    };
    for (const Row& r : rows) {
        double x = 77, y = 88;
        EXPECT_EQ(CrossPt(r.ax1, r.ay1, r.ax2, r.ay2, r.bx1, r.by1, r.bx2, r.by2, x, y), r.result);
        EXPECT_NEAR(x, r.x, 1e-9);
        EXPECT_NEAR(y, r.y, 1e-9);
    }
}

TEST(Geometry, EllipsePt) {
    // Rows are centre, major radius r, ratio h, turn a and parameter t; the point is (r cos t, r h
    // sin t) turned by a and moved to the centre, so t = 0 with a = pi/2 gives (1, 1) + (0, 2).
    struct Row {
        double cx, cy, r, h, a, t, x, y;
    } rows[] = {
        {0, 0, 2, 0.5, 0, 0, 2, 0},
        {0, 0, 2, 0.5, 0, kPi / 2, 0, 1},
        {1, 1, 2, 0.5, kPi / 2, 0, 1, 3},       // turned: the major axis upright
        {1, 1, 2, 0.5, kPi / 2, kPi / 2, 0, 1}, // minor axis now points to -x
        {5, 5, 1, 1, 0, kPi, 4, 5},
    };
    for (const Row& r : rows) {
        double x, y;
        EllipsePt(r.cx, r.cy, r.r, r.h, r.a, r.t, x, y);
        EXPECT_NEAR(x, r.x, kEps);
        EXPECT_NEAR(y, r.y, kEps);
    }
}

TEST(Geometry, EllipseArcEndsQuarterCircle) {
    double x1, y1, x2, y2, px, py;
    // The input just before the outputs is the turn; the quarter from t = 0 to pi/2 ends at (1, 0)
    // and (0, 1).
    EllipseArcEnds(0, 0, 1, 1, 0, kPi / 2, 0, x1, y1, x2, y2, px, py);
    EXPECT_NEAR(x1, 1, kEps);
    EXPECT_NEAR(y1, 0, kEps);
    EXPECT_NEAR(x2, 0, kEps);
    EXPECT_NEAR(y2, 1, kEps);
    EXPECT_NEAR(px, 1, 1e-9); // the tangents x = 1 and y = 1 meet at (1, 1)
    EXPECT_NEAR(py, 1, 1e-9);
}

TEST(Geometry, EllipseArcEndsTurnedAndMoved) {
    // Ellipse r = 2, h = 0.5, quarter from t = 0: own-frame ends (2, 0) and (0, 1), tangents
    // x = 2 and y = 1 meet at (2, 1); turned by 90 degrees that is (-1, 2), then moved.
    double x1, y1, x2, y2, px, py;
    EllipseArcEnds(10, 20, 2, 0.5, 0, kPi / 2, kPi / 2, x1, y1, x2, y2, px, py);
    EXPECT_NEAR(x1, 10, kEps);
    EXPECT_NEAR(y1, 22, kEps);
    EXPECT_NEAR(x2, 9, kEps);
    EXPECT_NEAR(y2, 20, kEps);
    EXPECT_NEAR(px, 9, 1e-9);
    EXPECT_NEAR(py, 22, 1e-9);
}

TEST(Geometry, EllipseArcEndsHalfCircleUsesTheCentre) {
    // The end tangents of a half circle are parallel: CrossPt gives 0, the centre is used.
    double x1, y1, x2, y2, px, py;
    EllipseArcEnds(3, 4, 1, 1, 0, kPi, 0, x1, y1, x2, y2, px, py);
    // The end at t = pi lies one radius left of the centre, at (2, 4); the exact equality below
    // shows the centre is copied, not computed.
    EXPECT_NEAR(x2, 2, kEps);
    EXPECT_NEAR(y2, 4, kEps);
    EXPECT_EQ(px, 3);
    EXPECT_EQ(py, 4);
}

} // namespace
