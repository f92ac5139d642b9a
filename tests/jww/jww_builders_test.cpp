/*
 * Checks the entity builders of TJwwData and TJwsData and the tables that DataDefaultSet fills.
 * Each builder test starts from a fresh drawing, passes raw numbers to an AddEnt* or AddBlk* call
 * and reads the packed fields back through Val. The checks show degrees becoming radians, scales
 * of 0 becoming 1, out-of-range attributes being reset and flag bits being mapped into sFlg. Other
 * tests follow the array lifecycle: arrays grow in fixed steps, AddEntPre makes room ahead,
 * AddBlkDefPost and AddEntPost trim to the counts, and AddEntPost also builds the block tree or,
 * for a figure, stores its extents. The last two tests sample the default header and tables.
 */
#include "jww/jws_data.h"
#include "jww/jww_data.h"

#include "common/text_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A packed field as a value: test macros take references, which a packed field cannot give.
template <class T>
T Val(T v) {
    return v;
}

// A drawing prepared as a new one.
TJwwData NewDrawing() {
    TJwwData d;
    d.DataDefaultSet();
    return d;
}

TEST(JwwBuilders, PointMarkerCodeAndTemporaryPoint) {
    // Each row maps a point type tp and a flag fl to the expected marker code, pen style and
    // temporary-point flag.
    struct Row {
        int tp, fl;
        Cardinal code;
        int style;
        Cardinal kariten;
    } rows[] = {
        {3, 0, 3, 100, 0},
        {12, 0, 0, 1, 0}, // beyond the marker codes
        {-7, 0, Cardinal(-7), 100, 0},
        {-8, 0, 0, 1, 0},
        {3, 8, 0, 1, 1}, // a temporary point has no marker
        {0, 0, 0, 1, 0},
    };
    // In these rows, 3 and -7 are kept as codes with style 100, while 12 and -8 fall outside and
    // give code 0 with style 1. fl 8 makes a temporary point without a marker.
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "tp " << r.tp << " fl " << r.fl);
        TJwwData d = NewDrawing();
        // The angle 90 is in degrees and is stored as pi/2; the scale passed here is 0.
        ASSERT_TRUE(d.AddEntTen(0, 0, 0, 2, r.tp, 0, r.fl, 1, 2, 90, 0));
        const TEntJwwTen& e = d.EntTen[0];
        EXPECT_EQ(Val(e.nCode), r.code);
        EXPECT_EQ(Val(e.att.nPenStyle), r.style);
        EXPECT_EQ(Val(e.bKariten), r.kariten);
        EXPECT_DOUBLE_EQ(Val(e.radKaitenKaku), kPi / 2);
        EXPECT_EQ(Val(e.dBairitsu), 1.0); // a scale of 0 is 1
    }
}

TEST(JwwBuilders, TextTypeTakesItsSizesOrIsFreeSize) {
    TJwwData d = NewDrawing();
    // Type 20003 takes its sizes, spacing and colour from the drawing's text types, ignoring the
    // 9, 9, 9 and colour 7 that are passed.
    ASSERT_TRUE(
        d.AddEntMoji(0, 0, 0, 7, 1, 0, 0, 20003, 0, 0, 10, 0, 9, 9, 9, 30, "ＭＳ ゴシック", "a"));
    // 20011 lies beyond the types, so it becomes 20000, free size, and keeps 9, 8, 1 and colour 7.
    ASSERT_TRUE(
        d.AddEntMoji(0, 0, 0, 7, 1, 0, 0, 20011, 0, 0, 10, 0, 9, 8, 1, 30, "ＭＳ ゴシック", "a"));
    const TEntJwwMoji& typed = d.EntMoji[0];
    EXPECT_EQ(Val(typed.nMojiShu), 20003u);
    EXPECT_EQ(Val(typed.dSizeX), 3.0);
    EXPECT_EQ(Val(typed.dSizeY), 3.0);
    EXPECT_EQ(Val(typed.dKankaku), 0.5);
    EXPECT_EQ(Val(typed.att.nPenColor), 2);
    EXPECT_EQ(Val(typed.degKakudo), 30.0); // a text's angle stays in degrees
    const TEntJwwMoji& free = d.EntMoji[1];
    EXPECT_EQ(Val(free.nMojiShu), 20000u);
    EXPECT_EQ(Val(free.dSizeX), 9.0);
    EXPECT_EQ(Val(free.dSizeY), 8.0);
    EXPECT_EQ(Val(free.dKankaku), 1.0);
    EXPECT_EQ(Val(free.att.nPenColor), 7);
}

