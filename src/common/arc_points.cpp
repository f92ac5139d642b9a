#include "common/arc_points.h"

#include <cmath>

TArcSteps::TArcSteps(double t0, double step, TArcAngles angles)
    : t0(t0), step(step), t(t0), angles(angles) {
    // Both from the half angle: 1 - cos step itself would lose the digits of a small step.
    const double sh = std::sin(step / 2), ch = std::cos(step / 2);
    alpha = 2 * sh * sh;
    beta = 2 * sh * ch;
}

void TArcSteps::Anchor() {
    const double a = angles == TArcAngles::Accumulated ? t : t0 + k * step;
    cur_c = std::cos(a);
    cur_s = std::sin(a);
}

TEllipseSteps::TEllipseSteps(double cx, double cy, double rx, double ry, double a, double t0,
                             double step, TArcAngles angles)
    : unit(t0, step, angles), cx(cx), cy(cy), rx(rx), ry(ry), cosA(std::cos(a)), sinA(std::sin(a)) {
}
