/*
 * Checks how TGraph2 draws onto a recording canvas. The screen primitives take pixel coordinates
 * and turn shapes no larger than two pixels into dots or lines. The pen set-up maps layer state,
 * pen number and width in millimetres to stroke and fill calls. The GL primitives map drawing
 * coordinates through the view, clip them to the window, and draw one polyline per visible run.
 * Each fixture test builds a surface over a PolylineCanvas and a TgraAttribute with display mode
 * on, then compares the recorded call strings. It also checks that the point buffers are left
 * empty after drawing from drawing coordinates.
 */
#include "graphics/tgraph2.h"

#include "common/geometry.h"
#include "graphics/gra_attribute.h"
#include "recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The rows use this as non-finite input: a NaN width falls back to 1 px, and a NaN line end or
// polyline point is dropped.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

// Keeps the points of every polyline as well as the text of every call.
class PolylineCanvas : public RecordingCanvas {
public:
    // Holds the points of each DrawPolyline call, so tests can check point counts and float
    // coordinates that the text form would round.
    std::vector<std::vector<QPointF>> polylines;
    // Holds the ends of the latest DrawLine, so the exact single-precision values can be compared.
    QPointF lineA, lineB;

    void DrawPolyline(const QPointF* pts, int n) override {
        polylines.emplace_back(pts, pts + n);
        // Forwarding keeps the call text in calls as well, so a test may check either record.
        RecordingCanvas::DrawPolyline(pts, n);
    }
    void DrawLine(QPointF a, QPointF b) override {
        lineA = a;
        lineB = b;
        RecordingCanvas::DrawLine(a, b);
    }
};

// The view: 100 x 50 pixels at 2 pixels per millimetre, drawing x 0..50 and y 0..25, so a
// drawing point (x, y) lands on the pixel (2x, 50 - 2y).
TViewState TestView() {
    // ViewX1 and ViewY1 keep their defaults, which the pixel mapping above takes as 0: (50 - 0) *
    // 2 = 100 matches ViewW and (25 - 0) * 2 = 50 matches ViewH.
    TViewState v;
    v.ViewW = 100;
    v.ViewH = 50;
    v.ViewScale = 2;
    v.ViewX2 = 50;
    v.ViewY2 = 25;
    return v;
}

class TGraph2Test : public ::testing::Test {
protected:
    // With display mode on, GLPenSet scales widths by the view scale; the row with display mode
    // off shows 1 px instead.
    void SetUp() override { att.SetDisplayMode(true); }

    // xy holds x, y pairs one after another, while n is set on its own, so rows can give a count
    // above or below the number of pairs.
    void SetWld(const std::vector<double>& xy, int n) {
        g.WldPts = QVector<double>(xy.begin(), xy.end());
        g.WldPtN = n;
    }
    void SetScr(const std::vector<QPointF>& pts, int n) {
        g.ScrPts = QVector<QPointF>(pts.begin(), pts.end());
        g.ScrPtN = n;
    }

    TgraAttribute att;
    PolylineCanvas canvas;
    // Members start in declaration order, so att and canvas exist before g takes their addresses.
    TGraph2 g{&canvas, &att, TestView()};
};

// ---- life cycle ----

TEST(TGraph2Life, ANewSurfaceHasEmptyPointBuffersAndABlackDotPen) {
    // Built from a canvas alone, the surface has no attribute table, which makes GLPenSet draw
    // nothing (see PenSetWithoutAttributesDoesNothing).
    RecordingCanvas canvas;
    const TGraph2 g(&canvas);
    EXPECT_TRUE(g.WldPts.isEmpty());
    EXPECT_EQ(g.WldPtN, 0);
    EXPECT_TRUE(g.ScrPts.isEmpty());
    EXPECT_EQ(g.ScrPtN, 0);
    // The default pen is opaque black, 1 px wide and solid.
    EXPECT_EQ(g.br0, (Canvas::Stroke{0xFF000000, 1, Canvas::Dash::Solid}));
    EXPECT_EQ(g.GraAtt, nullptr);
}

// ---- screen primitives ----

