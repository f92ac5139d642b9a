#include "render_test_support.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The lines among the calls, with their arguments.
Calls Lines(const Calls& calls) {
    Calls lines;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(lines),
                 [](const std::string& c) { return c.starts_with("Line("); });
    return lines;
}

// A block transform: where the definition's origin lands and the 2x2 matrix.
constexpr Xf kTurned90By2{5, 0, 0, -2, 2, 0};   // at (5, 0), scale 2, turned 90 degrees
constexpr Xf kMirroredX{5, 0, -1, 0, 0, 1};     // at (5, 0), mirrored in x
constexpr Xf kStretchedX{5, 0, 2, 0, 0, 1};     // at (5, 0), twice as wide
constexpr Xf kTurned180{5, 0, -1, 0, 0, -1};    // at (5, 0), turned 180 degrees
constexpr Xf kNaNXf{kNaN, 0, kNaN, 0, 0, kNaN}; // a damaged file

// The smallest box around every point the canvas drew in polylines and fills, in pixels.
struct Box {
    double x1, y1, x2, y2;
};
Box Bounds(const std::vector<RecordingCanvas::Shape>& shapes) {
    Box b{1e300, 1e300, -1e300, -1e300};
    for (const auto& s : shapes)
        for (QPointF p : s)
            b = {std::min(b.x1, p.x()), std::min(b.y1, p.y()), std::max(b.x2, p.x()),
                 std::max(b.y2, p.y())};
    return b;
}
void ExpectBox(const Box& got, const Box& want) {
    EXPECT_NEAR(got.x1, want.x1, 0.5);
    EXPECT_NEAR(got.y1, want.y1, 0.5);
    EXPECT_NEAR(got.x2, want.x2, 0.5);
    EXPECT_NEAR(got.y2, want.y2, 0.5);
}

// The view: 200 x 100 pixels at 10 pixels per millimetre, drawing x -5..15 and y -5..5, so a
// drawing point (x, y) lands on the pixel (10x + 50, 50 - 10y). Display mode is off (plain
// strokes) and auxiliary lines are shown. The document holds one definition, empty at first.
class JwwDrawBlockTest : public JwwRenderTest {
protected:
    void SetUp() override {
        JwwRenderTest::SetUp();
        att.SetDisplayMode(false);
        att.SetDispHojo(1);
        doc.EntBlockDef.resize(1);
        doc.EntBlockDefN = 1;
    }

    TEntJwwBlockDef& Def() { return doc.EntBlockDef[0]; }

    // A line from (0, 0) to (1, 0) inside the definition.
    void AddLine(TEntJwwAttr a) { Append(Def().mLine, Def().mLineN, {a, 0, 0, 1, 0}); }
    void AddArc(TEntJwwAttr a, bool whole, double sweep) {
        Append(Def().mEnko, Def().mEnkoN,
               {a, 0, 0, 1, 0, sweep, 0, 1, static_cast<Cardinal>(whole)});
    }
    void AddPoint(TEntJwwAttr a, double x, double y, int code = 0, double rot = 0) {
        Append(Def().mTen, Def().mTenN, {a, x, y, 0, static_cast<Cardinal>(code), rot, 1});
    }
    // The unit square.
    void AddSolid(TEntJwwAttr a) {
        Append(Def().mSolid, Def().mSolidN, {a, 0, 0, 1, 0, 1, 1, 0, 1});
    }
    void AddNode(const Xf& t, int defno = 0, TEntJwwAttr a = MakeAttr({.ltype = 1, .pen = 1})) {
        TEntJwwBlockTree node;
        node.att = a;
        node.defno = defno;
        node.x = t.bx;
        node.y = t.by;
        node.r1 = t.b1;
        node.r2 = t.b2;
        node.r3 = t.b3;
        node.r4 = t.b4;
        Append(doc.EntBlockTree, doc.EntBlockTreeN, node);
    }
    // The canvas calls of drawing the document, forgotten afterwards.
    Calls DrawAll() {
        Draw().GLDrawALL();
        Calls c = canvas.calls;
        canvas.Forget();
        return c;
    }
};

