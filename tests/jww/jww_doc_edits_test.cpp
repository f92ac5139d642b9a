/*
 * Tests TJwwData's model-level helpers on documents built in memory with Append, so no file is
 * read. The paper size is looked up from the header's nZumen code. Font names are matched by index
 * and gathered from every text, including those inside block definitions. MoveEntALL and
 * ScaleEntALL are run over a fixture that holds one of each entity kind, so each test can name
 * exactly which fields a transform changes and which it leaves alone.
 */
#include "jww_test_support.h"

// The paper sizes, the font-name list and the whole-drawing move and scale of the model.

namespace {

// Codes 5 to 7, 15 and -1 all give the same size as code 0. From 8 to 11, each row doubles the
// shorter side of the row before and swaps the two sides: 1189 x 841 for code 0 becomes 1682 x
// 1189 for code 8.
TEST(JwwPaperSize, TableByCode) {
    struct Row {
        int code;
        double px, py;
    };
    const Row rows[] = {
        {0, 1189, 841},    {1, 841, 594},      {2, 594, 420},       {3, 420, 297},
        {4, 297, 210},     {5, 1189, 841},     {6, 1189, 841},      {7, 1189, 841},
        {8, 1682, 1189},   {9, 2378, 1682},    {10, 3364, 2378},    {11, 4756, 3364},
        {12, 10000, 7073}, {13, 50000, 35366}, {14, 100000, 70732}, {15, 1189, 841},
        {-1, 1189, 841},
    };
    TJwwData doc;
    for (const Row& row : rows) {
        doc.Enthd.nZumen = row.code;
        double px = 0, py = 0;
        doc.GetPaperSize(px, py);
        EXPECT_EQ(px, row.px) << row.code;
        EXPECT_EQ(py, row.py) << row.code;
    }
}

// Up to three leading '@' are skipped before comparing, so two match and four do not. The
// full-width lowercase spelling finds nothing, so the comparison is case-sensitive.
TEST(JwwFontNames, IndexIgnoresUpToThreeLeadingAts) {
    TJwwData doc;
    doc.FontNames = {"ＭＳ 明朝", "ＭＳ ゴシック"};
    doc.FontNameN = 2;
    EXPECT_EQ(doc.GetFontNamesIndex("ＭＳ ゴシック"), 1);
    EXPECT_EQ(doc.GetFontNamesIndex("@@ＭＳ ゴシック"), 1);
    EXPECT_EQ(doc.GetFontNamesIndex("@@@@ＭＳ ゴシック"), -1);
    EXPECT_EQ(doc.GetFontNamesIndex("ｍｓ ゴシック"), -1);

    // Only the counted entries are searched, and a count beyond the list is safe.
    doc.FontNameN = 1;
    EXPECT_EQ(doc.GetFontNamesIndex("ＭＳ ゴシック"), -1);
    // A count of 10 over a two-name list still finds index 1, so the search stops at the real end
    // of the list.
    doc.FontNameN = 10;
    EXPECT_EQ(doc.GetFontNamesIndex("ＭＳ ゴシック"), 1);
}

// Names come from plain texts, then dimension texts, then the definitions. A name already seen is
// skipped, with leading '@' ignored, as "@@A" shows; the first spelling is kept as written, as
// with "@B". The stale list is replaced, not extended.
TEST(JwwFontNames, CollectedOnceInDrawingThenDefinitionOrder) {
    const auto text = [](const QString& font) {
        TEntJwwMoji m;
        m.strFontName = font;
        return m;
    };
    TJwwData doc;
    Append(doc.EntMoji, doc.EntMojiN, text("A"));
    Append(doc.EntMoji, doc.EntMojiN, text("@B"));
    Append(doc.EntMoji, doc.EntMojiN, text("A"));
    TEntJwwSunpo d;
    d.Moji = text("C");
    Append(doc.EntSunpo, doc.EntSunpoN, d);
    TEntJwwBlockDef def;
    Append(def.mMoji, def.mMojiN, text("@@A"));
    d.Moji = text("D");
    Append(def.mSunpo, def.mSunpoN, d);
    Append(doc.EntBlockDef, doc.EntBlockDefN, def);
    doc.FontNames = {"stale"};
    doc.FontNameN = 1;

    doc.GetFontNames();
    EXPECT_EQ(doc.FontNames, QStringList({"A", "@B", "C", "D"}));
    EXPECT_EQ(doc.FontNameN, 4);
}

// The two dimensions differ only in bSxfMode. The solids are one plain quad and one arc solid, and
// the block definition holds a single line, so the tests can show which values a transform
// touches.
class JwwDocTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Append(doc.EntLine, doc.EntLineN, MakeLine({}, 1, 2, 3, 4));
        Append(doc.EntEnko, doc.EntEnkoN, MakeArc(1, 1, 10, 0.5, 1));
        Append(doc.EntTen, doc.EntTenN, MakePoint(2, 3));
        Append(doc.EntMoji, doc.EntMojiN, MakeTextLine(0, 0, 10, 0));
        TEntJwwSunpo d;
        d.Sen = MakeLine({}, 0, 0, 10, 0);
        d.Moji = MakeTextLine(1, 1, 9, 1);
        d.Te1 = MakePoint(5, 5);
        d.bSxfMode = 1;
        Append(doc.EntSunpo, doc.EntSunpoN, d);
        d.bSxfMode = 0;
        Append(doc.EntSunpo, doc.EntSunpoN, d);
        Append(doc.EntSolid, doc.EntSolidN, MakeQuad({}, 1, 1, 2, 2));
        Append(doc.EntSolid, doc.EntSolidN, MakeArcSolid(101, 1, 1, 4, 0.5, 1, -1));
        Append(doc.EntBlock, doc.EntBlockN, MakeBlockRef(1, 3, 3));
        TEntJwwBlockDef def;
        Append(def.mLine, def.mLineN, MakeLine({}, 1, 1, 2, 2));
        Append(doc.EntBlockDef, doc.EntBlockDefN, def);
    }

    TJwwData doc;
};

