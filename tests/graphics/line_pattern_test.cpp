/*
 * Tests how TGraph2 draws patterned lines and ellipse arcs onto a RecordingCanvas, whose calls are
 * compared as strings in pixel coordinates. GLLineDT clips the line to the view and lays the line
 * type's dash pattern along it. It keeps a continuation (LastLay, LastTyp, LastX, LastY, LastSeg,
 * LastLen) so that a next segment starting at the same point resumes the pattern, and GLSetDT
 * forgets it. The arc forms cut the arc into chords and lay the pattern along them as a chain of
 * GLLineDT calls would, which the Chain helper rebuilds for comparison. The results are 0 for
 * drawn, 1 for outside or unusable input, and 2 for drawn as a dot.
 */
#include "graphics/tgraph2.h"

#include "common/block_transform.h"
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

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;
constexpr int kLongDash = 50; // a free line type, set up by the tests that use it

// Window of w x h pixels at `scale` pixels per millimetre with the drawing point (x1, y1) at its
// bottom-left corner.
TViewState View(double scale, double x1 = -5, double y1 = -5, double w = 200, double h = 100) {
    // ViewX2 and ViewY2 follow from the pixel size, so View(10) spans x -5..15 and y -5..5 mm.
    TViewState v;
    v.ViewW = w;
    v.ViewH = h;
    v.ViewScale = scale;
    v.ViewX1 = x1;
    v.ViewY1 = y1;
    v.ViewX2 = x1 + w / scale;
    v.ViewY2 = y1 + h / scale;
    return v;
}

// At 10 pixels per millimetre a drawing point (x, y) lands on the pixel (10x + 50, 50 - 10y).
class LinePatternTest : public ::testing::Test {
protected:
    void SetUp() override { att.SetDisplayMode(true); }

    // A line type of one dash far longer than any test geometry, so that every chord of an arc
    // shows as one line (or one dot).
    void SetLongDash() {
        // The dash is 1e6 mm long, so no chord ever reaches the gap. SetAttrTypPit is needed
        // because setting a pattern leaves the old pit in place.
        const double pat[] = {1e6, -5};
        att.SetAttrTypseg(kLongDash, 2);
        att.SetAttrTyppat(kLongDash, pat);
        att.SetAttrTypPit(kLongDash);
    }

    // What a chain of n patterned chords through pointAt(sa + i * da / n) draws on a fresh
    // surface like g.
    Calls Chain(int lay, int typ, double sa, double da, int n,
                const std::function<void(double, double&, double&)>& pointAt) const {
        // A separate TGraph2 on its own canvas, sharing att and the view. Its continuation carries
        // from chord to chord as it does in the arc call being checked, without touching g's.
        RecordingCanvas chain;
        TGraph2 ref(&chain, &att, g.View);
        // The first point only seeds px and py. Chord i runs from the point at step i - 1 to the
        // point at step i, so there are n chords in all.
        double t = sa, px, py;
        pointAt(t, px, py);
        for (int i = 1; i <= n; ++i) {
            t += da / n;
            double x, y;
            pointAt(t, x, y);
            ref.GLLineDT(lay, typ, px, py, x, y);
            px = x;
            py = y;
        }
        return chain.calls;
    }

    // Declared before g, so both exist by the time g is built with their addresses.
    TgraAttribute att;
    RecordingCanvas canvas;
    TGraph2 g{&canvas, &att, View(10)};
};

// The drawing origin at pixel (50, 50), drawn as a one-pixel line in opaque black.
const std::string kDotAtOrigin = "Dot(50 50,51 50,#ff000000,1)";

