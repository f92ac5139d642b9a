#include "graphics/qt_canvas.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

constexpr Cardinal kWhite = 0xFFFFFFFF;
constexpr Cardinal kRed = 0xFFFF0000;
constexpr Cardinal kBlue = 0xFF0000FF;

// Pixel tests only: what the painter puts where.
class QtCanvasTest : public ::testing::Test {
protected:
    QImage image{20, 20, QImage::Format_ARGB32};

    Cardinal At(int x, int y) const { return image.pixel(x, y); }
    bool Holds(Cardinal color) const {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(x, y) == color) return true;
        return false;
    }
};

TEST_F(QtCanvasTest, LineCoversItsPixelsOnly) {
    {
        QtCanvas c(image);
        c.Clear(kWhite);
        c.SetStroke({kRed, 1, Canvas::Dash::Solid});
        c.DrawLine(QPointF(3, 10.5), QPointF(16, 10.5));
    }
    EXPECT_EQ(At(3, 10), kRed);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(15, 10), kRed);
    EXPECT_EQ(At(10, 9), kWhite);
    EXPECT_EQ(At(10, 11), kWhite);
    EXPECT_EQ(At(1, 10), kWhite);
    EXPECT_EQ(At(18, 10), kWhite);
}

TEST_F(QtCanvasTest, FillHasNoOutlineAndOutlinesAreNotFilled) {
    const QPointF square[] = {QPointF(2, 2), QPointF(8, 2), QPointF(8, 8), QPointF(2, 8)};
    {
        QtCanvas c(image);
        c.Clear(kWhite);
        c.SetStroke({kRed, 1, Canvas::Dash::Solid});
        c.SetFill(kBlue);
        c.FillPolygon(square, 4);
        c.DrawRect(QRectF(QPointF(11.5, 11.5), QPointF(17.5, 17.5)));
    }
    EXPECT_EQ(At(2, 5), kBlue);
    EXPECT_EQ(At(5, 5), kBlue);
    EXPECT_EQ(At(7, 7), kBlue);
    EXPECT_EQ(At(1, 5), kWhite);
    EXPECT_EQ(At(8, 5), kWhite);
    EXPECT_EQ(At(11, 14), kRed);   // the outline after a fill has its pen back
    EXPECT_EQ(At(14, 14), kWhite); // and no brush
    EXPECT_EQ(At(14, 17), kRed);
}

TEST_F(QtCanvasTest, DotStrokeIsUsedForTheDotOnly) {
    {
        QtCanvas c(image);
        c.Clear(kWhite);
        c.SetStroke({kRed, 1, Canvas::Dash::Solid});
        c.DrawLine(QPointF(2, 2.5), QPointF(3, 2.5), {kBlue, 1, Canvas::Dash::Solid});
        c.DrawLine(QPointF(3, 10.5), QPointF(16, 10.5));
    }
    EXPECT_EQ(At(2, 2), kBlue);
    EXPECT_EQ(At(10, 10), kRed);
}

// More colours than the canvas keeps brushes for, twice round: each stroke and fill still gets
// its own colour after the kept ones were replaced.
TEST(QtCanvasColours, ManyColoursEachPaintTheirOwn) {
    constexpr int kColours = 40;
    const auto colour = [](int i) { return Cardinal(0xFF000000u | (i * 0x060503u)); };
    QImage image(2 * kColours, 4, QImage::Format_ARGB32);
    {
        QtCanvas c(image);
        c.Clear(kWhite);
        for (int x = 0; x < 2 * kColours; ++x) {
            c.SetStroke({colour(x % kColours), 1, Canvas::Dash::Solid});
            c.DrawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, 2));
            c.SetFill(colour(kColours - 1 - x % kColours));
            const QPointF cell[] = {QPointF(x, 2), QPointF(x + 1, 2), QPointF(x + 1, 4),
                                    QPointF(x, 4)};
            c.FillPolygon(cell, 4);
        }
    }
    for (int x = 0; x < 2 * kColours; ++x) {
        EXPECT_EQ(image.pixel(x, 1), colour(x % kColours)) << x;
        EXPECT_EQ(image.pixel(x, 3), colour(kColours - 1 - x % kColours)) << x;
    }
}

TEST_F(QtCanvasTest, ClearReplacesEvenWithTransparency) {
    {
        QtCanvas c(image);
        c.Clear(kRed);
        c.Clear(0x00000000);
    }
    EXPECT_FALSE(Holds(kRed));
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(19, 19), 0u);
}

} // namespace
