/*
 * Calls TGraph2's solid-fill functions GLSolid, GLSolidCircle, GLSolidArc and GLSolidArcBL on a
 * RecordingCanvas. Each case checks the return code, the recorded calls or kept polygon points,
 * and that the world and screen point buffers are emptied afterwards. Cases are table rows, each
 * run under SCOPED_TRACE so a failure names its row. Screen gives the screen position the expected
 * output implies for a world point. The block test cross-checks GLSolidArcBL against GLSolidArc on
 * the ellipse its transform yields.
 */
#include "graphics/tgraph2.h"

#include "graphics/gra_attribute.h"
#include "recording_canvas.h"
#include "test_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using Shape = std::vector<QPointF>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

class SolidFillTest : public ::testing::Test {
protected:
    // Every case runs with the attribute's display mode switched on.
    void SetUp() override { att.SetDisplayMode(true); }

    // Each call must reset both buffers and their counts, whether or not it drew anything.
    void ExpectBuffersEmpty() const {
        EXPECT_EQ(g.WldPtN, 0);
        EXPECT_TRUE(g.WldPts.isEmpty());
        EXPECT_EQ(g.ScrPtN, 0);
        EXPECT_TRUE(g.ScrPts.isEmpty());
    }

    TgraAttribute att;
    RecordingCanvas canvas;
    // Declared after att and canvas, so both exist by the time g is constructed with their
    // addresses.
    TGraph2 g{&canvas, &att, TestView()};
};

// World (1, 0) goes to (60, 50) and (0, 1) to (50, 40): 10 pixels per unit, with y flipped about
// row 50.
QPointF Screen(double x, double y) {
    return QPointF(10 * x + 50, 50 - 10 * y);
}

void ExpectNear(QPointF actual, QPointF expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-3);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-3);
}

void ExpectSameShapes(const std::vector<Shape>& actual, const std::vector<Shape>& expected) {
    // The ASSERTs stop the test before mismatched sizes would index past the end.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t s = 0; s < actual.size(); ++s) {
        ASSERT_EQ(actual[s].size(), expected[s].size());
        for (size_t i = 0; i < actual[s].size(); ++i)
            ExpectNear(actual[s][i], expected[s][i]);
    }
}

// A one-pixel dot from the world origin at screen (50, 50) to (51, 50), opaque black, width 1.
const std::string kDotAtOrigin = "Dot(50 50,51 50,#ff000000,1)";

