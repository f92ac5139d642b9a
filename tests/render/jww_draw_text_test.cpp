#include "render_test_support.h"

#include "render/text_draw.h"

#include <QString>

#include <functional>
#include <limits>
#include <numbers>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// A text from (0, 0) towards (4, 0), characters 1 wide and 2 high with a gap of 0.5.
TEntJwwMoji Moji(const QString& s, TEntJwwAttr a = MakeAttr({.ltype = 1, .pen = 1})) {
    TEntJwwMoji e;
    e.att = a;
    e.end_x = 4;
    e.dSizeX = 1;
    e.dSizeY = 2;
    e.dKankaku = 0.5;
    e.strFontName = kGothic;
    e.str = s;
    return e;
}

// The arguments of one GLAText3 call.
struct Text3 {
    double x1, y1, x2, y2, h, w, sp;
    int Ftyp = 0;
    QString f = kGothic;
};

// A block transform: where the definition's origin lands and the 2x2 matrix.
constexpr Xf kIdentity{0, 0, 1, 0, 0, 1};
constexpr Xf kStretchedX{5, 0, 2, 0, 0, 1}; // at (5, 0), twice as wide
constexpr Xf kMirroredX{5, 0, -1, 0, 0, 1}; // at (5, 0), mirrored in x
constexpr Xf kTurned90{5, 0, 0, -1, 1, 0};  // at (5, 0), turned 90 degrees

// The view of JwwRenderTest: a drawing point (x, y) lands on the pixel (10x + 50, 50 - 10y).
class JwwDrawTextTest : public JwwRenderTest {
protected:
    void SetUp() override {
        JwwRenderTest::SetUp();
        att.SetAttrCol(2, 0xFF00AA00);
        doc.EntLgrp.resize(16);
        for (TEntJwwLayerGroup& grp : doc.EntLgrp)
            grp.adScale = 1;
    }

    // What a surface like g does for a text of layer 0, pen 1 drawn through GLAText3 with t.
    Calls Reference(const Text3& t, const QString& s) const {
        RecordingCanvas rc;
        TGraph2 ref(&rc, &att, g.View);
        ref.GLPenSet(0, 1, 1, 0.0, 0);
        GLAText3(ref, {doc.Info, refVars}, t.x1, t.y1, t.x2, t.y2, t.h, t.w, t.sp, t.Ftyp, t.f, s);
        return rc.calls;
    }
    // What the scale variable "%SS" of layer group `group` shows when r draws it, in a block
    // (with the reference's scale) or not (with its group's).
    std::string ScaleShown(TJwwRenderer& r, int group, bool inBlock = false) {
        const TEntJwwMoji e = Moji("%SS", MakeAttr({.ltype = 1, .pen = 1, .group = group}));
        if (inBlock)
            r.GLDrawMoji2(false, 0, e, InBlock(kIdentity));
        else
            r.GLDrawMoji(false, 0, e);
        return Glyphs(Take());
    }
    Calls Take() {
        Calls c = canvas.calls;
        canvas.Forget();
        return c;
    }
    void DrawInBlock(const TEntJwwMoji& e, const Xf& t, bool lf = false, double sc = 1) {
        Draw().GLDrawMoji2(false, 0, e, InBlock(t, lf, sc));
    }
};

// Each glyph is filled in the pen's colour at the font size of the character height and
// stretched to the character width (half the height here, and half again for a half-width
// letter's half cell).
TEST_F(JwwDrawTextTest, GLDrawMojiDrawsItsGlyphsInThePenColour) {
    TEntJwwMoji e = Moji("AB", MakeAttr({.ltype = 1, .pen = 2}));
    e.dKankaku = 0;
    Draw().GLDrawMoji(false, 0, e);
    EXPECT_EQ(Take(), (Calls{"Stroke(#ff00aa00,1,Solid)", "Fill(#ff00aa00)",
                             "Text(\"A\",ＭＳ ゴシック,20,0,50 30,[0.5 0 0 1 25 0])",
                             "Text(\"B\",ＭＳ ゴシック,20,0,55 30,[0.5 0 0 1 27.5 0])"}));
}

TEST_F(JwwDrawTextTest, GLDrawMojiColours) {
    const struct {
        const char* name;
        int layerState;
        Cardinal dcol;
        const char* fill;
    } rows[] = {
        {"pen colour", 1, 0, "Fill(#ff00aa00)"},
        {"direct colour", 1, 0xFF123456, "Fill(#ff123456)"},
        {"display-only layer", 2, 0, "Fill(#ff808080)"},
    };
    constexpr int kGroup = 3, kLayer = 4;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        att.SetAttrLayer(kGroup * 16 + kLayer, row.layerState);
        Draw().GLDrawMoji(
            false, row.dcol,
            Moji("A", MakeAttr({.ltype = 1, .pen = 2, .layer = kLayer, .group = kGroup})));
        const Calls calls = Take();
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls[1], row.fill);
        EXPECT_EQ(Glyphs(calls), "A");
    }
}

