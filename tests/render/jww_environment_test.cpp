/*
 * Tests how JwwFileColorSet and JwwFileLtypeSet load a drawing's pen and line-type tables into a
 * TgraAttribute, how JwwLtypeDecode turns 32 bits into runs, and how the JWC and JWS loaders reset
 * to defaults. Each test builds a document with Drawing, fills a few table entries, runs a loader
 * on a fresh attribute and reads back colours, widths, point radii, patterns, pitches and waves.
 * Snapshot gathers every value a loader may change, so comparing it with that of a default
 * attribute shows that nothing changed.
 */
#include "render/jww_environment.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

constexpr double kTol = 1e-12;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Red goes in the low byte and blue in bits 16 to 23. So ColorRef(255, 0, 0) comes back from the
// attribute as 0xFFFF0000, and ColorRef(1, 2, 3) as 0xFF010203.
int ColorRef(int r, int g, int b) {
    return r | g << 8 | b << 16;
}

// A drawing with tables sized as the reader sizes them, and widths in whole millimetres
// (nMaxDrawWid -1) so that the numbers stay readable.
TJwwData Drawing() {
    TJwwData doc;
    doc.Enthd.jwVer = 700;
    doc.Enthd.nMaxDrawWid = -1;
    // Pen 0 is grey, which is neither near black nor near white, so by default the loaders leave
    // the background number as it was.
    doc.EntCol.resize(10);
    doc.EntColS.resize(257);
    doc.EntLtp1.resize(8);
    doc.EntLtp2.resize(5);
    doc.EntLtp3.resize(4);
    doc.EntLtpS.resize(33);
    doc.EntCol[0].aPenColor = doc.EntCol[0].aPrtPenColor = ColorRef(128, 128, 128);
    return doc;
}

// Yields the line-type numbers 1 to 9, 11 to 19 and 31 to 62, 50 in all, which Snapshot reads.
std::vector<int> LtypeNumbers() {
    std::vector<int> jn;
    for (int lo : {1, 11, 31}) {
        for (int n = lo; n <= (lo == 31 ? 62 : lo + 8); ++n)
            jn.push_back(n);
    }
    return jn;
}

// Everything the environment may change, to see that nothing did.
std::vector<double> Snapshot(const TgraAttribute& att) {
    std::vector<double> s{double(att.GetBackColorNo())};
    for (int jn = 1; jn <= 356; ++jn) {
        // Pen numbers with a negative PenIndex are skipped, so only pens the attribute holds are
        // read.
        if (TgraAttribute::PenIndex(jn) < 0) continue;
        s.insert(s.end(),
                 {double(att.GetAttrColcol(jn)), att.GetAttrColwid(jn), att.GetAttrColten(jn)});
    }
    for (int jn : LtypeNumbers()) {
        double pa[32] = {};
        // GetAttrTyppat fills pa and returns the run count. Only that many entries are kept, so
        // the unused tail of the buffer never enters the snapshot.
        const int seg = att.GetAttrTyppat(jn, pa);
        s.insert(s.end(), {double(seg), att.GetAttrTypamp(jn), att.GetAttrTyppit(jn)});
        s.insert(s.end(), pa, pa + seg);
    }
    return s;
}

std::vector<double> Pattern(const TgraAttribute& att, int jn) {
    double pa[32] = {};
    const int seg = att.GetAttrTyppat(jn, pa);
    return std::vector<double>(pa, pa + seg);
}

void ExpectPattern(const std::vector<double>& got, const std::vector<double>& want) {
    // The sizes must match before entries are compared within kTol; ASSERT_EQ ends the helper at
    // once on a different run count.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], kTol) << "entry " << i;
}

// ---- colours ----