// A figure that was read has no text types: a typed text is free size there.
TEST(JwwBuilders, TextTypeOfAFigureWithoutTypes) {
    TJwsData d;
    // A TJwsData without DataDefaultSet turns type 3 into 0 and keeps the given size 9.
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 7, 1, 0, 0, 3, 0, 0, 10, 0, 9, 8, 1, 0, "", "a"));
    EXPECT_EQ(Val(d.EntMoji[0].nMojiShu), 0u);
    EXPECT_EQ(Val(d.EntMoji[0].dSizeX), 9.0);
}

// The one-point form measures the text and puts the given base point where its code says.
TEST(JwwBuilders, TextByItsBasePoint) {
    TJwwData d = NewDrawing();
    const double w = HanMojiWidth(4, 1, "abc");
    // The one-point form places base point (100, 50) according to its code; here the text ends at
    // x 100 and starts w to its left.
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 2, 3, 0, 0, 0, 100, 50, 4, 5, 1, 0, "", "abc"));
    const double v = FixMojiWidth(5, 1, "abc"); // vertical: measured by height
    // At 90 degrees the text runs upward, so its length, measured by FixMojiWidth from height 5,
    // is added to y.
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 2, 1, 0, 4, 0, 100, 50, 4, 5, 1, 90, "", "abc"));
    const TEntJwwMoji& right = d.EntMoji[0]; // base point at the lower right
    EXPECT_DOUBLE_EQ(Val(right.start_x), 100 - w);
    EXPECT_DOUBLE_EQ(Val(right.end_x), 100);
    EXPECT_DOUBLE_EQ(Val(right.end_y), 50);
    const TEntJwwMoji& up = d.EntMoji[1]; // lower left, turned by 90 degrees
    EXPECT_NEAR(Val(up.start_x), 100, 1e-12);
    EXPECT_NEAR(Val(up.end_x), 100, 1e-12);
    EXPECT_NEAR(Val(up.end_y), 50 + v, 1e-12);
}

TEST(JwwBuilders, ArcAnglesAndWholeCircle) {
    TJwwData d = NewDrawing();
    // The degrees 90, 180 and 45 become a start of pi/2, a sweep of pi and a tilt of pi/4.
    ASSERT_TRUE(d.AddEntArc(0, 0, 0, 2, 1, 0, 0, 0, 0, 5, 1, 90, 180, 45));
    // fl 8 turns the same call into a whole circle: start 0, sweep 2 pi and bZenEnFlg 1.
    ASSERT_TRUE(d.AddEntArc(0, 0, 0, 2, 1, 0, 8, 0, 0, 5, 1, 90, 180, 45));
    EXPECT_DOUBLE_EQ(Val(d.EntEnko[0].radKaishiKaku), kPi / 2);
    EXPECT_DOUBLE_EQ(Val(d.EntEnko[0].radEnkoKaku), kPi);
    EXPECT_DOUBLE_EQ(Val(d.EntEnko[0].radKatamukiKaku), kPi / 4);
    EXPECT_EQ(Val(d.EntEnko[0].bZenEnFlg), 0u);
    EXPECT_EQ(Val(d.EntEnko[1].radKaishiKaku), 0.0);
    EXPECT_DOUBLE_EQ(Val(d.EntEnko[1].radEnkoKaku), 2 * kPi);
    EXPECT_EQ(Val(d.EntEnko[1].bZenEnFlg), 1u);
}

TEST(JwwBuilders, AttributeIsNormalised) {
    TJwwData d = NewDrawing();
    // Group layer 16, layer -1, colour 99 and line type 10 are out of range and fall back to 0, 0,
    // 1 and 1; group 7 and width 35 pass unchanged.
    ASSERT_TRUE(d.AddEntLine(7, 16, -1, 99, 10, 35, 0, 0, 0, 1, 1));
    // 3, 15, 356 and 62 are in range and kept.
    ASSERT_TRUE(d.AddEntLine(7, 3, 15, 356, 62, 35, 0, 0, 0, 1, 1));
    ASSERT_TRUE(d.AddEntTen(0, 0, 0, 70000, 0, 0, 0, 0, 0, 0, 1)); // too big for the field
    const TEntJwwAttr bad = d.EntLine[0].att, good = d.EntLine[1].att;
    EXPECT_EQ(Val(bad.nGLayer), 0);
    EXPECT_EQ(Val(bad.nLayer), 0);
    EXPECT_EQ(Val(bad.nPenColor), 1);
    EXPECT_EQ(Val(bad.nPenStyle), 1);
    EXPECT_EQ(Val(bad.lGroup), 7u);
    EXPECT_EQ(Val(bad.nPenWidth), 35);
    EXPECT_EQ(Val(good.nGLayer), 3);
    EXPECT_EQ(Val(good.nLayer), 15);
    EXPECT_EQ(Val(good.nPenColor), 356);
    EXPECT_EQ(Val(good.nPenStyle), 62);
    EXPECT_EQ(Val(d.EntTen[0].att.nPenColor), 1);
}