// Sizes are taken without their signs; vertical writing exchanges width and height and asks for
// the vertical form of the font; the text type gives the style.
TEST_F(JwwDrawTextTest, GLDrawMojiPassesSizesFontAndStyle) {
    const struct {
        const char* name;
        std::function<void(TEntJwwMoji&)> change;
        Text3 expected;
    } rows[] = {
        {"plain", [](TEntJwwMoji&) {}, {0, 0, 4, 0, 2, 1, 0.5}},
        {"negative sizes",
         [](TEntJwwMoji& e) {
             e.dSizeX = -1;
             e.dSizeY = -2;
         },
         {0, 0, 4, 0, 2, 1, 0.5}},
        {"vertical",
         [](TEntJwwMoji& e) { e.att.sFlg = 0x20; },
         {0, 0, 4, 0, 1, 2, 0.5, 0, "@" + kGothic}},
        {"italic", [](TEntJwwMoji& e) { e.nMojiShu = 10001; }, {0, 0, 4, 0, 2, 1, 0.5, 2}},
        {"bold", [](TEntJwwMoji& e) { e.nMojiShu = 20003; }, {0, 0, 4, 0, 2, 1, 0.5, 1}},
        {"bold italic", [](TEntJwwMoji& e) { e.nMojiShu = 30002; }, {0, 0, 4, 0, 2, 1, 0.5, 3}},
        {"type 9999", [](TEntJwwMoji& e) { e.nMojiShu = 9999; }, {0, 0, 4, 0, 2, 1, 0.5, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TEntJwwMoji e = Moji(QStringLiteral("A漢"));
        row.change(e);
        Draw().GLDrawMoji(false, 0, e);
        const Calls calls = Take();
        EXPECT_EQ(Glyphs(calls), "A漢");
        EXPECT_EQ(calls, Reference(row.expected, e.str));
    }
}

// A string beginning "^@BM" with a comma is a picture: no text, and the scale variables are left
// alone; without the comma it is a text like any other.
TEST_F(JwwDrawTextTest, ImageTextsAreNotDrawnAsText) {
    doc.EntLgrp[0].adScale = 50;
    const TEntJwwMoji picture = Moji("^@BMa.bmp,10,10");
    TJwwRenderer r = Draw();
    r.GLDrawMoji(false, 0, picture);
    r.GLDrawMoji2(false, 0, picture, InBlock(kIdentity, true));
    EXPECT_EQ(Take(), Calls{});
    EXPECT_EQ(ScaleShown(r, 0, true), "1/1");

    Draw().GLDrawMoji(false, 0, Moji("^@BM"));
    EXPECT_EQ(Glyphs(Take()), "^@BM");
    DrawInBlock(Moji("^@BM"), kIdentity);
    EXPECT_EQ(Glyphs(Take()), "^@BM");
}

// A text of the drawing shows the scale of its own layer group, whatever the text before it
// showed (group 5, scale 7); a damaged group number or scale counts as 1.
TEST_F(JwwDrawTextTest, GLDrawMojiSetsTheLayerGroupScale) {
    const struct {
        const char* name;
        int group;
        double scale;
        const char* shown;
    } rows[] = {
        {"group 3", 3, 50, "1/50"}, {"group 15", 15, 0.5, "2/1"}, {"scale 0", 3, 0, "1/1"},
        {"negative", 3, -2, "1/1"}, {"NaN", 3, kNaN, "1/1"},      {"group 16", 16, 50, "1/1"},
    };
    doc.EntLgrp[5].adScale = 7;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.group < 16) doc.EntLgrp[row.group].adScale = row.scale;
        TJwwRenderer r = Draw();
        EXPECT_EQ(ScaleShown(r, 5), "1/7");
        EXPECT_EQ(ScaleShown(r, row.group), row.shown);
    }
    // A document without the table, which goes once the renderer shows 7.
    TJwwRenderer r = Draw();
    EXPECT_EQ(ScaleShown(r, 5), "1/7");
    doc.EntLgrp.clear();
    EXPECT_EQ(ScaleShown(r, 3), "1/1");
}