// The definition's origin moves to (bx, by); the matrix scales, turns and mirrors.
TEST_F(JwwDrawBlockTest, LinesFollowTheNodeTransform) {
    const struct {
        const char* name;
        Xf t;
        const char* line;
    } rows[] = {
        {"moved", {2, 1, 1, 0, 0, 1}, "Line(70 40,80 40)"},
        {"scaled 2", {1, -1, 2, 0, 0, 2}, "Line(60 60,80 60)"},
        {"turned 90, scaled 2", kTurned90By2, "Line(100 50,100 30)"},
        {"mirrored in x", kMirroredX, "Line(100 50,90 50)"},
    };
    AddLine(MakeAttr({.ltype = 1, .pen = 1}));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc.EntBlockTree.clear();
        AddNode(row.t);
        const Calls calls = DrawAll();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), row.line);
    }
}

// A definition referenced twice is drawn once per node, in tree order, above the drawing.
TEST_F(JwwDrawBlockTest, EachNodeDrawsItsDefinitionOverTheDrawing) {
    AddLine(MakeAttr({.ltype = 1, .pen = 1}));
    doc.EntLine.append({MakeAttr({.ltype = 1, .pen = 1}), 0, 4, 1, 4});
    doc.EntLineN = 1;
    AddNode({2, 1, 1, 0, 0, 1});
    AddNode(kMirroredX);
    EXPECT_EQ(Lines(DrawAll()),
              (Calls{"Line(50 10,60 10)", "Line(70 40,80 40)", "Line(100 50,90 50)"}));
}

// Arcs keep their stored shape and are transformed point by point: a circle stretched in x is an
// ellipse, a mirrored or turned arc runs between the transformed ends.
TEST_F(JwwDrawBlockTest, ArcsAreTransformedPointByPoint) {
    const struct {
        const char* name;
        bool dispmode, whole;
        Xf t;
        Box box;
    } rows[] = {
        {"circle stretched", false, true, kStretchedX, {80, 40, 120, 60}},
        {"circle stretched, display mode", true, true, kStretchedX, {80, 40, 120, 60}},
        // The quarter from (1, 0) to (0, 1) runs from (4, 0) to (5, 1).
        {"quarter mirrored", false, false, kMirroredX, {90, 40, 100, 50}},
        {"quarter mirrored, display mode", true, false, kMirroredX, {90, 40, 100, 50}},
        // ... and from (4, 0) to (5, -1).
        {"quarter turned 180", false, false, kTurned180, {90, 50, 100, 60}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        att.SetDisplayMode(row.dispmode);
        Def().mEnko.clear();
        AddArc(MakeAttr({.ltype = 1, .pen = 1}), row.whole, kPi / 2);
        doc.EntBlockTree.clear();
        AddNode(row.t);
        Draw().GLDrawALL();
        ASSERT_FALSE(canvas.polylines.empty());
        ExpectBox(Bounds(canvas.polylines), row.box);
        canvas.Forget();
    }
}

TEST_F(JwwDrawBlockTest, SolidsFollowTheNodeTransform) {
    AddSolid(MakeAttr({.ltype = 1, .pen = 1}));
    AddNode(kTurned90By2);
    Draw().GLDrawALL();
    ASSERT_EQ(canvas.fills.size(), 1u);
    ExpectBox(Bounds(canvas.fills), {80, 30, 100, 50});
    // The corners keep their order: (0, 0) (1, 0) (1, 1) (0, 1) become (5, 0) (5, 2) (3, 2) (3, 0).
    const RecordingCanvas::Shape& f = canvas.fills[0];
    ASSERT_GE(f.size(), 4u);
    EXPECT_EQ(f[0], QPointF(100, 50));
    EXPECT_EQ(f[1], QPointF(100, 30));
    EXPECT_EQ(f[2], QPointF(80, 30));
    EXPECT_EQ(f[3], QPointF(80, 50));
}

// An arc solid of its own colour: stretched with the block, coloured as outside blocks.
TEST_F(JwwDrawBlockTest, ArcSolidsFollowTheNodeTransformAndKeepTheirColour) {
    const struct {
        const char* name;
        int layerState;
        const char* fill;
    } rows[] = {
        {"own colour", 1, "Fill(#ff332211)"},
        {"display only", 2, "Fill(#ff808080)"},
    };
    TEntJwwSolid e{MakeAttr({.ltype = 101, .pen = 10}), 0, 0, 1, 1, 0, 0, 2 * kPi, 100};
    e.Color = 0x112233;
    Append(Def().mSolid, Def().mSolidN, e);
    AddNode(kStretchedX);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        att.SetAttrLayer(0, row.layerState);
        Draw().GLDrawALL();
        EXPECT_NE(std::find(canvas.calls.begin(), canvas.calls.end(), row.fill),
                  canvas.calls.end());
        ASSERT_EQ(canvas.fills.size(), 1u);
        ExpectBox(Bounds(canvas.fills), {80, 40, 120, 60});
        canvas.Forget();
    }
}

