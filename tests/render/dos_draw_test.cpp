#include "render_test_support.h"

#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "render/dos_document.h"
#include "render/dos_renderer.h"
#include "render/point_marker.h"
#include "render/text_draw.h"
#include "support/jwc_test_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// The view of JwwRenderTest: a drawing point (x, y) lands on the pixel (10x + 50, 50 - 10y).
class DosDrawTest : public JwwRenderTest {
protected:
    void SetUp() override {
        JwwRenderTest::SetUp();
        jwc.EntMjtp.resize(12);
        jwc.EntMjtp[3] = {2, 30, 20, 5};
        jwc.EntLgrp.resize(16);
        for (TEntJwcLayerGroup& grp : jwc.EntLgrp)
            grp.scale = 1;
        jwc.EntLgrp[2].scale = 50;
        jwc.EntVten.resize(101);
    }

    // Replaces the drawing's records; all of them count as read.
    void Records(QVector<TEntJwcLine> lines, QVector<TEntJwcArc2> arcs, QVector<TEntJwcMoji2> texts,
                 QVector<TEntJwcTen> points) {
        jwc.EntLine = lines;
        jwc.EntArc = arcs;
        jwc.EntMoji = texts;
        jwc.EntTen = points;
        jwc.lineN = jwc.Enthd.lineCount = int(lines.size());
        jwc.arcN = jwc.Enthd.arcCount = int(arcs.size());
        jwc.mojiN = jwc.Enthd.mojiCount = int(texts.size());
        jwc.tenN = jwc.Enthd.tenCount = int(points.size());
    }

    // What the calls of draw do on a fresh surface like g.
    Calls Reference(const std::function<void(TGraph2&)>& draw) const {
        RecordingCanvas rc;
        TGraph2 ref(&rc, &att, g.View);
        draw(ref);
        return rc.calls;
    }

    // What a surface draws of the drawing and of a symbol, and the text variables of either.
    TDrawContext Ctx() { return {g, jwc.Info, refVars}; }
    TTextVarSources Vars(double groupScale) const { return {jwc.Info, refVars, groupScale}; }

    Calls DrawAll() {
        canvas.Forget();
        TJwcRenderer(jwc, Ctx()).GLDrawALL();
        return canvas.calls;
    }

    TJwcData jwc;
};

// Each kind reaches the drawing surface as the routine it stands for: pen, then the primitive.
TEST_F(DosDrawTest, EachRecordKindIsOneSurfaceCall) {
    TJwcRenderer r(jwc, Ctx());
    const double width = att.GetAttrColwid(3);
    canvas.Forget();
    r.GLDrawLine(false, 0, {0, 0, 4, 2, 2, 3, 0x25, 0, 0, 0});
    EXPECT_EQ(canvas.calls, Reference([&](TGraph2& s) {
                  s.GLPenSet(0x25, 3, 2, width, 0);
                  s.GLLine(0, 0, 4, 2);
              }));

    // st = et and a whole turn are full ellipses; 350 to 10 is a 20 degree arc through 0.
    const struct {
        float st, et;
        double sa, da; // da 0: a full ellipse
    } arcs[] = {{30, 30, 0, 0},
                {0, 360, 0, 0},
                {350, 10, 350 * kPi / 180, 20 * kPi / 180},
                {90, -90, 90 * kPi / 180, kPi}};
    for (const auto& a : arcs) {
        canvas.Forget();
        r.GLDrawArc(false, 0, {1, 1, 3, 0.5f, a.st, a.et, 30, 1, 3, 0, 0, 0, 0});
        EXPECT_EQ(canvas.calls, Reference([&](TGraph2& s) {
                      s.GLPenSet(0, 3, 1, width, 0);
                      if (a.da == 0)
                          s.GLEllipse(1, 1, 3, 0.5, kPi / 6);
                      else
                          s.GLEllipseArc(1, 1, 3, 0.5, kPi / 6, a.sa, a.da);
                  }))
            << a.st << " " << a.et;
    }

    canvas.Forget();
    r.GLDrawTen(false, 0, {2, 1, 0x11, 4, 0, 0});
    EXPECT_EQ(canvas.calls,
              Reference([](TGraph2& s) { GLTenMarker(s, 2, 1, 0, 0, 0.0, 1.0, 0x11, 4, 0, 0); }));
    canvas.Forget();
    r.GLDrawVten(false, 0, {2, 1, 0x11});
    EXPECT_EQ(canvas.calls,
              Reference([](TGraph2& s) { GLTenMarker(s, 2, 1, 1, 0, 0.0, 1.0, -1, 2, 0, 0); }));
}

