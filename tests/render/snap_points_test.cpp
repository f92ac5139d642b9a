/*
 * Tests the cursor helpers over a list of drawing items: snapping to ends, midpoints, centres and
 * crossings, picking the item under the cursor, and measuring a distance with its scale. The
 * helpers below build line, arc and text items. The fixture's attribute table gives layer
 * kHiddenLayer state 3, and every snap and pick test expects items on that layer to be ignored.
 */
#include "graphics/gra_attribute.h"
#include "render/entity_pick.h"
#include "render/snap_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kHiddenLayer = 0x05;

TDrawingItem Line(double x1, double y1, double x2, double y2, int layer = 0) {
    TDrawingItem i;
    i.kind = TItemKind::Line;
    i.layer = layer;
    i.x1 = x1;
    i.y1 = y1;
    i.x2 = x2;
    i.y2 = y2;
    return i;
}

// start and sweep are in radians. The tests pass whole as true only for a sweep of 2π.
TDrawingItem Arc(double cx, double cy, double r, double start, double sweep, bool whole) {
    TDrawingItem i;
    i.kind = TItemKind::Arc;
    i.x1 = cx;
    i.y1 = cy;
    i.radius = r;
    i.start = start;
    i.sweep = sweep;
    i.whole = whole;
    return i;
}

// The text's base line runs from (x1, y1) to (x2, y1). The pick test treats its box as reaching
// height above that line, so a text at y = 10 with height 5 covers y 10..15.
TDrawingItem Text(double x1, double y1, double x2, double height) {
    TDrawingItem i = Line(x1, y1, x2, y1);
    i.kind = TItemKind::Text;
    i.hasText = true;
    i.height = height;
    i.stored = i.displayed = QStringLiteral("ABC");
    return i;
}

class SnapTest : public ::testing::Test {
protected:
    SnapTest() { att.SetAttrLayer(kHiddenLayer, 3); }
    TgraAttribute att;
};

// Where the cursor snaps among two crossing lines, a circle through one of them, a quarter arc
// and a line on a hidden layer.
TEST_F(SnapTest, SnapsToEndsMidpointsCentresAndCrossings) {
    const std::vector<TDrawingItem> items = {
        Line(0, 0, 100, 0),
        Line(30, -20, 30, 40),
        Arc(60, 0, 10, 0, 2 * kPi, true),
        Arc(200, 0, 20, 0, kPi / 2, false),
        Line(0, 50, 100, 50, kHiddenLayer),
    };
    const struct {
        const char* what;
        double x, y;
        std::optional<TSnapKind> kind;
        double sx, sy;
    } rows[] = {
        {"end of a line", 99, 1, TSnapKind::EndPoint, 100, 0},
        {"midpoint", 49, -1, TSnapKind::MidPoint, 50, 0},
        {"two lines crossing", 31, 1, TSnapKind::Intersection, 30, 0},
        {"centre", 61, 1, TSnapKind::Centre, 60, 0},
        {"line through the circle", 71, 1, TSnapKind::Intersection, 70, 0},
        {"end of an arc", 200, 19, TSnapKind::EndPoint, 200, 20},
        {"middle of an arc", 214, 14, TSnapKind::MidPoint, 200 + 20 * std::cos(kPi / 4),
         20 * std::sin(kPi / 4)},
        {"a hidden line's end", 1, 49, std::nullopt, 0, 0},
        {"nothing near", 150, 30, std::nullopt, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The tolerance is 3 drawing units. For example, the arc of radius 20 about (200, 0) ends
        // at (200, 20), which is 1 from the cursor at (200, 19). The hidden line's end (0, 50) is
        // as close to (1, 49), yet gives no snap.
        const std::optional<TSnap> snap = SnapNear(items, att, row.x, row.y, 3);
        // Checking presence first keeps the dereferences below from touching an empty optional.
        ASSERT_EQ(snap.has_value(), row.kind.has_value());
        if (!snap) continue;
        EXPECT_EQ(snap->kind, *row.kind);
        EXPECT_NEAR(snap->x, row.sx, 1e-9);
        EXPECT_NEAR(snap->y, row.sy, 1e-9);
    }
}

TEST_F(SnapTest, CirclesCrossOnlyOnTheirArcs) {
    // Two circles of radius 5, centres 8 apart, cross at (4, ±3); the upper half arc keeps (4, 3).
    const std::vector<TDrawingItem> items = {Arc(0, 0, 5, 0, 2 * kPi, true),
                                             Arc(8, 0, 5, 0, kPi, false)};
    const std::optional<TSnap> upper = SnapNear(items, att, 4, 2.5, 1);
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->kind, TSnapKind::Intersection);
    EXPECT_NEAR(upper->y, 3, 1e-9);
    // The lower crossing (4, −3) lies off the half arc's sweep of 0..π, so nothing is within 1 of
    // the cursor.
    EXPECT_FALSE(SnapNear(items, att, 4, -2.5, 1));
}

TEST(Measure, DistanceInRealSizeAndOnPaperWithItsDirection) {
    const struct {
        double x2, y2, scale, paper, real, angle;
    } rows[] = {
        {30, 40, 50, 50, 2500, std::atan2(40, 30) * 180 / kPi},
        {-1, 0, 1, 1, 1, 180},
        {0, -2, 100, 2, 200, -90},
        {0, 0, 50, 0, 0, 0},
    };
    for (const auto& row : rows) {
        // The rows imply that paper is the plain distance, real is paper times scale, and angle is
        // atan2 in degrees. For example, (30, 40) at scale 50 gives 50 and 2500. A zero-length
        // measure gives an angle of 0.
        const TMeasurement m = Measure(0, 0, row.x2, row.y2, row.scale);
        EXPECT_DOUBLE_EQ(m.paper, row.paper);
        EXPECT_DOUBLE_EQ(m.real, row.real);
        EXPECT_NEAR(m.angle, row.angle, 1e-12);
    }
}

TEST(Measure, RealScaleIsTheLayersGroupScale) {
    TgraAttribute att;
    // The layer's factor 1/50 comes back from RealScaleOf as its reciprocal, 50. Layer 0, which is
    // left alone, gives 1.
    att.SetAttrLayer(0x23, 1, 1.0 / 50);
    EXPECT_DOUBLE_EQ(RealScaleOf(att, 0x23), 50);
    EXPECT_DOUBLE_EQ(RealScaleOf(att, 0x00), 1);
}

TEST_F(SnapTest, PickTakesTheNearestShownItemOnTop) {
    std::vector<TDrawingItem> items = {
        Line(0, 0, 100, 0),
        Text(10, 10, 40, 5),
        Arc(200, 0, 20, 0, 2 * kPi, true),
        Line(0, 50, 100, 50, kHiddenLayer),
        Line(10, 12, 40, 12), // drawn over the text's box
    };
    const struct {
        const char* what;
        double x, y;
        std::optional<std::size_t> picked;
    } rows[] = {
        {"beside a line", 50, 1.5, 0},
        {"inside a text's box", 20, 14, 1},
        {"on a line over the box", 20, 12, 4},
        {"on a circle", 200, 20.5, 2},
        {"inside a circle", 200, 0, std::nullopt},
        {"a hidden line", 50, 50, std::nullopt},
        {"too far", 50, 5, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The pick radius is 2. At (20, 12) the cursor is both on the last line and inside the
        // text's box, and the later item wins. The centre of a circle is 20 from its outline, so
        // nothing is picked there.
        EXPECT_EQ(PickItem(items, att, row.x, row.y, 2), row.picked);
    }
}

} // namespace
