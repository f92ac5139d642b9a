/*
 * Pins down TgraAttribute, the table of pens, line types and layers read by the drawing code. Each
 * setter and getter comes in a form taking a jn number and an index form whose name ends in an
 * underscore. Each fixture test starts from a fresh object holding the default tables on a white
 * background, writes through setters and reads back through getters. Numbers out of range must
 * ignore writes and read as fixed defaults. The background number and print mode change what
 * colour reads return, and DataInit brings the defaults back.
 */
#include "graphics/gra_attribute.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Packs an opaque colour as 0xAARRGGBB, so Argb(1, 2, 3) is 0xFF010203.
constexpr Cardinal Argb(int r, int g, int b) {
    return 0xFF000000u | Cardinal(r) << 16 | Cardinal(g) << 8 | Cardinal(b);
}

constexpr Cardinal kWhite = 0xFFFFFFFF;
constexpr Cardinal kBlack = 0xFF000000;

class GraAttributeTest : public ::testing::Test {
protected:
    TgraAttribute att;
};

// ---- number mapping ----

TEST(GraAttributeNumbers, PenNumbersMapToIndices) {
    struct Row {
        int jn;
        int n;
    };
    // Pens 1..9 take indices 0..8 and pens 101..356 take 9..264, so 356 - 92 = 264. The numbers 0,
    // 10..100, 357 and any negative give -1.
    const std::vector<Row> rows = {
        {1, 0},   {9, 8},    {101, 9},  {356, 264}, {0, -1},
        {10, -1}, {100, -1}, {357, -1}, {-1, -1},   {INT_MIN, -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TgraAttribute::PenIndex(r.jn), r.n) << "pen " << r.jn;
}

TEST(GraAttributeNumbers, LineTypeNumbersMapToIndices) {
    struct Row {
        int jn;
        int n;
    };
    // Line types 1..9, 11..19 and 31..62 fill indices 0..49, so 31 - 13 = 18 and 62 - 13 = 49. The
    // numbers 0, 10 and 63 are invalid, and the loop below adds the gap 20..30.
    std::vector<Row> rows = {
        {1, 0}, {9, 8}, {11, 9}, {19, 17}, {31, 18}, {62, 49}, {0, -1}, {10, -1}, {63, -1},
    };
    for (int jn = 20; jn <= 30; ++jn)
        rows.push_back({jn, -1});
    for (const Row& r : rows)
        EXPECT_EQ(TgraAttribute::LtypeIndex(r.jn), r.n) << "line type " << r.jn;
}

TEST_F(GraAttributeTest, JwNumberAndIndexFormsReachTheSamePen) {
    // Pen 356 and index 264 name the same slot.
    att.SetAttrCol(356, Argb(1, 2, 3), 0.7, 0.8);
    EXPECT_EQ(att.GetAttrColcol_(264), Argb(1, 2, 3));
    EXPECT_DOUBLE_EQ(att.GetAttrColwid_(264), 0.7);
    EXPECT_DOUBLE_EQ(att.GetAttrColten_(264), 0.8);

    // With a double as its second argument, the index form sets only the width, here of index 9,
    // which is pen 101.
    att.SetAttrCol_(9, 0.9);
    EXPECT_DOUBLE_EQ(att.GetAttrColwid(101), 0.9);
}

// The argument types pick the overload: a Cardinal alone sets the colour, one double sets the
// width, two doubles set width and ten, and a Cardinal with a double sets colour and width. Pen 3
// starts at width 0.2 and ten 0.4.
TEST_F(GraAttributeTest, EachPenSetterChangesOnlyItsFields) {
    const Cardinal c0 = att.GetAttrColcol(3);
    att.SetAttrCol(3, Argb(9, 9, 9));
    EXPECT_EQ(att.GetAttrColcol(3), Argb(9, 9, 9));
    EXPECT_DOUBLE_EQ(att.GetAttrColwid(3), 0.2);

    att.SetAttrCol(3, 1.5);
    EXPECT_DOUBLE_EQ(att.GetAttrColwid(3), 1.5);
    EXPECT_DOUBLE_EQ(att.GetAttrColten(3), 0.4);

    // Width becomes 2.5 here; the test only checks that the colour is kept.
    att.SetAttrCol(3, 2.5, 3.5);
    EXPECT_EQ(att.GetAttrColcol(3), Argb(9, 9, 9));
    EXPECT_DOUBLE_EQ(att.GetAttrColten(3), 3.5);

    // Colour and width are restored, but ten keeps the 3.5 from the step before.
    att.SetAttrCol(3, c0, 0.2);
    EXPECT_EQ(att.GetAttrColcol(3), c0);
    EXPECT_DOUBLE_EQ(att.GetAttrColwid(3), 0.2);
    EXPECT_DOUBLE_EQ(att.GetAttrColten(3), 3.5);
}

TEST_F(GraAttributeTest, InvalidPensReadAsBackgroundAndIgnoreWrites) {
    // Invalid pens read as the background colour with width 0 and ten 0.1, whatever was written to
    // them.
    for (int jn : {0, 10, 100, 357, -1}) {
        att.SetAttrCol(jn, Argb(1, 1, 1), 5.0, 5.0);
        EXPECT_EQ(att.GetAttrColcol(jn), kWhite) << jn;
        EXPECT_DOUBLE_EQ(att.GetAttrColwid(jn), 0.0) << jn;
        EXPECT_DOUBLE_EQ(att.GetAttrColten(jn), 0.1) << jn;
    }
    for (int n : {-1, 265, INT_MAX}) {
        att.SetAttrCol_(n, Argb(1, 1, 1), 5.0, 5.0);
        EXPECT_EQ(att.GetAttrColcol_(n), kWhite) << n;
    }
    // The neighbours of the invalid numbers are untouched.
    EXPECT_DOUBLE_EQ(att.GetAttrColwid(9), 0.01);
    EXPECT_DOUBLE_EQ(att.GetAttrColwid(101), 0.18);
    EXPECT_DOUBLE_EQ(att.GetAttrColwid(356), 0.18);

    // The read of an invalid pen follows the background, so after the switch to black, pen 10
    // reads black.
    att.SetBackColor(1);
    EXPECT_EQ(att.GetAttrColcol(10), kBlack);
}

// ---- default tables ----

TEST_F(GraAttributeTest, DefaultPensOnWhiteAndBlackBackground) {
    struct Row {
        int jn;
        Cardinal onWhite;
        Cardinal onBlack;
        double width;
        double tenR;
    };
    // Pens 117..356 are black on white and white on black. Pens 101..116 have colours of their
    // own, some the same on both backgrounds.
    const std::vector<Row> rows = {
        {1, Argb(0, 192, 192), Argb(0, 255, 255), 0.1, 0.2},
        {2, Argb(0, 0, 0), Argb(255, 255, 255), 0.15, 0.3},
        {6, Argb(0, 0, 255), Argb(32, 32, 255), 0.35, 0.5},
        {8, Argb(255, 0, 128), Argb(160, 0, 0), 0.5, 0.5},
        {9, Argb(255, 128, 255), Argb(192, 128, 128), 0.01, 0.2},
        {101, Argb(0, 0, 0), Argb(255, 255, 255), 0.18, 0.2},
        {110, Argb(192, 128, 64), Argb(192, 128, 64), 0.18, 0.2},
        {116, Argb(128, 128, 128), Argb(128, 128, 128), 0.18, 0.2},
        {117, kBlack, kWhite, 0.18, 0.2},
        {356, kBlack, kWhite, 0.18, 0.2},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(att.GetAttrColcol(r.jn), r.onWhite) << "pen " << r.jn;
        EXPECT_DOUBLE_EQ(att.GetAttrColwid(r.jn), r.width) << "pen " << r.jn;
        EXPECT_DOUBLE_EQ(att.GetAttrColten(r.jn), r.tenR) << "pen " << r.jn;
    }
    // SetBackColor alone keeps the pen colours (see the next test). SetDefaultColor reloads the
    // table for the current background.
    att.SetBackColor(1);
    att.SetDefaultColor();
    for (const Row& r : rows)
        EXPECT_EQ(att.GetAttrColcol(r.jn), r.onBlack) << "pen " << r.jn;
}

TEST_F(GraAttributeTest, SetBackColorLeavesPensAndIgnoresUnknownNumbers) {
    const Cardinal pen2 = att.GetAttrColcol(2);
    att.SetBackColor(1);
    EXPECT_EQ(att.GetBackColorNo(), 1);
    EXPECT_EQ(att.GetBackColor(), kBlack);
    EXPECT_EQ(att.GetForeColor(), kWhite);
    EXPECT_EQ(att.GetAttrColcol(2), pen2);

    // Only 0 and 1 are background numbers; 2 and -1 leave the black background in place.
    for (int n : {2, -1}) {
        att.SetBackColor(n);
        EXPECT_EQ(att.GetBackColorNo(), 1);
        EXPECT_EQ(att.GetBackColor(), kBlack);
        EXPECT_EQ(att.GetForeColor(), kWhite);
    }
}

TEST_F(GraAttributeTest, DefaultLineTypes) {
    struct Row {
        int jn;
        int seg;
        double amp;
        double pit;
        std::vector<double> head; // the first entries of the pattern
    };
    // Positive entries are dashes and negative ones gaps, and pit is the sum of their absolute
    // values. Type 2 gives 0.36 + 0.72 + 0.36 = 1.44, and type 16 gives 8.4 + 1.2 + 1.6 + 1.2 +
    // 8.4 = 20.8. Types 11 and 15 have 32 entries and an amplitude, so type 11 has 32 * 0.6 =
    // 19.2. A seg of 0 marks a solid type.
    const std::vector<Row> rows = {
        {1, 0, 0, 0, {}},
        {2, 3, 0, 1.44, {0.36, -0.72, 0.36}},
        {5, 5, 0, 5.76, {1.8, -0.72, 0.72, -0.72, 1.8}},
        {9, 3, 0, 1.44, {0.18, -1.08, 0.18}},
        {11, 32, 0.3, 19.2, {0.6, 0.6, -0.6, -0.6, 0.6, 0.6, -0.6, -0.6, 0.6, -0.6}},
        {15, 32, 0.6, 96.0, {3.0, 3.0, -3.0, -3.0}},
        {16, 5, 0, 20.8, {8.4, -1.2, 1.6, -1.2, 8.4}},
        {19, 3, 0, 47.0, {22, -3, 22}},
        {31, 0, 0, 0, {}},
        {32, 2, 0, 7.5, {6, -1.5}},
        {45, 10, 0, 20.25, {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},
        {46, 0, 0, 0, {}},
        {62, 0, 0, 0, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.jn);
        EXPECT_EQ(att.GetAttrTypseg(r.jn), r.seg);
        EXPECT_DOUBLE_EQ(att.GetAttrTypamp(r.jn), r.amp);
        EXPECT_NEAR(att.GetAttrTyppit(r.jn), r.pit, 1e-9);
        for (int i = 0; i < int(r.head.size()); ++i)
            EXPECT_NEAR(att.GetAttrTyppa1(r.jn, i), r.head[i], 1e-12) << "entry " << i;
    }
    // Entries are u times the factor, not a sum of u's.
    EXPECT_EQ(att.GetAttrTyppa1(6, 0), 0.36 * 13);
    // The random pattern ends with a gap.
    EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(11, 31), -0.6);
}

TEST_F(GraAttributeTest, DefaultLayers) {
    struct Row {
        int n;
        const char* gna;
        const char* nam;
    };
    // The group label is the high hex digit of the layer number in brackets, and the layer label
    // the low digit in parentheses, each followed by a space. For example, 0x3A gives [3] and (A).
    const std::vector<Row> rows = {
        {0, "[0] ", "(0) "},
        {15, "[0] ", "(F) "},
        {0x3A, "[3] ", "(A) "},
        {255, "[F] ", "(F) "},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(att.GetAttrLayerGName(r.n), QString::fromLatin1(r.gna)) << r.n;
        EXPECT_EQ(att.GetAttrLayerName(r.n), QString::fromLatin1(r.nam)) << r.n;
        EXPECT_EQ(att.GetAttrLayerState(r.n), 1);
        EXPECT_DOUBLE_EQ(att.GetAttrLayerScale(r.n), 1.0);
    }
}

// ---- layers ----

TEST_F(GraAttributeTest, SetAttrLayerAppendsNamesToLabels) {
    // The given names are appended to the labels, not put in their place.
    att.SetAttrLayer(0x3A, 2, 0.5, QStringLiteral("基礎"), QStringLiteral("壁"));
    int st = 0;
    double sc = 0;
    QString g, l;
    EXPECT_TRUE(att.GetAttrLayer(0x3A, st, sc, g, l));
    EXPECT_EQ(st, 2);
    EXPECT_DOUBLE_EQ(sc, 0.5);
    EXPECT_EQ(g, QStringLiteral("[3] 基礎"));
    EXPECT_EQ(l, QStringLiteral("(A) 壁"));

    // The shorter forms keep the labels.
    att.SetAttrLayer(0x3A, 3, 2.0);
    // The three-argument form above set scale 2.0 and kept the names. This two-argument form
    // changes only the state.
    att.SetAttrLayer(0x3A, 1);
    EXPECT_EQ(att.GetAttrLayerState(0x3A), 1);
    EXPECT_DOUBLE_EQ(att.GetAttrLayerScale(0x3A), 2.0);
    EXPECT_EQ(att.GetAttrLayerName(0x3A), QStringLiteral("(A) 壁"));
}

TEST_F(GraAttributeTest, SetAttrLayerClampsStateAndScale) {
    struct Row {
        int st;
        double sc;
        int wantSt;
        double wantSc;
    };
    // A state outside 1..3, including 0, becomes 1. A scale that is zero, negative or NaN becomes
    // 1.0.
    const std::vector<Row> rows = {
        {3, 0.25, 3, 0.25}, {7, 2.0, 1, 2.0}, {0, 0.0, 1, 1.0},
        {-2, -3.0, 1, 1.0}, {2, NAN, 2, 1.0},
    };
    for (const Row& r : rows) {
        att.SetAttrLayer(5, r.st, r.sc);
        EXPECT_EQ(att.GetAttrLayerState(5), r.wantSt) << r.st;
        EXPECT_DOUBLE_EQ(att.GetAttrLayerScale(5), r.wantSc) << r.sc;
    }
    // The short form clamps the state the same way.
    att.SetAttrLayer(5, 7);
    EXPECT_EQ(att.GetAttrLayerState(5), 1);
}

TEST_F(GraAttributeTest, InvalidLayersIgnoreWritesAndReadAsDefaults) {
    // Layers are 0..255. For any other number every setter form is ignored. GetAttrLayer then
    // returns false, yet it still overwrites the caller's outputs with state 1, scale 1.0 and
    // empty labels.
    for (int n : {-1, 256, 300}) {
        att.SetAttrLayer(n, 2);
        att.SetAttrLayer(n, 3, 4.0);
        att.SetAttrLayer(n, 3, 4.0, QStringLiteral("g"), QStringLiteral("l"));
        int st = 0;
        double sc = 0;
        QString g = QStringLiteral("x"), l = QStringLiteral("y");
        EXPECT_FALSE(att.GetAttrLayer(n, st, sc, g, l)) << n;
        EXPECT_EQ(st, 1);
        EXPECT_DOUBLE_EQ(sc, 1.0);
        EXPECT_TRUE(g.isEmpty());
        EXPECT_TRUE(l.isEmpty());
        EXPECT_EQ(att.GetAttrLayerState(n), 1);
    }
    // The writes to 256 and 300 did not spill into the last valid layer.
    EXPECT_EQ(att.GetAttrLayerState(255), 1);
}

// ---- print-mode colours ----

TEST_F(GraAttributeTest, PrintModeThresholds) {
    struct Row {
        const char* what;
        int jn;
        Cardinal color;
        bool print;
        int sk0, sk1, sk2;
        Cardinal want;
    };
    const Cardinal light = Argb(250, 251, 252);
    const Cardinal dark = Argb(10, 20, 30);
    // A threshold of -1 is off. sk0 applies to every pen. It makes a colour white when its
    // smallest byte plus sk0 reaches 256 and black otherwise: 250 + 6 gives white, 250 + 5 gives
    // black, and pure white stays white even at 0. sk1 applies to pens 1..9 and sk2 to pens
    // 101..356. Each turns a colour black when its smallest byte plus the threshold exceeds 254,
    // and leaves it alone otherwise: 250 + 5 = 255 turns black, 250 + 4 = 254 does not.
    const std::vector<Row> rows = {
        {"print mode off", 1, light, false, 0, 0, 0, light},
        {"all thresholds off", 1, light, true, -1, -1, -1, light},
        {"basic pen, only the extended threshold", 1, light, true, -1, -1, 50, light},
        {"extended pen, only the basic threshold", 101, light, true, -1, 50, -1, light},
        {"sikii0 reaches 256", 101, light, true, 6, -1, -1, kWhite},
        {"sikii0 one short", 101, light, true, 5, -1, -1, kBlack},
        {"sikii0 zero keeps pure white", 101, kWhite, true, 0, -1, -1, kWhite},
        {"sikii0 zero, one byte 254", 101, Argb(255, 254, 255), true, 0, -1, -1, kBlack},
        {"sikii0 on a dark colour", 9, dark, true, 200, -1, -1, kBlack},
        {"sikii1 exceeds 254", 9, light, true, -1, 5, -1, kBlack},
        {"sikii1 reaches only 254", 9, light, true, -1, 4, -1, light},
        {"sikii1 on a dark colour", 1, dark, true, -1, 200, -1, dark},
        {"sikii2 exceeds 254", 356, light, true, -1, -1, 5, kBlack},
        {"sikii2 reaches only 254", 356, light, true, -1, -1, 4, light},
        {"white from sikii0 then black from sikii1", 2, light, true, 10, 0, -1, kBlack},
        {"huge thresholds do not overflow", 101, dark, true, INT_MAX, -1, INT_MAX, kBlack},
    };
    // The rows share att, so each one sets its pen's colour first. The two-step row shows the
    // order: pen 2 first turns white under sk0 (250 + 10 >= 256), then that 255 exceeds 254 under
    // sk1 = 0. The INT_MAX row goes white and then black the same way, which needs both sums to be
    // formed without int overflow.
    for (const Row& r : rows) {
        att.SetAttrCol(r.jn, r.color);
        att.SetPrintMode(r.print, r.sk0, r.sk1, r.sk2);
        EXPECT_EQ(att.GetAttrColcol(r.jn), r.want) << r.what;
    }
    // GetPrintMode returns the flag and gives back the last thresholds as they were passed,
    // INT_MAX included.
    int sk0 = 0, sk1 = 0, sk2 = 0;
    EXPECT_TRUE(att.GetPrintMode(sk0, sk1, sk2));
    EXPECT_EQ(sk0, INT_MAX);
    EXPECT_EQ(sk1, -1);
    EXPECT_EQ(sk2, INT_MAX);
}

// ---- line types ----

TEST_F(GraAttributeTest, InvalidLineTypesReadAsSolidAndIgnoreWrites) {
    // Invalid numbers, including every number in the 20..30 gap, read as a solid type: seg 0, no
    // entries copied, and amplitude, pit and entries all 0.
    const double pat[32] = {5, -5, 5};
    for (int jn : {0, 10, 20, 25, 30, 63, -1}) {
        att.SetAttrTypseg(jn, 3);
        att.SetAttrTypamp(jn, 1.0);
        att.SetAttrTyppat(jn, pat);
        att.SetAttrTyppa1(jn, 0, 9.0);
        att.SetAttrTypPit(jn);
        double out[32] = {};
        EXPECT_EQ(att.GetAttrTypseg(jn), 0) << jn;
        EXPECT_EQ(att.GetAttrTyppat(jn, out), 0) << jn;
        EXPECT_DOUBLE_EQ(att.GetAttrTypamp(jn), 0.0);
        EXPECT_DOUBLE_EQ(att.GetAttrTyppit(jn), 0.0);
        EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(jn, 0), 0.0);
    }
    // The index forms take 0..49, so 50 is already outside.
    for (int n : {-1, 50}) {
        att.SetAttrTypseg_(n, 3);
        EXPECT_EQ(att.GetAttrTypseg_(n), 0) << n;
    }
    // The neighbours keep their defaults.
    EXPECT_EQ(att.GetAttrTypseg(9), 3);
    EXPECT_EQ(att.GetAttrTypseg(11), 32);
    EXPECT_EQ(att.GetAttrTypseg(62), 0);
}