// Type sizes are 0.1 mm; vertical writing exchanges width and height and takes the "@" font. The
// scale variables show the text's layer group.
TEST_F(DosDrawTest, TextsTakeTheirTypeAndGroup) {
    TJwcRenderer r(jwc, Ctx());
    const struct {
        std::uint8_t flg1;
        double h, w;
        QString font;
    } rows[] = {{0, 2.0, 3.0, kGothic}, {0x20, 3.0, 2.0, u'@' + kGothic}};
    for (const auto& row : rows) {
        canvas.Forget();
        r.GLDrawMoji(false, 0, {0, 0, 8, 0, 0, 3, 0x25, row.flg1, 0, QStringLiteral("居間")});
        EXPECT_EQ(canvas.calls, Reference([&](TGraph2& s) {
                      s.GLPenSet(0x25, 2, 1, 0.0, 0);
                      GLAText3(s, Vars(50), 0, 0, 8, 0, row.h, row.w, 0.5, 0, row.font,
                               QStringLiteral("居間"));
                  }))
            << int(row.flg1);
    }
    canvas.Forget();
    r.GLDrawMoji(false, 0, {0, 0, 8, 0, 0, 3, 0x25, 0, 0, QStringLiteral("%SS")});
    EXPECT_EQ(Glyphs(canvas.calls), "1/50");
    // A type beyond the table is the empty type 0: nothing to see, nothing read outside.
    canvas.Forget();
    r.GLDrawMoji(false, 0, {0, 0, 8, 0, 0, 200, 0x05, 0, 0, "A"});
    EXPECT_EQ(Glyphs(canvas.calls), "");
}

// Hidden layers are left out; with auxiliary lines hidden, lines and arcs of type 9 are too, but
// not a point or text on the same layer. Records a read did not reach are never drawn.
TEST_F(DosDrawTest, DrawAllLeavesOutHiddenAuxiliaryAndUnreadRecords) {
    Records({{0, 0, 1, 0, 9, 1, 0x10, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 0x30, 0, 0, 0}},
            {{0, 0, 1, 1, 0, 0, 0, 9, 1, 0x10, 0, 0, 0}}, {}, {{0, 0, 0x10, 1, 0, 0}});
    jwc.Enthd.vtenCount = 1;
    jwc.EntVten[1] = {3, 3, 0x30};
    // Lines, the circle, the point's dot, the virtual point's cross.
    att.SetDispHojo(1);
    EXPECT_EQ(Drawn(DrawAll()), (Calls{"Line", "Line", "Polyline", "FillPolygon", "Polyline"}));

    att.SetDispHojo(0);
    EXPECT_EQ(Drawn(DrawAll()), (Calls{"Line", "FillPolygon", "Polyline"}));

    att.SetAttrLayer(0x30, 3);
    EXPECT_EQ(Drawn(DrawAll()), (Calls{"FillPolygon"}));

    att.SetAttrLayer(0x30, 1);
    jwc.lineN = 0; // a read that failed before the lines: the zero records stay undrawn
    EXPECT_EQ(Drawn(DrawAll()), (Calls{"FillPolygon", "Polyline"}));
}