TEST(JwwBuilders, SolidKeepsItsColourOnlyForPenTen) {
    // Only co 10 with a colour within 0..0xFFFFFF keeps the colour; 0x1000000, -1 or any other co
    // give 0.
    struct Row {
        int co, fc;
        Cardinal color;
    } rows[] = {{10, 0x123456, 0x123456}, {10, 0x1000000, 0}, {10, -1, 0}, {2, 0x123456, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "co " << r.co << " fc " << r.fc);
        TJwwData d = NewDrawing();
        ASSERT_TRUE(d.AddEntSolid(0, 0, 0, r.co, 1, 0, 0, r.fc, 0, 0, 1, 0, 1, 1));
        EXPECT_EQ(Val(d.EntSolid[0].Color), r.color);
        // Three points are given, and the fourth repeats the first.
        EXPECT_EQ(Val(d.EntSolid[0].DPoint3_x), 0.0); // a triangle closes on its first point
        EXPECT_EQ(Val(d.EntSolid[0].DPoint3_y), 0.0);
    }
}

TEST(JwwBuilders, ArcSolidShapes) {
    // For arc solids, the start angle is stored in DPoint2_y, the sweep in DPoint3_x and a shape
    // code in DPoint3_y.
    struct Row {
        const char* what;
        std::function<bool(TJwwData&)> add;
        int style;
        double start, swept, shape;
    } rows[] = {
        {"A whole",
         [](TJwwData& d) { return d.AddEntSolidA(0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 5, 1, 0); }, 111, 0,
         2 * kPi, 100},
        {"A part",
         [](TJwwData& d) { return d.AddEntSolidA(0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 5, 1, 0, 90, 90); },
         111, kPi / 2, kPi / 2, 0},
        {"C 3",
         [](TJwwData& d) { return d.AddEntSolidC(0, 0, 0, 2, 3, 0, 0, 0, 0, 0, 5, 1, 0, 90, 90); },
         101, kPi / 2, kPi / 2, -1},
        {"C other",
         [](TJwwData& d) { return d.AddEntSolidC(0, 0, 0, 2, 7, 0, 0, 0, 0, 0, 5, 1, 0, 90, 90); },
         101, 0, 2 * kPi, 100},
        {"D 2",
         [](TJwwData& d) {
             return d.AddEntSolidD(0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 5, 3, 1, 0, 0, 180);
         },
         106, 0, kPi, 3},
        {"D other",
         [](TJwwData& d) {
             return d.AddEntSolidD(0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 5, 3, 1, 0, 0, 180);
         },
         105, 0, kPi, 3},
    };
    // A whole gives style 111 and shape 100 over 0..2 pi, and A with 90, 90 gives a part with
    // shape 0. C with 3 keeps its angles with shape -1, while other C values become a whole
    // circle. D takes style 106 for 2 and 105 otherwise.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TJwwData d = NewDrawing();
        ASSERT_TRUE(r.add(d));
        const TEntJwwSolid& e = d.EntSolid[0];
        EXPECT_EQ(Val(e.att.nPenStyle), r.style);
        EXPECT_DOUBLE_EQ(Val(e.DPoint2_y), r.start);
        EXPECT_DOUBLE_EQ(Val(e.DPoint3_x), r.swept);
        EXPECT_EQ(Val(e.DPoint3_y), r.shape);
    }
}

