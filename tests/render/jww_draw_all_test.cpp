#include "render_test_support.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The view: 200 x 100 pixels at 10 pixels per millimetre, drawing x -5..15 and y -5..5, so a
// drawing point (x, y) lands on the pixel (10x + 50, 50 - 10y). Display mode is on and
// auxiliary lines are shown.
class JwwDrawAllTest : public JwwRenderTest {
protected:
    void SetUp() override {
        JwwRenderTest::SetUp();
        att.SetDisplayMode(true);
        att.SetDispHojo(1);
    }

    // A line from (0, y) to (10, y).
    void AddLine(TEntJwwAttr a, double y) { Append(doc.EntLine, doc.EntLineN, {a, 0, y, 10, y}); }
    // A whole circle of radius 3 around (5, 0).
    void AddArc(TEntJwwAttr a) { Append(doc.EntEnko, doc.EntEnkoN, {a, 5, 0, 3, 0, 0, 0, 1, 1}); }
    void AddPoint(TEntJwwAttr a) { Append(doc.EntTen, doc.EntTenN, {a, 5, 0}); }
    // The unit square.
    void AddSolid(TEntJwwAttr a) {
        Append(doc.EntSolid, doc.EntSolidN, {a, 0, 0, 1, 0, 1, 1, 0, 1});
    }
    // The scale number variable of layer group 5, from (0, 0) to (4, 0).
    static TEntJwwMoji ScaleText() {
        TEntJwwMoji text;
        text.att = MakeAttr({.ltype = 1, .pen = 1, .group = 5});
        text.end_x = 4;
        text.dSizeX = text.dSizeY = 2;
        text.str = QStringLiteral("%ss");
        return text;
    }
    // Draws the scale text on its own, setting the scale of r's texts to that of group 5.
    void ShowScale(TJwwRenderer& r) {
        canvas.calls.clear();
        r.GLDrawMoji(true, 0, ScaleText());
        EXPECT_EQ(Glyphs(canvas.calls), "7");
    }
    // The scale r's block texts show once the block tree is drawn.
    std::string ScaleAfterTree(TJwwRenderer& r) {
        r.GLDrawALL();
        canvas.calls.clear();
        r.GLDrawMoji2(true, 0, ScaleText(), InBlock({}));
        return Glyphs(canvas.calls);
    }
    void AddNode(int group, int defno) {
        TEntJwwBlockTree node;
        node.att = MakeAttr({.ltype = 1, .pen = 1, .group = group});
        node.defno = defno;
        Append(doc.EntBlockTree, doc.EntBlockTreeN, node);
    }
};

TEST_F(JwwDrawAllTest, EmptyDocumentDrawsNothing) {
    Draw().GLDrawALL();
    EXPECT_TRUE(canvas.calls.empty());
}

// Kind by kind, each array from its start: solids, lines, arcs, points.
TEST_F(JwwDrawAllTest, PassesInStackingOrder) {
    AddPoint(MakeAttr({.ltype = 1, .pen = 1}));
    AddArc(MakeAttr({.ltype = 1, .pen = 1}));
    AddLine(MakeAttr({.ltype = 1, .pen = 1}), 1);
    AddLine(MakeAttr({.ltype = 1, .pen = 2}), 2);
    AddSolid(MakeAttr({.ltype = 1, .pen = 1}));
    Draw().GLDrawALL();
    EXPECT_EQ(Drawn(canvas.calls),
              (Calls{"FillPolygon", "Line", "Line", "Polyline", "FillPolygon"}));
    const auto first = std::find(canvas.calls.begin(), canvas.calls.end(), "Line(50 40,150 40)");
    const auto second = std::find(canvas.calls.begin(), canvas.calls.end(), "Line(50 30,150 30)");
    EXPECT_LT(first, second);
}

