#include "render/point_marker.h"

#include "../graphics/recording_canvas.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using Shape = std::vector<QPointF>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

const std::string kCyanPen = "Stroke(#ff00c0c0,3,Solid)";
const std::string kCyanFill = "Fill(#ff00c0c0)";
const std::string kWhiteFill = "Fill(#ffffffff)";

// Each call with its points replaced by their number: "Polyline/73", "Line", "Dot".
Calls Kinds(const Calls& calls) {
    Calls kinds;
    for (const std::string& c : calls) {
        const size_t bracket = c.find('[');
        if (bracket != std::string::npos) {
            const auto points = std::count(c.begin(), c.end(), ',') + 1;
            kinds.push_back(c.substr(0, bracket) + "/" + std::to_string(points));
        } else if (c.rfind("Line(", 0) == 0 || c.rfind("Dot(", 0) == 0) {
            kinds.push_back(c.substr(0, c.find('(')));
        } else {
            kinds.push_back(c);
        }
    }
    return kinds;
}

Calls Join(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Smallest and largest distance of a shape's points from c.
std::pair<double, double> RadiusRange(const Shape& s, QPointF c) {
    double lo = 1e300, hi = 0;
    for (QPointF p : s) {
        const double d = std::hypot(p.x() - c.x(), p.y() - c.y());
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

void ExpectCircle(const Shape& s, QPointF centre, double r) {
    ASSERT_EQ(s.size(), 73u);
    const auto [lo, hi] = RadiusRange(s, centre);
    EXPECT_NEAR(lo, r, 1e-3);
    EXPECT_NEAR(hi, r, 1e-3);
}

// The view: 200 x 100 pixels at 10 pixels per millimetre, drawing x -5..15 and y -5..5, so the
// marker point (5, 0) lands on the pixel (100, 50). Pen 1 is cyan, 0.3 mm (3 pixels) wide.
class PointMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        att.SetDisplayMode(true);
        att.SetAttrCol(1, 0.3);
        SetScale(10);
    }

    // Keeps the point (5, 0) on the pixel (100, 50).
    void SetScale(double scale) {
        TViewState& v = g.View;
        v.ViewW = 200;
        v.ViewH = 100;
        v.ViewScale = scale;
        v.ViewX1 = 5 - 100 / scale;
        v.ViewX2 = 5 + 100 / scale;
        v.ViewY1 = -50 / scale;
        v.ViewY2 = 50 / scale;
    }

    int Marker(int pc, double a = 0, double ba = 1, int kf = 0, int wd = 0, Cardinal dcol = 0) {
        return GLTenMarker(g, 5, 0, kf, pc, a, ba, 0, 1, wd, dcol);
    }

    TgraAttribute att;
    RecordingCanvas canvas;
    TGraph2 g{&canvas, &att};
};

TEST_F(PointMarkerTest, EveryCodeDrawsItsShape) {
    const Calls hollowEnd = {kCyanPen, kCyanFill};
    const Calls circle = {"Polyline/73"};
    const struct {
        int code;
        Calls drawn; // after the pen
    } rows[] = {
        {1, Join({"Polyline/4", kWhiteFill, "FillPolygon/4"}, hollowEnd)},
        {2, Join({"Polyline/5", kWhiteFill, "FillPolygon/5"}, hollowEnd)},
        {3, Join({"Polyline/73", kWhiteFill, "FillPolygon/73"}, hollowEnd)},
        {4, circle},
        {-2, circle},
        {5, {"FillPolygon/5"}},
        {6, {"FillPolygon/4"}},
        {7, {"Polyline/73", "FillPolygon/73"}},
        {12, {"Polyline/73", "FillPolygon/73"}},
        {-100, {"Polyline/73", "FillPolygon/73"}},
        {8, {"Polyline/73", "Polyline/73"}},
        {9, {"Line", "Line"}},
        {10, {"Line"}},
        {11, {"Polyline/4"}},
        {-1, {"Line", "Line", "Line"}},
        {-3, {"FillPolygon/73"}},
        {-4, {"Line", "Line"}},
        {-5, {"Line", "Line", "Line", "Line"}},
        {-6, {"Line", "Line", "Line"}},
        {-7, {"Line", "Line"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        canvas.calls.clear();
        Marker(row.code);
        EXPECT_EQ(Kinds(canvas.calls), Join({kCyanPen, kCyanFill}, row.drawn));
    }
}

TEST_F(PointMarkerTest, LineShapesLieAroundThePoint) {
    const struct {
        int code;
        Calls lines;
    } rows[] = {
        {9, {"Line(100 50,25 37.5)", "Line(100 50,25 62.5)"}},
        {10, {"Line(117.678 32.3223,82.3223 67.6777)"}},
        {-1,
         {"Line(100 37.5,100 62.5)", "Line(110.825 43.75,89.1747 56.25)",
          "Line(89.1747 43.75,110.825 56.25)"}},
        {-4, {"Line(100 37.5,100 62.5)", "Line(87.5 50,112.5 50)"}},
        {-5,
         {"Line(112.5 37.5,87.5 37.5)", "Line(87.5 37.5,87.5 62.5)", "Line(87.5 62.5,112.5 62.5)",
          "Line(112.5 62.5,112.5 37.5)"}},
        {-6,
         {"Line(100 33.3333,85.5662 58.3333)", "Line(85.5662 58.3333,114.434 58.3333)",
          "Line(114.434 58.3333,100 33.3333)"}},
        {-7, {"Line(108.839 41.1612,91.1612 58.8388)", "Line(91.1612 41.1612,108.839 58.8388)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        canvas.calls.clear();
        Marker(row.code);
        EXPECT_EQ(Calls(canvas.calls.begin() + 2, canvas.calls.end()), row.lines);
    }
}

// Turned by a quarter, the arrow points up; its inside shows the background, and the fill
// colour goes back to the pen's. Code 6 fills the same triangle, code 11 only outlines it.
TEST_F(PointMarkerTest, TurnedArrowHeadPointsUp) {
    Marker(1, kPi / 2, 0.5);
    const Calls hollow = {kCyanPen,
                          kCyanFill,
                          "Polyline[100 50,93.75 87.5,106.25 87.5,100 50]",
                          kWhiteFill,
                          "FillPolygon[100 50,93.75 87.5,106.25 87.5,100 50]",
                          kCyanPen,
                          kCyanFill};
    EXPECT_EQ(canvas.calls, hollow);

    canvas.calls.clear();
    Marker(6, kPi / 2, 0.5);
    EXPECT_EQ(canvas.calls.back(), hollow[4]);
    canvas.calls.clear();
    Marker(11, kPi / 2, 0.5);
    EXPECT_EQ(canvas.calls.back(), hollow[2]);
}

TEST_F(PointMarkerTest, DirectColourSurvivesTheBackgroundFill) {
    Marker(2, 0, 1, 0, 0, 0xFF123456);
    const Calls expected = {
        "Stroke(#ff123456,3,Solid)", "Fill(#ff123456)", "Polyline/5", kWhiteFill, "FillPolygon/5",
        "Stroke(#ff123456,3,Solid)", "Fill(#ff123456)"};
    EXPECT_EQ(Kinds(canvas.calls), expected);
}

TEST_F(PointMarkerTest, QuarterArcsMeetInThePoint) {
    Marker(8, kPi / 2);
    ASSERT_EQ(canvas.shapes.size(), 2u);
    const double c = 12.5 * std::numbers::sqrt2; // arc radius in pixels
    const QPointF starts[] = {{100 - c, 50 - c}, {100 + c, 50 + c}};
    for (int i = 0; i < 2; ++i) {
        const Shape& arc = canvas.shapes[i];
        EXPECT_NEAR(arc.front().x(), starts[i].x(), 1e-3);
        EXPECT_NEAR(arc.front().y(), starts[i].y(), 1e-3);
        EXPECT_NEAR(arc.back().x(), 100, 1e-3);
        EXPECT_NEAR(arc.back().y(), 50, 1e-3);
    }
}

// The temporary point is a 3-pixel circle at every zoom, whatever its code.
TEST_F(PointMarkerTest, TemporaryPointKeepsItsScreenSize) {
    for (double scale : {10.0, 0.01, 500.0}) {
        SCOPED_TRACE(scale);
        SetScale(scale);
        canvas.calls.clear();
        canvas.shapes.clear();
        Marker(5, 0, 1, 1);
        EXPECT_EQ(Kinds(canvas.calls),
                  (Calls{"Stroke(#ff00c0c0,1,Solid)", kCyanFill, "Polyline/73"}));
        ASSERT_EQ(canvas.shapes.size(), 1u);
        ExpectCircle(canvas.shapes[0], {100, 50}, 3);
    }
}

// The plain dot: point radius plus half the width, never under 2 pixels, and still a filled
// circle at that size rather than a single dot. Its pen is the thinnest.
TEST_F(PointMarkerTest, PlainDotHasAMinimumRadius) {
    const struct {
        double tenR, penWidth;
        int wd;
        double scale, radius; // pixels
    } rows[] = {
        {0.2, 0.3, 0, 10, 3.5}, // 0.2 + 0.3 / 2
        {0.2, 0.3, 100, 10, 7}, // the entity's width, 1 mm
        {0, 0, 0, 10, 2},       // nothing: the minimum
        {0.2, 0.3, 0, 0.5, 2},  // far out: the minimum
        {kNaN, 0.3, 0, 10, 2},  // a damaged radius: the minimum
        {0.2, 0.3, 0, 100, 35}, // close in
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.radius);
        att.SetAttrCol(1, row.penWidth, row.tenR);
        SetScale(row.scale);
        canvas.calls.clear();
        canvas.shapes.clear();
        EXPECT_EQ(Marker(0, 0, 1, 0, row.wd), 0);
        EXPECT_EQ(Kinds(canvas.calls),
                  (Calls{"Stroke(#ff00c0c0,1,Solid)", kCyanFill, "FillPolygon/73"}));
        ASSERT_EQ(canvas.shapes.size(), 1u);
        ExpectCircle(canvas.shapes[0], {100, 50}, row.radius);
    }
}

// A scale of 1e-8 or less (or none at all) counts as 1.
TEST_F(PointMarkerTest, MarkerScale) {
    const struct {
        double ba, radius;
    } rows[] = {{1, 12.5}, {2, 25}, {0, 12.5}, {1e-8, 12.5}, {-3, 12.5}, {kNaN, 12.5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ba);
        canvas.shapes.clear();
        Marker(4, 0, row.ba);
        ASSERT_EQ(canvas.shapes.size(), 1u);
        ExpectCircle(canvas.shapes[0], {100, 50}, row.radius);
    }
}

// Code -3: a filled circle of the pen's width times the scale; below 2 pixels a single dot.
TEST_F(PointMarkerTest, PenDotFollowsThePenWidth) {
    Marker(-3, 0, 2);
    ASSERT_EQ(canvas.shapes.size(), 1u);
    ExpectCircle(canvas.shapes[0], {100, 50}, 6);

    att.SetAttrCol(1, 0.01);
    canvas.calls.clear();
    EXPECT_EQ(Marker(-3, 0, 2), 2);
    EXPECT_EQ(Kinds(canvas.calls).back(), "Dot");
}

TEST_F(PointMarkerTest, Results) {
    const struct {
        int code;
        double x, ba;
        int result;
    } rows[] = {
        {4, 5, 1, 0},     {4, 100, 1, 1},   // one shape: its primitive's result
        {-4, 5, 1, 0},    {-4, 100, 1, 1},  // several lines
        {-4, 5, 0.01, 2}, {9, 5, 0.001, 2}, // the first line came out as a dot
        {-4, 15.5, 1, 0},                   // only the second line is in view
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.code << " at " << row.x);
        EXPECT_EQ(GLTenMarker(g, row.x, 0, 0, row.code, 0, row.ba, 0, 1, 0, 0), row.result);
    }
}

} // namespace