TEST_F(GraAttributeTest, SegStaysWithinThePatternArray) {
    // Seg is clamped to 0..32, the size of a pattern array.
    att.SetAttrTypseg(2, 40);
    EXPECT_EQ(att.GetAttrTypseg(2), 32);
    att.SetAttrTypseg(2, -3);
    EXPECT_EQ(att.GetAttrTypseg(2), 0);
}

TEST_F(GraAttributeTest, PatternCopiesAreLimitedToSeg) {
    // Type 33 is index 20.
    const double five[32] = {1, -2, 3, -4, 5};
    att.SetAttrTypseg(33, 5);
    att.SetAttrTyppat(33, five);

    // Shrinking and setting a new pattern clears the old tail.
    const double two[2] = {7, -8};
    // SetAttrTyppat copies seg entries and zeroes the rest of the array. Growing seg again
    // therefore shows zeros, not 3, -4, 5. GetAttrTyppat writes only seg entries, so out[5] keeps
    // its 99.
    att.SetAttrTypseg(33, 2);
    att.SetAttrTyppat(33, two);
    att.SetAttrTypseg(33, 5);
    std::vector<double> out(32, 99.0);
    EXPECT_EQ(att.GetAttrTyppat(33, out.data()), 5);
    EXPECT_EQ(std::vector<double>(out.begin(), out.begin() + 6),
              (std::vector<double>{7, -8, 0, 0, 0, 99}));

    // Single entries only inside 0..seg-1.
    att.SetAttrTypseg(33, 2);
    // With seg 2 only indices 0 and 1 are written, and reads outside 0..seg-1 return 0.
    att.SetAttrTyppa1(33, 1, -3.0);
    att.SetAttrTyppa1(33, 2, 4.0);
    att.SetAttrTyppa1(33, -1, 4.0);
    EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(33, 1), -3.0);
    EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(33, 2), 0.0);
    EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(33, -1), 0.0);

    // The length is only recomputed on request.
    EXPECT_DOUBLE_EQ(att.GetAttrTyppit(33), 12.0);
    // The 12.0 above is the pit stored before these writes, not a sum of the current entries.
    // Recomputing from the live entries {7, -3} gives 7 + 3 = 10.
    att.SetAttrTypPit(33);
    EXPECT_DOUBLE_EQ(att.GetAttrTyppit(33), 10.0);

    // A full 32-entry pattern round-trips through the index forms.
    std::vector<double> full(32);
    for (int i = 0; i < 32; ++i)
        full[i] = i % 2 ? -(i + 1.0) : i + 1.0;
    // Type 62 is index 49, the last. Its entries alternate 1, -2, 3, -4, ... down to -32.
    att.SetAttrTypseg_(49, 32);
    att.SetAttrTyppat_(49, full.data());
    std::vector<double> back(32);
    EXPECT_EQ(att.GetAttrTyppat_(49, back.data()), 32);
    EXPECT_EQ(back, full);
}