// Pictures go below everything, texts and dimensions above the points; in a block the same.
// Without display mode a picture is its frame, which keeps this test free of picture files.
TEST_F(JwwDrawAllTest, PicturesFirstTextsAndDimensionsLast) {
    att.SetDisplayMode(false);
    TEntJwwMoji text;
    text.att = MakeAttr({.ltype = 1, .pen = 1});
    text.end_x = 4;
    text.dSizeX = text.dSizeY = 2;
    text.str = QStringLiteral("A");
    TEntJwwMoji picture = text;
    picture.str = QStringLiteral("^@BMa.png,4,3");
    TEntJwwSunpo dim;
    dim.att = MakeAttr({.ltype = 1, .pen = 1});
    dim.Sen = {MakeAttr({.ltype = 1, .pen = 1}), 0, -2, 10, -2};
    dim.Moji = text;
    dim.Moji.str = QStringLiteral("10");
    Append(doc.EntSunpo, doc.EntSunpoN, dim);
    Append(doc.EntMoji, doc.EntMojiN, text);
    Append(doc.EntMoji, doc.EntMojiN, picture);
    AddPoint(MakeAttr({.ltype = 1, .pen = 1}));
    AddSolid(MakeAttr({.ltype = 1, .pen = 1}));
    const Calls drawing{"Polyline", "FillPolygon", "FillPolygon", "Text", "Line", "Text", "Text"};
    Draw().GLDrawALL();
    EXPECT_EQ(Drawn(canvas.calls), drawing);

    // The same elements in a block definition, drawn once more through an identity node.
    TEntJwwBlockDef def;
    def.mMoji = doc.EntMoji;
    def.mMojiN = doc.EntMojiN;
    def.mSunpo = doc.EntSunpo;
    def.mSunpoN = doc.EntSunpoN;
    def.mTen = doc.EntTen;
    def.mTenN = doc.EntTenN;
    def.mSolid = doc.EntSolid;
    def.mSolidN = doc.EntSolidN;
    Append(doc.EntBlockDef, doc.EntBlockDefN, def);
    TEntJwwBlockTree node;
    node.att = MakeAttr({.ltype = 1, .pen = 1});
    node.defno = 0;
    node.r1 = node.r4 = 1;
    Append(doc.EntBlockTree, doc.EntBlockTreeN, node);
    canvas.calls.clear();
    Draw().GLDrawALL();
    Calls twice = drawing;
    twice.insert(twice.end(), drawing.begin(), drawing.end());
    EXPECT_EQ(Drawn(canvas.calls), twice);
}

