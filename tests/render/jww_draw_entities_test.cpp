/*
 * Tests that single entities (lines, arcs, circles, ellipses, points and solids) come out as the
 * expected canvas calls, polylines and fills, in pixels. Each test builds an entity with the
 * fixture's helpers, draws it through `Draw()` and reads what the recording canvas kept. Tests
 * with several rows call `canvas.Forget()` before each row, so every row sees only its own calls.
 * Display mode is on from `SetUp`, and rows that need plain strokes switch it off or pass false.
 */
#include "render_test_support.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Shape = std::vector<QPointF>;

constexpr double kPi = std::numbers::pi;

// The line calls among the canvas calls.
Calls Lines(const RecordingCanvas& canvas) {
    Calls lines;
    // A call counts as a line when "Line(" is its prefix, which `rfind` at position 0 tests, so
    // strokes, fills and polylines are left out.
    std::copy_if(canvas.calls.begin(), canvas.calls.end(), std::back_inserter(lines),
                 [](const std::string& c) { return c.rfind("Line(", 0) == 0; });
    return lines;
}

void ExpectNear(QPointF actual, QPointF expected) {
    // A tolerance of 1e-3 pixels allows for the rounding of cos and sin in the expected points.
    EXPECT_NEAR(actual.x(), expected.x(), 1e-3);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-3);
}

// The view: 200 x 100 pixels at 10 pixels per millimetre, drawing x -5..15 and y -5..5, so a
// drawing point (x, y) lands on the pixel (10x + 50, 50 - 10y). Display mode is on.
class JwwDrawEntitiesTest : public JwwRenderTest {
protected:
    void SetUp() override {
        JwwRenderTest::SetUp();
        // Rows that compare against plain strokes set display mode again themselves.
        att.SetDisplayMode(true);
    }

    // Radius 3 around (5, 0).
    static TEntJwwEnko Circle(int style, Cardinal whole, double sa, double da, double h = 1,
                              double tilt = 0) {
        // The fields run as attribute, centre, radius, start, sweep, tilt, flatness and whole
        // flag, so the centre lands on pixel (100, 50) and the radius spans 30 pixels.
        return {MakeAttr({.ltype = style, .pen = 1}), 5, 0, 3, sa, da, tilt, h, whole};
    }

    static TEntJwwSolid Solid(TEntJwwAttr a, std::vector<double> v, Cardinal colour = 0) {
        // Missing trailing fields become zero, so a caller lists only the values it needs; any
        // values past eight are dropped.
        v.resize(8);
        return {a, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], colour};
    }
};