// Pen widths are in units of x mm; line-type dots are d mm. Both follow the printer the
// drawing states, but fall back differently.
TEST(JwwEnvironment, WidthUnitAndDotSizeFollowTheHeader) {
    struct Row {
        int maxDrawWid, version, prtDpi, c300dpi;
        double x, d;
    };
    const double mmdot = 0.035;
    // A negative nMaxDrawWid gives 1/|n| mm per width unit, so -4 gives 0.25, but never finer than
    // 0.01, as -101 shows. The other rows get 0.085 or 0.042 from the version, printer dpi and
    // c300dpi, and some keep the mmdot passed in as the dot size.
    const Row rows[] = {
        {-1, 700, 1, 1, 1.0, mmdot},    {-4, 700, 1, 1, 0.25, mmdot},
        {-100, 700, 1, 1, 0.01, mmdot}, {-101, 700, 1, 1, 0.01, mmdot},
        {0, 700, 1, 0, 0.085, 0.085},   {3, 421, 2, 1, 0.042, 0.042},
        {0, 700, 0, 1, 0.085, 0.085},   {0, 700, 0, 0, 0.042, mmdot},
        {0, 420, 1, 1, 0.085, 0.085},   {0, 420, 2, 0, 0.042, mmdot},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.maxDrawWid << " v" << row.version << " dpi "
                                        << row.prtDpi << " c300 " << row.c300dpi);
        TJwwData doc = Drawing();
        doc.Enthd.nMaxDrawWid = row.maxDrawWid;
        doc.Enthd.jwVer = row.version;
        doc.Enthd.nPrtDpi = row.prtDpi;
        // A width of 100 on pen 1 makes the expected width 100 times the unit, and on extended pen
        // 101 exactly 1.
        doc.EntCol[1].anPrtPenWidth = 100;
        doc.EntColS[1].anPrtPenWidth = 100;
        doc.EntLtp1[0].alLType = -1; // all 32 dots drawn
        // With this field at 1, type 2's pitch is 32 dot sizes, so the check isolates d.
        doc.EntLtp1[0].anPrtTokushuSenPich = 1;
        TgraAttribute att;
        int colback = 0;
        JwwFileColorSet(doc, att, 2, row.c300dpi, colback);
        JwwFileLtypeSet(doc, att, 2, row.c300dpi, mmdot);
        EXPECT_NEAR(att.GetAttrColwid(1), 100 * row.x, kTol);
        EXPECT_NEAR(att.GetAttrColwid(101), 1.0, kTol); // extended pens: always 1/100 mm
        EXPECT_NEAR(att.GetAttrTyppit(2), 32 * row.d, kTol);
    }
}

TEST(JwwEnvironment, ScreenOrPrinterPensButNeverPenNine) {
    TJwwData doc = Drawing();
    for (int pen : {3, 9}) {
        // Pens 3 and 9 get the same entry: screen red at width 50, printer green at width 70 and
        // point radius 0.7. The checks expect pen 3 loaded and pen 9 left at its default.
        doc.EntCol[pen] = {ColorRef(255, 0, 0), 50, ColorRef(0, 255, 0), 70, 0.7};
    }
    // Extended pen 356 is entry 256. Its widths of 30 and 40 load as 0.3 and 0.4, in hundredths of
    // a millimetre.
    doc.EntColS[256] = {ColorRef(0, 0, 255), 30, "", ColorRef(1, 2, 3), 40, 0.4};
    // A black screen pen 0 is what switches the background to 1 in the screen row.
    doc.EntCol[0].aPenColor = ColorRef(0, 0, 0);

    const TgraAttribute defaults;
    struct Row {
        int coljww;
        Cardinal pen3, pen356;
        double width3, width356;
        int background;
    };
    const Row rows[] = {
        {1, 0xFFFF0000, 0xFF0000FF, 50, 0.3, 1},
        {2, 0xFF00FF00, 0xFF010203, 70, 0.4, 0}, // the printer background is grey
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.coljww);
        TgraAttribute att;
        int colback = 0;
        JwwFileColorSet(doc, att, row.coljww, 0, colback);
        EXPECT_EQ(att.GetAttrColcol(3), row.pen3);
        EXPECT_NEAR(att.GetAttrColwid(3), row.width3, kTol);
        EXPECT_EQ(att.GetAttrColten(3), 0.7);
        EXPECT_EQ(att.GetAttrColcol(356), row.pen356);
        EXPECT_NEAR(att.GetAttrColwid(356), row.width356, kTol);
        EXPECT_EQ(att.GetAttrColten(356), 0.4);
        EXPECT_EQ(colback, row.background);
        EXPECT_EQ(att.GetBackColorNo(), row.background);
        EXPECT_EQ(att.GetAttrColcol(9), defaults.GetAttrColcol(9));
        EXPECT_EQ(att.GetAttrColwid(9), defaults.GetAttrColwid(9));
    }

    // A coljww of 0 or 3 loads nothing, so the whole attribute keeps its defaults.
    for (int coljww : {0, 3}) {
        TgraAttribute att;
        int colback = 0;
        JwwFileColorSet(doc, att, coljww, 0, colback);
        EXPECT_EQ(Snapshot(att), Snapshot(defaults)) << coljww;
    }
}

