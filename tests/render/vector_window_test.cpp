// A page that shows a window of the drawing: the window fitted into the page as the viewer fits a
// zoom window into its panel, whatever the page's scale says.

#include "render/vector_page.h"

#include "graphics/view_state.h"
#include "render/jww_document.h"
#include "render/render_session.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

constexpr double kMmPerInch = 25.4;

TEST(VectorWindowTest, APageShowsTheWindowAsTheViewerZoomsIntoIt) {
    TJwwDocument doc{QString()};
    TDocumentView v;
    ASSERT_EQ(
        OpenJwView(doc, QStringLiteral(RUROZU_EXAMPLES_DIR "/floor_plan.jww"), QSize(300, 200), v),
        TOpenResult::Complete);
    const TExtents& e = v.extents;
    const TPaperFrame window{e.ExtX1, e.ExtY1, (e.ExtX1 + e.ExtX2) / 2, (e.ExtY1 + e.ExtY2) / 2};
    // 254 dots per inch: ten pixels to a millimetre of a page of 30 x 20 mm.
    QImage page(300, 200, QImage::Format_ARGB32_Premultiplied);
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    const TPaperFrame frame{0, 0, 30, 20};
    TViewState view;
    view.ViewW = frame.Width() * (page.logicalDpiX() / kMmPerInch);
    view.ViewH = frame.Height() * (page.logicalDpiX() / kMmPerInch);
    view.ViewShowRect(window.x1, window.y1, window.x2, window.y2, 1.0);
    // The page draws with the print pens.
    TgraAttribute att(v.att);
    SetPrintPens(att, PrintsInColour(TPageColours::AsDrawing, PrintSettingsOf(doc)));
    const QImage expected =
        RenderView(att, view, [&](TGraph2& g) { doc.GLDrawALL(g, v.refVars); }, {.threads = 1});
    for (const TPageScale scale : {TPageScale::TrueScale, TPageScale::Fit}) {
        DrawPage(doc, v, page, frame, scale, TPageColours::AsDrawing, window);
        EXPECT_EQ(page, expected);
        DrawPage(doc, v, page, frame, scale);
        EXPECT_NE(page, expected);
    }
}

} // namespace