TEST_F(TGraph2Test, PenSetChoosesTheDashAndColoursStrokeFillAndDots) {
    // Line type 1 picks Dash. The pen sets the stroke, then the fill in the same colour, and a dot
    // at (3, 4) runs one pixel right to (4, 4) with width 1.
    g.GPenSet(0xFF112233, 1, 2.5);
    g.GTen(3, 4);
    EXPECT_EQ(canvas.calls,
              (Calls{"Stroke(#ff112233,2.5,Dash)", "Fill(#ff112233)", "Dot(3 4,4 4,#ff112233,1)"}));

    // Line types 0 to 4 pick the dashes in this order, and type 5 falls back to Solid.
    const std::vector<std::string> dashes = {"Solid",   "Dash",       "Dot",
                                             "DashDot", "DashDotDot", "Solid"};
    for (int typ = 0; typ <= 5; ++typ) {
        canvas.calls.clear();
        g.GPenSet(0xFF000000, typ, 1);
        EXPECT_EQ(canvas.calls.front(), "Stroke(#ff000000,1," + dashes[typ] + ")") << typ;
    }
}

TEST_F(TGraph2Test, ShapesOfAtMostTwoPixelsBecomeDotsOrLines) {
    struct Row {
        const char* name;
        std::function<void(TGraph2&)> draw;
        Calls calls;
    };
    // A side of 2 pixels or less counts as short. If both sides are short, a dot is drawn at the
    // first point. If one side is short, a line is drawn along the other side. Example: GBox(10,
    // 10, 11, 30) is 1 px wide, so it becomes Line(10 10,10 30). A full box is drawn with its
    // corners sorted, and arc angles are negated.
    const std::vector<Row> rows = {
        {"box, both sides short",
         [](TGraph2& t) { t.GBox(10, 10, 12, 8); },
         {"Dot(10 10,11 10,#ff000000,1)"}},
        {"box, narrow", [](TGraph2& t) { t.GBox(10, 10, 11, 30); }, {"Line(10 10,10 30)"}},
        {"box, flat", [](TGraph2& t) { t.GBox(10, 10, 30, 12); }, {"Line(10 10,30 10)"}},
        {"box", [](TGraph2& t) { t.GBox(30, 30, 10, 10); }, {"Rect(10 10,30 30)"}},
        {"rounded box",
         [](TGraph2& t) { t.GRBox(10, 10, 30, 30, 3, 4); },
         {"RoundRect(10 10,30 30,3,4)"}},
        {"rounded box, flat",
         [](TGraph2& t) { t.GRBox(10, 10, 30, 11, 3, 4); },
         {"Line(10 10,30 10)"}},
        {"ellipse", [](TGraph2& t) { t.GEllipse(10, 10, 30, 20); }, {"Ellipse(10 10,30 20)"}},
        {"ellipse, narrow", [](TGraph2& t) { t.GEllipse(10, 10, 12, 20); }, {"Line(10 10,10 20)"}},
        {"circle of radius 2",
         [](TGraph2& t) { t.GCircle(10, 10, 2); },
         {"Dot(10 10,11 10,#ff000000,1)"}},
        {"circle", [](TGraph2& t) { t.GCircle(10, 10, 5); }, {"Ellipse(5 5,15 15)"}},
        {"arc of radius 2",
         [](TGraph2& t) { t.GArc(10, 10, 2, 30, 90); },
         {"Dot(10 10,11 10,#ff000000,1)"}},
        {"arc, angles negated",
         [](TGraph2& t) { t.GArc(10, 10, 5, 30, 90); },
         {"Arc(10 10,5,5,-30,-90)"}},
        {"elliptic arc, both radii short",
         [](TGraph2& t) { t.GEllipseArc(10, 10, 2, 1, 0, 90); },
         {"Dot(10 10,11 10,#ff000000,1)"}},
        {"elliptic arc, narrow",
         [](TGraph2& t) { t.GEllipseArc(10, 10, 2, 5, 0, 90); },
         {"Line(10 5,10 15)"}},
        {"elliptic arc, flat",
         [](TGraph2& t) { t.GEllipseArc(10, 10, 5, 1, 0, 90); },
         {"Line(5 10,15 10)"}},
        {"elliptic arc",
         [](TGraph2& t) { t.GEllipseArc(10, 10, 5, 4, 10, 90); },
         {"Arc(10 10,5,4,-10,-90)"}},
    };
    // The calls are cleared for each row, so each expectation lists only that row's drawing.
    for (const Row& r : rows) {
        canvas.calls.clear();
        r.draw(g);
        EXPECT_EQ(canvas.calls, r.calls) << r.name;
    }
}

