#include "dxf/dxf_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Seg {
    double x1, y1, x2, y2;
};

struct Box {
    int no;
    double x1, y1, x2, y2;
    bool operator==(const Box&) const = default;
};

std::vector<Box> Frames(const TDXFmodel& m) {
    std::vector<Box> out;
    for (const TJwZumenWakuWork& w : m.zw_w)
        out.push_back({w.no, w.x1, w.y1, w.x2, w.y2});
    return out;
}

void AddLines(TDXFmodel& m, const std::vector<Seg>& h, const std::vector<Seg>& v) {
    for (const Seg& s : h)
        m.Zw_AddH(s.x1, s.y1, s.x2, s.y2);
    for (const Seg& s : v)
        m.Zw_AddV(s.x1, s.y1, s.x2, s.y2);
}

std::vector<int> LineNumbers(const QList<TJwZumenWakuWork>& lines) {
    std::vector<int> out;
    for (const TJwZumenWakuWork& l : lines)
        out.push_back(l.no);
    return out;
}

// The frame (0,0)-(100,50) drawn anticlockwise from its bottom left corner.
const Seg kBottom{0, 0, 100, 0}, kRight{100, 0, 100, 50}, kTop{100, 50, 0, 50}, kLeft{0, 50, 0, 0};

TEST(DxfDrawingFrames, SearchBoxTurnsClosedRectanglesIntoFrames) {
    struct Row {
        const char* name;
        std::vector<Seg> h, v;
        std::vector<Box> frames;
    };
    const Box frame{0, 0, 0, 100, 50};
    const std::vector<Row> rows = {
        {"one frame", {kBottom, kTop}, {kRight, kLeft}, {frame}},
        {"lines drawn the other way",
         {{100, 0, 0, 0}, {0, 50, 100, 50}},
         {{100, 50, 100, 0}, {0, 0, 0, 50}},
         {frame}},
        {"ends within the tolerance", {kBottom, {100, 50 + 5e-9, 0, 50}}, {kRight, kLeft}, {frame}},
        {"a gap at one corner", {kBottom, {100, 50 + 2e-8, 0, 50}}, {kRight, kLeft}, {}},
        {"three sides", {kBottom}, {kRight, kLeft}, {}},
        {"two frames side by side, the shared edge drawn twice",
         {kBottom, kTop, {100, 0, 200, 0}, {200, 50, 100, 50}},
         {kRight, kLeft, {200, 0, 200, 50}, {100, 50, 100, 0}},
         {frame, {0, 100, 0, 200, 50}}},
        {"a shared edge drawn once serves the first frame only",
         {kBottom, kTop, {100, 0, 200, 0}, {200, 50, 100, 50}},
         {kRight, kLeft, {200, 0, 200, 50}},
         {frame}},
        {"nested frames",
         {{10, 10, 90, 10}, kBottom, {90, 40, 10, 40}, kTop},
         {kRight, {90, 10, 90, 40}, kLeft, {10, 40, 10, 10}},
         {{0, 10, 10, 90, 40}, frame}},
        {"a line that leads nowhere is passed over",
         {kBottom, kTop},
         {{100, 0, 100, 30}, {100, 50, 100, 80}, kRight, kLeft},
         {frame}},
        {"a line ending on the frame's edge is not a corner",
         {kBottom, kTop, {0, 25, 100, 25}},
         {kRight, kLeft, {50, 0, 50, 50}},
         {frame}},
        {"lines that are not finite", {kBottom, {kNaN, 50, 0, 50}}, {kRight, kLeft}, {}},
        // A flat loop whose way back is the first vertical line itself: the second one, from
        // the same corner, takes it back.
        {"a way back that is the line it came by",
         {{0, 0, 1, 0}, {0, 0, 1 - 9e-9, 0}},
         {{1, 0, 0, 0}, {1 + 9e-9, 0, 0, 0}},
         {{0, 0, 0, 1, 0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TDXFmodel m;
        AddLines(m, r.h, r.v);
        m.Zw_SearchBox();
        EXPECT_EQ(Frames(m), r.frames);
    }
}

TEST(DxfDrawingFrames, FrameLinesTakeTheNumberOfTheFrameThatUsedThem) {
    TDXFmodel m;
    AddLines(m, {kBottom, {10, 10, 20, 10}, kTop}, {kRight, kLeft});
    m.Zw_AddW(7, -1, 1, -1, 1); // a frame from a print-origin text counts too
    m.Zw_SearchBox();
    EXPECT_EQ(LineNumbers(m.zw_h), (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(LineNumbers(m.zw_v), (std::vector<int>{2, 2}));

    m.InitZwhv(false);
    EXPECT_TRUE(m.zw_h.isEmpty());
    EXPECT_TRUE(m.zw_v.isEmpty());
    EXPECT_EQ(m.zw_w.size(), 2);
    m.InitZwhv(true);
    EXPECT_TRUE(m.zw_w.isEmpty());
}

// Stacks of identical lines: every copy of a rectangle is a frame of its own, and copies of a
// shape that never closes are given up on without trying every combination of them.
TEST(DxfDrawingFrames, StacksOfIdenticalLines) {
    constexpr int kCopies = 300;
    TDXFmodel closed, open;
    for (int n = 0; n < kCopies; ++n) {
        AddLines(closed, {kBottom, kTop}, {kRight, kLeft});
        AddLines(open, {kBottom, {100, 50, 1, 50}}, {kRight, kLeft});
    }
    closed.Zw_SearchBox();
    open.Zw_SearchBox();
    ASSERT_EQ(closed.zw_w.size(), kCopies);
    EXPECT_EQ(closed.zw_w.last().x2, 100);
    for (const TJwZumenWakuWork& l : closed.zw_h)
        EXPECT_NE(l.no, 0);
    EXPECT_TRUE(open.zw_w.isEmpty());
}

// The rectangle search written as the plain nested scan of the line lists.
std::vector<Box> ScannedFrames(const std::vector<Seg>& h, const std::vector<Seg>& v) {
    const auto meets = [](double x1, double y1, double x2, double y2) {
        return std::fabs(x1 - x2) <= 1e-8 && std::fabs(y1 - y2) <= 1e-8;
    };
    // The far end of s when one of its ends meets (x, y).
    const auto far = [&](const Seg& s, double x, double y, double& fx, double& fy) {
        if (meets(s.x1, s.y1, x, y)) {
            fx = s.x2, fy = s.y2;
        } else if (meets(s.x2, s.y2, x, y)) {
            fx = s.x1, fy = s.y1;
        } else {
            return false;
        }
        return true;
    };
    std::vector<int> hno(h.size()), vno(v.size());
    std::vector<Box> frames;
    for (size_t i = 0; i < h.size(); ++i) {
        bool found = false;
        for (size_t j = 0; j < v.size() && !found && hno[i] == 0; ++j) {
            double cx, cy, dx, dy, ex, ey;
            if (vno[j] || !far(v[j], h[i].x2, h[i].y2, cx, cy)) continue;
            for (size_t k = 0; k < h.size() && !found; ++k) {
                if (hno[k] || k == i || !far(h[k], cx, cy, dx, dy)) continue;
                for (size_t l = 0; l < v.size() && !found; ++l) {
                    if (vno[l] || l == j || !far(v[l], dx, dy, ex, ey)) continue;
                    if (!meets(ex, ey, h[i].x1, h[i].y1)) continue;
                    frames.push_back({0, std::min(h[i].x1, h[i].x2), std::min(v[j].y1, v[j].y2),
                                      std::max(h[i].x1, h[i].x2), std::max(v[j].y1, v[j].y2)});
                    hno[i] = hno[k] = vno[j] = vno[l] = int(frames.size());
                    found = true;
                }
            }
        }
    }
    return frames;
}

// Many overlapping, shared, repeated and zero-length lines on a small grid, their ends moved
// by less than the tolerance so that two ends can each meet a third but not each other: the
// frames are those the plain scan finds, in the same order.
TEST(DxfDrawingFrames, SearchBoxFindsWhatAPlainScanFinds) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> grid(0, 2), count(4, 14), jitter(-1, 1);
    const auto at = [&] { return grid(rng) + 6e-9 * jitter(rng); };
    for (int round = 0; round < 1000; ++round) {
        std::vector<Seg> h, v;
        const int n = count(rng);
        for (int c = 0; c < n; ++c) {
            const double y = at(), x1 = at(), x2 = at();
            h.push_back({x1, y, x2, y});
            const double x = at(), y1 = at(), y2 = at();
            v.push_back({x, y1, x, y2});
        }
        TDXFmodel m;
        AddLines(m, h, v);
        m.Zw_SearchBox();
        SCOPED_TRACE(round);
        EXPECT_EQ(Frames(m), ScannedFrames(h, v));
    }
}

TEST(DxfDrawingFrames, SortNOrdersFramesByNumber) {
    constexpr int kNone = 99999999; // a print-origin text without a number
    struct Row {
        const char* name;
        int ver;
        std::vector<int> numbers;
        std::vector<double> order; // x1 of each frame, which is its place in the input
    };
    const std::vector<Row> rows = {
        {"numbers", 1, {3, 1, 2}, {1, 2, 0}},
        {"found frames (0) before numbered ones", 1, {0, 5, 0, kNone}, {0, 2, 1, 3}},
        // A selection sort swaps the first smaller frame into place, which reorders frames of
        // equal number.
        {"equal numbers", 1, {kNone, kNone, 5}, {2, 1, 0}},
        {"R12 keeps the first frame", 0, {3, 1, 2}, {0}},
        {"R12 with one frame", 0, {3}, {0}},
        {"no frames", 2, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TDXFmodel m;
        m.SetDXFVer(r.ver, 2);
        for (size_t n = 0; n < r.numbers.size(); ++n)
            m.Zw_AddW(r.numbers[n], double(n), double(n) + 1, 0, 1);
        m.Zw_SortN();
        std::vector<double> order;
        for (const TJwZumenWakuWork& w : m.zw_w)
            order.push_back(w.x1);
        EXPECT_EQ(order, r.order);
    }
}

TEST(DxfDrawingFrames, AddWStoresTheBoxWithItsSmallerCornerFirst) {
    TDXFmodel m;
    m.Zw_AddW(4, 10, -10, 5, -5);
    EXPECT_EQ(Frames(m), (std::vector<Box>{{4, -10, -5, 10, 5}}));
}

// Two frames: 0 is (0,0)-(100,50), 1 is (200,0)-(300,50).
class DxfFrameClipping : public ::testing::Test {
protected:
    DxfFrameClipping() {
        m.Zw_AddW(0, 0, 100, 0, 50);
        m.Zw_AddW(0, 200, 300, 0, 50);
    }
    TDXFmodel m;
};

TEST_F(DxfFrameClipping, Points) {
    struct Row {
        double x, y;
        int frame;
    };
    const Row rows[] = {{50, 25, 0},   {250, 25, 1},  {150, 25, -1},  {100, 25, -1}, {0, 0, -1},
                        {300, 50, -1}, {1e-9, 25, 0}, {kNaN, 25, -1}, {50, kNaN, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y);
        EXPECT_EQ(m.Zw_ClipTen(r.x, r.y), r.frame);
    }
}

TEST_F(DxfFrameClipping, Lines) {
    struct Row {
        const char* name;
        Seg s;
        int frame;
    };
    const Row rows[] = {
        {"inside", {10, 10, 90, 40}, 0},
        {"crossing an edge", {-10, 25, 50, 25}, 0},
        {"through the frame", {-10, -10, 110, 60}, 0},
        {"in the second frame", {150, 25, 250, 25}, 1},
        {"across both: the first wins", {250, 25, 50, 25}, 0},
        {"between the frames", {110, 0, 190, 50}, -1},
        {"along an edge", {-10, 50, 110, 50}, -1},
        {"touching a corner", {-10, 40, 10, 60}, -1},
        {"passing outside a corner", {-20, 40, 20, 80}, -1},
        {"a point inside", {50, 25, 50, 25}, 0},
        {"a point on an edge", {100, 25, 100, 25}, -1},
        {"not finite", {kNaN, 25, 50, 25}, -1},
        {"infinitely long", {-INFINITY, 25, 50, 25}, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(m.Zw_ClipLine(r.s.x1, r.s.y1, r.s.x2, r.s.y2), r.frame);
    }
}

TEST_F(DxfFrameClipping, Arcs) {
    struct Row {
        const char* name;
        double x, y, r, h, s, d, k;
        int frame;
    };
    const Row rows[] = {
        {"a small circle inside", 50, 25, 5, 1, 0, 360, 0, 0},
        {"a circle round the whole frame, centre inside", 50, 25, 1000, 1, 0, 0, 0, 0},
        {"a circle round the frame, centre outside", 150, 25, 1000, 1, 0, 0, 0, -1},
        {"a circle crossing the second frame", 160, 25, 45, 1, 0, 360, 0, 1},
        {"an arc inside the second frame", 250, 25, 10, 1, 30, 90, 0, 1},
        {"the part of a circle outside", 50, -20, 30, 1, 200, 140, 0, -1},
        {"the part of the same circle inside", 50, -20, 30, 1, 20, 140, 0, 0},
        // A flat ellipse turned upright reaches the frame above its centre.
        {"a tilted ellipse", 50, -20, 30, 0.1, 0, 360, 90, 0},
        {"the ellipse lying flat", 50, -20, 30, 0.1, 0, 360, 0, -1},
        {"not finite", 50, 25, kNaN, 1, 0, 360, 0, 0}, // its centre is still inside
        {"not finite, centre outside", 150, 25, kNaN, 1, 0, 360, 0, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(m.Zw_ClipArc(r.x, r.y, r.r, r.h, r.s, r.d, r.k), r.frame);
    }
}

TEST_F(DxfFrameClipping, Quadrilaterals) {
    // A text box standing on the first frame's top edge, one crossing into the second frame,
    // one between the frames, and one that covers the whole first frame: only outlines count.
    EXPECT_EQ(m.Zw_ClipSquare(40, 45, 60, 45, 60, 55, 40, 55), 0);
    EXPECT_EQ(m.Zw_ClipSquare(190, 10, 210, 10, 210, 20, 190, 20), 1);
    EXPECT_EQ(m.Zw_ClipSquare(110, 10, 190, 10, 190, 20, 110, 20), -1);
    EXPECT_EQ(m.Zw_ClipSquare(-10, -10, 110, -10, 110, 60, -10, 60), -1);
}

TEST(DxfDrawingFrames, NoFramesTakeNothing) {
    TDXFmodel m;
    EXPECT_EQ(m.Zw_ClipTen(0, 0), -1);
    EXPECT_EQ(m.Zw_ClipLine(0, 0, 1, 1), -1);
    m.Zw_AddW(0, kNaN, 100, 0, 50);
    EXPECT_EQ(m.Zw_ClipTen(50, 25), -1);
    EXPECT_EQ(m.Zw_ClipLine(0, 25, 100, 25), -1);
}

} // namespace
