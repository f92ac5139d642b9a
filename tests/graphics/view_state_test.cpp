/*
 * Checks that TViewState keeps its drawing window matching its pixel size at its scale after each
 * change. The operations covered are fitting a rectangle, showing a paper range, zooming out,
 * wheel zoom at a pixel, repeated zoom, non-finite requests and resizing. ExpectInvariant checks
 * the window after each change, and the fixture starts every test from an 800 x 600 view at 1
 * px/mm.
 */
#include "graphics/view_state.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// The window's width in drawing units times the scale must equal ViewW, within a relative 1e-6;
// the same holds for the height and ViewH. The scale must also be finite and positive.
void ExpectInvariant(const TViewState& v) {
    EXPECT_TRUE(std::isfinite(v.ViewScale));
    EXPECT_GT(v.ViewScale, 0);
    EXPECT_NEAR((v.ViewX2 - v.ViewX1) * v.ViewScale, v.ViewW, 1e-6 * v.ViewW);
    EXPECT_NEAR((v.ViewY2 - v.ViewY1) * v.ViewScale, v.ViewH, 1e-6 * v.ViewH);
}

// An 800 x 600 panel centred on the origin at 1 pixel per millimetre.
class ViewStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        v.ViewW = 800;
        v.ViewH = 600;
        // This gives x -400..400 and y -300..300, the values that
        // NonFiniteRequestsLeaveTheViewAlone expects to survive.
        v.SetViewCentre(0, 0, 1);
    }

    TViewState v;
};

TEST_F(ViewStateTest, FitFillsNinetyPercentOfTheTighterSide) {
    // The rectangle is 400 x 200. 800 / 400 = 2 and 600 / 200 = 3, so the width decides, and 2 *
    // 0.9 = 1.8.
    v.ViewFit({-200, -100, 200, 100}, 0, 0, 1);
    EXPECT_DOUBLE_EQ(v.ViewScale, 800 / 400.0 * 0.9);
    EXPECT_DOUBLE_EQ((v.ViewX1 + v.ViewX2) / 2, 0);
    EXPECT_DOUBLE_EQ((v.ViewY1 + v.ViewY2) / 2, 0);
    ExpectInvariant(v);
}

TEST(ViewStateFitted, ASinglePointDrawingStillGetsAFiniteView) {
    // A zero-size rectangle would need an unbounded scale, so the scale is clamped to
    // kMaxViewScale and centred on the point.
    const TViewState v = TViewState::Fitted(800, 600, {5, 7, 5, 7});
    EXPECT_EQ(v.ViewW, 800);
    EXPECT_EQ(v.ViewH, 600);
    EXPECT_EQ(v.ViewScale, kMaxViewScale);
    EXPECT_NEAR((v.ViewX1 + v.ViewX2) / 2, 5, 1e-9);
    EXPECT_NEAR((v.ViewY1 + v.ViewY2) / 2, 7, 1e-9);
    ExpectInvariant(v);
}

TEST_F(ViewStateTest, PaperRangeHasAFivePercentMargin) {
    // 800 / 441 is about 1.81 and 600 / 311.85 is about 1.92, so the paper's width decides the
    // scale.
    v.ViewShowRect(-210, -148.5, 210, 148.5, 1.05);
    EXPECT_DOUBLE_EQ(v.ViewScale, std::min(800 / (1.05 * 420), 600 / (1.05 * 297)));
    ExpectInvariant(v);
}

TEST_F(ViewStateTest, ZoomOutHalvesTheScaleWhateverTheRectangle) {
    v.SetViewCentre(0, 0, 4);
    v.ViewZoomOut(10, 10, 10.5, 10.5);
    EXPECT_DOUBLE_EQ(v.ViewScale, 2);
    EXPECT_DOUBLE_EQ((v.ViewX1 + v.ViewX2) / 2, 10.25);
    ExpectInvariant(v);
}

TEST_F(ViewStateTest, WheelZoomKeepsThePointUnderTheCursor) {
    for (double r : {2.0, 0.5, 3.0}) {
        const double x = v.ViewPixelToX(123), y = v.ViewPixelToY(45);
        v.ViewZoomAt(123, 45, r);
        EXPECT_NEAR(v.ViewPixelToX(123), x, 1e-9);
        EXPECT_NEAR(v.ViewPixelToY(45), y, 1e-9);
        ExpectInvariant(v);
    }
}

TEST_F(ViewStateTest, ScaleStaysFiniteUnderEndlessZooming) {
    // 3000 doublings, or 6000 halvings, would take the scale past the range of double without the
    // clamps.
    for (int i = 0; i < 3000; ++i)
        v.ViewZoomAt(400, 300, 2);
    EXPECT_EQ(v.ViewScale, kMaxViewScale);
    ExpectInvariant(v);
    for (int i = 0; i < 6000; ++i)
        v.ViewZoomAt(10, 10, 0.5);
    EXPECT_EQ(v.ViewScale, kMinViewScale);
    ExpectInvariant(v);
}

TEST_F(ViewStateTest, NonFiniteRequestsLeaveTheViewAlone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each of these four calls carries a NaN or an infinity, and none may move the view.
    v.SetViewCentre(nan, 0, 1);
    v.ViewZoomAt(10, 10, nan);
    v.ViewShift(inf, 0);
    v.ViewMoveTo(0, nan);
    EXPECT_EQ(v.ViewScale, 1);
    EXPECT_EQ(v.ViewX1, -400);
    EXPECT_EQ(v.ViewY2, 300);
}

TEST_F(ViewStateTest, ResizeKeepsTheTopLeftPoint) {
    v.SetViewCentre(10, 20, 2);
    const double x1 = v.ViewX1, y2 = v.ViewY2;
    // The new size only moves ViewX2 and ViewY1; the other two edges must stay exactly where they
    // were.
    v.ViewResizeKeepTopLeft(1000, 200);
    EXPECT_EQ(v.ViewX1, x1);
    EXPECT_EQ(v.ViewY2, y2);
    ExpectInvariant(v);
}

} // namespace