TEST_F(TGraph2Test, ScreenPointsAreSinglePrecision) {
    // Near 1e8 the gap between floats is 8, so 1e8 + 1 rounds to 1e8 when stored as a screen
    // point.
    g.GLine(0.1, 0.2, 1e8 + 1, 3);
    EXPECT_EQ(canvas.lineA.x(), static_cast<double>(0.1f));
    EXPECT_EQ(canvas.lineA.y(), static_cast<double>(0.2f));
    EXPECT_EQ(canvas.lineB.x(), 1e8); // 1e8 + 1 has no float of its own
}

TEST_F(TGraph2Test, PolylineAndFillStayWithinTheValidPoints) {
    const QPointF a(1, 1), b(5, 1), c(5, 5);
    struct Row {
        const char* name;
        std::vector<QPointF> pts;
        int n;
        Calls calls;
    };
    // A polyline needs at least two points, and its count is capped at the array's size: 9 with
    // two points draws both. A negative count draws nothing.
    const std::vector<Row> rows = {
        {"one point", {a, b, c}, 1, {}},
        {"two points", {a, b, c}, 2, {"Polyline[1 1,5 1]"}},
        {"count past the array", {a, b}, 9, {"Polyline[1 1,5 1]"}},
        {"negative count", {a, b}, -1, {}},
    };
    for (const Row& r : rows) {
        canvas.calls.clear();
        SetScr(r.pts, r.n);
        g.GPolyline();
        EXPECT_EQ(canvas.calls, r.calls) << r.name;
    }

    // A filled polygon needs three points after the cap. In the last row, a count of 3 over two
    // points caps to 2 and draws nothing.
    const std::vector<Row> solids = {
        {"two points", {a, b, c}, 2, {}},
        {"three points", {a, b, c}, 3, {"FillPolygon[1 1,5 1,5 5]"}},
        {"count past the array", {a, b, c}, 7, {"FillPolygon[1 1,5 1,5 5]"}},
        {"array too short", {a, b}, 3, {}},
    };
    for (const Row& r : solids) {
        canvas.calls.clear();
        SetScr(r.pts, r.n);
        g.GSolid();
        EXPECT_EQ(canvas.calls, r.calls) << r.name;
    }
}

TEST_F(TGraph2Test, PolygonIsClosedByAppendingItsFirstPoint) {
    const QPointF a(1, 1), b(5, 1), c(5, 5);
    struct Row {
        const char* name;
        std::vector<QPointF> pts;
        int n;
        Calls calls;
        int size; // ScrPts afterwards
    };
    // The first point is appended only when the last valid point lies more than 1e-6 from it. The
    // point (9, 9) beyond the count does not close the ring: the drawn ring ends at (1, 1) and the
    // array still holds 4 points. When fewer than three points are drawn, the array keeps its
    // size.
    const std::vector<Row> rows = {
        {"open", {a, b, c}, 3, {"Polygon[1 1,5 1,5 5,1 1]"}, 4},
        {"closed within 1e-6",
         {a, b, c, QPointF(1 + 5e-7, 1 - 5e-7)},
         4,
         {"Polygon[1 1,5 1,5 5,1 1]"},
         4},
        {"closing point after the valid ones",
         {a, b, c, QPointF(9, 9)},
         3,
         {"Polygon[1 1,5 1,5 5,1 1]"},
         4},
        {"too few", {a, b}, 2, {}, 2},
        {"count past the array", {a, b}, 3, {}, 2},
    };
    for (const Row& r : rows) {
        canvas.calls.clear();
        SetScr(r.pts, r.n);
        g.GPolygon();
        EXPECT_EQ(canvas.calls, r.calls) << r.name;
        // This checks that the closing point is written into ScrPts, not only passed to the
        // canvas.
        EXPECT_EQ(g.ScrPts.size(), r.size) << r.name;
    }
}

