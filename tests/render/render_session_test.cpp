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
    void SetUp() override {
        JwwFileTest::SetUp();
        GraAtt = &att;
    }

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

    TgraAttribute att;
    TJwwDocument jww{QString()};
    const QSize size{100, 80};
};

TEST_F(RenderSessionTest, OpeningTakesTheDrawingsPensLayersExtentsAndFitsTheView) {
    const QString path = Save(BlackDrawing());
    ASSERT_EQ(OpenJwView(jww, path, size), TOpenResult::Complete);
    EXPECT_TRUE(att.GetDisplayMode());
    EXPECT_EQ(att.GetBackColorNo(), 1);
    EXPECT_EQ(att.GetBackColor(), kBlack);
    EXPECT_EQ(att.GetAttrColcol(2), 0xFFFF0000);
    EXPECT_EQ(att.GetAttrLayerState(3), 3);
    EXPECT_EQ(att.GetAttrLayerState(0), 1);
    EXPECT_EQ(CurFileName, path);
    EXPECT_NE(CurFileTime, 0);
    EXPECT_DOUBLE_EQ(ExtX1, 10);
    EXPECT_DOUBLE_EQ(ExtY2, 25);
    // Extents 10..50 by 5..25 at 90 % of the tighter side.
    EXPECT_DOUBLE_EQ(ViewW, 100);
    EXPECT_DOUBLE_EQ(ViewScale, 100 / 40.0 * 0.9);
    EXPECT_DOUBLE_EQ((ViewY1 + ViewY2) / 2, 15);
}

TEST_F(RenderSessionTest, ADamagedDrawingKeepsWhatWasReadAndItsPens) {
    const QByteArray whole = BlackDrawing().Bytes();
    const QString path = Save(JwwTestWriter().Raw(whole.left(whole.size() - 30)));
    EXPECT_EQ(OpenJwView(jww, path, size), TOpenResult::Partial);
    EXPECT_EQ(jww.Data().EntLineN, 1);
    EXPECT_EQ(att.GetBackColor(), kBlack);
    EXPECT_DOUBLE_EQ(ExtX2, 50);
}

TEST_F(RenderSessionTest, AForeignFileChangesNothing) {
    const QString path = Save(JwwTestWriter().Raw("JwsData.").I32(700), QStringLiteral("a.jww"));
    EXPECT_EQ(OpenJwView(jww, path, size), TOpenResult::Unrecognised);
    EXPECT_FALSE(att.GetDisplayMode()); // not even the start-up attributes
    EXPECT_TRUE(CurFileName.isEmpty());
    EXPECT_DOUBLE_EQ(ExtX1, -200);
    EXPECT_DOUBLE_EQ(ViewW, 0);
}

TEST_F(RenderSessionTest, GraphDrawsOnlyWhileTheRenderRuns) {
    ViewW = 20.4;
    ViewH = 9.6;
    TGraph2* during = nullptr;
    const QImage image = RenderView([&during] { during = Graph; });
    EXPECT_EQ(image.size(), QSize(20, 10));
    EXPECT_NE(during, nullptr);
    EXPECT_EQ(Graph, nullptr);

    ViewW = 0;
    bool drawn = false;
    EXPECT_TRUE(RenderView([&drawn] { drawn = true; }).isNull());
    EXPECT_FALSE(drawn);
}

TEST_F(RenderSessionTest, RenderingAFileLeavesTheGlobalPointersAsTheyWere) {
    const TJwRender r = RenderJwFile(Save(BlackDrawing()), size);
    EXPECT_EQ(r.result, TOpenResult::Complete);
    EXPECT_TRUE(r.error.isEmpty());
    ASSERT_EQ(r.image.size(), size);
    EXPECT_EQ(r.image.pixel(0, 0), kBlack);
    EXPECT_EQ(GraAtt, &att);
    EXPECT_FALSE(att.GetDisplayMode()); // the render had a table of its own
    EXPECT_EQ(Graph, nullptr);
}

} // namespace
