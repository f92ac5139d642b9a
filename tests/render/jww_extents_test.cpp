#include "../jww/jww_test_support.h"

#include "common/globals.h"
#include "render/jww_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTol = 1e-9;

TEntJwwEnko Arc(double cx, double cy, double r, double t0, double dt, bool whole = false) {
    TEntJwwEnko e;
    e.start_x = cx;
    e.start_y = cy;
    e.dHankei = r;
    e.radKaishiKaku = t0;
    e.radEnkoKaku = dt;
    e.dHenpeiRitsu = 1;
    e.bZenEnFlg = whole ? 1 : 0;
    return e;
}

TEntJwwTen Point(double x, double y) {
    TEntJwwTen e;
    e.start_x = x;
    e.start_y = y;
    e.dBairitsu = 1;
    return e;
}

TEntJwwMoji Text(double x1, double y1, double x2, double y2, const QString& s = "abc") {
    TEntJwwMoji e;
    e.start_x = x1;
    e.start_y = y1;
    e.end_x = x2;
    e.end_y = y2;
    e.dSizeX = 2.5;
    e.dSizeY = 3;
    e.str = s;
    return e;
}

// An arc-shaped solid: centre, radius r, circle, start angle t0, swept angle dt, shape zf.
TEntJwwSolid ArcSolid(int style, double cx, double cy, double r, double t0, double dt, double zf) {
    TEntJwwSolid e;
    e.att.nPenStyle = std::uint8_t(style);
    e.start_x = cx;
    e.start_y = cy;
    e.end_x = r;
    e.end_y = 1;
    e.DPoint2_y = t0;
    e.DPoint3_x = dt;
    e.DPoint3_y = zf;
    return e;
}

template <class T>
void Put(QVector<T>& v, int& n, const T& e) {
    v.append(e);
    n = int(v.size());
}

struct Extents {
    double x1, y1, x2, y2;
};

class JwwExtentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        // Extents of some earlier drawing: a new one must never keep them.
        ExtX1 = 1;
        ExtY1 = 2;
        ExtX2 = 3;
        ExtY2 = 4;
    }
    void TearDown() override { ResetGlobals(); }

    void ExpectExtents(const Extents& e) {
        GetMinMaxZahyo(ContentsOf(doc));
        EXPECT_NEAR(ExtX1, e.x1, kTol);
        EXPECT_NEAR(ExtY1, e.y1, kTol);
        EXPECT_NEAR(ExtX2, e.x2, kTol);
        EXPECT_NEAR(ExtY2, e.y2, kTol);
    }

    TJwwData doc;
};

TEST_F(JwwExtentsTest, SinglePointIsWidenedByTen) {
    Put(doc.EntTen, doc.EntTenN, Point(5, 5));
    ExpectExtents({-5, -5, 15, 15});
}

TEST_F(JwwExtentsTest, DrawingWithoutPointsGetsTheStartUpBox) {
    ExpectExtents({-200, -200, 200, 200});

    // A text whose base line is one point neither starts nor widens the box.
    Put(doc.EntMoji, doc.EntMojiN, Text(7, 7, 7, 7));
    ExpectExtents({-200, -200, 200, 200});
}

TEST_F(JwwExtentsTest, CurvesAreSampled) {
    Put(doc.EntEnko, doc.EntEnkoN, Arc(0, 0, 10, 0, 0, true));
    ExpectExtents({-10, -10, 10, 10});

    doc.EntEnko[0] = Arc(0, 0, 10, 0, kPi / 2);
    ExpectExtents({0, 0, 10, 10});

    // The first arc's centre starts the box even where the arc does not reach.
    doc.EntEnko[0] = Arc(0, 0, 10, kPi / 4, kPi / 2);
    ExpectExtents({-10 * std::sqrt(0.5), 0, 10 * std::sqrt(0.5), 10});
}

TEST_F(JwwExtentsTest, TextsCountTheirBaseLineAndImageSize) {
    Put(doc.EntMoji, doc.EntMojiN, Text(0, 0, 10, 0, "^@BMpicture.bmp,100,50"));
    ExpectExtents({0, 0, 100, 50});

    doc.EntMoji[0].str = "plain,100,50";
    ExpectExtents({0, 0, 10, 0});
}