// ---- pens ----

TEST_F(TGraph2Test, PenSetFollowsLayerStateWidthAndDirectColour) {
    struct Row {
        const char* name;
        int state;
        bool all1;
        bool display;
        double scale;
        int pen;
        double wid;
        Cardinal dcol;
        Calls calls; // after GLPenSet and a dot at (0, 0)
    };
    // This is the attribute table's default colour for pen 3 on a normal layer; the rows expect it
    // wherever no other rule applies.
    const char* green = "#ff00c000"; // pen 3 by default
    auto penCalls = [](const std::string& col, const std::string& w, const std::string& dot) {
        return Calls{"Stroke(" + col + "," + w + ",Solid)", "Fill(" + col + ")",
                     "Dot(0 0,1 0," + dot + ",1)"};
    };
    // The width in pixels is millimetres times the view scale, raised to at least 1 and capped at
    // 400. For example, 0.18 * 2 = 0.36 gives 1 and 10 * 50 = 500 gives 400. Halves round to even:
    // 2.5 gives 2 and 3.5 gives 4. Layer state 2 draws grey, while state 3 and pen 0 draw in the
    // background colour. The all-in-one colour overrides even a hidden layer. A direct colour sets
    // the stroke and fill but not the dot, which keeps the pen's own colour (here the background).
    const std::vector<Row> rows = {
        {"0.18 mm at 2 px/mm is raised to 1 px", 1, false, true, 2, 3, 0.18, 0,
         penCalls(green, "1", green)},
        {"10 mm at 50 px/mm is capped at 400 px", 1, false, true, 50, 3, 10, 0,
         penCalls(green, "400", green)},
        {"2.5 px rounds to even", 1, false, true, 2, 3, 1.25, 0, penCalls(green, "2", green)},
        {"3.5 px rounds to even", 1, false, true, 2, 3, 1.75, 0, penCalls(green, "4", green)},
        {"display mode off is 1 px", 1, false, false, 50, 3, 10, 0, penCalls(green, "1", green)},
        {"a NaN width is 1 px", 1, false, true, 2, 3, kNaN, 0, penCalls(green, "1", green)},
        {"reference layer is grey", 2, false, true, 2, 3, 1, 0,
         penCalls("#ff808080", "2", "#ff808080")},
        {"hidden layer is the background", 3, false, true, 2, 3, 1, 0,
         penCalls("#ffffffff", "2", "#ffffffff")},
        {"invalid pen is the background", 1, false, true, 2, 0, 1, 0,
         penCalls("#ffffffff", "2", "#ffffffff")},
        {"one colour for all, even hidden", 3, true, true, 2, 3, 1, 0,
         penCalls("#ff0000ff", "2", "#ff0000ff")},
        {"direct colour; dots keep the pen colour", 3, false, true, 2, 3, 1, 0xFF123456,
         penCalls("#ff123456", "2", "#ffffffff")},
    };
    const int lay = 0x12; // group 1, layer 2
    for (const Row& r : rows) {
        canvas.calls.clear();
        att.SetAttrLayer(lay, r.state);
        att.SetAll1Color(r.all1, 0xFF0000FF);
        att.SetDisplayMode(r.display);
        g.View.ViewScale = r.scale;
        g.GLPenSet(lay, r.pen, 2, r.wid, r.dcol); // the line type never dashes the stroke
        g.GTen(0, 0);
        EXPECT_EQ(canvas.calls, r.calls) << r.name;
    }

    // The scale and display mode stay as the last row left them (2 px/mm, on), so 0.18 mm gives
    // 0.36 px, which is raised to 1. Without a dot, only the stroke and fill are recorded.
    canvas.calls.clear();
    att.SetAttrLayer(lay, 1);
    att.SetAll1Color(false);
    g.GLPenSet(lay, 3, 1, 0.18);
    EXPECT_EQ(canvas.calls, (Calls{"Stroke(#ff00c000,1,Solid)", "Fill(#ff00c000)"}));
}

TEST_F(TGraph2Test, PenSetWithoutAttributesDoesNothing) {
    // With no attribute table, GLPenSet returns before touching the canvas, with or without a
    // direct colour.
    g.GraAtt = nullptr;
    g.GLPenSet(0, 1, 1, 1);
    g.GLPenSet(0, 1, 1, 1, 0xFF123456);
    EXPECT_TRUE(canvas.calls.empty());
}

