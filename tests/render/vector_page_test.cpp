// A drawing on one page of its paper: where the page lies for each kind, the drawing on it at true
// scale and fitted, whatever the caller's view. The files themselves are read back in
// the command's tests.

#include "render/vector_page.h"

#include "render/render_session.h"

#include "../jww/jww_test_support.h"
#include "common/file_utils.h"
#include "graphics/gra_attribute.h"
#include "graphics/view_state.h"

#include <QImage>

#include <cmath>
#include <limits>

namespace {

constexpr double kPixelsPerMm = 10;

QString SamplePath(const char* name) {
    return QStringLiteral(RUROZU_EXAMPLES_DIR "/") + QLatin1String(name);
}

// Whether any pixel within a pixel of the page point (x, y millimetres from the top-left
// corner) holds ink, anything darker than the light grey of a line's antialiased edge.
bool InkAt(const QImage& page, double x, double y) {
    const int cx = int(std::lround(x * kPixelsPerMm)), cy = int(std::lround(y * kPixelsPerMm));
    for (int py = cy - 1; py <= cy + 1; ++py)
        for (int px = cx - 1; px <= cx + 1; ++px)
            if (page.valid(px, py) && qGray(page.pixel(px, py)) < 200) return true;
    return false;
}

class VectorPageTest : public JwwFileTest {
protected:
    // A drawing on A4 with one vertical line at x = 50 from y = -40 to 40.
    QString LineOnA4() {
        TJwwData d;
        d.DataDefaultSet();
        d.Enthd.nZumen = 4;
        EXPECT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 50, -40, 50, 40));
        EXPECT_TRUE(d.AddEntPost());
        return Save(d, QStringLiteral("line.jww"));
    }

    // A figure whose extent rectangle is (x1, y1)-(x2, y2), with a line far from it.
    QString FigureWithRange(const QString& name, double x1, double y1, double x2, double y2) {
        TJwsData f;
        f.DataDefaultSet();
        EXPECT_TRUE(f.AddEntLine(0, 0, 0, 2, 1, 0, 0, 1000, 1000, 1010, 1000));
        EXPECT_TRUE(f.AddEntPost());
        f.Enthd.Mx1 = x1;
        f.Enthd.My1 = y1;
        f.Enthd.Mx2 = x2;
        f.Enthd.My2 = y2;
        return Save(f, name);
    }
};

TEST_F(VectorPageTest, ThePageIsThePaperWhereThePaperRangeViewShowsIt) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        QString path;
        TPaperFrame frame; // around the extents' centre when empty
        const char* why;
    } rows[] = {
        {SamplePath("floor_plan.jww"), {-210, -148.5, 210, 148.5}, "A3 about the origin"},
        {SamplePath("old_house.jwc"), {0, 0, 420, 297}, "A3 from the origin"},
        {FigureWithRange(QStringLiteral("range.jws"), 100, 50, 300, 150),
         {51.5, -5, 348.5, 205},
         "A4 about the range"},
        {SamplePath("wc_symbol.jwk"), {}, "A4 about the extents: no paper, no range"},
        {FigureWithRange(QStringLiteral("endless.jws"), 0, 0, inf, 10),
         {},
         "A4 about the extents: a range without a finite middle"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        TPaperFrame frame, expected = row.frame;
        const TJwFileUse r = UseJwFile(row.path, [&](const TJwDocument& doc, TDocumentView& v) {
            frame = PaperFrameOf(doc, v.extents);
            if (expected.Width() > 0) return;
            const TExtents& e = v.extents;
            const double cx = (e.ExtX1 + e.ExtX2) / 2, cy = (e.ExtY1 + e.ExtY2) / 2;
            expected = {cx - 148.5, cy - 105, cx + 148.5, cy + 105};
        });
        ASSERT_EQ(r.result, TOpenResult::Complete);
        EXPECT_DOUBLE_EQ(frame.x1, expected.x1);
        EXPECT_DOUBLE_EQ(frame.y1, expected.y1);
        EXPECT_DOUBLE_EQ(frame.x2, expected.x2);
        EXPECT_DOUBLE_EQ(frame.y2, expected.y2);
    }
}