TEST(JwwBuilders, BlockReferenceScalesAndDefinitionIndex) {
    TJwwData d = NewDrawing();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, "A"));
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 2, 1, 0, 0x10, 0, 5, 6, 0, -1e-11, 90));
    const TEntJwwBlock& e = d.EntBlock[0];
    // The scales given were 0 and -1e-11; both are stored as 1.
    EXPECT_EQ(Val(e.dBairitsuX), 1.0);
    EXPECT_EQ(Val(e.dBairitsuY), 1.0);
    EXPECT_DOUBLE_EQ(Val(e.radKaitenKaku), kPi / 2);
    // Definition index 0 is stored as that definition's number, 0.
    EXPECT_EQ(Val(e.nNumber), 0u);
    EXPECT_EQ(Val(e.att.nPenStyle), 0x41); // fl 0x10 marks the line type

    // An index equal to EntBlockDefN is past the end and refused. The two AddBlkBlock calls and
    // the AddBlkLine with definition -1 are refused too.
    EXPECT_FALSE(d.AddEntBlock(0, 0, 0, 2, 1, 0, 0, d.EntBlockDefN, 5, 6, 1, 1, 0));
    EXPECT_FALSE(d.AddBlkBlock(0, 0, 0, 0, 2, 1, 0, 0, 1, 5, 6, 1, 1, 0));
    EXPECT_FALSE(d.AddBlkBlock(1, 0, 0, 0, 2, 1, 0, 0, 0, 5, 6, 1, 1, 0));
    EXPECT_FALSE(d.AddBlkLine(-1, 0, 0, 0, 2, 1, 0, 0, 0, 0, 1, 1));
    // Refused calls leave every count as it was.
    EXPECT_EQ(d.EntBlockN, 1);
    EXPECT_EQ(d.Enthd.n1, 1);
    EXPECT_EQ(d.EntBlockDef[0].N, 0);
}

TEST(JwwBuilders, DefinitionNamesAndNumbers) {
    TJwwData d = NewDrawing();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 7, "DOOR"));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 7, "DOOR"));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 2, 2, "WIN@@sfigorgFlag@@1"));
    // A name without the flag gets "@@SfigorgFlag@@4", and a repeated name gets "~1" before the
    // flag.
    EXPECT_EQ(d.EntBlockDef[0].strName, "DOOR@@SfigorgFlag@@4");
    EXPECT_EQ(d.EntBlockDef[1].strName, "DOOR~1@@SfigorgFlag@@4");
    EXPECT_EQ(d.EntBlockDef[2].strName, "WIN@@sfigorgFlag@@1"); // already flagged
    EXPECT_EQ(d.EntBlockDefN, 3);
    EXPECT_EQ(d.Enthd.n2, 3);
    // Numbers continue after the largest, so setting one to 9 makes the next 10.
    d.EntBlockDef[1].nNumber = 9; // numbers continue after the largest
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, "X"));
    EXPECT_EQ(Val(d.EntBlockDef[0].nNumber), 0u);
    EXPECT_EQ(Val(d.EntBlockDef[2].nNumber), 2u);
    EXPECT_EQ(Val(d.EntBlockDef[3].nNumber), 10u);
    EXPECT_EQ(Val(d.EntBlockDef[2].att.sFlg), 0x2000);
    // A new definition is not yet referenced.
    EXPECT_EQ(d.EntBlockDef[3].ref_no, -1);
}