TEST_F(JwwExtentsTest, DimensionsCountLinesOfSxfModeOnly) {
    TEntJwwSunpo d;
    d.Sen = MakeLine({}, 0, 0, 10, 0);
    d.Moji = Text(2, 1, 8, 1);
    d.Ho1 = MakeLine({}, 0, -5, 0, 0);
    d.Ho2 = MakeLine({}, 10, 0, 10, 20);
    Put(doc.EntSunpo, doc.EntSunpoN, d);
    ExpectExtents({0, 0, 10, 1});

    doc.EntSunpo[0].bSxfMode = 1;
    ExpectExtents({0, -5, 10, 20});
}

TEST_F(JwwExtentsTest, OnlySolidsStartAtTheFirstSolid) {
    Put(doc.EntSolid, doc.EntSolidN, MakeQuad({}, 1, 2, 3, 4));
    ExpectExtents({1, 2, 3, 4});

    doc.EntSolid[0] = ArcSolid(111, 0, 0, 10, kPi / 4, kPi / 2, 0);
    ExpectExtents({-10 * std::sqrt(0.5), 0, 10 * std::sqrt(0.5), 10});
}

// A line at y = 8 starts the box, so only the solid's own points decide its y range.
TEST_F(JwwExtentsTest, ArcSolidsCountTheirShapePoints) {
    const double r = 10, diag = r * std::sqrt(0.5);
    struct Row {
        int style;
        double zf;
        double y1, y2;
    };
    const Row rows[] = {
        {111, 0, diag, r},         // the arc alone
        {101, 0, 0, r},            // a sector: its centre too
        {101, -1, diag, 2 * diag}, // the meeting point of the end tangents
        {111, 100, -r, r},         // a full turn in steps of 5 degrees
        {101, 100, -r, r},
        {105, 100, diag, r}, // other styles keep the swept angle
    };
    Put(doc.EntLine, doc.EntLineN, MakeLine({}, -20, 8, -20, 8));
    Put(doc.EntSolid, doc.EntSolidN, TEntJwwSolid());
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.style << " zf " << row.zf);
        doc.EntSolid[0] = ArcSolid(row.style, 0, 0, r, kPi / 4, kPi / 2, row.zf);
        GetMinMaxZahyo(ContentsOf(doc));
        EXPECT_NEAR(ExtY1, row.y1, kTol);
        EXPECT_NEAR(ExtY2, row.y2, kTol);
    }
}

TEST_F(JwwExtentsTest, BlockContentsCountThroughTheTree) {
    TEntJwwBlockDef def;
    Put(def.mEnko, def.mEnkoN, Arc(0, 0, 1, 0, 0, true));
    Put(def.mLine, def.mLineN, MakeLine({}, 0, 0, 3, 0));
    Put(doc.EntBlockDef, doc.EntBlockDefN, def);
    Put(doc.EntBlock, doc.EntBlockN, MakeBlockRef(1, 50, 50));

    // Twice the size at (50, 50); a node without a definition adds nothing.
    TEntJwwBlockTree node;
    node.defno = 0;
    node.x = 50;
    node.y = 50;
    node.r1 = node.r4 = 2;
    Put(doc.EntBlockTree, doc.EntBlockTreeN, node);
    TEntJwwBlockTree orphan = node;
    orphan.defno = -1;
    orphan.x = 900;
    Put(doc.EntBlockTree, doc.EntBlockTreeN, orphan);
    ExpectExtents({48, 48, 56, 52});
}

TEST_F(JwwExtentsTest, NonFiniteCoordinatesAreIgnored) {
    Put(doc.EntLine, doc.EntLineN, MakeLine({}, kNaN, 0, 3, 4));
    Put(doc.EntLine, doc.EntLineN, MakeLine({}, 5, std::numeric_limits<double>::infinity(), 7, 8));
    ExpectExtents({3, 4, 7, 8});

    // Nothing that counts is left: the previous extents do not survive.
    doc.EntLine[0] = MakeLine({}, kNaN, kNaN, kNaN, 1);
    doc.EntLine[1] = MakeLine({}, 1e12, 0, 0, kNaN);
    ExpectExtents({-200, -200, 200, 200});
}