TEST(JwwEnvironment, NearBlackOrNearWhiteBackgroundSwitches) {
    struct Row {
        int r, g, b;
        int before, after;
    };
    // Pen 0's printer colour sets the background to 1 when every component is at most 20, and to 0
    // when every component is at least 235. (21, 10, 10) and (255, 240, 234) each miss by one, and
    // grey lies between, so these keep the number they started with.
    const Row rows[] = {
        {10, 10, 10, 0, 1},    {20, 0, 20, 0, 1},     {21, 10, 10, 0, 0},    {235, 235, 235, 1, 0},
        {255, 240, 234, 1, 1}, {128, 128, 128, 1, 1}, {128, 128, 128, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.r << "," << row.g << "," << row.b);
        TJwwData doc = Drawing();
        doc.EntCol[0].aPrtPenColor = ColorRef(row.r, row.g, row.b);
        doc.EntCol[1].aPrtPenColor = ColorRef(0, 0, 0);
        TgraAttribute att;
        att.SetBackColor(row.before);
        int colback = row.before;
        // Both the colback argument and the attribute's own background must end at the same
        // number.
        JwwFileColorSet(doc, att, 2, 0, colback);
        EXPECT_EQ(colback, row.after);
        EXPECT_EQ(att.GetBackColorNo(), row.after);
        EXPECT_EQ(att.GetAttrColcol(1), 0xFF000000); // the drawing's pen, not re-derived
    }
}

TEST(JwwEnvironment, NonFinitePointRadiusKeepsThePensOwn) {
    TJwwData doc = Drawing();
    // Pen 2's point radius is NaN and extended pen 101's is infinite. Both keep the 0.55 and 0.66
    // set below, while colour and width still load, 33 becoming 0.33.
    doc.EntCol[2] = {0, 0, ColorRef(9, 9, 9), 25, kNaN};
    doc.EntColS[1] = {0, 0, "", ColorRef(7, 7, 7), 33, std::numeric_limits<double>::infinity()};
    TgraAttribute att;
    att.SetAttrCol(2, 0.1, 0.55);
    att.SetAttrCol(101, 0.1, 0.66);
    int colback = 0;
    JwwFileColorSet(doc, att, 2, 0, colback);
    EXPECT_EQ(att.GetAttrColcol(2), 0xFF090909);
    EXPECT_NEAR(att.GetAttrColwid(2), 25, kTol);
    EXPECT_EQ(att.GetAttrColten(2), 0.55);
    EXPECT_EQ(att.GetAttrColcol(101), 0xFF070707);
    EXPECT_NEAR(att.GetAttrColwid(101), 0.33, kTol);
    EXPECT_EQ(att.GetAttrColten(101), 0.66);
}

TEST(JwwEnvironment, DrawingWithoutTablesChangesNothing) {
    const TgraAttribute defaults;
    TJwwData doc; // a document that brings no pens or line types
    doc.Enthd.nMaxDrawWid = -1;
    TgraAttribute att;
    int colback = 5;
    JwwFileColorSet(doc, att, 2, 0, colback);
    JwwFileLtypeSet(doc, att, 2, 0, 0.035);
    EXPECT_EQ(colback, 5);
    EXPECT_EQ(Snapshot(att), Snapshot(defaults));

    // Short tables from a damaged document load what they have.
    doc.EntCol.resize(2);
    // A two-entry pen table reaches only pen 1, and a one-entry first line-type table reaches only
    // type 2, so type 3 keeps its default pattern.
    doc.EntCol[1].aPrtPenColor = ColorRef(1, 1, 1);
    doc.EntLtp1.resize(1);
    // Four clear dots then four set dots, repeated, make the eight runs checked below.
    doc.EntLtp1[0].alLType = 0x0F0F0F0F;
    JwwFileColorSet(doc, att, 2, 0, colback);
    JwwFileLtypeSet(doc, att, 2, 0, 0.035);
    EXPECT_EQ(att.GetAttrColcol(1), 0xFF010101);
    EXPECT_EQ(att.GetAttrTypseg(2), 8);
    EXPECT_EQ(Pattern(att, 3), Pattern(defaults, 3));
}

// ---- line types ----

