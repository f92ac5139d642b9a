#include "common/arc_points.h"
#include "common/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

struct Run {
    double cx, cy, r, h, a, t0, dt;
    int n; // steps: the run has n + 1 points
};

// Radii from a thousandth to a million drawing units, flat, stretched and tilted ellipses, start
// angles far from the first turn, sweeps tiny, negative and of several turns, and the point counts
// the program uses (4 for a whole circle's extent, up to 73 for a drawn arc) and a long run.
constexpr Run kRuns[] = {
    {0, 0, 1, 1, 0, 0, 2 * kPi, 72},
    {0, 0, 1, 1, 0, 0, kPi / 2 * 4, 4},
    {12.5, -7.25, 20, 0.5, 0.7, 1.2, 5.1, 72},
    {300, 200, 0.001, 1, 0, 4.0, 1e-9, 72},
    {-80, 40, 35, 2.5, -1.1, 2.0, -4.4, 72},
    {5, 5, 100, 0.001, 3.0, 6.2, 2 * kPi, 72},
    {0, 0, 7, 1, 0.3, -50.0, 3 * 2 * kPi, 72},
    {400, 300, 18, 0.8, 2.2, 0.4, 2.9, 2},
    {1000, -1000, 1000, 1, 0.9, 3.3, -1.5, 37},
    {1e6, 1e6, 1, 1, 0.1, 0.5, 6.0, 72},
    {1e6, -2e5, 1e6, 0.3, 1.3, 5.9, 6.28, 72},
    {0, 0, 2, 1.7, 0.2, 0.25, 100 * kPi, 1000},
};

// The exact point's own rounding and the rounding of the angle t0 + k * step both grow with the
// radius and the angle, so the bound is relative to them: 1e-14 of the larger radius for angles
// within a turn, and a unit or two in the last place of the coordinate itself. For radii up to
// 100 and coordinates up to 1000 that is at most 1e-12 drawing units.
double Bound(const Run& run, double t, double coordinate) {
    const double radius = run.r * std::max(1.0, run.h);
    const double turns = std::max(1.0, std::fabs(t) / (2 * kPi));
    return 1e-14 * radius * turns + 4.5e-16 * std::fabs(coordinate);
}

void ExpectExactPoints(TArcAngles angles) {
    for (const Run& run : kRuns) {
        SCOPED_TRACE(::testing::Message() << "r " << run.r << " h " << run.h << " t0 " << run.t0
                                          << " dt " << run.dt << " n " << run.n);
        const double step = run.dt / run.n;
        TEllipseSteps ellipse(run.cx, run.cy, run.r, run.r * run.h, run.a, run.t0, step, angles);
        double t = run.t0;
        for (int k = 0; k <= run.n; ++k, t += step) {
            const double exactT = angles == TArcAngles::Accumulated ? t : run.t0 + k * step;
            double x, y, ex, ey;
            ellipse.Next(x, y);
            EllipsePt(run.cx, run.cy, run.r, run.h, run.a, exactT, ex, ey);
            ASSERT_NEAR(x, ex, Bound(run, exactT, ex)) << "point " << k;
            ASSERT_NEAR(y, ey, Bound(run, exactT, ey)) << "point " << k;
        }
    }
}

TEST(ArcPoints, MultipliedAnglesMatchEllipsePt) {
    ExpectExactPoints(TArcAngles::Multiplied);
}

TEST(ArcPoints, AccumulatedAnglesMatchEllipsePt) {
    ExpectExactPoints(TArcAngles::Accumulated);
}

} // namespace
