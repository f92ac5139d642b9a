/*
 * Checks the clipping helpers against one window, 0..10 on both axes. ClipCode gives a four-bit
 * outcode and ClipPoint reduces it to 0 or 2. ClipLine moves both end points in place and returns
 * 0, 1 or 2. ClipLineV takes the end points by value and must return the same result.
 */
#include "graphics/clip.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The window of every case: x 0..10, y 0..10.
constexpr double X1 = 0, Y1 = 0, X2 = 10, Y2 = 10;

// The bits are 1 left, 2 right, 4 bottom and 8 top, so (-1, -1) gives 1 | 4 = 5. A point on an
// edge, or 1e-15 inside it, counts as outside, but 2e-14 inside does not. A NaN or infinite
// coordinate sets all four bits (15). ClipPoint is 2 for any non-zero code.
TEST(Clip, OutcodeCountsEdgesAsOutside) {
    struct Row {
        double x, y;
        int code;
    };
    const std::vector<Row> rows = {
        {5, 5, 0},     {0, 5, 1},     {10, 5, 2},     {5, 0, 4},     {5, 10, 8},
        {-1, -1, 5},   {11, 11, 10},  {1e-15, 5, 1},  {2e-14, 5, 0}, {10 - 1e-15, 5, 2},
        {kNaN, 5, 15}, {5, kNaN, 15}, {-kInf, 5, 15}, {5, kInf, 15},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ClipCode(r.x, r.y, X1, Y1, X2, Y2), r.code) << r.x << ", " << r.y;
        EXPECT_EQ(ClipPoint(r.x, r.y, X1, Y1, X2, Y2), r.code ? 2 : 0) << r.x << ", " << r.y;
    }
}

// Results are 0 for inside and untouched, 1 for cut and 2 for rejected. A line lying on an edge is
// rejected because edges count as outside. The corner row shows that a rejected line may still
// have its end points moved.
TEST(Clip, LineIsCutInOnePass) {
    struct Row {
        const char* name;
        double x1, y1, x2, y2;
        int result;
        double ox1, oy1, ox2, oy2; // end points afterwards
    };
    const std::vector<Row> rows = {
        {"inside", 1, 2, 9, 8, 0, 1, 2, 9, 8},
        {"both left", -5, 1, -1, 9, 2, -5, 1, -1, 9},
        {"on the left edge", 0, 1, 0, 9, 2, 0, 1, 0, 9},
        {"into the left edge", -5, 5, 5, 5, 1, 0, 5, 5, 5},
        {"across both sides", -5, 5, 15, 5, 1, 0, 5, 10, 5},
        {"vertical across", 3, -5, 3, 15, 1, 3, 0, 3, 10},
        // The first end moves to xmin, lands below ymin and moves on to the bottom edge.
        {"left then bottom", -1, -3, 4, 7, 1, 0.5, 0, 4, 7},
        // Through the corner only: both ends meet at (0, 0).
        {"touching a corner", -5, 5, 5, -5, 2, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        double x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
        EXPECT_EQ(ClipLine(x1, y1, x2, y2, X1, Y1, X2, Y2), r.result) << r.name;
        EXPECT_DOUBLE_EQ(x1, r.ox1) << r.name;
        EXPECT_DOUBLE_EQ(y1, r.oy1) << r.name;
        EXPECT_DOUBLE_EQ(x2, r.ox2) << r.name;
        EXPECT_DOUBLE_EQ(y2, r.oy2) << r.name;
        // ClipLineV gets the original end points, not the clipped ones, and only its result is
        // compared.
        EXPECT_EQ(ClipLineV(r.x1, r.y1, r.x2, r.y2, X1, Y1, X2, Y2), r.result) << r.name;
    }
}

// Any NaN or infinity rejects the line. In the last row dx is 2e308, which overflows to infinity,
// so no crossing is finite.
TEST(Clip, NonFiniteOrOverflowingLinesAreOutside) {
    struct Row {
        double x1, y1, x2, y2;
    };
    const std::vector<Row> rows = {
        {kNaN, 5, 5, 5},
        {5, 5, 5, kNaN},
        {-kInf, 5, 5, 5},
        {5, 5, kInf, kInf},
        {kNaN, kNaN, kNaN, kNaN},
        // Inside the window's diagonal, but the crossings overflow.
        {-1e308, -1e308, 1e308, 1e308},
    };
    for (const Row& r : rows) {
        double x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
        EXPECT_EQ(ClipLine(x1, y1, x2, y2, X1, Y1, X2, Y2), 2)
            << r.x1 << ", " << r.y1 << " - " << r.x2 << ", " << r.y2;
    }
}

} // namespace