TEST(JwwEnvironment, PatternDecodesIntoRunsFromBit31) {
    struct Row {
        Cardinal bits;
        std::vector<double> runs; // in dots
    };
    // Bits are read from bit 31 down. A stretch of set bits is a positive run and a stretch of
    // clear bits a negative one, so 0x80000001 gives one set, 30 clear and one set.
    const Row rows[] = {
        {0xF0F0F0F0, {4, -4, 4, -4, 4, -4, 4, -4}},
        {0xFFFFFFFF, {32}},
        {0x00000000, {-32}},
        {0x80000001, {1, -30, 1}},
        {0x7FFFFFFE, {-1, 30, -1}},
        {0x0000FFFF, {-16, 16}},
    };
    // Runs are counted in dots and multiplied by the dot size. In every row the pitch is the full
    // 32 dots and no wave is set.
    const double dot = 0.042;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.bits);
        const TtamsaLtype t = JwwLtypeDecode(row.bits, dot);
        std::vector<double> want;
        for (double r : row.runs)
            want.push_back(r * dot);
        ExpectPattern(std::vector<double>(t.pa, t.pa + t.seg), want);
        EXPECT_NEAR(t.pit, 32 * dot, kTol);
        EXPECT_EQ(t.amp, 0);
    }

    // 0xAAAAAAAA changes at every bit, so it fills all 32 runs, the last being a one-dot gap from
    // clear bit 0.
    const TtamsaLtype alternating = JwwLtypeDecode(0xAAAAAAAA, 1);
    EXPECT_EQ(alternating.seg, 32);
    EXPECT_EQ(alternating.pa[31], -1);
}

TEST(JwwEnvironment, LineTypesTakeTheChosenPitches) {
    TJwwData doc = Drawing();
    // Each entry holds the bits, another count, then the pitch multipliers for ltypjww 1 and 2.
    // Here entry 0 reaches type 2 and entry 7 reaches type 9.
    doc.EntLtp1[0] = {int(0xF0F0F0F0), 8, 1, 2};
    doc.EntLtp1[7] = {int(0xFFFF0000), 16, 3, 4};
    doc.EntLtp2[4] = {int(0xCCB2B32A), 2, 5, 3, 6}; // random line 15, widths 2 and 3
    // Entry 3 reaches type 19, with multipliers 2 and 20 and no wave.
    doc.EntLtp3[3] = {-1, 32, 2, 20};

    struct Row {
        int ltypjww;
        double pitch2, pitch9, amp15, pit15, pit19;
    };
    const double d = 0.042;
    // With ltypjww 1, random type 15 gets a pitch of 5 x 32 dots, and with ltypjww 2 a pitch of 6
    // x 32 dots.
    const Row rows[] = {
        {1, 1, 3, 2 * d, 5 * 32 * d, 2 * 32 * d},
        {2, 2, 4, 3 * d, 6 * 32 * d, 20 * 32 * d},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ltypjww);
        TgraAttribute att;
        att.SetAttrTypseg(1, 2); // line type 1 becomes solid whatever it was
        att.SetAttrTypamp(2, 9); // only random lines keep a wave
        JwwFileLtypeSet(doc, att, row.ltypjww, 0, d);
        EXPECT_EQ(att.GetAttrTypseg(1), 0);
        EXPECT_EQ(att.GetAttrTyppit(1), 0);
        ExpectPattern(Pattern(att, 2),
                      {4 * row.pitch2 * d, -4 * row.pitch2 * d, 4 * row.pitch2 * d,
                       -4 * row.pitch2 * d, 4 * row.pitch2 * d, -4 * row.pitch2 * d,
                       4 * row.pitch2 * d, -4 * row.pitch2 * d});
        EXPECT_NEAR(att.GetAttrTyppit(2), 32 * row.pitch2 * d, kTol);
        EXPECT_EQ(att.GetAttrTypamp(2), 0);
        ExpectPattern(Pattern(att, 9), {16 * row.pitch9 * d, -16 * row.pitch9 * d});
        EXPECT_NEAR(att.GetAttrTypamp(15), row.amp15, kTol);
        EXPECT_NEAR(att.GetAttrTyppit(15), row.pit15, kTol);
        EXPECT_EQ(att.GetAttrTypamp(19), 0);
        EXPECT_NEAR(att.GetAttrTyppit(19), row.pit19, kTol);
    }

    // A ltypjww of 0 or 3 loads no line type at all.
    for (int ltypjww : {0, 3}) {
        TgraAttribute att;
        JwwFileLtypeSet(doc, att, ltypjww, 0, d);
        EXPECT_EQ(Snapshot(att), Snapshot(TgraAttribute())) << ltypjww;
    }
}

