#include "common/block_transform.h"
#include "locale_guard.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-12;

// The block arguments after sc: where the origin lands and the 2x2 matrix.
struct Blk {
    double sc, bx, by, b1, b2, b3, b4;
};
constexpr Blk kIdentity{1, 0, 0, 1, 0, 0, 1};
constexpr Blk kTurn90{1, 0, 0, 0, -1, 1, 0};  // turned by 90 degrees
constexpr Blk kDouble{1, 5, 5, 2, 0, 0, 2};   // scaled by 2, moved by (5, 5)
constexpr Blk kMirrorX{1, 0, 0, -1, 0, 0, 1}; // mirrored at the y axis

TEST(BlockTransform, BlkPtAndBlkLine) {
    double ox, oy;
    BlkPt(1, 2, 2, 10, 20, 1, 2, 3, 4, ox, oy);
    EXPECT_EQ(ox, (10 + 1 + 4) / 2.0);
    EXPECT_EQ(oy, (20 + 3 + 8) / 2.0);
    double x1, y1, x2, y2;
    BlkLine(1, 0, 0, 1, 1, 100, 0, 0, -1, 1, 0, x1, y1, x2, y2);
    EXPECT_EQ(x1, 100);
    EXPECT_EQ(y1, 1);
    EXPECT_EQ(x2, 99);
    EXPECT_EQ(y2, 0);
}

TBlkTenResult Ten(double ang, double bai, int sty, int code, const Blk& b) {
    return BlkTen(3, 4, ang, bai, sty, code, b.sc, b.bx, b.by, b.b1, b.b2, b.b3, b.b4);
}

TEST(BlockTransform, BlkTenWithMarker) {
    TBlkTenResult r = Ten(0.25, 1.5, 100, 7, kTurn90);
    EXPECT_NEAR(r.x, -4, kEps);
    EXPECT_NEAR(r.y, 3, kEps);
    EXPECT_EQ(r.code, 7);
    EXPECT_EQ(r.scale, 1.5); // not multiplied by the block's scale
    EXPECT_NEAR(r.angle, 0.25 + kPi / 2, kEps);

    r = Ten(0.25, 1, 100, 7, kDouble);
    EXPECT_EQ(r.x, 11);
    EXPECT_EQ(r.y, 13);
    EXPECT_NEAR(r.angle, 0.25, kEps);

    // b1 < 0 adds pi on top of the mirrored x axis' own direction (pi).
    r = Ten(0.25, 1, 100, 7, kMirrorX);
    EXPECT_NEAR(r.angle, 0.25 + 2 * kPi, kEps);
}

TEST(BlockTransform, BlkTenWithoutMarker) {
    const TBlkTenResult r = Ten(0.25, 1.5, 1, 7, kTurn90);
    EXPECT_NEAR(r.x, -4, kEps);
    EXPECT_NEAR(r.y, 3, kEps);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.angle, 0);
    EXPECT_EQ(r.scale, 1);
}

void ExpectSizes(const TBlkMojiResult& r, double sx, double sy, double sp) {
    EXPECT_NEAR(r.sx, sx, kEps);
    EXPECT_NEAR(r.sy, sy, kEps);
    EXPECT_NEAR(r.sp, sp, kEps);
}

TBlkMojiResult Moji(double x2, double y2, double sx, double sy, double sp, int kind, const Blk& b) {
    return BlkMoji(0, 0, x2, y2, sx, sy, sp, kind, b.sc, b.bx, b.by, b.b1, b.b2, b.b3, b.b4);
}

TEST(BlockTransform, BlkMojiIdentityDividesBySc) {
    const TBlkMojiResult r = BlkMoji(1, 2, 11, 2, 3, 4, 1, 12345, 2, 0, 0, 1, 0, 0, 1);
    EXPECT_EQ(r.x1, 0.5);
    EXPECT_EQ(r.y1, 1);
    EXPECT_EQ(r.x2, 5.5);
    EXPECT_EQ(r.y2, 1);
    EXPECT_EQ(r.sx, 1.5);
    EXPECT_EQ(r.sy, 2);
    EXPECT_EQ(r.sp, 0.5);
    EXPECT_EQ(r.kind, 12345); // kind unchanged
}

