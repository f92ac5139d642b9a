#include "render/render_session.h"

#include "render/jww_document.h"

#include "../jww/jww_test_support.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"

namespace {

constexpr Cardinal kBlack = 0xFF000000;

TEntJwwLine LineOn(int layer, double y) {
    return MakeLine(MakeAttr({.ltype = 1, .pen = 2, .layer = layer}), 10, y, 50, y);
}

class RenderSessionTest : public JwwFileTest {
protected:
    // A drawing on black with layer 3 hidden and two lines, the second on the hidden layer. Its
    // bytes are built by hand: the viewer takes the background from the printed colour of pen 0,
    // which the drawing's own writer always writes white, so only drawings of other writers open
    // on black.
    JwwTestWriter BlackDrawing() {
        TJwwData d;
        SetStandardTables(d);
        d.EntCol[0].aPrtPenColor = 0;
        d.EntCol[2].aPrtPenColor = 0x0000FF; // red, as COLORREF
        d.EntLay[3].aanLay = 0;
        JwwTestWriter w(700);
        w.Header(d).Count(2).Line(LineOn(0, 5)).Line(LineOn(3, 25));
        return w.Count(0).I32(0);
    }

    TDocumentView v;
    TJwwDocument jww{QString()};
    const QSize size{100, 80};
};

TEST_F(RenderSessionTest, OpeningTakesTheDrawingsPensLayersExtentsAndFitsTheView) {
    const QString path = Save(BlackDrawing());
    ASSERT_EQ(OpenJwView(jww, path, size, v), TOpenResult::Complete);
    EXPECT_TRUE(v.att.GetDisplayMode());
    EXPECT_EQ(v.att.GetBackColorNo(), 1);
    EXPECT_EQ(v.att.GetBackColor(), kBlack);
    EXPECT_EQ(v.att.GetAttrColcol(2), 0xFFFF0000);
    EXPECT_EQ(v.att.GetAttrLayerState(3), 3);
    EXPECT_EQ(v.att.GetAttrLayerState(0), 1);
    EXPECT_EQ(jww.DrawingInfo().CurFileName, path);
    EXPECT_NE(jww.DrawingInfo().CurFileTime, 0);
    EXPECT_DOUBLE_EQ(v.extents.ExtX1, 10);
    EXPECT_DOUBLE_EQ(v.extents.ExtY2, 25);
    // Extents 10..50 by 5..25 at 90 % of the tighter side.
    EXPECT_DOUBLE_EQ(v.view.ViewW, 100);
    EXPECT_DOUBLE_EQ(v.view.ViewScale, 100 / 40.0 * 0.9);
    EXPECT_DOUBLE_EQ((v.view.ViewY1 + v.view.ViewY2) / 2, 15);
}

TEST_F(RenderSessionTest, ADamagedDrawingKeepsWhatWasReadAndItsPens) {
    const QByteArray whole = BlackDrawing().Bytes();
    const QString path = Save(JwwTestWriter().Raw(whole.left(whole.size() - 30)));
    EXPECT_EQ(OpenJwView(jww, path, size, v), TOpenResult::Partial);
    EXPECT_EQ(jww.Data().EntLineN, 1);
    EXPECT_EQ(v.att.GetBackColor(), kBlack);
    EXPECT_DOUBLE_EQ(v.extents.ExtX2, 50);
}

TEST_F(RenderSessionTest, AForeignFileChangesNothing) {
    const QString path = Save(JwwTestWriter().Raw("JwsData.").I32(700), QStringLiteral("a.jww"));
    EXPECT_EQ(OpenJwView(jww, path, size, v), TOpenResult::Unrecognised);
    EXPECT_FALSE(v.att.GetDisplayMode()); // not even the start-up attributes
    EXPECT_TRUE(jww.DrawingInfo().CurFileName.isEmpty());
    EXPECT_DOUBLE_EQ(v.extents.ExtX1, -200);
    EXPECT_DOUBLE_EQ(v.view.ViewW, 0);
}

// The draw gets a surface of the view and the attribute table, on an image of the view's pixels
// cleared with the table's background; a view without pixels draws nothing.
TEST_F(RenderSessionTest, RenderViewDrawsTheViewOnASurfaceOfItsOwn) {
    TViewState view;
    view.ViewW = 20.4;
    view.ViewH = 9.6;
    v.att.SetBackColor(1);
    bool sameView = false, sameTable = false;
    const QImage image =
        RenderView(v.att, view,
                   [&](TGraph2& g) {
                       sameView = g.View.ViewW == view.ViewW && g.View.ViewH == view.ViewH;
                       sameTable = g.GraAtt == &v.att;
                   },
                   {.threads = 1});
    EXPECT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(image.pixel(19, 9), kBlack);
    EXPECT_TRUE(sameView);
    EXPECT_TRUE(sameTable);

    view.ViewW = 0;
    bool drawn = false;
    EXPECT_TRUE(RenderView(v.att, view, [&drawn](TGraph2&) { drawn = true; }).isNull());
    EXPECT_FALSE(drawn);
}

// The command-line tool's one-call render shows what the window shows once it has opened the
// drawing in a panel of the same size.
TEST_F(RenderSessionTest, RenderingAFileDrawsWhatTheOpenedViewShows) {
    const QString path = Save(BlackDrawing());
    const TJwRender r = RenderJwFile(path, size);
    EXPECT_EQ(r.result, TOpenResult::Complete);
    EXPECT_TRUE(r.error.isEmpty());
    ASSERT_EQ(r.image.size(), size);
    EXPECT_EQ(r.image.pixel(0, 0), kBlack);
    ASSERT_EQ(OpenJwView(jww, path, size, v), TOpenResult::Complete);
    EXPECT_EQ(RenderDocument(jww, v), r.image);
}

} // namespace