// Positions shift by (10, 20), but radii, the arc solid's radius and shape value, and the points
// of a dimension whose bSxfMode is 0 keep their values. Lines inside block definitions are not
// moved either.
TEST_F(JwwDocTransformTest, MoveShiftsPositionsOnly) {
    doc.MoveEntALL(10, 20);
    EXPECT_EQ(Val(doc.EntLine[0].end_x), 13);
    EXPECT_EQ(Val(doc.EntLine[0].end_y), 24);
    EXPECT_EQ(Val(doc.EntEnko[0].start_x), 11);
    EXPECT_EQ(Val(doc.EntEnko[0].dHankei), 10);
    EXPECT_EQ(Val(doc.EntTen[0].start_y), 23);
    EXPECT_EQ(Val(doc.EntMoji[0].end_x), 20);
    EXPECT_EQ(Val(doc.EntSunpo[0].Moji.end_y), 21);
    EXPECT_EQ(Val(doc.EntSunpo[0].Te1.start_x), 15);
    EXPECT_EQ(Val(doc.EntSunpo[1].Te1.start_x), 5); // not a SXF-mode dimension
    EXPECT_EQ(Val(doc.EntSolid[0].DPoint3_y), 22);
    EXPECT_EQ(Val(doc.EntSolid[1].start_x), 11);
    EXPECT_EQ(Val(doc.EntSolid[1].end_x), 4);      // radius
    EXPECT_EQ(Val(doc.EntSolid[1].DPoint3_y), -1); // shape value
    EXPECT_EQ(Val(doc.EntBlock[0].DPKijunTen_y), 23);
    EXPECT_EQ(Val(doc.EntBlockDef[0].mLine[0].start_x), 1);
}

// Scales about (1, 1) by 2, so x becomes 1 + (x − 1)·2. The line's end (3, 4) goes to (5, 7) and
// the block's base point 3 goes to 5. Radii double, and so do point and block scales, but only for
// the SXF-mode dimension's point. Angles and the arc solid's flatness are kept, and definition
// contents stay as they were.
TEST_F(JwwDocTransformTest, ScaleMapsPositionsAndSizesButNotTexts) {
    doc.ScaleEntALL(1, 1, 2);
    EXPECT_EQ(Val(doc.EntLine[0].end_x), 5);
    EXPECT_EQ(Val(doc.EntLine[0].end_y), 7);
    EXPECT_EQ(Val(doc.EntEnko[0].dHankei), 20);
    EXPECT_EQ(Val(doc.EntEnko[0].radEnkoKaku), 1);
    EXPECT_EQ(Val(doc.EntTen[0].dBairitsu), 2);
    EXPECT_EQ(Val(doc.EntMoji[0].end_x), 19);
    EXPECT_EQ(Val(doc.EntMoji[0].dSizeX), 2.5);
    EXPECT_EQ(Val(doc.EntSunpo[0].Te1.dBairitsu), 2);
    EXPECT_EQ(Val(doc.EntSunpo[1].Te1.dBairitsu), 1);
    EXPECT_EQ(Val(doc.EntSolid[0].DPoint2_x), 3);
    EXPECT_EQ(Val(doc.EntSolid[1].end_x), 8);
    EXPECT_EQ(Val(doc.EntSolid[1].end_y), 1);       // flatness
    EXPECT_EQ(Val(doc.EntSolid[1].DPoint2_y), 0.5); // start angle
    EXPECT_EQ(Val(doc.EntBlock[0].DPKijunTen_x), 5);
    EXPECT_EQ(Val(doc.EntBlock[0].dBairitsuX), 2);
    EXPECT_EQ(Val(doc.EntBlock[0].dBairitsuY), 2);
    EXPECT_EQ(Val(doc.EntBlockDef[0].mLine[0].end_x), 2);
}

} // namespace
