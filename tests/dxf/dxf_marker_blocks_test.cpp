/*
 * Checks the blocks that the point and marker helpers add to a model: which names appear, the
 * entity kind codes of each block in drawing order (read through Kinds), and sample radii,
 * colours, widths and corner coordinates. The point block depends on the point type set beforehand
 * with SetTenTransType, while AddMarkerBlocks is called on a fresh model with no setting and its
 * blocks are checked by position.
 */
#include "dxf/dxf_marker_blocks.h"

#include "dxf/dxf_model.h"

#include "dxf_entity_kinds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Types 2 to 6 each add exactly one block, named "_TRANS_TEN", at index 0, which tenidx records;
// types 0, 1 and 7 add nothing and leave tenidx at -1.
TEST(DxfMarkerBlocks, PointBlockByType) {
    struct Row {
        int tentyp;
        QList<int> kinds;
    } rows[] = {{2, {2, 2}}, {3, {2, 1, 1}}, {4, {1, 1, 1, 1}}, {5, {7}}, {6, {7, 7, 7, 7}}};
    for (const Row& r : rows) {
        TDXFmodel m;
        m.SetTenTransType(r.tentyp, 2);
        AddPointBlock(m);
        ASSERT_EQ(m.tenidx, 0) << r.tentyp;
        const TDXF_BlockDef& d = m.deBlockDef[0];
        EXPECT_EQ(d.nam, "_TRANS_TEN");
        EXPECT_EQ(Kinds(d.dm), r.kinds) << r.tentyp;
    }
    for (int tentyp : {0, 1, 7}) {
        TDXFmodel m;
        m.SetTenTransType(tentyp, 2);
        AddPointBlock(m);
        EXPECT_EQ(m.tenidx, -1);
        EXPECT_TRUE(m.deBlockDef.isEmpty());
    }
}

// Type 2 gives two circles of radii 2 and 1 whose colour, line type and width are all -1. Type 6
// gives quarter solids on radius 2. The second one begins at 90 degrees, so x2, y2 is (0, 2), x3
// is 2·cos 135° = -√2 and x4 is 2·cos 180° = -2.
TEST(DxfMarkerBlocks, PointBlockGeometry) {
    TDXFmodel m;
    m.SetTenTransType(2, 2);
    AddPointBlock(m);
    const TDXF_Entities& e = m.deBlockDef[0].dm;
    EXPECT_EQ(e.Circ[0].r, 2);
    EXPECT_EQ(e.Circ[1].r, 1);
    EXPECT_EQ(e.Circ[0].col, -1);
    EXPECT_EQ(e.Circ[0].typ, -1);
    EXPECT_EQ(e.Circ[0].wid, -1);

    TDXFmodel fan;
    fan.SetTenTransType(6, 2);
    AddPointBlock(fan);
    const TDXF_Solid4& s = fan.deBlockDef[0].dm.Sld4[1]; // the quarter from 90 degrees
    EXPECT_NEAR(s.x2, 0, 1e-15);
    EXPECT_NEAR(s.y2, 2, 1e-15);
    EXPECT_NEAR(s.x3, -std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(s.x4, -2, 1e-15);
}

// The rows give the block order, and the later lookups by index rely on it: 4 is _TRANS_TMARKER_6,
// 8 is _TRANS_TMARKER3, 12 is _TRANS_TMARKER7 and 13 is _TRANS_TMARKER8.
TEST(DxfMarkerBlocks, MarkerBlocks) {
    TDXFmodel m;
    AddMarkerBlocks(m);
    struct Row {
        const char* name;
        QList<int> kinds;
    } rows[] = {
        {"_TRANS_TMARKER_1", {1, 1, 1}},   {"_TRANS_TMARKER_2", {2}},
        {"_TRANS_TMARKER_4", {1, 1}},      {"_TRANS_TMARKER_5", {1, 1, 1, 1}},
        {"_TRANS_TMARKER_6", {1, 1, 1}},   {"_TRANS_TMARKER_7", {1, 1}},
        {"_TRANS_TMARKER1", {6, 1, 1, 1}}, {"_TRANS_TMARKER2", {7, 1, 1, 1, 1}},
        {"_TRANS_TMARKER3", {10, 2}},      {"_TRANS_TMARKER4", {2}},
        {"_TRANS_TMARKER5", {7}},          {"_TRANS_TMARKER6", {6}},
        {"_TRANS_TMARKER7", {10}},         {"_TRANS_TMARKER8", {3, 3}},
        {"_TRANS_TMARKER9", {1, 1}},       {"_TRANS_TMARKER10", {1}},
        {"_TRANS_TMARKER11", {1, 1, 1}},
    };
    ASSERT_EQ(m.deBlockDef.size(), std::size(rows));
    for (qsizetype i = 0; i < m.deBlockDef.size(); ++i) {
        EXPECT_EQ(m.deBlockDef[i].nam, rows[i].name);
        EXPECT_EQ(Kinds(m.deBlockDef[i].dm), rows[i].kinds) << rows[i].name;
    }

    const TDXF_Entities& m1 = m.deBlockDef[m.GetBlockIdx(QStringLiteral("_TRANS_TMARKER1"))].dm;
    EXPECT_EQ(m1.Sld3[0].col, 255);
    EXPECT_EQ(m1.Line[0].col, -1);
    const TDXF_PLine& bar = m.deBlockDef[8].dm.PLin[0];
    EXPECT_EQ(bar.col, 255);
    EXPECT_TRUE(bar.clf);
    EXPECT_EQ(bar.wd1, 1.25);
    // The first vertex lies half the polyline width (1.25 / 2) to the left of the origin.
    EXPECT_EQ(bar.v[0].x, -0.625);
    EXPECT_DOUBLE_EQ(bar.v[1].a, M_PI);
    EXPECT_EQ(m.deBlockDef[12].dm.PLin[0].col, -1);
    const TDXF_Arc& a = m.deBlockDef[13].dm.Arc[1];
    EXPECT_DOUBLE_EQ(a.x, -1.25 * std::sqrt(2.0));
    EXPECT_EQ(a.sa, 270);
    EXPECT_EQ(a.da, 90);
    // The first end is at 90 degrees on radius 5/3, and the second end is at 150 degrees, where
    // cos 150° = -√3/2.
    const TDXF_Line& tri = m.deBlockDef[4].dm.Line[0];
    EXPECT_NEAR(tri.y1, 5.0 / 3, 1e-15);
    EXPECT_NEAR(tri.x2, -5.0 / 3 * std::sqrt(3.0) / 2, 1e-15);
}

} // namespace
