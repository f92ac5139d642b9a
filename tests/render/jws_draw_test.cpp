#include "render_test_support.h"

#include "jww/jws_data.h"
#include "render/jws_document.h"

#include <QTemporaryDir>

#include <algorithm>

namespace {

// The view of JwwRenderTest: 10 pixels per millimetre, a drawing point (x, y) on the pixel
// (10x + 50, 50 - 10y).
class JwsDrawTest : public JwwRenderTest {
protected:
    // The smallest box around every polyline drawn: left, top, right, bottom in pixels.
    QRectF PolylineBox() const {
        double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
        for (const auto& shape : canvas.polylines)
            for (QPointF p : shape) {
                x1 = std::min(x1, p.x());
                y1 = std::min(y1, p.y());
                x2 = std::max(x2, p.x());
                y2 = std::max(y2, p.y());
            }
        return QRectF(QPointF(x1, y1), QPointF(x2, y2));
    }

    void SetScale(double scale) {
        TViewState& v = g.View;
        v.ViewScale = scale;
        v.ViewX1 = -50 / scale;
        v.ViewX2 = 150 / scale;
        v.ViewY1 = -50 / scale;
        v.ViewY2 = 50 / scale;
    }
};

// A red circle of 5 pixels radius at every zoom level, drawn over everything; none when base
// points are hidden.
TEST_F(JwsDrawTest, BasePointMarkIsFivePixelsAtEveryScale) {
    for (double scale : {10.0, 2.5}) {
        SCOPED_TRACE(scale);
        SetScale(scale);
        att.SetDispKijun(1);
        canvas.Forget();
        GLDrawBasePoint(g, 2, 1);
        ASSERT_FALSE(canvas.calls.empty());
        EXPECT_EQ(canvas.calls.front(), "Stroke(#ffff0000,2,Solid)");
        ASSERT_EQ(canvas.polylines.size(), 1u);
        const QPointF centre(50 + 2 * scale, 50 - 1 * scale);
        const QRectF box = PolylineBox();
        EXPECT_NEAR(box.left(), centre.x() - 5, 0.01);
        EXPECT_NEAR(box.right(), centre.x() + 5, 0.01);
        EXPECT_NEAR(box.top(), centre.y() - 5, 0.01);
        EXPECT_NEAR(box.bottom(), centre.y() + 5, 0.01);

        att.SetDispKijun(0);
        canvas.Forget();
        GLDrawBasePoint(g, 2, 1);
        EXPECT_TRUE(canvas.calls.empty());
    }
}

// The box starts at the base point, so it lies inside the extents however far away the
// entities are.
TEST_F(JwsDrawTest, BasePointIsInsideTheExtents) {
    TJwsData fig;
    fig.Enthd.BasePoint_x = -3;
    fig.Enthd.BasePoint_y = 4;
    Append(fig.EntLine, fig.EntLineN, MakeLine({}, 150, 10, 200, 20));
    const TExtents e =
        GetMinMaxZahyo(ContentsOf(fig), fig.Enthd.BasePoint_x, fig.Enthd.BasePoint_y);
    EXPECT_DOUBLE_EQ(e.ExtX1, -3);
    EXPECT_DOUBLE_EQ(e.ExtY1, 4);
    EXPECT_DOUBLE_EQ(e.ExtX2, 200);
    EXPECT_DOUBLE_EQ(e.ExtY2, 20);

    // A figure of nothing but its base point gets the box a single point gets.
    TJwsData empty;
    const TExtents point = GetMinMaxZahyo(ContentsOf(empty), 1, 2);
    EXPECT_DOUBLE_EQ(point.ExtX1, -9);
    EXPECT_DOUBLE_EQ(point.ExtY2, 12);
}

// Opened as the viewer opens it, a figure draws its entities with the drawing's renderer and
// then its mark; its paper range is its extent rectangle.
TEST_F(JwsDrawTest, TheDocumentDrawsEntitiesThenTheMark) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TJwsData figure;
    figure.DataDefaultSet();
    ASSERT_TRUE(figure.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 5, 0));
    ASSERT_TRUE(figure.AddEntPost());
    // An extent rectangle of its own, wider than the line.
    figure.Enthd.Mx1 = -1;
    figure.Enthd.My1 = -2;
    figure.Enthd.Mx2 = 30;
    figure.Enthd.My2 = 40;
    const QString path = dir.filePath("part.jws");
    ASSERT_TRUE(figure.FileOut(path, 600));

    TJwsDocument document{QString()};
    ASSERT_TRUE(document.FileCheck(path));
    ASSERT_TRUE(document.FileIn(path));
    document.SetGAttLayer(att);
    att.SetDispKijun(1);
    document.GLDrawALL(g, refVars);
    const Calls drawn = Drawn(canvas.calls);
    EXPECT_EQ(drawn, (Calls{"Line", "Polyline"}));
    const auto mark =
        std::find(canvas.calls.begin(), canvas.calls.end(), "Stroke(#ffff0000,2,Solid)");
    ASSERT_NE(mark, canvas.calls.end());
    EXPECT_TRUE(std::none_of(mark, canvas.calls.end(),
                             [](const std::string& c) { return c.starts_with("Line"); }));

    double x1, y1, x2, y2;
    ASSERT_TRUE(document.GetPaperRange(x1, y1, x2, y2));
    EXPECT_EQ(QRectF(QPointF(x1, y1), QPointF(x2, y2)), QRectF(QPointF(-1, -2), QPointF(30, 40)));
}

} // namespace