TEST_F(JwwExtentsTest, CountsBeyondTheArraysAreSafe) {
    Put(doc.EntLine, doc.EntLineN, MakeLine({}, 1, 1, 2, 2));
    doc.EntLineN = 50;
    doc.EntEnkoN = 3;
    doc.EntBlockN = 1;
    TEntJwwBlockTree node;
    node.defno = 4; // no such definition
    Put(doc.EntBlockTree, doc.EntBlockTreeN, node);
    doc.EntBlockTreeN = 9;
    ExpectExtents({1, 1, 2, 2});

    doc.MoveEntALL(1, 1);
    doc.ScaleEntALL(0, 0, 2);
    ExpectExtents({4, 4, 6, 6});
}

TEST(JwwExtentsPaper, TableByCode) {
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

TEST(JwwExtentsFonts, IndexIgnoresUpToThreeLeadingAts) {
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
    doc.FontNameN = 10;
    EXPECT_EQ(doc.GetFontNamesIndex("ＭＳ ゴシック"), 1);
}

TEST(JwwExtentsFonts, CollectedOnceInDrawingThenDefinitionOrder) {
    const auto text = [](const QString& font) {
        TEntJwwMoji m;
        m.strFontName = font;
        return m;
    };
    TJwwData doc;
    Put(doc.EntMoji, doc.EntMojiN, text("A"));
    Put(doc.EntMoji, doc.EntMojiN, text("@B"));
    Put(doc.EntMoji, doc.EntMojiN, text("A"));
    TEntJwwSunpo d;
    d.Moji = text("C");
    Put(doc.EntSunpo, doc.EntSunpoN, d);
    TEntJwwBlockDef def;
    Put(def.mMoji, def.mMojiN, text("@@A"));
    d.Moji = text("D");
    Put(def.mSunpo, def.mSunpoN, d);
    Put(doc.EntBlockDef, doc.EntBlockDefN, def);
    doc.FontNames = {"stale"};
    doc.FontNameN = 1;

    doc.GetFontNames();
    EXPECT_EQ(doc.FontNames, QStringList({"A", "@B", "C", "D"}));
    EXPECT_EQ(doc.FontNameN, 4);
}

class JwwExtentsTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Put(doc.EntLine, doc.EntLineN, MakeLine({}, 1, 2, 3, 4));
        Put(doc.EntEnko, doc.EntEnkoN, Arc(1, 1, 10, 0.5, 1));
        Put(doc.EntTen, doc.EntTenN, Point(2, 3));
        Put(doc.EntMoji, doc.EntMojiN, Text(0, 0, 10, 0));
        TEntJwwSunpo d;
        d.Sen = MakeLine({}, 0, 0, 10, 0);
        d.Moji = Text(1, 1, 9, 1);
        d.Te1 = Point(5, 5);
        d.bSxfMode = 1;
        Put(doc.EntSunpo, doc.EntSunpoN, d);
        d.bSxfMode = 0;
        Put(doc.EntSunpo, doc.EntSunpoN, d);
        Put(doc.EntSolid, doc.EntSolidN, MakeQuad({}, 1, 1, 2, 2));
        Put(doc.EntSolid, doc.EntSolidN, ArcSolid(101, 1, 1, 4, 0.5, 1, -1));
        Put(doc.EntBlock, doc.EntBlockN, MakeBlockRef(1, 3, 3));
        TEntJwwBlockDef def;
        Put(def.mLine, def.mLineN, MakeLine({}, 1, 1, 2, 2));
        Put(doc.EntBlockDef, doc.EntBlockDefN, def);
    }

    TJwwData doc;
};

TEST_F(JwwExtentsTransformTest, MoveShiftsPositionsOnly) {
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

TEST_F(JwwExtentsTransformTest, ScaleMapsPositionsAndSizesButNotTexts) {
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