TEST_F(SolidFillTest, SolidFillsClosedPolygons) {
    struct Row {
        const char* name;
        std::vector<double> xy;
        int declared; // WldPtN, -1 for the number of points given
        int result;
        Calls calls;
    };
    // Triangle (0,0), (2,0), (0,2) maps to (50,50), (70,50), (50,30) and is closed by repeating
    // its first corner. The whole-window square maps -100 to 10 × -100 + 50 = -950 and 50 + 1000 =
    // 1050. Fewer than three points, or a count beyond the given points, returns 3. A count below
    // them uses only the first corners, so (5, 5) is ignored.
    const std::vector<Row> rows = {
        {"triangle closed to four",
         {0, 0, 2, 0, 0, 2},
         -1,
         0,
         {"FillPolygon[50 50,70 50,50 30,50 50]"}},
        {"closed within 1e-12 stays at four",
         {0, 0, 2, 0, 2, 2, 1e-13, 0},
         -1,
         0,
         {"FillPolygon[50 50,70 50,70 30,50 50]"}},
        {"corners outside are not clipped",
         {10, 0, 30, 0, 10, 2},
         -1,
         0,
         {"FillPolygon[150 50,350 50,150 30,150 50]"}},
        {"left of the window", {-10, 0, -8, 0, -9, 1}, -1, 1, {}},
        {"smaller than 2 pixels: a dot at the last corner",
         {0, 0, 0.05, 0, 0, 0.05},
         -1,
         2,
         {kDotAtOrigin}},
        {"round a corner of the window, edges all outside", {-12, 0, 0, 12, -12, 12}, -1, 2, {}},
        {"covering the whole window",
         {-100, -100, 100, -100, 100, 100, -100, 100},
         -1,
         0,
         {"FillPolygon[-950 1050,1050 1050,1050 -950,-950 -950,-950 1050]"}},
        {"two points", {0, 0, 2, 0}, -1, 3, {}},
        {"count beyond the buffer", {0, 0, 2, 0}, 3, 3, {}},
        {"count below the buffer",
         {0, 0, 2, 0, 0, 2, 5, 5},
         3,
         0,
         {"FillPolygon[50 50,70 50,50 30,50 50]"}},
        {"NaN corner", {0, 0, kNaN, 0, 0, 2}, -1, 1, {}},
        {"infinite corner", {0, 0, 2, 0, 0, kInf}, -1, 1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        canvas.Forget();
        g.WldPts = QVector<double>(r.xy.begin(), r.xy.end());
        // A declared count of -1 means half the number of coordinates given.
        g.WldPtN = r.declared < 0 ? static_cast<int>(r.xy.size() / 2) : r.declared;
        EXPECT_EQ(g.GLSolid(), r.result);
        EXPECT_EQ(canvas.calls, r.calls);
        // The screen buffer is emptied even after a successful fill.
        EXPECT_EQ(g.ScrPtN, 0);
        EXPECT_TRUE(g.ScrPts.isEmpty());
    }
}

TEST_F(SolidFillTest, SolidCircle) {
    EXPECT_EQ(g.GLSolidCircle(0, 0, 1), 0);
    ASSERT_EQ(canvas.fills.size(), 1u);
    const Shape& s = canvas.fills[0];
    // 72 steps of 5 degrees plus a closing point, so index 18 lies at 90 degrees. Every point lies
    // 10 px from the centre.
    ASSERT_EQ(s.size(), 73u);
    ExpectNear(s[0], Screen(1, 0));
    ExpectNear(s[18], Screen(0, 1));
    for (QPointF p : s)
        EXPECT_NEAR(std::hypot(p.x() - 50, p.y() - 50), 10, 1e-3);
    ExpectBuffersEmpty();

    struct Row {
        double cx, r;
        int result;
        Calls calls;
    };
    // A radius of 0.2 is 2 px across, so the circle becomes a dot at the origin. Centred at x =
    // 100, no call is made and the code is 2. A NaN radius returns 1.
    const std::vector<Row> small = {
        {0, 0.2, 2, {kDotAtOrigin}},
        {100, 0.2, 2, {}},
        {0, kNaN, 1, {}},
    };
    for (const Row& r : small) {
        SCOPED_TRACE(r.r);
        canvas.Forget();
        EXPECT_EQ(g.GLSolidCircle(r.cx, 0, r.r), r.result);
        EXPECT_EQ(canvas.calls, r.calls);
        ExpectBuffersEmpty();
    }
}

// Radius 2 about the origin, quarter arcs unless the row says otherwise.
TEST_F(SolidFillTest, SolidArcShapes) {
    struct Probe {
        int index;
        double x, y; // drawing point expected there
    };
    struct Row {
        const char* name;
        int sty;
        double r, h, sa, da, zf;
        bool filled;
        size_t points;
        std::vector<Probe> probes;
    };
    const double c = std::sqrt(0.5);
    // The arc always takes 72 steps, whatever its sweep, so a quarter arc has 73 points and index
    // 36 lies at 45 degrees. The closing varies by row: the centre, the chord, or the corner (2,
    // 2) where the end tangents meet. For 105 and 106, zf is the inner radius and the inner arc
    // runs back: 73 + 73 + 1 = 147 points. Style 106 keeps the ring 1 wide on both axes, so the
    // inner semi-axes are 3 and 1. Style 111 draws an outline, and zf = 100 draws the whole
    // ellipse.
    const std::vector<Row> rows = {
        {"sector with its centre",
         101,
         2,
         1,
         0,
         kPi / 2,
         0,
         true,
         75,
         {{0, 2, 0}, {72, 0, 2}, {73, 0, 0}, {74, 2, 0}}},
        {"segment closed by its chord",
         101,
         2,
         1,
         0,
         kPi / 2,
         5,
         true,
         74,
         {{36, 2 * c, 2 * c}, {72, 0, 2}, {73, 2, 0}}},
        {"closed by the end tangents",
         101,
         2,
         1,
         0,
         kPi / 2,
         1,
         true,
         75,
         {{72, 0, 2}, {73, 2, 2}, {74, 2, 0}}},
        {"ring between radii 4 and 3",
         105,
         4,
         1,
         0,
         kPi / 2,
         3,
         true,
         147,
         {{0, 4, 0}, {72, 0, 4}, {73, 0, 3}, {145, 3, 0}, {146, 4, 0}}},
        {"flat ring keeps its flatness inside",
         105,
         4,
         0.5,
         0,
         kPi / 2,
         3,
         true,
         147,
         {{72, 0, 2}, {73, 0, 1.5}}},
        {"ring of even width: inner radii 3 and 1",
         106,
         4,
         0.5,
         0,
         kPi,
         3,
         true,
         147,
         {{36, 0, 2}, {73, -3, 0}, {109, 0, 1}, {145, 3, 0}}},
        {"outline of the whole ellipse",
         111,
         2,
         0.5,
         1,
         0.5,
         100,
         false,
         73,
         {{0, 2, 0}, {18, 0, 1}, {72, 2, 0}}},
        {"outline of the arc", 111, 2, 1, 0, kPi / 2, 3, false, 73, {{0, 2, 0}, {72, 0, 2}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        canvas.Forget();
        // The 0 after h is the ellipse's own rotation. sa and da are the start and sweep angles in
        // radians.
        EXPECT_EQ(g.GLSolidArc(r.sty, 0, 0, r.r, r.h, 0, r.sa, r.da, r.zf), 0);
        EXPECT_EQ(canvas.fills.size(), r.filled ? 1u : 0u);
        EXPECT_EQ(canvas.polylines.size(), r.filled ? 0u : 1u);
        const Shape& s = r.filled ? canvas.fills.at(0) : canvas.polylines.at(0);
        ASSERT_EQ(s.size(), r.points);
        for (const Probe& p : r.probes) {
            SCOPED_TRACE(p.index);
            ExpectNear(s[p.index], Screen(p.x, p.y));
        }
        ExpectBuffersEmpty();
    }
}

TEST_F(SolidFillTest, WholeEllipseIgnoresTheArc) {
    // With zf = 100 the start 1 and sweep 0.5 are ignored. The result must equal a full circle of
    // radius 2, since h = 1.
    EXPECT_EQ(g.GLSolidArc(101, 0, 0, 2, 1, 0, 1, 0.5, 100), 0);
    const Calls whole = canvas.calls;
    canvas.Forget();
    g.GLSolidCircle(0, 0, 2);
    EXPECT_EQ(whole, canvas.calls);
}

TEST_F(SolidFillTest, SolidArcThatCannotBeDrawn) {
    struct Row {
        const char* name;
        int sty;
        double cx, r, sa, zf;
        int result;
    };
    // Style 102 returns 3. Inputs off the window or not finite return 1. No row draws anything.
    const std::vector<Row> rows = {
        {"unknown style", 102, 0, 2, 0, 0, 3},
        {"wholly outside", 101, 100, 2, 0, 0, 1},
        {"NaN radius", 101, 0, kNaN, 0, 0, 1},
        {"NaN start", 105, 0, 2, kNaN, 1, 1},
        {"NaN inner radius", 105, 0, 2, 0, kNaN, 1},
        {"infinite inner radius", 106, 0, 2, 0, kInf, 1},
        {"NaN radius, outline", 111, 0, kNaN, 0, 3, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        canvas.Forget();
        EXPECT_EQ(g.GLSolidArc(r.sty, r.cx, 0, r.r, 1, 0, r.sa, kPi, r.zf), r.result);
        EXPECT_TRUE(canvas.calls.empty());
        ExpectBuffersEmpty();
    }
}

// The block turns by 90 degrees, halves and moves by (2, 1): (x, y) -> ((4 - y) / 2, (2 + x) / 2).
// Through it the ellipse (1, 0.5, r, h, a) becomes the ellipse (1.75, 1.5, r / 2, h, a + pi / 2)
// with the same parameter angles, and a ring's inner radius halves as well.
TEST_F(SolidFillTest, BlockSolidIsTheTransformedSolid) {
    struct Row {
        int sty;
        double zf, zfThrough;
    };
    const std::vector<Row> rows = {
        {101, 100, 100},  {101, 0, 0},      {101, 5, 5},     {101, 1, 1},
        {105, 1.5, 0.75}, {106, 1.5, 0.75}, {111, 100, 100}, {111, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sty);
        SCOPED_TRACE(r.zf);
        canvas.Forget();
        // The last seven arguments produce the mapping given above: (4 - y) / 2 and (2 + x) / 2.
        // The centre (1, 0.5) goes to ((4 - 0.5) / 2, (2 + 1) / 2) = (1.75, 1.5), and radius 3
        // halves to 1.5.
        EXPECT_EQ(g.GLSolidArcBL(r.sty, 1, 0.5, 3, 0.6, 0.2, 0.4, 2, r.zf, 4, 2, 0, -1, 1, 0, 2),
                  0);
        const std::vector<Shape> fills = canvas.fills, polylines = canvas.polylines;
        ExpectBuffersEmpty();
        canvas.Forget();
        g.GLSolidArc(r.sty, 1.75, 1.5, 1.5, 0.6, 0.2 + kPi / 2, 0.4, 2, r.zfThrough);
        ExpectSameShapes(fills, canvas.fills);
        ExpectSameShapes(polylines, canvas.polylines);
    }
}

TEST_F(SolidFillTest, BlockSolidWithABrokenTransform) {
    // A last argument of 0 or NaN cannot divide the mapping, so the call returns 1 and draws
    // nothing.
    for (double sc : {0.0, kNaN}) {
        canvas.Forget();
        EXPECT_EQ(g.GLSolidArcBL(101, 0, 0, 2, 1, 0, 0, kPi, 0, 0, 0, 1, 0, 0, 1, sc), 1);
        EXPECT_TRUE(canvas.calls.empty());
        ExpectBuffersEmpty();
    }
    // A valid transform does not rescue unknown style 107, which still returns 3.
    EXPECT_EQ(g.GLSolidArcBL(107, 0, 0, 2, 1, 0, 0, kPi, 0, 0, 0, 1, 0, 0, 1, 1), 3);
}

} // namespace