// Every builder's flag bits, one row per (builder, fl).
TEST(JwwBuilders, FlagBits) {
    using Flag = std::function<int(TJwwData&, int fl)>;
    // Each lambda builds one entity with fl and returns the sFlg it got.
    const Flag line = [](TJwwData& d, int fl) {
        d.AddEntLine(0, 0, 0, 2, 1, 0, fl, 0, 0, 1, 1);
        return int(d.EntLine[0].att.sFlg);
    };
    const Flag arc = [](TJwwData& d, int fl) {
        d.AddEntArc(0, 0, 0, 2, 1, 0, fl, 0, 0, 1, 1, 0, 90, 0);
        return int(d.EntEnko[0].att.sFlg);
    };
    const Flag point = [](TJwwData& d, int fl) {
        d.AddEntTen(0, 0, 0, 2, 0, 0, fl, 0, 0, 0, 1);
        return int(d.EntTen[0].att.sFlg);
    };
    const Flag text = [](TJwwData& d, int fl) {
        d.AddEntMoji(0, 0, 0, 2, 1, 0, fl, 0, 0, 0, 1, 0, 1, 1, 0, 0, "", "a");
        return int(d.EntMoji[0].att.sFlg);
    };
    const Flag solid = [](TJwwData& d, int fl) {
        d.AddEntSolid(0, 0, 0, 2, 1, 0, fl, 0, 0, 0, 1, 1);
        return int(d.EntSolid[0].att.sFlg);
    };
    const Flag block = [](TJwwData& d, int fl) {
        d.AddBlkDef(0, 0, 0, 2, 1, 0, fl, 1, "B");
        d.AddEntBlock(0, 0, 0, 2, 1, 0, fl, 0, 0, 0, 1, 1, 0);
        EXPECT_EQ(Val(d.EntBlockDef[0].att.sFlg), Val(d.EntBlock[0].att.sFlg));
        return int(d.EntBlock[0].att.sFlg);
    };
    const Flag dimensionLine = [](TJwwData& d, int fl) {
        d.AddEntSunpo(0, 0, 0, 2, 1, 0, fl, 0, 0, 10, 0, 2, 1, 0, 0, 0, 0, 1, 10, 1, 1, 1, 0, 0, "",
                      "10");
        // The dimension itself always has 0x2000, whatever fl is.
        EXPECT_EQ(Val(d.EntSunpo[0].att.sFlg), 0x2000);
        return int(d.EntSunpo[0].Sen.att.sFlg);
    };
    const Flag dimensionText = [](TJwwData& d, int fl) {
        d.AddEntSunpo(0, 0, 0, 2, 1, 0, 0, 0, 0, 10, 0, 2, 1, 0, fl, 0, 0, 1, 10, 1, 1, 1, 0, 0, "",
                      "10");
        return int(d.EntSunpo[0].Moji.att.sFlg);
    };
    // For example, line fl 0x02 gives 0x2000, and arc bit 8 alone gives nothing since it makes a
    // whole circle. Text bit 1 is unused, and dimension text always carries 0x4010.
    struct Row {
        const char* what;
        const Flag& add;
        int fl, sFlg;
    } rows[] = {
        {"line", line, 0x1F, 0x20 | 0x2000 | 0x800 | 0x8000 | 0x1000},
        {"line", line, 0x02, 0x2000},
        {"arc", arc, 0x17, 0x20 | 0x40 | 0x10 | 0x80},
        {"arc bit 8", arc, 0x08, 0},
        {"point", point, 0x04, 0x10},
        {"text", text, 0xFFF,
         0x4010 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400 | 0x1000 | 0x8000 | 0x2000 | 0x800},
        {"text bit 1 unused", text, 0x01, 0},
        {"text", text, 0x02, 0x4010},
        {"solid", solid, 0x0F, 0x20 | 0x2000 | 0x800 | 0x1000},
        {"block", block, 0x04, 0x800},
        {"dimension line", dimensionLine, 0x1F, 0x2000 | 0x20 | 0x800 | 0x8000 | 0x1000},
        {"dimension line", dimensionLine, 0x02, 0x2000},
        {"dimension text", dimensionText, 0, 0x4010},
        {"dimension text", dimensionText, 0x03, 0x4010},
        {"dimension text", dimensionText, 0x804, 0x4010 | 0x20 | 0x800},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.what << " fl " << r.fl);
        TJwwData d = NewDrawing();
        EXPECT_EQ(r.add(d, r.fl), r.sFlg);
    }
}

TEST(JwwBuilders, DimensionPartsOfThePlainForm) {
    TJwwData d = NewDrawing();
    ASSERT_TRUE(d.AddEntSunpo(4, 1, 2, 3, 2, 0, 0, 0, 0, 10, 0, 5, 2, 0, 0, 0, 0, 1, 10, 1, 2.5,
                              2.5, 0, 0, "", "10"));
    const TEntJwwSunpo& e = d.EntSunpo[0];
    // The plain form leaves bSxfMode 0.
    EXPECT_EQ(e.bSxfMode, 0);
    EXPECT_EQ(Val(e.Sen.att.nPenStyle), 2);
    EXPECT_EQ(Val(e.Moji.att.nPenColor), 5);
    EXPECT_EQ(Val(e.Moji.att.nGLayer), 1);
    EXPECT_EQ(Val(e.Moji.end_x), 10.0);
    // Ho1 copies the dimension's attribute, while the point parts get no line type and only the
    // group, 4.
    EXPECT_EQ(Val(e.Ho1.att.nPenStyle), 2); // a copy of the dimension's attribute
    EXPECT_EQ(Val(e.Kt2.att.nPenStyle), 0); // the point parts without line type
    EXPECT_EQ(Val(e.Kt2.att.lGroup), 4u);
    EXPECT_EQ(Val(e.Ho1.end_x), 0.0);
}