// Hidden layers are skipped, display-only ones drawn grey. A layer or group number beyond 15
// names no layer and is not drawn: it would otherwise read another layer's state or none.
TEST_F(JwwDrawAllTest, LayerStates) {
    const struct {
        const char* name;
        int group, layer, state;
        Calls calls;
    } rows[] = {
        {"normal", 2, 5, 1, {"Stroke(#ff00c0c0,1,Solid)", "Fill(#ff00c0c0)", "Line(50 50,150 50)"}},
        {"display only",
         2,
         5,
         2,
         {"Stroke(#ff808080,1,Solid)", "Fill(#ff808080)", "Line(50 50,150 50)"}},
        {"hidden", 2, 5, 3, {}},
        {"layer 16", 0, 16, 1, {}},
        {"group 16", 16, 0, 1, {}},
        {"both huge", 0xFFFF, 0xFFFF, 1, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        canvas.calls.clear();
        att.SetDefaultLayer();
        att.SetAttrLayer(2 * 16 + 5, row.state);
        doc.EntLine.clear();
        AddLine(MakeAttr({.ltype = 1, .pen = 1, .layer = row.layer, .group = row.group}), 0);
        Draw().GLDrawALL();
        EXPECT_EQ(canvas.calls, row.calls);
    }
}

// The document's own group and layer switches, through the attribute table.
TEST_F(JwwDrawAllTest, GroupStatesGovernAllTheirLayers) {
    doc.EntLgrp.resize(16);
    doc.EntLay.resize(256);
    for (TEntJwwLayerGroup& grp : doc.EntLgrp) {
        grp.anGLay = 2;
        grp.adScale = 1;
    }
    for (TEntJwwLayer& lay : doc.EntLay)
        lay.aanLay = 2;
    doc.EntLgrp[1].anGLay = 1; // display only
    doc.EntLgrp[2].anGLay = 0; // hidden
    doc.EntLay[1 * 16 + 3].aanLay = 0;
    doc.SetGAttLayer(att);

    AddLine(MakeAttr({.ltype = 1, .pen = 1, .layer = 4, .group = 1}), 0);
    AddLine(MakeAttr({.ltype = 1, .pen = 1, .layer = 3, .group = 1}), 1);
    AddLine(MakeAttr({.ltype = 1, .pen = 1, .layer = 4, .group = 2}), 2);
    Draw().GLDrawALL();
    EXPECT_EQ(canvas.calls,
              (Calls{"Stroke(#ff808080,1,Solid)", "Fill(#ff808080)", "Line(50 50,150 50)"}));
}

// With auxiliary lines hidden, pen 9 hides every kind; line type 9 hides lines and arcs only.
TEST_F(JwwDrawAllTest, AuxiliaryLines) {
    enum Kind { kLine, kArc, kPoint, kSolid };
    const struct {
        const char* name;
        Kind kind;
        int pen, style, dispHojo;
        bool drawn;
    } rows[] = {
        {"line type 9", kLine, 1, 9, 0, false},   {"line type 9 shown", kLine, 1, 9, 1, true},
        {"line pen 9", kLine, 9, 1, 0, false},    {"line pen 9 shown", kLine, 9, 1, 1, true},
        {"arc type 9", kArc, 1, 9, 0, false},     {"arc pen 9", kArc, 9, 1, 0, false},
        {"point style 9", kPoint, 1, 9, 0, true}, {"point pen 9", kPoint, 9, 1, 0, false},
        {"solid style 9", kSolid, 1, 9, 0, true}, {"solid pen 9", kSolid, 9, 1, 0, false},
        {"line type 2", kLine, 1, 2, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        canvas.calls.clear();
        doc.DataInit();
        att.SetDispHojo(row.dispHojo);
        const TEntJwwAttr a = MakeAttr({.ltype = row.style, .pen = row.pen});
        switch (row.kind) {
        case kLine:
            AddLine(a, 0);
            break;
        case kArc:
            AddArc(a);
            break;
        case kPoint:
            AddPoint(a);
            break;
        case kSolid:
            AddSolid(a);
            break;
        }
        Draw().GLDrawALL();
        EXPECT_EQ(!Drawn(canvas.calls).empty(), row.drawn);
    }
}

// The loop hands the display mode on: dashes with it, one plain line without.
TEST_F(JwwDrawAllTest, DisplayModeReachesTheEntities) {
    AddLine(MakeAttr({.ltype = 2, .pen = 1}), 0);
    Draw().GLDrawALL();
    EXPECT_GT(Drawn(canvas.calls).size(), 1u);

    canvas.calls.clear();
    att.SetDisplayMode(false);
    Draw().GLDrawALL();
    EXPECT_EQ(Drawn(canvas.calls), (Calls{"Line"}));
}

// Counts are authoritative, but a damaged count never reaches past the array.
TEST_F(JwwDrawAllTest, CountsBeyondTheArrays) {
    AddLine(MakeAttr({.ltype = 1, .pen = 1}), 0);
    AddLine(MakeAttr({.ltype = 1, .pen = 1}), 1);
    doc.EntLineN = 1;
    AddPoint(MakeAttr({.ltype = 1, .pen = 1}));
    doc.EntTenN = 1000;
    AddSolid(MakeAttr({.ltype = 1, .pen = 1}));
    doc.EntSolidN = -5;
    doc.EntBlockTreeN = 3;
    Draw().GLDrawALL();
    EXPECT_EQ(Drawn(canvas.calls), (Calls{"Line", "FillPolygon"}));
}

// Each node of the block tree sets the scale of its layer group, also one without a definition;
// a damaged scale or group counts as 1. The scale shows in the texts of a block drawn afterwards
// with the reference's scale; before the tree, a text of group 5 (scale 7) has set another.
TEST_F(JwwDrawAllTest, BlockNodesSetTheGroupScale) {
    const struct {
        const char* name;
        double scale;
        int group, defno;
        const char* shown;
    } rows[] = {
        {"scale", 50, 3, 0, "50"},
        {"no definition", 50, 3, -1, "50"},
        {"zero", 0, 3, 0, "1"},
        {"negative", -20, 3, 0, "1"},
        {"NaN", kNaN, 3, 0, "1"},
        {"group 16", 50, 16, 0, "1"},
        {"group 65535", 50, 0xFFFF, 0, "1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc.DataInit();
        doc.EntLgrp.resize(16);
        doc.EntLgrp[3].adScale = row.scale;
        doc.EntLgrp[5].adScale = 7;
        AddNode(3, 0);
        AddNode(row.group, row.defno);
        TJwwRenderer r = Draw();
        ShowScale(r);
        EXPECT_EQ(ScaleAfterTree(r), row.shown);
    }

    // Without group records at all: they go once the renderer shows 7.
    doc.DataInit();
    doc.EntLgrp.resize(16);
    doc.EntLgrp[5].adScale = 7;
    AddNode(3, 0);
    TJwwRenderer r = Draw();
    ShowScale(r);
    doc.EntLgrp.clear();
    EXPECT_EQ(ScaleAfterTree(r), "1");
}

} // namespace