// In display mode the entity's width beats its pen's; otherwise every line is 1 pixel.
TEST_F(JwwDrawEntitiesTest, LineWidth) {
    const struct {
        bool dispmode;
        // The width is in hundredths of a millimetre: 50 gives 0.5 mm, which is 5 pixels at 10
        // pixels per millimetre.
        int width;
        std::string stroke;
    } rows[] = {
        {true, 50, "Stroke(#ff00c000,5,Solid)"}, // 0.5 mm
        {true, 0, "Stroke(#ff00c000,2,Solid)"},  // pen 3: 0.2 mm
        {false, 50, "Stroke(#ff00c000,1,Solid)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stroke);
        canvas.Forget();
        att.SetDisplayMode(row.dispmode);
        Draw().GLDrawLine(
            row.dispmode, 0,
            MakeLine(MakeAttr({.ltype = 1, .pen = 3, .width = row.width}), 0, 0, 10, 0));
        EXPECT_EQ(canvas.calls, (Calls{row.stroke, "Fill(#ff00c000)", "Line(50 50,150 50)"}));
    }
}

// Line type 2 is 0.36 dash, 0.72 gap, 0.36 dash. Each line starts the pattern afresh, even where
// it joins the one before.
TEST_F(JwwDrawEntitiesTest, LineTypesArePatternsInDisplayModeOnly) {
    // 2.16 is one and a half periods of the 1.44 pattern. The first line draws 0..0.36, 1.08..1.44
    // and 1.44..1.80, which are pixels 50..53.6, 60.8..64.4 and 64.4..68. A continued pattern
    // would put the joining line's start inside a gap, so its dash at 71.6..75.2 shows that the
    // pattern restarted.
    const TEntJwwLine first = MakeLine(MakeAttr({.ltype = 2, .pen = 1}), 0, 0, 2.16, 0);
    const TEntJwwLine joining = MakeLine(MakeAttr({.ltype = 2, .pen = 1}), 2.16, 0, 3.24, 0);

    Draw().GLDrawLine(true, 0, first);
    Draw().GLDrawLine(true, 0, joining);
    EXPECT_EQ(Lines(canvas), (Calls{"Line(50 50,53.6 50)", "Line(60.8 50,64.4 50)",
                                    "Line(64.4 50,68 50)", "Line(71.6 50,75.2 50)"}));

    canvas.Forget();
    Draw().GLDrawLine(false, 0, first);
    // Without display mode the pattern is ignored and the line is one stroke from 50 to 71.6.
    EXPECT_EQ(Lines(canvas), (Calls{"Line(50 50,71.6 50)"}));
}

TEST_F(JwwDrawEntitiesTest, ArcsAndWholeCircles) {
    const QPointF angle0(130, 50);
    // Angles run anticlockwise in radians while pixel y runs down, hence the minus on the sine.
    const QPointF angle1(100 + 30 * std::cos(1.0), 50 - 30 * std::sin(1.0));
    const QPointF angle125(100 + 30 * std::cos(1.25), 50 - 30 * std::sin(1.25));
    const QPointF angle15(100 + 30 * std::cos(1.5), 50 - 30 * std::sin(1.5));
    const QPointF anglePi(70, 50);
    const struct {
        const char* name;
        bool dispmode;
        TEntJwwEnko e;
        QPointF from, mid, to;
    } rows[] = {
        {"arc", false, Circle(1, 0, 1, 0.5), angle1, angle125, angle15},
        {"whole circle", false, Circle(1, 1, 1, 0.5), angle0, anglePi, angle0},
        {"solid arc in display mode", true, Circle(1, 0, 1, 0.5), angle1, angle125, angle15},
        {"solid whole circle in display mode", true, Circle(1, 1, 1, 0.5), angle0, anglePi, angle0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        canvas.Forget();
        Draw().GLDrawEnko(row.dispmode, 0, row.e);
        ASSERT_EQ(canvas.polylines.size(), 1u);
        const Shape& arc = canvas.polylines[0];
        // 73 points are 72 equal steps, so point 36 lies halfway: angle 1.25 for the arc from 1 to
        // 1.5.
        ASSERT_EQ(arc.size(), 73u);
        ExpectNear(arc.front(), row.from);
        ExpectNear(arc.back(), row.to);
        ExpectNear(arc[36], row.mid);
    }

    // A patterned whole circle runs its dashes from angle 0 round the full turn.
    canvas.Forget();
    Draw().GLDrawEnko(true, 0, Circle(2, 1, 1, 0.5));
    // A patterned circle is drawn as separate dashes, never as one polyline.
    EXPECT_TRUE(canvas.polylines.empty());
    const Calls lines = Lines(canvas);
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines.front().rfind("Line(130 50,", 0), 0u) << lines.front();
}

// Flatness 0.5 and tilt 45°: the major axis runs up to the right, the minor one is half as long.
TEST_F(JwwDrawEntitiesTest, TiltedEllipse) {
    Draw().GLDrawEnko(false, 0, Circle(1, 1, 0, 0, 0.5, kPi / 4));
    ASSERT_EQ(canvas.polylines.size(), 1u);
    const Shape& e = canvas.polylines[0];
    const double c = std::sqrt(0.5);
    ExpectNear(e[0], {100 + 30 * c, 50 - 30 * c});
    // Point 18 is a quarter turn on: the end of the minor axis at 135 degrees, 1.5 from the
    // centre, so 15c pixels along each axis.
    ExpectNear(e[18], {100 - 15 * c, 50 - 15 * c});
}

// Marker fields count only on points of the marker style.
TEST_F(JwwDrawEntitiesTest, PointsUseMarkerFieldsOnlyWithTheMarkerStyle) {
    TEntJwwTen p;
    p.start_x = 5;
    p.start_y = 0;
    p.nCode = 10;
    p.radKaitenKaku = kPi / 2;
    p.dBairitsu = 2;

    p.att = MakeAttr({.ltype = 100, .pen = 1});
    Draw().GLDrawTen(true, 0, p);
    // With the marker style, code, turn and scale produce one line that runs through the point's
    // pixel (100, 50).
    EXPECT_EQ(Lines(canvas), (Calls{"Line(64.6447 14.6447,135.355 85.3553)"}));

    const struct {
        const char* name;
        int style;
        Cardinal kariten;
        std::size_t fillPoints, polylinePoints;
    } rows[] = {
        {"plain point", 1, 0, 73, 0},
        {"auxiliary style", 9, 0, 73, 0},
        {"temporary point", 100, 1, 0, 73},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        canvas.Forget();
        p.att = MakeAttr({.ltype = row.style, .pen = 1});
        p.bKariten = row.kariten;
        Draw().GLDrawTen(true, 0, p);
        EXPECT_TRUE(Lines(canvas).empty());
        EXPECT_EQ(canvas.fills.empty() ? 0 : canvas.fills[0].size(), row.fillPoints);
        EXPECT_EQ(canvas.polylines.empty() ? 0 : canvas.polylines[0].size(), row.polylinePoints);
    }
}

// Pen 10 carries its own COLORREF colour; every other pen takes the attribute table's.
TEST_F(JwwDrawEntitiesTest, SolidColours) {
    const struct {
        const char* name;
        int pen, layerState;
        Cardinal dcol;
        bool all1;
        std::string colour;
    } rows[] = {
        {"pen colour", 1, 1, 0, false, "#ff00c0c0"},
        {"pen on display-only layer", 1, 2, 0, false, "#ff808080"},
        {"own colour", 10, 1, 0, false, "#ffff0000"},
        {"own colour on display-only layer", 10, 2, 0, false, "#ff808080"},
        {"own colour on hidden layer", 10, 3, 0, false, "#ffffffff"},
        {"own colour, direct colour", 10, 1, 0xFF123456, false, "#ff123456"},
        {"own colour, direct and all-one colour", 10, 1, 0xFF123456, true, "#ff00ff00"},
        {"pen colour, direct colour", 1, 2, 0xFF123456, false, "#ff123456"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        canvas.Forget();
        att.SetAttrLayer(0, row.layerState);
        att.SetAll1Color(row.all1, 0xFF00FF00);
        Draw().GLDrawSolid(
            true, row.dcol,
            Solid(MakeAttr({.ltype = 1, .pen = row.pen}), {0, 0, 1, 0, 1, 1, 0, 1}, 0x000000FF));
        ASSERT_GE(canvas.calls.size(), 3u);
        EXPECT_EQ(canvas.calls[0], "Stroke(" + row.colour + ",1,Solid)");
        EXPECT_EQ(canvas.calls[1], "Fill(" + row.colour + ")");
        // The unit square closes on its first corner, so the polygon has five points.
        EXPECT_EQ(canvas.calls[2], "FillPolygon[50 50,60 50,60 40,50 40,50 50]");
        EXPECT_EQ(g.WldPtN, 0);
        EXPECT_TRUE(g.WldPts.isEmpty());
    }
}

// From style 101 on the corner fields describe an arc solid: centre, radius, flatness, tilt,
// start, sweep and shape value.
TEST_F(JwwDrawEntitiesTest, ArcSolids) {
    // Centre (5, 0), radius 2, flatness 1, tilt 0, start 0 and a quarter sweep; each row appends
    // its shape value.
    const std::vector<double> quarter = {5, 0, 2, 1, 0, 0, kPi / 2};
    const struct {
        const char* name;
        int style;
        double zf;
        std::size_t fillPoints, polylinePoints;
    } rows[] = {
        {"sector", 101, 0, 75, 0},       {"whole ellipse", 101, 100, 73, 0},
        {"ring", 105, 1, 147, 0},        {"outline", 111, 0, 0, 73},
        {"unknown style", 102, 0, 0, 0}, {"highest quadrilateral style", 100, 0, 5, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        canvas.Forget();
        std::vector<double> v = quarter;
        v.push_back(row.zf);
        Draw().GLDrawSolid(true, 0, Solid(MakeAttr({.ltype = row.style, .pen = 1}), v));
        EXPECT_EQ(canvas.fills.empty() ? 0 : canvas.fills[0].size(), row.fillPoints);
        EXPECT_EQ(canvas.polylines.empty() ? 0 : canvas.polylines[0].size(), row.polylinePoints);
    }

    canvas.Forget();
    Draw().GLDrawSolid(true, 0,
                       Solid(MakeAttr({.ltype = 101, .pen = 1}), {5, 0, 2, 1, 0, 0, kPi / 2, 0}));
    ASSERT_EQ(canvas.fills.size(), 1u);
    const Shape& sector = canvas.fills[0];
    // The sector runs from angle 0 to pi/2, pixels (120, 50) to (100, 30), in 73 points and then
    // returns to the centre as point 73.
    ExpectNear(sector[0], {120, 50});
    ExpectNear(sector[72], {100, 30});
    ExpectNear(sector[73], {100, 50});
}

} // namespace