TEST(BlockTransform, BlkMojiScaled) {
    const TBlkMojiResult r = Moji(10, 0, 3, 4, 1, 12345, kDouble);
    EXPECT_EQ(r.x1, 5);
    EXPECT_EQ(r.y1, 5);
    EXPECT_EQ(r.x2, 25);
    EXPECT_EQ(r.y2, 5);
    ExpectSizes(r, 6, 8, 2);
    EXPECT_EQ(r.kind, 12000); // kind div 1000 * 1000
    EXPECT_NEAR(r.rsx, 6, kEps);
    EXPECT_NEAR(r.rsy, 8, kEps);
    EXPECT_NEAR(r.rsp, 2, kEps);
}

TEST(BlockTransform, BlkMojiScaledWithDivisorDividesOnce) {
    // The transform itself divides by sc; the sizes are not divided a second time.
    Blk b = kDouble;
    b.sc = 2;
    const TBlkMojiResult r = Moji(10, 0, 3, 4, 1, 0, b);
    ExpectSizes(r, 3, 4, 1);
}

TEST(BlockTransform, BlkMojiTurnedText) {
    // A text along +y in a block turned by 90 degrees runs along -x.
    const TBlkMojiResult r = Moji(0, 10, 3, 4, 1, 0, kTurn90);
    EXPECT_NEAR(r.x2, -10, kEps);
    EXPECT_NEAR(r.y2, 0, kEps);
    ExpectSizes(r, 3, 4, 1);
}

TEST(BlockTransform, BlkMojiMirroredSwapsTheEnds) {
    const TBlkMojiResult r = Moji(10, 0, 3, 4, 1, 2001, kMirrorX);
    EXPECT_NEAR(r.x1, -10, kEps);
    EXPECT_NEAR(r.x2, 0, kEps);
    ExpectSizes(r, 3, 4, 1);
    EXPECT_EQ(r.kind, 2000);
}

