#include "common/extents.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Box {
    double x1 = 7, y1 = 7, x2 = 7, y2 = 7;
};

void ExpectBox(const Box& b, double x1, double y1, double x2, double y2) {
    EXPECT_EQ(b.x1, x1);
    EXPECT_EQ(b.y1, y1);
    EXPECT_EQ(b.x2, x2);
    EXPECT_EQ(b.y2, y2);
}

TEST(Extents, InitIsTheScaledPoint) {
    Box b;
    MinMaxInit(b.x1, b.y1, b.x2, b.y2, 10, -20, 2);
    ExpectBox(b, 5, -10, 5, -10);
}

TEST(Extents, AddWidens) {
    Box b;
    MinMaxInit(b.x1, b.y1, b.x2, b.y2, 0, 0, 1);
    MinMaxAdd(b.x1, b.y1, b.x2, b.y2, 10, -4, 1);
    MinMaxAdd(b.x1, b.y1, b.x2, b.y2, -6, 8, 2);
    MinMaxAdd(b.x1, b.y1, b.x2, b.y2, 1, 1, 1); // inside: nothing changes
    ExpectBox(b, -3, -4, 10, 4);
}

TEST(Extents, PointsBeyond5e11AreIgnored) {
    Box b;
    MinMaxInit(b.x1, b.y1, b.x2, b.y2, 6e11, 0, 1);
    ExpectBox(b, 7, 7, 7, 7);
    MinMaxAdd(b.x1, b.y1, b.x2, b.y2, 0, -6e11, 1);
    MinMaxAdd(b.x1, b.y1, b.x2, b.y2, std::numeric_limits<double>::quiet_NaN(), 0, 1);
    MinMaxAdd(b.x1, b.y1, b.x2, b.y2, 1, 1, 0); // a zero scale gives no finite point
    ExpectBox(b, 7, 7, 7, 7);
}

TEST(Extents, BoxIsClampedTo1e8) {
    Box b;
    MinMaxInit(b.x1, b.y1, b.x2, b.y2, -3e8, -4e8, 1);
    ExpectBox(b, -1e8, -1e8, -3e8, -4e8); // only the lower corner is held back
    MinMaxAdd(b.x1, b.y1, b.x2, b.y2, 5e8, 2e11, 1);
    ExpectBox(b, -1e8, -1e8, 1e8, 1e8);
}

TEST(Extents, AddBLTransformsButTestsTheRangeUntransformed) {
    Box b;
    MinMaxInit(b.x1, b.y1, b.x2, b.y2, 0, 0, 1);
    // Turned by 90 degrees, doubled and moved by (100, 0): (1, 2) lands at (96, 2).
    MinMaxAddBL(b.x1, b.y1, b.x2, b.y2, 1, 2, 100, 0, 0, -2, 2, 0, 1);
    ExpectBox(b, 0, 0, 96, 2);
    // Divided by sc as well.
    MinMaxAddBL(b.x1, b.y1, b.x2, b.y2, 1, 2, 100, 0, 0, -2, 2, 0, 2);
    ExpectBox(b, 0, 0, 96, 2);
    MinMaxAddBL(b.x1, b.y1, b.x2, b.y2, -1, -1, -10, -10, 1, 0, 0, 1, 1);
    ExpectBox(b, -11, -11, 96, 2);
    // In range before the transform, huge after it: counted, then clamped.
    MinMaxAddBL(b.x1, b.y1, b.x2, b.y2, 4e11, 0, 0, 0, 1, 0, 0, 1, 1);
    ExpectBox(b, -11, -11, 1e8, 2);
    // Out of range before the transform: ignored although the result would be small.
    MinMaxAddBL(b.x1, b.y1, b.x2, b.y2, 6e11, 0, 0, 0, 1e-12, 0, 0, 1, 1);
    ExpectBox(b, -11, -11, 1e8, 2);
}

} // namespace
