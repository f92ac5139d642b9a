#include "dos/jwc_data.h"
#include "support/jwc_test_writer.h"

#include "graphics/gra_attribute.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

template <class T>
T Val(T v) {
    return v;
}

class JwcDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.EntLgrp.resize(16);
        doc.EntLay.resize(256);
        for (TEntJwcLayerGroup& g : doc.EntLgrp)
            g = {1, 1, 1, 0, QString()};
        for (TEntJwcLayer& l : doc.EntLay)
            l = {1, 1, QString()};
    }

    TgraAttribute att;
    TJwcData doc;
};

// Only bit 0 of the flags counts; a hidden group hides its layers whatever they say.
TEST_F(JwcDataTest, LayerStatesFromTheFlags) {
    const struct {
        std::uint8_t groupSrch, groupDisp, layerSrch, layerDisp;
        int state;
    } rows[] = {
        {1, 1, 1, 1, 1}, {1, 1, 0, 1, 2}, {0, 1, 1, 1, 2}, {1, 1, 1, 0, 3},
        {1, 0, 1, 1, 3}, {3, 3, 2, 3, 2}, {1, 2, 1, 1, 3}, {0xFF, 0xFF, 0xFF, 0xFF, 1},
    };
    for (const auto& row : rows) {
        doc.EntLgrp[2].srchF = row.groupSrch;
        doc.EntLgrp[2].dispF = row.groupDisp;
        doc.EntLay[0x25].srchF = row.layerSrch;
        doc.EntLay[0x25].dispF = row.layerDisp;
        doc.SetGAttLayer(att);
        EXPECT_EQ(att.GetAttrLayerState(0x25), row.state)
            << int(row.groupSrch) << int(row.groupDisp) << int(row.layerSrch) << int(row.layerDisp);
    }
    doc.EntLay[0x25].name = QStringLiteral("壁");
    doc.SetGAttLayer(att);
    EXPECT_TRUE(att.GetAttrLayerName(0x25).endsWith(QStringLiteral("壁")));
}

// A group scale that is no denominator reaches neither the layer scales nor the texts as 1/0.
TEST_F(JwcDataTest, GroupScalesThatAreNoDenominatorCountAsOne) {
    const struct {
        float scale;
        double used;
    } rows[] = {{50, 50}, {0, 1}, {-20, 1}, {NAN, 1}, {INFINITY, 1}, {0.5f, 0.5}};
    for (const auto& row : rows) {
        doc.EntLgrp[3].scale = row.scale;
        doc.SetGAttLayer(att);
        EXPECT_DOUBLE_EQ(doc.GroupScale(3), row.used) << row.scale;
        EXPECT_DOUBLE_EQ(att.GetAttrLayerScale(0x30), 1 / row.used) << row.scale;
    }
    EXPECT_EQ(doc.GroupScale(16), 1);
}

// After a failed header read the tables are empty: the layers keep their defaults and nothing
// indexes the missing tables.
TEST_F(JwcDataTest, EmptyTablesAfterAFailedRead) {
    att.SetAttrLayer(7, 3, 0.5);
    ASSERT_FALSE(doc.FileInBytes(QByteArray("jw_cad(c)data")));
    doc.SetGAttLayer(att);
    EXPECT_EQ(att.GetAttrLayerState(7), 1);
    EXPECT_EQ(att.GetAttrLayerScale(7), 1);
    EXPECT_EQ(doc.GroupScale(0), 1);
    EXPECT_EQ(doc.MojiType(3).height, 0);
    EXPECT_TRUE(doc.VirtualPoints().empty());
}

// The count of virtual points is never trusted beyond the 100 the table holds.
TEST_F(JwcDataTest, VirtualPointsStayInTheTable) {
    doc.EntVten.resize(101);
    doc.EntVten[1].x = 7;
    doc.EntVten[100].x = 9;
    const struct {
        int count;
        std::size_t used;
    } rows[] = {{0, 0}, {1, 1}, {100, 100}, {101, 100}, {100000, 100}, {-5, 0}};
    for (const auto& row : rows) {
        doc.Enthd.vtenCount = row.count;
        ASSERT_EQ(doc.VirtualPoints().size(), row.used) << row.count;
        if (row.used > 0) {
            EXPECT_EQ(doc.VirtualPoints().front().x, 7);
            EXPECT_EQ(doc.VirtualPoints().back().x, row.used == 100 ? 9 : 7);
        }
    }
    doc.Enthd.vtenCount = 100000;
    doc.MoveEntALL(1, 0); // the whole table and no further
    EXPECT_EQ(doc.EntVten[100].x, 10);
    EXPECT_EQ(doc.EntVten[0].x, 0);
}

TEST_F(JwcDataTest, PaperSizeByCode) {
    const struct {
        int psize;
        double w, h;
    } rows[] = {{0, 1189, 841}, {3, 420, 297},       {4, 297, 210},
                {5, 1189, 841}, {14, 100000, 70732}, {-1, 1189, 841}};
    for (const auto& row : rows) {
        doc.Enthd.psize = row.psize;
        double w = 0, h = 0;
        doc.GetPaperSize(w, h);
        EXPECT_EQ(w, row.w) << row.psize;
        EXPECT_EQ(h, row.h) << row.psize;
    }
}

// Moves and scales reach every point of the filled records and the virtual points in use;
// flatness stays and radii scale.
TEST_F(JwcDataTest, MovesAndScalesEveryPoint) {
    doc.EntLine = {{1, 2, 3, 4, 1, 1, 0, 0, 0, 0}, {9, 9, 9, 9, 1, 1, 0, 0, 0, 0}};
    doc.EntArc = {{10, 10, 5, 0.5f, 0, 90, 0, 1, 1, 0, 0, 0, 0}};
    doc.EntMoji = {{0, 0, 20, 0, 0, 1, 0, 0, 0, "A"}};
    doc.EntTen = {{30, 40, 0, 1, 0, 0}};
    doc.EntVten.resize(101);
    doc.EntVten[1] = {5, 5, 0};
    doc.EntVten[2] = {6, 6, 0};
    doc.lineN = 1; // the second line was never read
    doc.arcN = doc.mojiN = doc.tenN = 1;
    doc.Enthd.vtenCount = 1;

    doc.MoveEntALL(10, -10);
    EXPECT_EQ(Val(doc.EntLine[0].x1), 11);
    EXPECT_EQ(Val(doc.EntLine[0].y2), -6);
    EXPECT_EQ(Val(doc.EntLine[1].x1), 9);
    EXPECT_EQ(doc.EntArc[0].x, 20);
    EXPECT_EQ(doc.EntMoji[0].x2, 30);
    EXPECT_EQ(Val(doc.EntTen[0].y), 30);
    EXPECT_EQ(doc.EntVten[1].x, 15);
    EXPECT_EQ(doc.EntVten[2].x, 6);

    doc.ScaleEntALL(10, 0, 2);
    EXPECT_EQ(Val(doc.EntLine[0].x1), 12);
    EXPECT_EQ(doc.EntArc[0].x, 30);
    EXPECT_EQ(doc.EntArc[0].r, 10);
    EXPECT_EQ(doc.EntArc[0].h, 0.5f);
    EXPECT_EQ(doc.EntMoji[0].y1, -20);
    EXPECT_EQ(doc.EntVten[1].x, 20);
}

} // namespace
