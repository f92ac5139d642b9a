#include "../jww/jww_test_support.h"

#include "render/jww_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTol = 1e-9;

struct Extents {
    double x1, y1, x2, y2;
};

class JwwExtentsTest : public ::testing::Test {
protected:
    void ExpectExtents(const Extents& e) {
        const TExtents got = GetMinMaxZahyo(ContentsOf(doc));
        EXPECT_NEAR(got.ExtX1, e.x1, kTol);
        EXPECT_NEAR(got.ExtY1, e.y1, kTol);
        EXPECT_NEAR(got.ExtX2, e.x2, kTol);
        EXPECT_NEAR(got.ExtY2, e.y2, kTol);
    }

    TJwwData doc;
};

TEST_F(JwwExtentsTest, SinglePointIsWidenedByTen) {
    Append(doc.EntTen, doc.EntTenN, MakePoint(5, 5));
    ExpectExtents({-5, -5, 15, 15});
}

TEST_F(JwwExtentsTest, DrawingWithoutPointsGetsTheStartUpBox) {
    ExpectExtents({-200, -200, 200, 200});

    // A text whose base line is one point neither starts nor widens the box.
    Append(doc.EntMoji, doc.EntMojiN, MakeTextLine(7, 7, 7, 7));
    ExpectExtents({-200, -200, 200, 200});
}

TEST_F(JwwExtentsTest, CurvesAreSampled) {
    Append(doc.EntEnko, doc.EntEnkoN, MakeArc(0, 0, 10, 0, 0, true));
    ExpectExtents({-10, -10, 10, 10});

    doc.EntEnko[0] = MakeArc(0, 0, 10, 0, kPi / 2);
    ExpectExtents({0, 0, 10, 10});

    // The first arc's centre starts the box even where the arc does not reach.
    doc.EntEnko[0] = MakeArc(0, 0, 10, kPi / 4, kPi / 2);
    ExpectExtents({-10 * std::sqrt(0.5), 0, 10 * std::sqrt(0.5), 10});
}

// Curves wholly inside the box so far leave it alone; one that reaches past it by its radius or,
// when flattened, by its other axis widens it.
TEST_F(JwwExtentsTest, CurvesWidenTheBoxOnlyWhereTheyReachOut) {
    Append(doc.EntLine, doc.EntLineN, MakeLine(TEntJwwAttr{}, 0, 0, 100, 100));
    TEntJwwEnko tall = MakeArc(50, 85, 10, 0, 0, true);
    tall.dHenpeiRitsu = 2; // 20 up and down
    const struct {
        TEntJwwEnko arc;
        Extents extents;
    } rows[] = {
        {MakeArc(50, 50, 10, 0, 0, true), {0, 0, 100, 100}},
        {MakeArc(99.5, 50, 10, -kPi / 2, kPi), {0, 0, 109.5, 100}},
        {MakeArc(50, 50, 50, 0, 2 * kPi), {0, 0, 100, 100}},
        {tall, {0, 0, 100, 105}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(double(row.arc.start_x)); // a copy: the record is packed
        doc.EntEnko.clear();
        doc.EntEnkoN = 0;
        Append(doc.EntEnko, doc.EntEnkoN, row.arc);
        ExpectExtents(row.extents);
    }
}

TEST_F(JwwExtentsTest, TextsCountTheirBaseLineAndImageSize) {
    Append(doc.EntMoji, doc.EntMojiN, MakeTextLine(0, 0, 10, 0, "^@BMpicture.bmp,100,50"));
    ExpectExtents({0, 0, 100, 50});

    doc.EntMoji[0].str = "plain,100,50";
    ExpectExtents({0, 0, 10, 0});
}

TEST_F(JwwExtentsTest, DimensionsCountLinesOfSxfModeOnly) {
    TEntJwwSunpo d;
    d.Sen = MakeLine({}, 0, 0, 10, 0);
    d.Moji = MakeTextLine(2, 1, 8, 1);
    d.Ho1 = MakeLine({}, 0, -5, 0, 0);
    d.Ho2 = MakeLine({}, 10, 0, 10, 20);
    Append(doc.EntSunpo, doc.EntSunpoN, d);
    ExpectExtents({0, 0, 10, 1});

    doc.EntSunpo[0].bSxfMode = 1;
    ExpectExtents({0, -5, 10, 20});
}

TEST_F(JwwExtentsTest, OnlySolidsStartAtTheFirstSolid) {
    Append(doc.EntSolid, doc.EntSolidN, MakeQuad({}, 1, 2, 3, 4));
    ExpectExtents({1, 2, 3, 4});

    doc.EntSolid[0] = MakeArcSolid(111, 0, 0, 10, kPi / 4, kPi / 2, 0);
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
    Append(doc.EntLine, doc.EntLineN, MakeLine({}, -20, 8, -20, 8));
    Append(doc.EntSolid, doc.EntSolidN, TEntJwwSolid());
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.style << " zf " << row.zf);
        doc.EntSolid[0] = MakeArcSolid(row.style, 0, 0, r, kPi / 4, kPi / 2, row.zf);
        const TExtents got = GetMinMaxZahyo(ContentsOf(doc));
        EXPECT_NEAR(got.ExtY1, row.y1, kTol);
        EXPECT_NEAR(got.ExtY2, row.y2, kTol);
    }
}