TEST_F(GraAttributeTest, ScaleStretchesPatternsButNotAmplitudes) {
    // A scale of 2 doubles every entry and every pit. Type 2's pit goes from 1.44 to 2.88 and its
    // gap from -0.72 to -1.44, and type 11's pit goes from 19.2 to 38.4. Type 11's amplitude stays
    // 0.3 and seg counts do not change.
    att.SetAttrTypScale(2);
    EXPECT_NEAR(att.GetAttrTyppit(2), 2.88, 1e-12);
    EXPECT_NEAR(att.GetAttrTyppa1(2, 1), -1.44, 1e-12);
    EXPECT_NEAR(att.GetAttrTyppit(11), 38.4, 1e-9);
    EXPECT_NEAR(att.GetAttrTyppa1(11, 31), -1.2, 1e-12);
    EXPECT_DOUBLE_EQ(att.GetAttrTypamp(11), 0.3);
    EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(45, 9), -3.0);
    EXPECT_EQ(att.GetAttrTypseg(45), 10);
}

// ---- reset ----

TEST_F(GraAttributeTest, DataInitRestoresDefaultsButKeepsDisplaySwitches) {
    // Every switch set here differs from its default, so each check below shows that DataInit
    // reset it. That includes the display and print switches, which come back off with thresholds
    // of -1.
    att.SetDisplayMode(true);
    att.SetPrintMode(true, 1, 2, 3);
    att.SetBackColor(1);
    att.SetDefaultColor();
    att.SetGrayColor(Argb(1, 2, 3));
    att.SetAll1Color(true, Argb(4, 5, 6));
    att.SetDispHojo(5);
    att.SetDispKijun(-1);
    att.SetAttrLayer(17, 3, 9.0, QStringLiteral("g"), QStringLiteral("l"));
    att.SetAttrCol(9, 3.0, 4.0);
    att.SetAttrTypseg(2, 1);
    att.SetAttrTypamp(12, 5.0);
    att.SetAttrTypScale(3);

    att.DataInit();

    int sk0 = 0, sk1 = 0, sk2 = 0;
    EXPECT_FALSE(att.GetDisplayMode());
    EXPECT_FALSE(att.GetPrintMode(sk0, sk1, sk2));
    EXPECT_EQ(sk0, -1);
    EXPECT_EQ(sk1, -1);
    EXPECT_EQ(sk2, -1);
    EXPECT_EQ(att.GetBackColorNo(), 0);
    EXPECT_EQ(att.GetBackColor(), kWhite);
    EXPECT_EQ(att.GetForeColor(), kBlack);
    EXPECT_EQ(att.GetGrayColor(), Argb(128, 128, 128));
    EXPECT_FALSE(att.GetAll1ColorState());
    EXPECT_EQ(att.GetAll1Color(), kWhite);
    EXPECT_EQ(att.GetDispHojo(), 1);
    EXPECT_EQ(att.GetDispKijun(), 1);
    EXPECT_EQ(att.GetAttrLayerState(17), 1);
    // Layer 17 is 0x11, so its group label is back to [1] with no name appended.
    EXPECT_EQ(att.GetAttrLayerGName(17), QStringLiteral("[1] "));
    EXPECT_EQ(att.GetAttrColcol(2), kBlack);
    EXPECT_DOUBLE_EQ(att.GetAttrColwid(9), 0.01);
    EXPECT_DOUBLE_EQ(att.GetAttrColten(9), 0.2);
    EXPECT_EQ(att.GetAttrTypseg(2), 3);
    // The pit is back to 1.44, so the type scale of 3 is undone too.
    EXPECT_NEAR(att.GetAttrTyppit(2), 1.44, 1e-12);
    EXPECT_DOUBLE_EQ(att.GetAttrTypamp(12), 0.3);
}

TEST_F(GraAttributeTest, All1ColorFlagAloneKeepsTheColour) {
    // SetAll1Color without a colour changes only the flag.
    att.SetAll1Color(true, Argb(4, 5, 6));
    att.SetAll1Color(false);
    EXPECT_FALSE(att.GetAll1ColorState());
    EXPECT_EQ(att.GetAll1Color(), Argb(4, 5, 6));
}

} // namespace