// The line at x = 50 on A4 (297 x 210): at true scale 50 mm right of the page's middle; fitted,
// its 80 mm of height fill 90 % of the page's.
TEST_F(VectorPageTest, DrawsAtTrueScaleOrFitted) {
    const QString path = LineOnA4();
    const struct {
        TPageScale scale;
        QPointF inked[2], blank[2]; // page millimetres from the top-left corner
    } rows[] = {
        {TPageScale::TrueScale, {{198.5, 66}, {198.5, 144}}, {{198.5, 64}, {148.5, 105}}},
        {TPageScale::Fit, {{148.5, 11.5}, {148.5, 198.5}}, {{148.5, 9.5}, {198.5, 105}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scale == TPageScale::Fit ? "fitted" : "true scale");
        QImage page(2970, 2100, QImage::Format_ARGB32_Premultiplied);
        page.setDotsPerMeterX(int(kPixelsPerMm * 1000));
        page.setDotsPerMeterY(int(kPixelsPerMm * 1000));
        UseJwFile(path, [&](const TJwDocument& doc, TDocumentView& v) {
            DrawPage(doc, v, page, PaperFrameOf(doc, v.extents), row.scale);
        });
        for (QPointF p : row.inked)
            EXPECT_TRUE(InkAt(page, p.x(), p.y())) << p.x() << ", " << p.y();
        for (QPointF p : row.blank)
            EXPECT_FALSE(InkAt(page, p.x(), p.y())) << p.x() << ", " << p.y();
    }
}

// The window prints with its drawing open and shown in some view: the page is the same as with
// no view at all.
TEST_F(VectorPageTest, ThePageIgnoresTheCallersView) {
    const auto page = [](const TJwDocument& doc, const TDocumentView& v) {
        QImage image(297, 210, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(1000);
        image.setDotsPerMeterY(1000);
        image.fill(Qt::white);
        DrawPage(doc, v, image, PaperFrameOf(doc, v.extents), TPageScale::Fit);
        return image;
    };
    UseJwFile(LineOnA4(), [&](const TJwDocument& doc, TDocumentView& v) {
        const QImage unviewed = page(doc, v);
        v.view = TViewState::Fitted(640, 480, v.extents);
        v.view.SetViewCentre(7, 8, 2);
        EXPECT_EQ(page(doc, v), unviewed);
    });
}

// The page as the drawing asks to be printed: its sheet centred on its print origin, at its print
// scale, in black and white while its colour print is off and in its print colours while it is
// on; the user's choice overrides the drawing's. The line is pen 1, whose print colour is cyan.
TEST_F(VectorPageTest, PrintsWithTheDrawingsOriginScaleAndColours) {
    const auto drawing = [this](int colourPrint) {
        TJwwData d;
        d.DataDefaultSet();
        d.Enthd.nZumen = 4; // A4, 297 x 210
        d.Enthd.DPPrtGenten_x = 20;
        d.Enthd.DPPrtGenten_y = 10;
        d.Enthd.dPrtBairitsu = 0.5;
        d.Enthd.nColorPrint = colourPrint;
        EXPECT_TRUE(d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 50, -40, 50, 40));
        EXPECT_TRUE(d.AddEntPost());
        return Save(d, QStringLiteral("print%1.jww").arg(colourPrint));
    };
    const QString mono = drawing(0), colour = drawing(1);
    const struct {
        QString path;
        TPageColours choice;
        bool cyan;
    } rows[] = {
        {mono, TPageColours::AsDrawing, false},
        {colour, TPageColours::AsDrawing, true},
        {mono, TPageColours::Colour, true},
        {colour, TPageColours::Mono, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1, choice %2")
                         .arg(NameOf(row.path))
                         .arg(int(row.choice))
                         .toStdString());
        QImage page;
        UseJwFile(row.path, [&](const TJwDocument& doc, TDocumentView& v) {
            const TPaperFrame frame = PaperFrameOf(doc, v.extents);
            EXPECT_DOUBLE_EQ(frame.x1, 20 - 148.5);
            EXPECT_DOUBLE_EQ(frame.y2, 10 + 105);
            EXPECT_DOUBLE_EQ(frame.scale, 0.5);
            // Half the paper's size, at kPixelsPerMm.
            page = QImage(1485, 1050, QImage::Format_ARGB32_Premultiplied);
            page.setDotsPerMeterX(int(kPixelsPerMm * 1000));
            page.setDotsPerMeterY(int(kPixelsPerMm * 1000));
            DrawPage(doc, v, page, frame, TPageScale::TrueScale, row.choice);
        });
        // x = 50 lies (50 - x1) / 2 = 89.25 mm from the page's left edge; y from -40 to 40 lies
        // 37.5 to 77.5 mm from its top.
        EXPECT_TRUE(InkAt(page, 89.25, 40));
        EXPECT_TRUE(InkAt(page, 89.25, 75));
        EXPECT_FALSE(InkAt(page, 89.25, 35));
        EXPECT_FALSE(InkAt(page, 89.25, 80));
        EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255)); // white paper
        // Across the line: the full colour where it covers a pixel, and no tint of the other.
        bool black = false, cyan = false;
        for (int x = 885; x <= 900; ++x) {
            const QRgb c = page.pixel(x, 570);
            black = black || (qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60);
            cyan = cyan || (qGreen(c) - qRed(c) > 60 && qBlue(c) - qRed(c) > 60);
        }
        EXPECT_EQ(cyan, row.cyan);
        EXPECT_EQ(black, !row.cyan);
    }
}

// On paper a white pen would vanish: in colour it prints black; in black and white every pen
// that is not white prints black, the white one stays white.
TEST(PrintPensTest, ThresholdsOfColourAndBlackAndWhite) {
    const struct {
        Cardinal pen;
        Cardinal colour, mono;
    } rows[] = {
        {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF},
        {0xFF00FFFF, 0xFF00FFFF, 0xFF000000},
        {0xFFFEFEFE, 0xFFFEFEFE, 0xFF000000},
        {0xFF000000, 0xFF000000, 0xFF000000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pen);
        for (const bool colourPrint : {true, false}) {
            TgraAttribute att;
            att.SetBackColor(1); // the screen's black background is no paper's
            att.SetAttrCol(1, row.pen);
            att.SetAttrCol(101, row.pen);
            SetPrintPens(att, colourPrint);
            EXPECT_EQ(att.GetBackColor(), 0xFFFFFFFF);
            EXPECT_EQ(att.GetAttrColcol(1), colourPrint ? row.colour : row.mono);
            EXPECT_EQ(att.GetAttrColcol(101), colourPrint ? row.colour : row.mono);
        }
    }
}

} // namespace
