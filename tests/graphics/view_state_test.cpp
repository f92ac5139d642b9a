#include "graphics/view_state.h"

#include "common/globals.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

class ViewStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        ViewW = 800;
        ViewH = 600;
        SetViewCentre(0, 0, 1);
    }

    static void ExpectInvariant() {
        EXPECT_TRUE(std::isfinite(ViewScale));
        EXPECT_GT(ViewScale, 0);
        EXPECT_NEAR((ViewX2 - ViewX1) * ViewScale, ViewW, 1e-6 * ViewW);
        EXPECT_NEAR((ViewY2 - ViewY1) * ViewScale, ViewH, 1e-6 * ViewH);
    }
};

TEST_F(ViewStateTest, FitFillsNinetyPercentOfTheTighterSide) {
    ExtX1 = -200, ExtY1 = -100, ExtX2 = 200, ExtY2 = 100;
    ViewFit(0, 0, 1);
    EXPECT_DOUBLE_EQ(ViewScale, 800 / 400.0 * 0.9);
    EXPECT_DOUBLE_EQ((ViewX1 + ViewX2) / 2, 0);
    EXPECT_DOUBLE_EQ((ViewY1 + ViewY2) / 2, 0);
    ExpectInvariant();
}

TEST_F(ViewStateTest, ASinglePointDrawingStillGetsAFiniteView) {
    ExtX1 = ExtX2 = 5;
    ExtY1 = ExtY2 = 7;
    ViewFit(0, 0, 1);
    EXPECT_EQ(ViewScale, kMaxViewScale);
    EXPECT_NEAR((ViewX1 + ViewX2) / 2, 5, 1e-9);
    ExpectInvariant();
}

TEST_F(ViewStateTest, PaperRangeHasAFivePercentMargin) {
    ViewShowRect(-210, -148.5, 210, 148.5, 1.05);
    EXPECT_DOUBLE_EQ(ViewScale, std::min(800 / (1.05 * 420), 600 / (1.05 * 297)));
    ExpectInvariant();
}

TEST_F(ViewStateTest, ZoomOutHalvesTheScaleWhateverTheRectangle) {
    SetViewCentre(0, 0, 4);
    ViewZoomOut(10, 10, 10.5, 10.5);
    EXPECT_DOUBLE_EQ(ViewScale, 2);
    EXPECT_DOUBLE_EQ((ViewX1 + ViewX2) / 2, 10.25);
    ExpectInvariant();
}

TEST_F(ViewStateTest, WheelZoomKeepsThePointUnderTheCursor) {
    for (double r : {2.0, 0.5, 3.0}) {
        const double x = ViewPixelToX(123), y = ViewPixelToY(45);
        ViewZoomAt(123, 45, r);
        EXPECT_NEAR(ViewPixelToX(123), x, 1e-9);
        EXPECT_NEAR(ViewPixelToY(45), y, 1e-9);
        ExpectInvariant();
    }
}

TEST_F(ViewStateTest, ScaleStaysFiniteUnderEndlessZooming) {
    for (int i = 0; i < 3000; ++i)
        ViewZoomAt(400, 300, 2);
    EXPECT_EQ(ViewScale, kMaxViewScale);
    ExpectInvariant();
    for (int i = 0; i < 6000; ++i)
        ViewZoomAt(10, 10, 0.5);
    EXPECT_EQ(ViewScale, kMinViewScale);
    ExpectInvariant();
}

TEST_F(ViewStateTest, NonFiniteRequestsLeaveTheViewAlone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    SetViewCentre(nan, 0, 1);
    ViewZoomAt(10, 10, nan);
    ViewShift(inf, 0);
    ViewMoveTo(0, nan);
    EXPECT_EQ(ViewScale, 1);
    EXPECT_EQ(ViewX1, -400);
    EXPECT_EQ(ViewY2, 300);
}

TEST_F(ViewStateTest, ResizeKeepsTheTopLeftPoint) {
    SetViewCentre(10, 20, 2);
    const double x1 = ViewX1, y2 = ViewY2;
    ViewResizeKeepTopLeft(1000, 200);
    EXPECT_EQ(ViewX1, x1);
    EXPECT_EQ(ViewY2, y2);
    ExpectInvariant();
}

} // namespace