// The last form computes the extension lines from the measured points.
TEST(JwwBuilders, DimensionWithComputedExtensionLines) {
    TJwwData d = NewDrawing();
    ASSERT_TRUE(d.AddEntSunpo(0, 0, 0, 2, 1, 0, 0, 0, 10, 20, 10, 2, 1, 0, 0, 0, 10, 11, 2.5, 2.5,
                              0, 0, "", "20",            //
                              1, 3, 1, 0, 0, 1, 2,       // Ho1: d1 1, d2 2
                              1, 3, 1, 0, 0,             // Ho2
                              1, 4, 5, 0, 8, 1.5,        // Te1
                              2, 4, 5, 0, 0, 1.5,        // Te2
                              1, 4, 7, 0, 0, 0, 0, 1,    // Kt1 at (0, 0)
                              0, 4, 7, 0, 0, 20, 0, 1)); // Kt2 left out
    const TEntJwwSunpo& e = d.EntSunpo[0];
    EXPECT_EQ(e.bSxfMode, 1);
    // Ho1 starts d1 = 1 above the measured point at y 0 and ends d2 = 2 past the dimension line at
    // y 10, hence 1 to 12.
    EXPECT_NEAR(Val(e.Ho1.start_y), 1, 1e-12);
    EXPECT_NEAR(Val(e.Ho1.end_y), 12, 1e-12);
    EXPECT_NEAR(Val(e.Ho1.start_x), 0, 1e-12);
    EXPECT_EQ(Val(e.Ho1.att.nPenColor), 3);
    EXPECT_EQ(Val(e.Ho1.att.sFlg), 0x2000);
    EXPECT_EQ(Val(e.Ho2.att.nPenColor), 3);
    EXPECT_EQ(Val(e.Te1.nCode), 5u);
    EXPECT_EQ(Val(e.Te1.att.nPenStyle), 100);
    EXPECT_EQ(Val(e.Te1.bKariten), 1u);
    EXPECT_DOUBLE_EQ(Val(e.Te1.radKaitenKaku), kPi); // away from the other end
    EXPECT_DOUBLE_EQ(Val(e.Te2.radKaitenKaku), kPi); // ex 2: towards it
    EXPECT_EQ(Val(e.Te2.start_x), 20.0);
    EXPECT_EQ(Val(e.Kt1.bKariten), 1u);
    EXPECT_EQ(Val(e.Kt1.att.sFlg), 0x40);
    // Kt2's leading 0 leaves it out: code 0 and x 0, even though 20 was given.
    EXPECT_EQ(Val(e.Kt2.nCode), 0u);
    EXPECT_EQ(Val(e.Kt2.start_x), 0.0);
}

TEST(JwwBuilders, ArraysGrowInSteps) {
    TJwwData d = NewDrawing();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, "A"));
    int next = 0; // the x of the next pair of lines
    const auto addLines = [&d, &next](int n) {
        for (int i = 0; i < n; ++i, ++next) {
            ASSERT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, next, 0, next, 1));
            ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 2, 1, 0, 0, next, 0, next, 1));
        }
    };
    const TEntJwwBlockDef& def = d.EntBlockDef[0];
    addLines(1);
    // One line makes the top-level arrays 1000 long and the definition arrays 500.
    EXPECT_EQ(d.EntLine.size(), 1000);
    EXPECT_EQ(d.EntNo.size(), 1000);
    EXPECT_EQ(def.mLine.size(), 500);
    EXPECT_EQ(def.mNo.size(), 500);
    // 501 lines overflow mLine's first 500 slots, so it grows by another 500.
    addLines(500);
    EXPECT_EQ(def.mLine.size(), 1000);
    EXPECT_EQ(d.EntLine.size(), 1000);
    addLines(500);
    // The 1001st top-level line needs a second step of 1000.
    EXPECT_EQ(d.EntLine.size(), 2000);
    EXPECT_EQ(d.EntLineN, 1001);
    EXPECT_EQ(d.Enthd.n1, 1001);
    EXPECT_EQ(d.EntNo[1000].EntType, kJwwLine);
    EXPECT_EQ(d.EntNo[1000].EntNo, 1000);
    EXPECT_EQ(Val(def.mLine[1000].end_x), 1000.0);

    // AddBlkDefPost trims definition 0's arrays to its count, 1001.
    d.AddBlkDefPost(0);
    EXPECT_EQ(def.mLine.size(), 1001);
    EXPECT_EQ(def.mNo.size(), 1001);
    // AddEntPost trims the top-level arrays to their counts, so the unused arc array drops to 0.
    ASSERT_TRUE(d.AddEntPost());
    EXPECT_EQ(d.EntLine.size(), 1001);
    EXPECT_EQ(d.EntNo.size(), 1001);
    EXPECT_EQ(d.EntEnko.size(), 0);

    // AddEntPre adds a step of room ahead: 1000 to each top-level array and 500 to each definition
    // array.
    ASSERT_TRUE(d.AddEntPre());
    EXPECT_EQ(d.EntLine.size(), 2001);
    EXPECT_EQ(d.EntNo.size(), 2001);
    EXPECT_EQ(d.EntEnko.size(), 1000);
    EXPECT_EQ(def.mLine.size(), 1501);
    ASSERT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 1, 1));
    // The next line fits in the room already made.
    EXPECT_EQ(d.EntLine.size(), 2001); // within the room made
}