// ---- drawing primitives ----

TEST_F(TGraph2Test, TransformMapsTheWindowOntoThePixels) {
    double x, y;
    // The top-left drawing corner (0, 25) maps to pixel (0, 0); the bottom-right corner (50, 0)
    // maps to (100, 50).
    g.GLTransPt(0, 25, x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0);
    g.GLTransPt(50, 0, x, y);
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_DOUBLE_EQ(y, 50);
}

TEST_F(TGraph2Test, LineIsClippedOrReducedToADot) {
    struct Row {
        const char* name;
        double x1, y1, x2, y2;
        int result;
        Calls calls;
    };
    // The result is 0 when drawn, 1 when nothing is visible and 2 when reduced to a dot. Example:
    // (10, 10) to (20, 5) maps to (20, 30) and (40, 40). A segment lying on the left edge counts
    // as invisible. A segment 1.5 px long, or 1 px across by 1 px down, becomes a dot at its first
    // end.
    const std::vector<Row> rows = {
        {"inside", 10, 10, 20, 5, 0, {"Line(20 30,40 40)"}},
        {"on the left edge", 0, 5, 0, 20, 1, {}},
        {"left of the window", -10, 5, -1, 20, 1, {}},
        {"cut at the left edge", -10, 10, 10, 10, 0, {"Line(0 30,20 30)"}},
        {"1.5 pixels", 10, 10, 10.75, 10, 2, {"Dot(20 30,21 30,#ff000000,1)"}},
        {"exactly 2 pixels", 10, 10, 10.5, 10.5, 2, {"Dot(20 30,21 30,#ff000000,1)"}},
        {"non-finite end", kNaN, 10, 10, 10, 1, {}},
    };
    for (const Row& r : rows) {
        canvas.calls.clear();
        EXPECT_EQ(g.GLLine(r.x1, r.y1, r.x2, r.y2), r.result) << r.name;
        EXPECT_EQ(canvas.calls, r.calls) << r.name;
    }
}

TEST_F(TGraph2Test, PolylineDrawsOnePathPerVisibleRun) {
    struct Row {
        const char* name;
        std::vector<double> xy;
        int n;
        int result;
        Calls calls;
    };
    // Fewer than two usable point pairs give result 3 with no call. A segment through the window's
    // corner (0, 25) from outside draws nothing. When the whole visible path spans under two
    // pixels, the result is 2 with a dot at the last visible end, unless that end lies on the
    // edge. A segment cut at the window edge ends its run, so the box from x 40 to 60 gives three
    // polylines. A NaN point drops both segments that touch it.
    const std::vector<Row> rows = {
        {"one point", {10, 10, 20, 10}, 1, 3, {}},
        {"count past the array", {10, 10}, 2, 3, {}},
        {"count past the array, two points", {10, 10, 20, 10}, 5, 0, {"Polyline[20 30,40 30]"}},
        {"inside", {10, 10, 20, 10, 20, 20}, 3, 0, {"Polyline[20 30,40 30,40 10]"}},
        {"all left of the window", {-5, 10, -1, 20, -3, 5}, 3, 1, {}},
        {"round a corner outside", {-5, 20, 5, 30}, 2, 1, {}},
        {"under two pixels: a dot at the last end",
         {10, 10, 10.3, 10, 10.3, 10.4},
         3,
         2,
         {"Dot(20.6 29.2,21.6 29.2,#ff000000,1)"}},
        {"under two pixels after the cut: a dot at the last end",
         {-1, 10, 0.5, 10},
         2,
         2,
         {"Dot(1 30,2 30,#ff000000,1)"}},
        {"under two pixels, ending on the edge: no dot", {0.5, 10, 0, 10}, 2, 2, {}},
        {"out and back in: cut segments end runs",
         {40, 10, 60, 10, 60, 15, 40, 15, 40, 10},
         5,
         0,
         {"Polyline[80 30,100 30]", "Polyline[100 20,80 20]", "Polyline[80 20,80 30]"}},
        {"a NaN point drops its segments",
         {10, 10, kNaN, 10, 20, 10, 30, 10},
         4,
         0,
         {"Polyline[40 30,60 30]"}},
    };
    for (const Row& r : rows) {
        canvas.calls.clear();
        SetWld(r.xy, r.n);
        EXPECT_EQ(g.GLPolyline(), r.result) << r.name;
        EXPECT_EQ(canvas.calls, r.calls) << r.name;
        // Each call empties ScrPts and zeroes ScrPtN, including calls that draw nothing.
        EXPECT_TRUE(g.ScrPts.isEmpty()) << r.name;
        EXPECT_EQ(g.ScrPtN, 0) << r.name;
    }
}