TEST_F(LinePatternTest, SetDTForgetsThePatternPosition) {
    // Every field set here differs from the reset value checked below.
    g.LastLay = 3;
    g.LastTyp = 2;
    g.LastX = 1;
    g.LastY = 2;
    g.LastSeg = 1;
    g.LastLen = 0.5;
    g.GLSetDT();
    EXPECT_EQ(g.LastLay, -1);
    EXPECT_EQ(g.LastTyp, -1);
    EXPECT_EQ(g.LastX, 0);
    EXPECT_EQ(g.LastY, 0);
    EXPECT_EQ(g.LastSeg, 0);
    EXPECT_EQ(g.LastLen, 0);
}

TEST_F(LinePatternTest, LineDTLaysThePatternOrDrawsSolid) {
    struct Row {
        const char* name;
        double scale;
        int typ;
        double x1, y1, x2, y2;
        int result;
        Calls calls;
    };
    // Type 2 at 10 pixels per mm is a 3.6-pixel dash, a 7.2-pixel gap and another 3.6-pixel dash.
    // Over 21.6 pixels that gives: dash 50..53.6, gap to 60.8, dash to 64.4, then the pattern
    // restarts with a dash to 68, and the last 3.6 pixels fall in the gap. The clipped row lays
    // the same pattern from the window edge at x 10 (pixel 150) to x 15 (pixel 200). A pattern or
    // gaps of 1.44 pixels, or an amplitude of 1.5 pixels, come out solid. At 10 pixels per mm the
    // 0.3 mm amplitude is 3 pixels: five 6-pixel steps go up to 47, along, across to 53, along,
    // and back to the axis.
    const std::vector<Row> rows = {
        {"dashes of type 2, the last two meeting",
         10,
         2,
         0,
         0,
         2.16,
         0,
         0,
         {"Line(50 50,53.6 50)", "Line(60.8 50,64.4 50)", "Line(64.4 50,68 50)"}},
        {"pattern of 1.44 pixels is solid", 1, 2, 0, 0, 50, 0, 0, {"Line(5 95,55 95)"}},
        {"gaps of 1.44 pixels are solid", 2, 4, 0, 0, 20, 0, 0, {"Line(10 90,50 90)"}},
        {"random line of 1.5 pixels amplitude is straight",
         5,
         11,
         0,
         0,
         10,
         0,
         0,
         {"Line(25 75,75 75)"}},
        {"random line zigzags and ends on the axis",
         10,
         11,
         0,
         0,
         3,
         0,
         0,
         {"Line(50 50,56 47)", "Line(56 47,62 47)", "Line(62 47,68 53)", "Line(68 53,74 53)",
          "Line(74 53,80 50)"}},
        {"clipped to the window first",
         10,
         2,
         10,
         0,
         20,
         0,
         0,
         {"Line(150 50,153.6 50)", "Line(160.8 50,164.4 50)", "Line(164.4 50,168 50)",
          "Line(175.2 50,178.8 50)", "Line(178.8 50,182.4 50)", "Line(189.6 50,193.2 50)",
          "Line(193.2 50,196.8 50)"}},
        {"wholly outside", 10, 2, 20, 0, 30, 0, 1, {}},
        {"1.5 pixels become a dot", 10, 2, 0, 0, 0.15, 0, 2, {kDotAtOrigin}},
        {"solid type", 10, 1, 0, 0, 2.16, 0, 0, {"Line(50 50,71.6 50)"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        canvas.calls.clear();
        // Forget the continuation, so that no row resumes the pattern of the row before.
        g.GLSetDT();
        g.View = View(r.scale);
        // A line wholly outside returns 1, and a line short enough to become a dot returns 2.
        EXPECT_EQ(g.GLLineDT(0, r.typ, r.x1, r.y1, r.x2, r.y2), r.result);
        EXPECT_EQ(canvas.calls, r.calls);
    }
}

TEST_F(LinePatternTest, LineDTLeavesTheContinuationAtTheClippedEnd) {
    struct Row {
        const char* name;
        int typ;
        double x1, x2;
        double lastX;
        int lastSeg;
        double lastLen;
    };
    // After 0..2.16 the walk is in entry 1, with 0.36 mm of its gap used. When cut at x 15, LastX
    // is the clipped end, and the 3.2 pixels after the dash at 193.2..196.8 give 0.32. The random
    // line ends after five 0.6 mm steps, with entry 4 used in full.
    const std::vector<Row> rows = {
        {"0.36 mm into the gap of type 2", 2, 0, 2.16, 2.16, 1, 0.36},
        {"cut at the right edge", 2, 10, 20, 15, 1, 0.32},
        {"random line in its fifth step", 11, 0, 3, 3, 4, 0.6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g.GLSetDT();
        g.GLLineDT(7, r.typ, r.x1, 0, r.x2, 0);
        EXPECT_EQ(g.LastLay, 7);
        EXPECT_EQ(g.LastTyp, r.typ);
        EXPECT_DOUBLE_EQ(g.LastX, r.lastX);
        EXPECT_EQ(g.LastY, 0);
        EXPECT_EQ(g.LastSeg, r.lastSeg);
        EXPECT_NEAR(g.LastLen, r.lastLen, 1e-9);
    }
}

TEST_F(LinePatternTest, LineDTLeavesTheContinuationAloneWhenNothingIsLaid) {
    // The first line, 10 pixels of type 2, leaves the walk in entry 1 with 6.4 pixels of the gap
    // used. The lines after it lay no pattern (one outside, one a dot, one solid) and must leave
    // that continuation as it is.
    g.GLLineDT(7, 2, 0, 0, 1, 0);
    g.GLLineDT(5, 2, 20, 0, 30, 0);  // outside
    g.GLLineDT(5, 2, 0, 0, 0.15, 0); // a dot
    g.GLLineDT(5, 1, 0, 0, 2.16, 0); // solid
    EXPECT_EQ(g.LastLay, 7);
    EXPECT_DOUBLE_EQ(g.LastX, 1);
    EXPECT_EQ(g.LastSeg, 1);
    EXPECT_NEAR(g.LastLen, 0.64, 1e-9);
}

TEST_F(LinePatternTest, SecondSegmentContinuesOnlyWhereTheFirstEnded) {
    struct Row {
        const char* name;
        double x1;
        int lay, typ;
        bool reset;
        Calls calls;
    };
    // After 0..1 the continuation is at x 1, in entry 1, with 0.64 mm used. Joining on, the 0.08
    // mm left of that gap carries the start to 60.8. A start 1e-13 away, another layer or a reset
    // restarts the pattern instead: dash 60..63.6, gap to 70.8, and the last 0.8 pixels of dash
    // come out as a dot. So the end point must match exactly.
    const std::vector<Row> rows = {
        {"joins on", 1, 0, 2, false, {"Line(60.8 50,64.4 50)", "Line(64.4 50,68 50)"}},
        {"1e-13 apart",
         1 + 1e-13,
         0,
         2,
         false,
         {"Line(60 50,63.6 50)", "Dot(70.8 50,71.8 50,#ff000000,1)"}},
        {"other layer",
         1,
         1,
         2,
         false,
         {"Line(60 50,63.6 50)", "Dot(70.8 50,71.8 50,#ff000000,1)"}},
        {"other type", 1, 0, 3, false, {"Line(60 50,67.2 50)"}},
        {"forgotten in between",
         1,
         0,
         2,
         true,
         {"Line(60 50,63.6 50)", "Dot(70.8 50,71.8 50,#ff000000,1)"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g.GLSetDT();
        EXPECT_EQ(g.GLLineDT(0, 2, 0, 0, 1, 0), 0);
        if (r.reset) g.GLSetDT();
        canvas.calls.clear();
        EXPECT_EQ(g.GLLineDT(r.lay, r.typ, r.x1, 0, 2.16, 0), 0);
        EXPECT_EQ(canvas.calls, r.calls);
    }
}

// Damaged line-type tables must neither hang the walk nor draw garbage: the line is solid.
TEST_F(LinePatternTest, DamagedPatternsDrawTheLineSolid) {
    struct Row {
        const char* name;
        int typ;
        std::function<void(TgraAttribute&)> damage;
    };
    // The stale rows change entries without SetAttrTypPit, so pit still says 1.44 while the
    // entries are NaN, zero or next to nothing.
    const std::vector<Row> rows = {
        {"NaN entry", 2,
         [](TgraAttribute& a) {
             a.SetAttrTyppa1(2, 0, kNaN);
             a.SetAttrTypPit(2);
         }},
        {"infinite entry", 2,
         [](TgraAttribute& a) {
             a.SetAttrTyppa1(2, 1, -kInf);
             a.SetAttrTypPit(2);
         }},
        {"NaN entry behind a stale pattern length", 2,
         [](TgraAttribute& a) { a.SetAttrTyppa1(2, 2, kNaN); }},
        {"all entries zero behind a stale pattern length", 2,
         [](TgraAttribute& a) {
             for (int i = 0; i < 3; ++i)
                 a.SetAttrTyppa1(2, i, 0);
         }},
        {"vanishing entries behind a stale pattern length", 2,
         [](TgraAttribute& a) {
             const double tiny[] = {1e-20, -1e-20, 1e-20};
             a.SetAttrTyppat(2, tiny);
         }},
        {"zero pattern length", 2, [](TgraAttribute& a) { a.SetAttrTypScale(0); }},
        {"negative pattern length", 2, [](TgraAttribute& a) { a.SetAttrTypScale(-1); }},
        {"NaN pattern length", 2, [](TgraAttribute& a) { a.SetAttrTypScale(kNaN); }},
        {"NaN amplitude", 11, [](TgraAttribute& a) { a.SetAttrTypamp(11, kNaN); }},
        {"infinite amplitude", 11, [](TgraAttribute& a) { a.SetAttrTypamp(11, kInf); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Restore the defaults first, since each row's damage stays in the shared att.
        att.SetDefaultLtype();
        r.damage(att);
        canvas.calls.clear();
        EXPECT_EQ(g.GLLineDT(0, r.typ, 0, 0, 2.16, 0), 0);
        EXPECT_EQ(canvas.calls, Calls{"Line(50 50,71.6 50)"});
    }
}

TEST_F(LinePatternTest, CorruptContinuationStillEnds) {
    // A segment of type 2 on layer 0 from the origin resumes at this entry and used length.
    auto resume = [&](int seg, double len) {
        canvas.calls.clear();
        g.LastLay = 0;
        g.LastTyp = 2;
        g.LastX = 0;
        g.LastY = 0;
        g.LastSeg = seg;
        g.LastLen = len;
        g.GLLineDT(0, 2, 0, 0, 2.16, 0);
    };
    // With a non-finite or huge negative used length, no coordinate may come out printed as nan or
    // inf.
    for (double len : {kNaN, kInf, -1e300}) {
        SCOPED_TRACE(len);
        resume(0, len);
        for (const std::string& call : canvas.calls) {
            EXPECT_EQ(call.find("nan"), std::string::npos) << call;
            EXPECT_EQ(call.find("inf"), std::string::npos) << call;
        }
    }
    // An entry outside the pattern restarts it.
    for (int seg : {3, -1}) {
        SCOPED_TRACE(seg);
        resume(seg, 0);
        ASSERT_FALSE(canvas.calls.empty());
        // A restart begins with entry 0's dash at the origin, pixels 50..53.6.
        EXPECT_EQ(canvas.calls.front(), "Line(50 50,53.6 50)");
    }
}

TEST_F(LinePatternTest, ArcChordsFollowTheLengthOnScreen) {
    SetLongDash();
    struct Row {
        const char* name;
        double scale, viewX1, viewY1, viewW, viewH;
        double r, da;
        int chords;
    };
    // There is about one chord per 2 pixels of arc on screen, at least 2 and at most 72. 40 pixels
    // give 20 chords; 1000 give 500, cut to 72; 2.4 give 2. A quarter turn of radius 1 mm is 15.7
    // pixels, which gives 8.
    const std::vector<Row> rows = {
        {"40 pixels around", 10, -5, -5, 200, 100, 4 / (2 * kPi), 2 * kPi, 20},
        {"1000 pixels around", 1, -200, -200, 400, 400, 1000 / (2 * kPi), 2 * kPi, 72},
        {"2.4 pixels: at least 2", 10, -5, -5, 200, 100, 0.24 / kPi, kPi, 2},
        {"negative sweep", 10, -5, -5, 200, 100, 1, -kPi / 2, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The second row needs a window at 1 pixel per mm large enough to hold a radius of about
        // 159 mm.
        g.View = View(r.scale, r.viewX1, r.viewY1, r.viewW, r.viewH);
        canvas.calls.clear();
        g.GLSetDT();
        EXPECT_EQ(g.GLEllipseArcDT(0, kLongDash, 0, 0, r.r, 1, 0, 0.5, r.da), 0);
        EXPECT_EQ(canvas.calls,
                  Chain(0, kLongDash, 0.5, r.da, r.chords, [&](double t, double& x, double& y) {
                      EllipsePt(0, 0, r.r, 1, 0, t, x, y);
                  }));
        // With the long dash every chord is one Line call, so the call count is the chord count.
        EXPECT_EQ(canvas.calls.size(), static_cast<size_t>(r.chords));
    }
}

TEST_F(LinePatternTest, ArcPatternRunsOnAcrossChords) {
    g.GLSetDT();
    // 72 chords of 2.6 pixels, each shorter than the first dash: were the pattern to restart
    // at every chord, it would end 0.26 mm into entry 0.
    EXPECT_EQ(g.GLEllipseArcDT(0, 2, 0, 0, 3, 1, 0, 0, 2 * kPi), 0);
    // The circle is 188 pixels round, so it gets 72 chords, each 2 * 3 * sin(pi / 72) mm long,
    // about 18.84 mm in all. 18.84 mod 1.44 is about 0.12, which lies inside the first 0.36 mm
    // dash, so the walk ends in entry 0 back at (3, 0).
    const double laid = std::fmod(72 * 2 * 3 * std::sin(kPi / 72), 1.44);
    ASSERT_LT(laid, 0.36);
    EXPECT_EQ(g.LastSeg, 0);
    EXPECT_NEAR(g.LastLen, laid, 1e-9);
    EXPECT_NEAR(g.LastX, 3, 1e-12);
}

TEST_F(LinePatternTest, ArcOutsideTinyOrSolid) {
    struct Row {
        const char* name;
        double cx, cy, r, h, da;
        int result;
        Calls calls;
    };
    // A 0.2 mm arc (0.4 * 0.5) is 2 pixels, small enough to become a dot, drawn at the centre
    // rather than on the arc. With the centre outside, nothing is drawn but the result is still 2.
    // A NaN radius or an infinite sweep gives 1 with nothing drawn.
    const std::vector<Row> rows = {
        {"wholly outside", 100, 100, 1, 1, kPi, 1, {}},
        {"2 pixels long: a dot at the centre", 0, 0, 0.4, 1, 0.5, 2, {kDotAtOrigin}},
        {"tiny with the centre outside", 100, 0, 0.1, 1, 0.5, 2, {}},
        {"NaN radius", 0, 0, kNaN, 1, kPi, 1, {}},
        {"infinite sweep", 0, 0, 1, 1, kInf, 1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        canvas.calls.clear();
        EXPECT_EQ(g.GLEllipseArcDT(0, 2, r.cx, r.cy, r.r, r.h, 0, 0, r.da), r.result);
        EXPECT_EQ(canvas.calls, r.calls);
    }
    // A solid type is the plain arc.
    canvas.calls.clear();
    EXPECT_EQ(g.GLEllipseArcDT(0, 1, 0, 0, 1, 1, 0, 0, kPi), 0);
    ASSERT_EQ(canvas.calls.size(), 1u);
    // The unit circle starts at (1, 0), which is pixel (60, 50).
    EXPECT_EQ(canvas.calls[0].rfind("Polyline[60 50,", 0), 0u);
}

TEST_F(LinePatternTest, ArcFlatterThanWideUsesTheLargerRadius) {
    SetLongDash();
    // h 2: the estimate is 2 * 0.5 * 1 * 10 = 10 pixels, so 5 chords.
    EXPECT_EQ(g.GLEllipseArcDT(0, kLongDash, 0, 0, 0.5, 2, 0, 0, 1), 0);
    EXPECT_EQ(canvas.calls, Chain(0, kLongDash, 0, 1, 5, [](double t, double& x, double& y) {
                  EllipsePt(0, 0, 0.5, 2, 0, t, x, y);
              }));
}

// The block turns by 90 degrees, halves and moves by (2, 1): (x, y) -> ((4 - y) / 2, (2 + x) / 2).
struct Block {
    // The fields are in the order BlkPt takes them, with sc passed first there.
    double bx = 4, by = 2, b1 = 0, b2 = -1, b3 = 1, b4 = 0, sc = 2;
};

TEST_F(LinePatternTest, BlockArcChordsComeThroughTheTransform) {
    const Block b;
    struct Row {
        const char* name;
        double r, h;
        int chords;
    };
    const std::vector<Row> rows = {
        // size: the half-diagonal of the box around the ellipse, sqrt(1 + h * h) * r / 2 * 10
        {"22 pixels: 11 chords", 4, 0.5, 11},
        {"1.4 pixels: still chords, 2 of them", 0.2, 1, 2},
        {"large: 72 chords", 30, 1, 72},
    };
    // A 60 mm square window around the origin keeps the 30 mm ellipse on screen.
    g.View = View(10, -30, -30, 600, 600);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        canvas.calls.clear();
        g.GLSetDT();
        EXPECT_EQ(g.GLEllipseArcBLDT(0, 2, 0, 0, r.r, r.h, 0.3, 0.2, 2, b.bx, b.by, b.b1, b.b2,
                                     b.b3, b.b4, b.sc),
                  0);
        // Type 2 rather than the long dash, so Chain also checks that the pattern runs on across
        // the transformed chords. The sizes are sqrt(1.25) * 2 * 10 ≈ 22.4 pixels, giving 11
        // chords, sqrt(2) * 0.1 * 10 ≈ 1.41, giving 2, and ≈ 212, capped at 72.
        EXPECT_EQ(canvas.calls, Chain(0, 2, 0.2, 2, r.chords, [&](double t, double& x, double& y) {
                      double ex, ey;
                      EllipsePt(0, 0, r.r, r.h, 0.3, t, ex, ey);
                      BlkPt(ex, ey, b.sc, b.bx, b.by, b.b1, b.b2, b.b3, b.b4, x, y);
                  }));
    }
}

// A block ellipse 200 pixels long and a fraction of a pixel high, turned or not, is drawn at its
// full length: as a polyline by the plain forms, as 50 chords (one per 2 pixels of its long
// half-axis) by the patterned one; never as a dot.
TEST_F(LinePatternTest, FlatBlockEllipseIsNoDot) {
    SetLongDash();
    g.View = View(1, -150, -150, 300, 300);
    const double r = 100, h = 0.001;
    const struct {
        const char* name;
        Block b;
        QPointF start, middle; // pixels of the ellipse points at 0 and pi
    } rows[] = {
        {"scaled by 1", {0, 0, 1, 0, 0, 1, 1}, {250, 150}, {50, 150}},
        {"turned by 90", {0, 0, 0, -1, 1, 0, 1}, {150, 50}, {150, 250}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Block& b = row.b;
        // Forget drops what the canvas recorded, so only this row's two polylines are counted.
        canvas.Forget();
        EXPECT_EQ(g.GLEllipseBL(0, 0, r, h, 0, b.bx, b.by, b.b1, b.b2, b.b3, b.b4, b.sc), 0);
        EXPECT_EQ(g.GLEllipseArcBL(0, 0, r, h, 0, 0, kPi, b.bx, b.by, b.b1, b.b2, b.b3, b.b4, b.sc),
                  0);
        ASSERT_EQ(canvas.polylines.size(), 2u);
        for (int i : {0, 1}) {
            const RecordingCanvas::Shape& s = canvas.polylines[i];
            // The full ellipse reaches pi at point 36 and the half arc at point 72, so each form
            // uses 72 steps for its whole sweep.
            const QPointF middle = s[i == 0 ? 36 : 72];
            EXPECT_NEAR(s[0].x(), row.start.x(), 0.5);
            EXPECT_NEAR(s[0].y(), row.start.y(), 0.5);
            EXPECT_NEAR(middle.x(), row.middle.x(), 0.5);
            EXPECT_NEAR(middle.y(), row.middle.y(), 0.5);
        }

        canvas.Forget();
        g.GLSetDT();
        EXPECT_EQ(g.GLEllipseArcBLDT(0, kLongDash, 0, 0, r, h, 0, 0, 2 * kPi, b.bx, b.by, b.b1,
                                     b.b2, b.b3, b.b4, b.sc),
                  0);
        EXPECT_EQ(canvas.calls,
                  Chain(0, kLongDash, 0, 2 * kPi, 50, [&](double t, double& x, double& y) {
                      double ex, ey;
                      EllipsePt(0, 0, r, h, 0, t, ex, ey);
                      BlkPt(ex, ey, b.sc, b.bx, b.by, b.b1, b.b2, b.b3, b.b4, x, y);
                  }));
    }
}

TEST_F(LinePatternTest, BlockArcTinyDamagedOrSolid) {
    const Block b;
    // At most one pixel: a dot at the transformed centre (2, 1).
    EXPECT_EQ(
        g.GLEllipseArcBLDT(0, 2, 0, 0, 0.05, 1, 0, 0, 1, b.bx, b.by, b.b1, b.b2, b.b3, b.b4, b.sc),
        2);
    // A radius of 0.05 mm gives sqrt(2) * 0.025 * 10 ≈ 0.35 pixels. The centre (0, 0) maps to (2,
    // 1), which is pixel (70, 40).
    EXPECT_EQ(canvas.calls, Calls{"Dot(70 40,71 40,#ff000000,1)"});

    // A block scale of 0 or NaN, and below it a NaN start parameter, give 1 with nothing drawn.
    for (double sc : {0.0, kNaN}) {
        canvas.calls.clear();
        EXPECT_EQ(
            g.GLEllipseArcBLDT(0, 2, 0, 0, 3, 1, 0, 0, 1, b.bx, b.by, b.b1, b.b2, b.b3, b.b4, sc),
            1);
        EXPECT_TRUE(canvas.calls.empty());
    }
    canvas.calls.clear();
    EXPECT_EQ(
        g.GLEllipseArcBLDT(0, 2, 0, 0, 3, 1, 0, kNaN, 1, b.bx, b.by, b.b1, b.b2, b.b3, b.b4, b.sc),
        1);
    EXPECT_TRUE(canvas.calls.empty());

    // A solid type is the plain block arc.
    canvas.calls.clear();
    EXPECT_EQ(
        g.GLEllipseArcBLDT(0, 1, 0, 0, 3, 1, 0, 0, 1, b.bx, b.by, b.b1, b.b2, b.b3, b.b4, b.sc), 0);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].rfind("Polyline[", 0), 0u);
}

} // namespace