// An array shorter than its count (a damaged file) still takes the next entity safely.
TEST(JwwBuilders, AddingToAShortArray) {
    TJwwData d = NewDrawing();
    // The counts claim 1500 lines while the array is still empty.
    d.EntLineN = 1500;
    d.Enthd.n1 = 1500;
    ASSERT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 1, 1));
    EXPECT_EQ(d.EntLineN, 1501);
    EXPECT_GE(d.EntLine.size(), 1501);
    // The new line gets index 1500, and the arrays grow to reach it.
    EXPECT_EQ(d.EntNo[1500].EntNo, 1500);
}

TEST(JwwBuilders, AddEntPostBuildsTheBlockTree) {
    TJwwData d = NewDrawing();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, "A"));
    ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 1, 1));
    d.AddBlkDefPost(0);
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 2, 1, 0, 0, 0, 5, 6, 1, 1, 0));
    // Adding a reference alone does not build the tree.
    EXPECT_EQ(d.EntBlockTreeN, 0);
    ASSERT_TRUE(d.AddEntPost());
    ASSERT_EQ(d.EntBlockTreeN, 1);
    EXPECT_EQ(d.EntBlockTree[0].defno, 0);
    EXPECT_EQ(d.EntBlockTree[0].x, 5.0);
    EXPECT_TRUE(d.EntBlockDef[0].ref_flag);
    EXPECT_EQ(d.EntBlockNum, 1);
}

TEST(JwsBuilders, AddEntPostStoresTheExtents) {
    TJwsData d;
    d.DataDefaultSet();
    d.Enthd.BasePoint_x = 5;
    d.Enthd.BasePoint_y = -5;
    ASSERT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 10, 10, 20, 30));
    ASSERT_TRUE(d.AddEntPost());
    // The extents cover both the base point (5, -5) and the line (10, 10)-(20, 30): minimum 5, -5
    // and maximum 20, 30.
    EXPECT_EQ(d.Enthd.Mx1, 5.0); // the base point lies inside
    EXPECT_EQ(d.Enthd.My1, -5.0);
    EXPECT_EQ(d.Enthd.Mx2, 20.0);
    EXPECT_EQ(d.Enthd.My2, 30.0);
}

// A figure built from nothing has no block tree until AddEntPost makes one; its references
// still count.
TEST(JwsBuilders, BlockReferencesCountInTheExtentsOfANewFigure) {
    TJwsData d;
    d.DataDefaultSet();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, "chair"));
    ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 4, 6));
    d.AddBlkDefPost(0);
    ASSERT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 1, 1));
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 2, 1, 0, 0, 0, 10, 20, 1, 1, 0));
    ASSERT_TRUE(d.AddEntPost());
    // The chair's line ends at (4, 6), so placed at (10, 20) it reaches (14, 26).
    EXPECT_EQ(d.Enthd.Mx2, 14.0);
    EXPECT_EQ(d.Enthd.My2, 26.0);
    EXPECT_EQ(d.EntBlockTreeN, 1);
}

TEST(JwsBuilders, AnEmptyFigureKeepsItsRectangle) {
    TJwsData d;
    d.Enthd.Mx2 = 7;
    d.DataDefaultSet();
    // With no entities, AddEntPost leaves the rectangle that was set before.
    ASSERT_TRUE(d.AddEntPost());
    EXPECT_EQ(d.Enthd.Mx2, 7.0);
}