TEST(BlockTransform, BlkMojiWithoutBaseLineTakesTheHeightPointsDistance) {
    // Start and end coincide: the height is measured from the start, whatever the turn.
    const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
    const struct {
        const char* name;
        Blk b;
        double sy;
    } rows[] = {
        {"turned 90", kTurn90, 4},
        {"scaled 2", kDouble, 8},
        {"mirrored", kMirrorX, 4},
        {"turned 30, scaled 3", {1, 0, 0, 3 * c, -3 * s, 3 * s, 3 * c}, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TBlkMojiResult r = Moji(0, 0, 3, 4, 1, 0, row.b);
        EXPECT_NEAR(r.sy, row.sy, kEps);
        EXPECT_NEAR(r.rsy, row.sy, kEps);
        EXPECT_NEAR(r.sx, row.sy * 3 / 4, kEps);
    }
}

TEST(BlockTransform, BlkMojiRoundedSizes) {
    TBlkMojiResult r = Moji(10, 0, 1.23456, 2.00004, 0.33333, 0, kIdentity);
    EXPECT_NEAR(r.rsx, 1.2346, kEps);
    EXPECT_NEAR(r.rsy, 2.0, kEps);
    EXPECT_NEAR(r.rsp, 0.3333, kEps);
    r = Moji(10, 0, 0.00001, 0.00002, 0.00003, 0, kIdentity);
    EXPECT_EQ(r.rsx, 1e-4); // width and height at least 1e-4
    EXPECT_EQ(r.rsy, 1e-4);
    EXPECT_EQ(r.rsp, 0); // the gap may round to nothing
}

TEST(BlockTransform, BlkMojiBoxRecentresOnTheText) {
    // "ab": two one-byte characters of width 2 with one gap of 1: L = 5 around the midpoint 50.
    TBlkMojiResult r = BlkMojiBox(0, 0, 100, 0, 4, 4, 2, 0, 1, 0, 0, 1, 0, 0, 1, "ab");
    EXPECT_NEAR(r.x1, 47.5, kEps);
    EXPECT_NEAR(r.y1, 0, kEps);
    EXPECT_NEAR(r.x2, 52.5, kEps);
    EXPECT_NEAR(r.y2, 0, kEps);
    // A two-byte character counts w and a full gap: 4 + 2 + 2 = 8.
    r = BlkMojiBox(0, 0, 100, 0, 4, 4, 2, 0, 1, 0, 0, 1, 0, 0, 1, QStringLiteral("漢a"));
    EXPECT_NEAR(r.x1, 46, kEps);
    EXPECT_NEAR(r.x2, 54, kEps);
    // Along the turned base line, with the rounded sizes.
    r = BlkMojiBox(0, 0, 100, 0, 4, 4, 2, 0, 1, 0, 0, 0, -1, 1, 0, "ab");
    EXPECT_NEAR(r.x1, 0, kEps);
    EXPECT_NEAR(r.y1, 47.5, kEps);
    EXPECT_NEAR(r.x2, 0, kEps);
    EXPECT_NEAR(r.y2, 52.5, kEps);
    EXPECT_NEAR(r.rsx, 4, kEps);
}

QString Sunpo(double len, int flags, int flags2 = 0, double mag = 1, const Blk& b = kIdentity) {
    return BlkSunpoText(0, 0, len, 0, flags, flags2, mag, b.sc, b.bx, b.by, b.b1, b.b2, b.b3, b.b4);
}

constexpr int kPlaces2 = 2 * 4096;

TEST(BlockTransform, BlkSunpoTextNumberForms) {
    const LocaleGuard us(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Row {
        double len;
        int flags;
        const char* expected;
    } rows[] = {
        {1234.5, 0x40 | kPlaces2, "1,234.5"},  // NumStr, trailing zeros removed
        {12, 0x40 | kPlaces2, "12."},          // the point stays
        {1234.5, 0xC0 | kPlaces2, "1,234.50"}, // 0x80 keeps the zeros
        {1200, 0x40, "1,200"},                 // no point: nothing removed
        {1234.5, 0x80 | kPlaces2, "1234.50"},  // FixStr
        {1234.5, kPlaces2, "1234.5"},          // FltStr
        {1234.5, 0, "1235"},                   // no places: half up to a whole number
        {1234.5, 0x100, "1234"},               // cut
        {1234.1, 0x200, "1235"},               // up
        {1234.5, 0x300, "1235"},               // both: half up
        {2.341, 0x200 | kPlaces2, "2.35"},
        {2.349, 0x100 | kPlaces2, "2.34"},
        {1500, 0x10 | 0x1000, "1.5"},        // metres
        {1234.5, 0x40 | 10 * 4096, "1,235"}, // places = (flags div 4096) mod 10
    };
    for (const Row& r : rows)
        EXPECT_EQ(Sunpo(r.len, r.flags), QString::fromUtf8(r.expected))
            << r.len << " " << std::hex << r.flags;
}

TEST(BlockTransform, BlkSunpoTextMeasuresThroughTheBlock) {
    const LocaleGuard us(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Sunpo(1234.5, 0x42 | kPlaces2, 0, 1, kDouble), "2,469.");
    EXPECT_EQ(Sunpo(1234.5, 0xC2 | kPlaces2, 0, 1, kDouble), "2,469.00");
    EXPECT_EQ(Sunpo(10, 0, 0, 1, kTurn90), "10");
    EXPECT_EQ(Sunpo(10, 0, 0, 2.5), "25"); // the layer group scale
    EXPECT_EQ(Sunpo(10, 0, 0, 0), "10");   // scale 0 or less counts as 1
    EXPECT_EQ(Sunpo(10, 0, 0, -3), "10");
}

TEST(BlockTransform, BlkSunpoTextSignsAndUnits) {
    const LocaleGuard us(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Row {
        double len;
        int flags, flags2;
        const char* expected;
    } rows[] = {
        {12, 0x400, 0x100, "R12"},
        {12, 0x800, 0x100, "12R"},
        {12, 0xC00, 0x100, "R12"},
        {12, 0, 0x100, "12"},
        {12, 0x400, 0x200, "φ12"},
        {12, 0x800, 0x200, "12φ"},
        {12, 0x400, 0x300, "R12"}, // radius wins
        {12, 0x400, 0, "12"},
        {12, 0x20, 0, "12mm"},
        {12000, 0x30, 0, "12ｍ"},
        {12, 0x08, 0, "１２"}, // HanToZen
        {12.5, 0x1408, 0x100, "Ｒ１２．５"},
        {12, 0x428, 0x200, "φ１２mm"}, // the unit comes after the full-width conversion
    };
    for (const Row& r : rows)
        EXPECT_EQ(Sunpo(r.len, r.flags, r.flags2), QString::fromUtf8(r.expected))
            << r.len << " " << std::hex << r.flags << " " << r.flags2;
}

TEST(BlockTransform, BlkSunpoTextRemovesZerosAfterTheLocalesDecimalSeparator) {
    const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Sunpo(1234.5, 0x40 | kPlaces2), "1.234,5");
    EXPECT_EQ(Sunpo(1200, 0x40), "1.200"); // the group separator is no decimal point
    EXPECT_EQ(Sunpo(1234.5, kPlaces2), "1234,5");
}

} // namespace
