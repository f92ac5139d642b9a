#include "graphics/clip.h"

#include <cmath>

namespace {

constexpr double kTol = 1e-14;

bool Finite(double x1, double y1, double x2, double y2) {
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}

// Where the unmoved segment crosses the four window edges.
struct Crossings {
    bool hasX = false; // the segment is not vertical: y at xmin and xmax exist
    bool hasY = false; // the segment is not horizontal: x at ymin and ymax exist
    double yAtXmin = 0, yAtXmax = 0, xAtYmin = 0, xAtYmax = 0;
};

Crossings CrossingsOf(double x1, double y1, double x2, double y2, double xmin, double ymin,
                      double xmax, double ymax) {
    Crossings c;
    const double dx = x2 - x1, dy = y2 - y1;
    if (std::fabs(dx) > kTol) {
        c.hasX = true;
        c.yAtXmin = y1 + (xmin - x1) * dy / dx;
        c.yAtXmax = y1 + (xmax - x1) * dy / dx;
    }
    if (std::fabs(dy) > kTol) {
        c.hasY = true;
        c.xAtYmin = x1 + (ymin - y1) * dx / dy;
        c.xAtYmax = x1 + (ymax - y1) * dx / dy;
    }
    return c;
}

// One end point moved onto the edges it lies beyond, each step seeing the outcode left by the
// previous one.
void MoveEnd(double& x, double& y, int code, const Crossings& c, double xmin, double ymin,
             double xmax, double ymax) {
    if ((code & 1) && c.hasX) {
        x = xmin;
        y = c.yAtXmin;
        code = ClipCode(x, y, xmin, ymin, xmax, ymax);
    }
    if ((code & 2) && c.hasX) {
        x = xmax;
        y = c.yAtXmax;
        code = ClipCode(x, y, xmin, ymin, xmax, ymax);
    }
    if ((code & 4) && c.hasY) {
        x = c.xAtYmin;
        y = ymin;
        code = ClipCode(x, y, xmin, ymin, xmax, ymax);
    }
    if ((code & 8) && c.hasY) {
        x = c.xAtYmax;
        y = ymax;
    }
}

} // namespace

int ClipCode(double x, double y, double xmin, double ymin, double xmax, double ymax) {
    // Non-finite points must never reach the canvas.
    if (!std::isfinite(x) || !std::isfinite(y)) return 15;
    int code = 0;
    if (x - xmin < kTol) code |= 1;
    if (x - xmax > -kTol) code |= 2;
    if (y - ymin < kTol) code |= 4;
    if (y - ymax > -kTol) code |= 8;
    return code;
}

int ClipPoint(double x, double y, double xmin, double ymin, double xmax, double ymax) {
    return ClipCode(x, y, xmin, ymin, xmax, ymax) != 0 ? 2 : 0;
}

int ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
             double ymax) {
    const int c1 = ClipCode(x1, y1, xmin, ymin, xmax, ymax);
    const int c2 = ClipCode(x2, y2, xmin, ymin, xmax, ymax);
    if ((c1 | c2) == 0) return 0;
    if ((c1 & c2) != 0) return 2;
    // A non-finite end has no crossing with the window.
    if (!Finite(x1, y1, x2, y2)) return 2;

    // A single pass: a segment passing outside a corner may keep an end outside; the canvas
    // cuts it.
    const Crossings c = CrossingsOf(x1, y1, x2, y2, xmin, ymin, xmax, ymax);
    MoveEnd(x1, y1, c1, c, xmin, ymin, xmax, ymax);
    MoveEnd(x2, y2, c2, c, xmin, ymin, xmax, ymax);
    // Huge coordinates can overflow the crossings.
    if (!Finite(x1, y1, x2, y2)) return 2;
    return std::fabs(x2 - x1) >= kTol || std::fabs(y2 - y1) >= kTol ? 1 : 2;
}

int ClipLineV(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
              double ymax) {
    return ClipLine(x1, y1, x2, y2, xmin, ymin, xmax, ymax);
}