TEST_F(JwwExtentsTest, BlockContentsCountThroughTheTree) {
    TEntJwwBlockDef def;
    Append(def.mEnko, def.mEnkoN, MakeArc(0, 0, 1, 0, 0, true));
    Append(def.mLine, def.mLineN, MakeLine({}, 0, 0, 3, 0));
    Append(doc.EntBlockDef, doc.EntBlockDefN, def);
    Append(doc.EntBlock, doc.EntBlockN, MakeBlockRef(1, 50, 50));

    // Twice the size at (50, 50); a node without a definition adds nothing.
    TEntJwwBlockTree node;
    node.defno = 0;
    node.x = 50;
    node.y = 50;
    node.r1 = node.r4 = 2;
    Append(doc.EntBlockTree, doc.EntBlockTreeN, node);
    TEntJwwBlockTree orphan = node;
    orphan.defno = -1;
    orphan.x = 900;
    Append(doc.EntBlockTree, doc.EntBlockTreeN, orphan);
    ExpectExtents({48, 48, 56, 52});
}

TEST_F(JwwExtentsTest, NonFiniteCoordinatesAreIgnored) {
    Append(doc.EntLine, doc.EntLineN, MakeLine({}, kNaN, 0, 3, 4));
    Append(doc.EntLine, doc.EntLineN,
           MakeLine({}, 5, std::numeric_limits<double>::infinity(), 7, 8));
    ExpectExtents({3, 4, 7, 8});

    // Nothing that counts is left: the previous extents do not survive.
    doc.EntLine[0] = MakeLine({}, kNaN, kNaN, kNaN, 1);
    doc.EntLine[1] = MakeLine({}, 1e12, 0, 0, kNaN);
    ExpectExtents({-200, -200, 200, 200});
}

TEST_F(JwwExtentsTest, CountsBeyondTheArraysAreSafe) {
    Append(doc.EntLine, doc.EntLineN, MakeLine({}, 1, 1, 2, 2));
    doc.EntLineN = 50;
    doc.EntEnkoN = 3;
    doc.EntBlockN = 1;
    TEntJwwBlockTree node;
    node.defno = 4; // no such definition
    Append(doc.EntBlockTree, doc.EntBlockTreeN, node);
    doc.EntBlockTreeN = 9;
    ExpectExtents({1, 1, 2, 2});

    doc.MoveEntALL(1, 1);
    doc.ScaleEntALL(0, 0, 2);
    ExpectExtents({4, 4, 6, 6});
}

} // namespace