TEST_F(TGraph2Test, CircleAcrossTheRightEdgeIsOnePathPerRun) {
    // Points at 65 and 295 degrees lie beyond x = 50, those at 70 and 290 inside.
    EXPECT_EQ(g.GLEllipse(48, 12, 5, 1, 0), 0);
    ASSERT_EQ(canvas.polylines.size(), 2u);
    // The segment from 65 to 70 degrees enters at the edge; being cut, it ends its run, so it
    // forms its own two-point polyline.
    const auto& entry = canvas.polylines[0]; // the cut segment 65..70 degrees on its own
    const auto& rest = canvas.polylines[1];  // 70 .. 290 degrees and the cut to the edge
    ASSERT_EQ(entry.size(), 2u);
    // The points at 70, 75, ..., 290 degrees are 45 points, and the cut point at the edge makes
    // 46.
    ASSERT_EQ(rest.size(), 46u);
    EXPECT_FLOAT_EQ(entry.front().x(), 100);
    // The entry run ends where the main run starts, so the two join on screen.
    EXPECT_FLOAT_EQ(entry.back().x(), rest.front().x());
    EXPECT_FLOAT_EQ(rest.back().x(), 100);
    for (const auto& run : canvas.polylines)
        for (QPointF p : run)
            EXPECT_LE(p.x(), 100);
    // The ellipse points built in WldPts are cleared after drawing.
    EXPECT_TRUE(g.WldPts.isEmpty());
    EXPECT_EQ(g.WldPtN, 0);
}

TEST_F(TGraph2Test, BoxesAreDrawnWholeOrAsPolylines) {
    struct Row {
        const char* name;
        std::function<int(TGraph2&)> draw;
        int result;
        Calls calls;
    };
    // An unturned box inside the window is one Rect. A box under two pixels becomes a dot at its
    // first corner, and one 1 px high becomes a line. A box crossing an edge becomes clipped runs,
    // as in the polyline test. A turned box becomes a closed polyline: a quarter turn about (10,
    // 10) takes (20, 10), (20, 15) and (10, 15) to (10, 20), (5, 20) and (5, 10), which map to the
    // pixels shown.
    const std::vector<Row> rows = {
        {"inside", [](TGraph2& t) { return t.GLBox(10, 10, 20, 15); }, 0, {"Rect(20 20,40 30)"}},
        {"under two pixels",
         [](TGraph2& t) { return t.GLBox(10, 10, 10.5, 10.4); },
         2,
         {"Dot(20 30,21 30,#ff000000,1)"}},
        {"flat", [](TGraph2& t) { return t.GLBox(10, 10, 20, 10.5); }, 0, {"Line(20 30,40 30)"}},
        {"across the right edge",
         [](TGraph2& t) { return t.GLBox(40, 10, 60, 15); },
         0,
         {"Polyline[80 30,100 30]", "Polyline[100 20,80 20]", "Polyline[80 20,80 30]"}},
        {"outside", [](TGraph2& t) { return t.GLBox(60, 10, 70, 15); }, 1, {}},
        {"turned a quarter about its first corner",
         [](TGraph2& t) { return t.GLBoxA(10, 10, 20, 15, kPi / 2); },
         0,
         {"Polyline[20 30,20 10,10 10,10 30,20 30]"}},
    };
    for (const Row& r : rows) {
        canvas.calls.clear();
        EXPECT_EQ(r.draw(g), r.result) << r.name;
        EXPECT_EQ(canvas.calls, r.calls) << r.name;
        EXPECT_TRUE(g.WldPts.isEmpty()) << r.name;
        EXPECT_EQ(g.WldPtN, 0) << r.name;
    }
}