// Inside a block the base line is transformed; the width and gap are measured along it and the
// height across it, so a stretch in x widens the text and keeps its height.
TEST_F(JwwDrawTextTest, BlockTextsFollowTheTransform) {
    const struct {
        const char* name;
        Xf t;
        bool lf;
        double sc;
        Text3 expected;
    } rows[] = {
        {"stretched in x", kStretchedX, false, 1, {5, 0, 13, 0, 2, 2, 1}},
        // Start and end change places, so the text still reads from left to right.
        {"mirrored in x", kMirroredX, false, 1, {1, 0, 5, 0, 2, 1, 0.5}},
        {"turned 90", kTurned90, false, 1, {5, 0, 5, 4, 2, 1, 0.5}},
        {"divisor 2", {2, 2, 1, 0, 0, 1}, false, 2, {1, 1, 3, 1, 1, 0.5, 0.25}},
        {"divisor 2 with lf", {2, 2, 1, 0, 0, 1}, true, 2, {2, 2, 6, 2, 2, 1, 0.5}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TEntJwwMoji e = Moji("AB");
        DrawInBlock(e, row.t, row.lf, row.sc);
        const Calls calls = Take();
        EXPECT_EQ(Glyphs(calls), "AB");
        EXPECT_EQ(calls, Reference(row.expected, e.str));
    }
}

// The glyph in a block stretched by 2 in x: the same font size (height) as outside, the x-scale
// doubled from 0.5 to 1.
TEST_F(JwwDrawTextTest, TextStretchedInXIsTwiceAsWideAtTheSameHeight) {
    DrawInBlock(Moji("A"), kStretchedX);
    EXPECT_EQ(Take().back(), "Text(\"A\",ＭＳ ゴシック,20,0,100 30,[1 0 0 1 0 0])");
}

// The tree carries the product of nested transforms: the inner block at (1, 0) scaled by 2 inside
// an outer block turned 90 degrees at (5, 0) puts the text on (5, 1)-(5, 9), twice its size.
TEST_F(JwwDrawTextTest, NestedBlocksCombineTheirTransforms) {
    doc.EntBlockDef.resize(2);
    doc.EntBlockDefN = 2;
    doc.EntBlockDef[0].nNumber = 1;
    doc.EntBlockDef[1].nNumber = 2;
    TEntJwwBlockDef& outer = doc.EntBlockDef[0];
    Append(outer.mBlock, outer.mBlockN, {MakeAttr({.ltype = 1, .pen = 1}), 1, 0, 2, 2, 0, 2});
    Append(doc.EntBlock, doc.EntBlockN,
           {MakeAttr({.ltype = 1, .pen = 1}), 5, 0, 1, 1, std::numbers::pi / 2, 1});
    doc.MakeBlockTree();
    ASSERT_EQ(doc.EntBlockTreeN, 2);

    const TEntJwwBlockTree& inner = doc.EntBlockTree[1];
    const TEntJwwMoji e = Moji("AB");
    DrawInBlock(e, {inner.x, inner.y, inner.r1, inner.r2, inner.r3, inner.r4});
    const Calls calls = Take();
    EXPECT_EQ(Glyphs(calls), "AB");
    EXPECT_EQ(calls, Reference({5, 1, 5, 9, 4, 2, 1}, e.str));
}

// Without lf a block's text shows the scale the loop set for the reference's layer group (here
// left by a text of group 3, scale 50); with lf, that of its own group, which it then leaves.
TEST_F(JwwDrawTextTest, BlockTextsShowTheReferencesOrTheirOwnGroupScale) {
    doc.EntLgrp[2].adScale = 200;
    doc.EntLgrp[3].adScale = 50;
    const TEntJwwMoji e = Moji("%SS", MakeAttr({.ltype = 1, .pen = 1, .group = 2}));
    for (bool lf : {false, true}) {
        SCOPED_TRACE(lf);
        TJwwRenderer r = Draw();
        EXPECT_EQ(ScaleShown(r, 3), "1/50");
        r.GLDrawMoji2(false, 0, e, InBlock(kIdentity, lf));
        EXPECT_EQ(Glyphs(Take()), lf ? "1/200" : "1/50");
        EXPECT_EQ(ScaleShown(r, 2, true), lf ? "1/200" : "1/50");
    }
}

// A text whose base line is a single point keeps its height in a turned block.
TEST_F(JwwDrawTextTest, TextWithoutBaseLineInATurnedBlock) {
    TEntJwwMoji e = Moji("A");
    e.end_x = 0;
    DrawInBlock(e, kTurned90);
    const Calls calls = Take();
    EXPECT_EQ(Glyphs(calls), "A");
    EXPECT_EQ(calls, Reference({5, 0, 5, 0, 2, 1, 0.5}, e.str));
}

} // namespace