TEST(JwwDefaults, DrawingTables) {
    TJwwData d;
    // DataDefaultSet fills the header and tables but keeps the entity count.
    d.Enthd.n1 = 4; // the entities stay
    d.DataDefaultSet();
    EXPECT_EQ(d.Enthd.n1, 4);
    EXPECT_EQ(d.Enthd.jwID, "JwwData.");
    EXPECT_EQ(d.Enthd.jwVer, 600);
    EXPECT_EQ(d.Enthd.lnSunpou3, 50150030);
    EXPECT_TRUE(d.Enthd.bSenHaba100);
    EXPECT_EQ(d.Enthd.dMemoriHyoujiMin, 15.0);
    EXPECT_EQ(d.Enthd.adFukusenSuuchi[9], 500.0);
    EXPECT_EQ(d.Enthd.nZoomJumpGLay[8], -1);
    EXPECT_EQ(d.Enthd.dEye_V_Ichi_3, 35.2643896827547);
    EXPECT_EQ(d.Enthd.SolidColor, 0xC0C0C0);
    EXPECT_EQ(d.Enthd.nMojiShu, 3);
    EXPECT_EQ(d.Enthd.adMojiKijunZureY2, 1.0);

    // The tables hold 16, 256, 10, 8, 5, 4, 10, 257 and 33 entries, from EntLgrp through EntLtpS;
    // one or two entries of each are sampled.
    ASSERT_EQ(d.EntLgrp.size(), 16);
    EXPECT_EQ(d.EntLgrp[0].anGLay, 3);
    EXPECT_EQ(d.EntLgrp[15].anGLay, 2);
    EXPECT_EQ(d.EntLgrp[15].adScale, 1.0);
    ASSERT_EQ(d.EntLay.size(), 256);
    EXPECT_EQ(d.EntLay[0x20].aanLay, 3);
    EXPECT_EQ(d.EntLay[0x21].aanLay, 2);

    ASSERT_EQ(d.EntCol.size(), 10);
    EXPECT_EQ(d.EntCol[8].aPenColor, 0x8000FF);
    EXPECT_EQ(d.EntCol[8].aPrtPenColor, 0x0000FF);
    EXPECT_EQ(d.EntCol[8].anPrtPenWidth, 68);
    EXPECT_EQ(d.EntCol[1].adPrtTenHankei, 0.2);

    ASSERT_EQ(d.EntLtp1.size(), 8);
    EXPECT_EQ(Cardinal(d.EntLtp1[0].alLType), 0x99999999u);
    EXPECT_EQ(d.EntLtp1[4].anTokushuSenUintDot, 32);
    ASSERT_EQ(d.EntLtp2.size(), 5);
    EXPECT_EQ(Cardinal(d.EntLtp2[4].alLType), 0xCCB2B32Au);
    EXPECT_EQ(d.EntLtp2[4].anPrtTokushuSenPich, 25);
    ASSERT_EQ(d.EntLtp3.size(), 4);
    EXPECT_EQ(d.EntLtp3[3].anPrtTokushuSenPich, 40);

    ASSERT_EQ(d.EntMoj.size(), 10);
    EXPECT_EQ(d.EntMoj[1].adMojiY, 2.5);
    EXPECT_EQ(d.EntMoj[9].adMojiD, 1.0);
    EXPECT_EQ(d.EntMoj[9].anMojiCol, 5);

    ASSERT_EQ(d.EntColS.size(), 257);
    EXPECT_EQ(d.EntColS[0].aPrtPenColor, 400);
    EXPECT_EQ(d.EntColS[13].astrUDColorName, "lightblue");
    EXPECT_EQ(d.EntColS[13].aPrtPenColor, 0xFF8000);
    EXPECT_EQ(d.EntColS[200].astrUDColorName, "Color_200");
    EXPECT_EQ(d.EntColS[200].aPenColor, 0xC0C0C0);
    EXPECT_EQ(d.EntColS[200].adPrtTenHankei, 0.18);

    ASSERT_EQ(d.EntLtpS.size(), 33);
    EXPECT_EQ(d.EntLtpS[1].astrUDLTypeName, "continuous");
    EXPECT_EQ(d.EntLtpS[15].anUDLTypeSegment, 10);
    EXPECT_EQ(d.EntLtpS[15].aadUDLTypePitch[10], 1.5);
    EXPECT_EQ(d.EntLtpS[4].aadUDLTypePitch[3], 0.25);
    EXPECT_EQ(d.EntLtpS[16].astrUDLTypeName, "undefined");
    EXPECT_EQ(d.EntLtpS[32].astrUDLTypeName, "LType_32");
    EXPECT_EQ(d.EntLtpS[17].anPrtTokushuSenPich, 48);
    EXPECT_EQ(d.EntLtpS[17].aadUDLTypePitch[2], 6.0);
}

TEST(JwwDefaults, FigureHeaderGroupsAndTextTypes) {
    TJwsData d;
    // A value set before DataDefaultSet, like My1, survives it.
    d.Enthd.My1 = -3;
    d.DataDefaultSet();
    EXPECT_EQ(d.Enthd.jwID, "JwsData");
    EXPECT_EQ(d.Enthd.jwVer, 600);
    EXPECT_EQ(d.Enthd.dmy06, 6);
    EXPECT_EQ(d.Enthd.dmy11, 1.0);
    EXPECT_EQ(d.Enthd.My1, -3.0);
    ASSERT_EQ(d.EntLgrp.size(), 16);
    // A figure's first group defaults to 2, where a drawing's defaults to 3.
    EXPECT_EQ(d.EntLgrp[0].anGLay, 2);
    ASSERT_EQ(d.EntMoj.size(), 10);
    EXPECT_EQ(d.EntMoj[2].anMojiCol, 2);
}

} // namespace