// A point inside a block is drawn as the same point outside it at the transformed position;
// a marker turns with the block (plus a half turn when b1 is negative) and keeps its own scale.
TEST_F(JwwDrawBlockTest, PointsAndMarkers) {
    const double c45 = std::cos(kPi / 4);
    const struct {
        const char* name;
        int style, code;
        Xf t;
        double x, y, rot; // the point outside a block that looks the same
    } rows[] = {
        {"dot turned 90", 1, 0, kTurned90By2, 5, 2, 0},
        {"marker turned 45", 100, 6, {5, 0, c45, -c45, c45, c45}, 5 + c45, c45, 0.3 + kPi / 4},
        {"marker turned 180", 100, 6, kTurned180, 4, 0, 0.3},
        {"marker scaled 2", 100, 6, {5, 0, 2, 0, 0, 2}, 7, 0, 0.3},
        {"marker turned 90, scaled 2", 100, 6, kTurned90By2, 5, 2, 0.3 + kPi / 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Def().mTen.clear();
        AddPoint(MakeAttr({.ltype = row.style, .pen = 1}), 1, 0, row.code, 0.3);
        doc.EntBlockTree.clear();
        AddNode(row.t);
        const Calls inBlock = DrawAll();
        ASSERT_FALSE(inBlock.empty());

        TEntJwwTen plain = Def().mTen[0];
        plain.start_x = row.x;
        plain.start_y = row.y;
        plain.radKaitenKaku = row.rot;
        Draw().GLDrawTen(false, 0, plain);
        EXPECT_EQ(inBlock, canvas.calls);
        canvas.Forget();
    }
}

// The tree carries the product of the nested transforms: the inner block at (1, 0), scaled 2,
// inside an outer block turned 90 degrees at (5, 0).
TEST_F(JwwDrawBlockTest, NestedBlocksCombineTheirTransforms) {
    doc.EntBlockDef.resize(2);
    doc.EntBlockDefN = 2;
    TEntJwwBlockDef& outer = doc.EntBlockDef[0];
    TEntJwwBlockDef& inner = doc.EntBlockDef[1];
    outer.nNumber = 1;
    inner.nNumber = 2;
    Append(outer.mLine, outer.mLineN, {MakeAttr({.ltype = 1, .pen = 1}), 0, 0, 1, 0});
    Append(inner.mLine, inner.mLineN, {MakeAttr({.ltype = 1, .pen = 1}), 0, 0, 1, 0});
    Append(outer.mBlock, outer.mBlockN, {MakeAttr({.ltype = 1, .pen = 1}), 1, 0, 2, 2, 0, 2});
    Append(doc.EntBlock, doc.EntBlockN, {MakeAttr({.ltype = 1, .pen = 1}), 5, 0, 1, 1, kPi / 2, 1});
    doc.MakeBlockTree();
    ASSERT_EQ(doc.EntBlockTreeN, 2);

    // Outer: (5, 0) to (5, 1); inner: (5, 1) to (5, 3).
    EXPECT_EQ(Lines(DrawAll()), (Calls{"Line(100 50,100 40)", "Line(100 40,100 20)"}));
}

// Elements are shown or hidden by their own layer and pen, never the node's.
TEST_F(JwwDrawBlockTest, ElementsAreTestedOnTheirOwnLayerAndPen) {
    enum Kind { kLine, kArc, kPoint, kSolid };
    constexpr int kGroup = 2, kLayer = 5, kIndex = kGroup * 16 + kLayer;
    constexpr AttrFields kPlain{.ltype = 1, .pen = 1};
    constexpr AttrFields kOnLayer{.ltype = 1, .pen = 1, .layer = kLayer, .group = kGroup};
    const struct {
        const char* name;
        Kind kind;
        AttrFields element, node;
        int state, dispHojo; // state of layer (2, 5)
        bool drawn;
    } rows[] = {
        {"element hidden", kLine, kOnLayer, kPlain, 3, 1, false},
        {"node hidden", kLine, kPlain, kOnLayer, 3, 1, true},
        {"element display only", kLine, kOnLayer, kPlain, 2, 1, true},
        {"element layer 16", kLine, {.ltype = 1, .pen = 1, .layer = 16}, kPlain, 1, 1, false},
        {"element group 16", kLine, {.ltype = 1, .pen = 1, .group = 16}, kPlain, 1, 1, false},
        {"line pen 9", kLine, {.ltype = 1, .pen = 9}, kPlain, 1, 0, false},
        {"line pen 9 shown", kLine, {.ltype = 1, .pen = 9}, kPlain, 1, 1, true},
        {"line type 9", kLine, {.ltype = 9, .pen = 1}, kPlain, 1, 0, false},
        {"node pen 9", kLine, kPlain, {.ltype = 9, .pen = 9}, 1, 0, true},
        {"arc type 9", kArc, {.ltype = 9, .pen = 1}, kPlain, 1, 0, false},
        {"arc pen 9", kArc, {.ltype = 1, .pen = 9}, kPlain, 1, 0, false},
        {"point style 9", kPoint, {.ltype = 9, .pen = 1}, kPlain, 1, 0, true},
        {"point pen 9", kPoint, {.ltype = 1, .pen = 9}, kPlain, 1, 0, false},
        {"solid style 9", kSolid, {.ltype = 9, .pen = 1}, kPlain, 1, 0, true},
        {"solid pen 9", kSolid, {.ltype = 1, .pen = 9}, kPlain, 1, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        att.SetDefaultLayer();
        att.SetAttrLayer(kIndex, row.state);
        att.SetDispHojo(row.dispHojo);
        Def() = TEntJwwBlockDef();
        const TEntJwwAttr element = MakeAttr(row.element);
        switch (row.kind) {
        case kLine:
            AddLine(element);
            break;
        case kArc:
            AddArc(element, true, 0);
            break;
        case kPoint:
            AddPoint(element, 1, 0);
            break;
        case kSolid:
            AddSolid(element);
            break;
        }
        doc.EntBlockTree.clear();
        AddNode({5, 0, 1, 0, 0, 1}, 0, MakeAttr(row.node));
        EXPECT_EQ(!Drawn(DrawAll()).empty(), row.drawn);
    }
}

// A node without a usable definition, or with a damaged transform, draws nothing; counts never
// reach past the arrays.
TEST_F(JwwDrawBlockTest, NodesThatDrawNothing) {
    const struct {
        const char* name;
        int defno, defN;
        Xf t;
    } rows[] = {
        {"no definition", -1, 1, kStretchedX}, {"negative", -7, 1, kStretchedX},
        {"past the end", 1, 1, kStretchedX},   {"huge", INT_MAX, 1, kStretchedX},
        {"count 0", 0, 0, kStretchedX},        {"count past the array", 3, 5, kStretchedX},
        {"NaN transform", 0, 1, kNaNXf},
    };
    AddLine(MakeAttr({.ltype = 1, .pen = 1}));
    AddArc(MakeAttr({.ltype = 1, .pen = 1}), true, 0);
    AddPoint(MakeAttr({.ltype = 1, .pen = 1}), 1, 0);
    AddSolid(MakeAttr({.ltype = 1, .pen = 1}));
    Append(Def().mSolid, Def().mSolidN,
           {MakeAttr({.ltype = 101, .pen = 1}), 0, 0, 1, 1, 0, 0, 2 * kPi, 100});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc.EntBlockDefN = row.defN;
        doc.EntBlockTree.clear();
        AddNode(row.t, row.defno);
        EXPECT_EQ(Drawn(DrawAll()), Calls{});
    }
    // The same contents with a sound node are drawn, element counts past the arrays ignored.
    doc.EntBlockDefN = 1;
    Def().mLineN = 1000;
    doc.EntBlockTree.clear();
    AddNode(kStretchedX);
    EXPECT_EQ(Drawn(DrawAll()),
              (Calls{"FillPolygon", "FillPolygon", "Line", "Polyline", "FillPolygon"}));
}

// The divisor of the transformed coordinates, and lf that makes it 1.
TEST_F(JwwDrawBlockTest, DivisorAndLf) {
    const struct {
        bool lf;
        double sc;
        const char* line;
    } rows[] = {
        {false, 1, "Line(70 40,80 40)"},
        {false, 2, "Line(60 45,65 45)"},
        {true, 2, "Line(70 40,80 40)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sc);
        Draw().GLDrawLine2(false, 0, {MakeAttr({.ltype = 1, .pen = 1}), 0, 0, 1, 0},
                           {row.lf, row.sc, 2, 1, 1, 0, 0, 1});
        ASSERT_FALSE(canvas.calls.empty());
        EXPECT_EQ(canvas.calls.back(), row.line);
        canvas.Forget();
    }
}

} // namespace