// A symbol draws at its stored coordinates over its scale, texts at their type sizes, and marks
// its origin when base points are shown.
TEST_F(DosDrawTest, SymbolsDivideByTheirScaleAndMarkTheOrigin) {
    TJwkData sym;
    sym.Enthd.scale = 2;
    sym.EntLine = {{0, 0, 8, 4, 1, 1, 0, 0, 0, 0}};
    sym.EntMoji = {{2, 2, 10, 2, 0, 3, 0, 0, 0, "A"}};
    sym.lineN = sym.mojiN = 1;
    att.SetDispKijun(0);
    const TDrawContext ctx{g, sym.Info, refVars};
    canvas.Forget();
    TJwkRenderer(sym, ctx).GLDrawALL();
    EXPECT_EQ(canvas.calls, Reference([&](TGraph2& s) {
                  s.GLPenSet(0, 1, 1, att.GetAttrColwid(1), 0);
                  s.GLLine(0, 0, 4, 2);
                  s.GLPenSet(0, 2, 1, 0.0, 0);
                  GLAText3(s, Vars(1), 1, 1, 5, 1, 3.0, 3.0, 0.5, 0, kGothic, "A");
              }));
    // Its texts show no scale, neither a group's nor its own.
    canvas.Forget();
    TJwkRenderer(sym, ctx).GLDrawMoji(false, 0, {2, 2, 10, 2, 0, 3, 0, 0, 0, "%SS"});
    EXPECT_EQ(Glyphs(canvas.calls), "1/1");

    att.SetDispKijun(1);
    canvas.Forget();
    TJwkRenderer(sym, ctx).GLDrawALL();
    EXPECT_EQ(canvas.calls.back().substr(0, 8), "Polyline");
    EXPECT_NE(std::find(canvas.calls.begin(), canvas.calls.end(), "Stroke(#ffff0000,2,Solid)"),
              canvas.calls.end());
}

struct Box {
    double x1, y1, x2, y2;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.x1 << "," << b.y1 << " " << b.x2 << "," << b.y2;
}

Box BoxOf(const TExtents& e) {
    return {e.ExtX1, e.ExtY1, e.ExtX2, e.ExtY2};
}

TEST_F(DosDrawTest, ExtentsOfADrawing) {
    const TEntJwcMoji2 flat{5, 5, 5, 5, 0, 1, 0, 0, 0, "A"};
    Records({}, {}, {}, {{3, 4, 0, 1, 0, 0}});
    EXPECT_EQ(BoxOf(GetMinMaxZahyo(jwc)), (Box{-7, -6, 13, 14})) << "a single point";

    Records({}, {}, {}, {});
    jwc.Enthd.vtenCount = 2;
    jwc.EntVten[1] = {1, 2, 0};
    jwc.EntVten[2] = {5, 7, 0};
    EXPECT_EQ(BoxOf(GetMinMaxZahyo(jwc)), (Box{1, 2, 5, 7})) << "virtual points only";

    // Nothing at all: the start-up box.
    jwc.Enthd.vtenCount = 0;
    EXPECT_EQ(BoxOf(GetMinMaxZahyo(jwc)), (Box{-200, -200, 200, 200}));

    // A degenerate first text seeds nothing; the next text and the point count.
    Records({}, {}, {flat, {10, 0, 20, 0, 0, 1, 0, 0, 0, "B"}}, {{30, -5, 0, 1, 0, 0}});
    EXPECT_EQ(BoxOf(GetMinMaxZahyo(jwc)), (Box{10, -5, 30, 0}));

    // Records a read did not reach are no points at the origin.
    Records({{40, 40, 50, 45, 1, 1, 0, 0, 0, 0}, {}}, {}, {}, {});
    jwc.lineN = 1;
    EXPECT_EQ(BoxOf(GetMinMaxZahyo(jwc)), (Box{40, 40, 50, 45}));
}