TEST_F(TGraph2Test, EllipsesAre72SegmentsThroughTheBlockTransform) {
    // A quarter of a circle of radius 5 about (10, 10): 73 points from (15, 10) to (10, 15).
    EXPECT_EQ(g.GLEllipseArc(10, 10, 5, 1, 0, 0, kPi / 2), 0);
    ASSERT_EQ(canvas.polylines.size(), 1u);
    // A quarter arc also has 73 points, so the number of segments does not depend on the sweep.
    // Its ends (15, 10) and (10, 15) map to (30, 30) and (20, 20).
    ASSERT_EQ(canvas.polylines[0].size(), 73u);
    EXPECT_FLOAT_EQ(canvas.polylines[0].front().x(), 30);
    EXPECT_FLOAT_EQ(canvas.polylines[0].front().y(), 30);
    EXPECT_FLOAT_EQ(canvas.polylines[0].back().x(), 20);
    EXPECT_FLOAT_EQ(canvas.polylines[0].back().y(), 20);

    // A tilted, flattened ellipse: the points of EllipsePt at 0, 5, ..., 360 degrees.
    canvas.polylines.clear();
    EXPECT_EQ(g.GLEllipse(20, 12, 6, 0.5, 0.3), 0);
    ASSERT_EQ(canvas.polylines.size(), 1u);
    ASSERT_EQ(canvas.polylines[0].size(), 73u);
    for (int i = 0; i <= 72; ++i) {
        double x, y, sx, sy;
        EllipsePt(20, 12, 6, 0.5, 0.3, i * (2 * kPi) / 72, x, y);
        g.GLTransPt(x, y, sx, sy);
        // The canvas holds single-precision points, so the expected values go through float before
        // the comparison.
        EXPECT_EQ(canvas.polylines[0][i].x(), static_cast<float>(sx)) << i;
        EXPECT_EQ(canvas.polylines[0][i].y(), static_cast<float>(sy)) << i;
    }

    // Shifting by (20, 0) and halving equals the ellipse drawn at the transformed place.
    struct Row {
        const char* name;
        std::function<int(TGraph2&)> inBlock, direct;
    };
    // In the block form, the centre (10, 20) shifted by (20, 0) is (30, 20), and halved it is (15,
    // 10). The radius 8 halves to 4, and the ratio and tilt stay the same.
    const std::vector<Row> rows = {
        {"ellipse",
         [](TGraph2& t) { return t.GLEllipseBL(10, 20, 8, 0.5, 0.3, 20, 0, 1, 0, 0, 1, 2); },
         [](TGraph2& t) { return t.GLEllipse(15, 10, 4, 0.5, 0.3); }},
        {"arc",
         [](TGraph2& t) {
             return t.GLEllipseArcBL(10, 20, 8, 0.5, 0.3, 1, 2, 20, 0, 1, 0, 0, 1, 2);
         },
         [](TGraph2& t) { return t.GLEllipseArc(15, 10, 4, 0.5, 0.3, 1, 2); }},
    };
    for (const Row& r : rows) {
        canvas.calls.clear();
        EXPECT_EQ(r.inBlock(g), 0) << r.name;
        const Calls inBlock = canvas.calls;
        canvas.calls.clear();
        EXPECT_EQ(r.direct(g), 0) << r.name;
        EXPECT_EQ(inBlock, canvas.calls) << r.name;
        // Each form must produce one call, so the whole ellipse stays a single polyline.
        EXPECT_EQ(inBlock.size(), 1u) << r.name;
    }

    // A circle under two pixels is a dot at its last point, (cx + r, cy).
    canvas.calls.clear();
    // A radius of 0.1 mm is 0.2 px, so the dot sits at the last point (10.1, 10), which maps to
    // (20.2, 30).
    EXPECT_EQ(g.GLEllipse(10, 10, 0.1, 1, 0), 2);
    EXPECT_EQ(canvas.calls, (Calls{"Dot(20.2 30,21.2 30,#ff000000,1)"}));
    EXPECT_TRUE(g.WldPts.isEmpty());
}

} // namespace