TEST(JwwEnvironment, UserLineTypesUseAtMostTenPitches) {
    TJwwData doc = Drawing();
    TEntJwwLineTypeExNo& twelve = doc.EntLtpS[1];
    // Twelve segments are asked for, but only pitches 1 to 10 are used. They alternate dash and
    // gap, giving runs 1, -2, ..., -10 and a pitch of 55, their sum.
    twelve.anUDLTypeSegment = 12;
    for (int k = 1; k <= 10; ++k)
        twelve.aadUDLTypePitch[k] = k;
    // A negative segment count makes type 32 solid, with no runs and pitch 0.
    doc.EntLtpS[2].anUDLTypeSegment = -3;
    doc.EntLtpS[3].anUDLTypeSegment = 2;
    doc.EntLtpS[3].aadUDLTypePitch = {0, 6, kNaN};
    doc.EntLtpS[32].anUDLTypeSegment = 2;
    doc.EntLtpS[32].aadUDLTypePitch = {0, 1.5, 0.5};

    const TgraAttribute defaults;
    for (int ltypjww : {1, 2}) {
        SCOPED_TRACE(ltypjww);
        TgraAttribute att;
        // User pitches are taken as given, not in dots: 0.035 does not scale them, and ltypjww 1
        // and 2 give the same result.
        JwwFileLtypeSet(doc, att, ltypjww, 0, 0.035);
        ExpectPattern(Pattern(att, 31), {1, -2, 3, -4, 5, -6, 7, -8, 9, -10});
        EXPECT_EQ(att.GetAttrTyppit(31), 55);
        EXPECT_EQ(att.GetAttrTypseg(32), 0);
        EXPECT_EQ(att.GetAttrTyppit(32), 0);
        // A pitch that is not a number keeps the type as it was.
        EXPECT_EQ(Pattern(att, 33), Pattern(defaults, 33));
        EXPECT_EQ(att.GetAttrTyppit(33), defaults.GetAttrTyppit(33));
        ExpectPattern(Pattern(att, 62), {1.5, -0.5});
        EXPECT_EQ(att.GetAttrTypamp(62), 0);
    }
}

} // namespace

namespace {

// JWC, JWK and JWS documents get the default pens of the background the last document left,
// and the default line types; a switch at 0 leaves the table alone.
TEST(JwwEnvironment, KindsWithoutPensGetTheDefaultsOfTheCurrentBackground) {
    struct Row {
        const char* what;
        void (*colorSet)(TgraAttribute&, const TViewSwitches&);
        void (*ltypeSet)(TgraAttribute&, const TViewSwitches&);
        // Pointers to members pick the two TViewSwitches fields that turn each row's pair of
        // loaders on.
        int TViewSwitches::*colorSwitch;
        int TViewSwitches::*ltypeSwitch;
    };
    const Row rows[] = {
        {"jwc", JwcFileColorSet, JwcFileLtypeSet, &TViewSwitches::coljwc, &TViewSwitches::ltypjwc},
        {"jws", JwsFileColorSet, JwsFileLtypeSet, &TViewSwitches::coljws, &TViewSwitches::ltypjws},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (int on : {1, 0}) {
            TgraAttribute att;
            att.SetBackColor(1);
            att.SetAttrCol(2, 0xFF123456u);
            // Background 1, a non-default colour for pen 2 and a first run of 9 for type 2 make
            // any reset visible. With the switches at 1, the run becomes 0.36; with them at 0, all
            // three values stay.
            att.SetAttrTyppa1(2, 0, 9.0);
            TViewSwitches sw;
            sw.*row.colorSwitch = on;
            sw.*row.ltypeSwitch = on;
            row.colorSet(att, sw);
            row.ltypeSet(att, sw);
            EXPECT_EQ(att.GetBackColorNo(), 1);
            EXPECT_EQ(att.GetAttrColcol(2), on ? 0xFFFFFFFFu : 0xFF123456u); // white on black
            EXPECT_DOUBLE_EQ(att.GetAttrTyppa1(2, 0), on ? 0.36 : 9.0);
        }
    }
}

} // namespace