// An arc counts by its ends and the axis points it passes; a full one by its four axis points.
TEST_F(DosDrawTest, ExtentsOfArcs) {
    const double kSin10 = 10 * std::sin(kPi / 18);
    const struct {
        float st, et;
        Box box;
    } rows[] = {
        {350, 10, {9.8, -kSin10, 10, kSin10}}, // through 0 degrees: the ends and (10, 0)
        {0, 90, {0, 0, 10, 10}},
        {45, 45, {-10, -5, 10, 5}}, // full, flat by half
        {-90, 0, {0, -10, 10, 0}},
    };
    for (const auto& row : rows) {
        const float h = row.st == row.et ? 0.5f : 1.0f;
        Records({}, {{0, 0, 10, h, row.st, row.et, 0, 1, 1, 0, 0, 0, 0}}, {}, {});
        const Box b = BoxOf(GetMinMaxZahyo(jwc));
        // The seed (the centre) counts too.
        const Box want{std::min(row.box.x1, 0.0), std::min(row.box.y1, 0.0),
                       std::max(row.box.x2, 0.0), std::max(row.box.y2, 0.0)};
        EXPECT_NEAR(b.x1, want.x1, 1e-4) << row.st << " " << row.et;
        EXPECT_NEAR(b.y1, want.y1, 1e-4) << row.st << " " << row.et;
        EXPECT_NEAR(b.x2, want.x2, 1e-4) << row.st << " " << row.et;
        EXPECT_NEAR(b.y2, want.y2, 1e-4) << row.st << " " << row.et;
    }
}

// A symbol's box starts at its origin and takes its points over its scale.
TEST_F(DosDrawTest, ExtentsOfASymbol) {
    TJwkData sym;
    sym.EntTen = {{50, 50, 0, 1, 0, 0}};
    sym.tenN = 1;
    EXPECT_EQ(BoxOf(GetMinMaxZahyo(sym)), (Box{0, 0, 50, 50}));
    sym.Enthd.scale = 2;
    EXPECT_EQ(BoxOf(GetMinMaxZahyo(sym)), (Box{0, 0, 25, 25}));
    EXPECT_EQ(BoxOf(GetMinMaxZahyo(TJwkData())), (Box{-10, -10, 10, 10}));
}

// Opened as the viewer opens them: a drawing's paper lies from the origin, a symbol has none.
TEST_F(DosDrawTest, DocumentsOpenFromFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TJwcData d;
    d.Enthd.jwID = QStringLiteral("jw_cad(c)data.......a.f.m...............");
    d.Enthd.psize = 3;
    d.Enthd.drawWidth = 420;
    d.EntLine = {{0, 0, 5, 0, 1, 1, 0, 0, 0, 0}};
    d.EntLgrp.resize(16);
    d.EntLay.resize(256);
    for (TEntJwcLayerGroup& g : d.EntLgrp)
        g = {1, 1, 1, 0, QString()};
    for (TEntJwcLayer& l : d.EntLay)
        l = {1, 1, QString()};
    QFile f(dir.filePath("plan.jwc"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(JwcTestWriter::File(d));
    f.close();

    TJwcDocument drawing{QString()};
    ASSERT_TRUE(drawing.FileCheck(f.fileName()));
    ASSERT_TRUE(drawing.FileIn(f.fileName()));
    drawing.SetGAttLayer(att);
    canvas.Forget();
    drawing.GLDrawALL(g, refVars);
    EXPECT_EQ(Drawn(canvas.calls), (Calls{"Line"}));
    double x1, y1, x2, y2;
    ASSERT_TRUE(drawing.GetPaperRange(x1, y1, x2, y2));
    EXPECT_EQ(Box(x1, y1, x2, y2), (Box{0, 0, 420, 297}));

    TJwkDocument symbol{QString()};
    EXPECT_FALSE(symbol.FileCheck(f.fileName()));
    EXPECT_FALSE(symbol.GetPaperRange(x1, y1, x2, y2));
}

} // namespace
