/*
 * Checks the model's tables and entity adders: case-blind unique naming of layers, styles, blocks
 * and line types, the cleaning of names for DXF, how attributes equal to the layer's are stored,
 * and how arcs, solids, texts and polylines pick their entity kind. It also covers owners that put
 * entities in the model or in a block definition, the numbering of copied image files, viewport
 * and layout building from layer-group scales and drawing frames, and the reset done by DataInit.
 * Each test builds its own TDXFmodel, so no state is shared between tests.
 */
#include "dxf/dxf_model.h"

#include "dxf/dxf_tables.h"

#include "dxf_entity_kinds.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QStringList LayerNames(const TDXFmodel& m) {
    QStringList out;
    for (const TDXF_Layer& l : m.lays)
        out << l.nam;
    return out;
}

// Duplicates get the next free suffix, ignoring case. "abc" clashes with "ABC" and becomes abc_1,
// and because "0_3" was stored as given, the last "0" skips to 0_4. Blocks are found by name
// ignoring case, or by the number given to AddBlockDef.
TEST(DxfModel, TableNamesAreUniqueWithoutRegardToCase) {
    TDXFmodel m;
    for (const char* name : {"0", "0", "0", "ABC", "abc", "0_3", "0"})
        m.AddLayer(QString::fromLatin1(name), 7, 1, 0, true, true);
    EXPECT_EQ(LayerNames(m), QStringList({"0", "0_1", "0_2", "ABC", "abc_1", "0_3", "0_4"}));

    EXPECT_EQ(m.AddStyle("Standard", "txt", "", 0, 1, 0, 2.5, false), 0);
    EXPECT_EQ(m.AddStyle("STANDARD", "txt", "", 0, 1, 0, 2.5, false), 1);
    EXPECT_EQ(m.msts[1].nam, "STANDARD_1");
    m.AddBlockDef("Door", 1);
    m.AddBlockDef("door", 2);
    EXPECT_EQ(m.deBlockDef[1].nam, "door_1");
    EXPECT_EQ(m.GetBlockIdx(QStringLiteral("DOOR_1")), 1);
    EXPECT_EQ(m.GetBlockIdx(QStringLiteral("window")), -1);
    EXPECT_EQ(m.GetBlockIdx(2), 1);
    EXPECT_EQ(m.GetBlockIdx(3), -1);
    m.AddBlockDef("*D0", -1); // the export's own blocks are not reached by number
    EXPECT_EQ(m.GetBlockIdx(-1), -1);
}

// After "X" and the suffixes _1 to _99999 are all taken, the next name gets a six-digit suffix.
// Both Find and Unique ignore case.
TEST(DxfModel, RenamingGoesOnPastTheLastFiveDigitNumber) {
    TDxfNameTable t;
    t.Insert(t.Unique("X"), 0);
    for (int i = 1; i <= 99999; ++i)
        t.Insert(t.Unique("X"), i);
    ASSERT_EQ(t.Find("x_99999"), 99999);
    EXPECT_EQ(t.Unique("x"), "x_100000");
}

// startsWith is used because a repeated cleaned name gets a suffix. Forbidden and control
// characters are dropped, and a doubled leading '*' becomes one. A name left empty becomes NONAME,
// so its second use is NONAME_1.
TEST(DxfModel, BlockAndLineTypeNamesLoseWhatDxfForbids) {
    struct Row {
        QString given, stored;
    } rows[] = {
        {"a/b<c>d\\e:f;g?h*i|j=k`l\"m", "abcdefghijklm"},
        {"tab\there\x7f", "tabhere"},
        {"*D12", "*D12"}, // the anonymous mark of dimension blocks stays
        {"**x", "*x"},
        {"壁 1", "壁 1"},
        {"/?*", "NONAME"},
        {" \x01", "NONAME"},
    };
    TDXFmodel m;
    for (const Row& r : rows) {
        const int b = m.AddBlockDef(r.given, -1);
        const int t = m.AddLtype(r.given, "", 0, {});
        EXPECT_TRUE(m.deBlockDef[b].nam.startsWith(r.stored)) << r.given.toStdString();
        EXPECT_TRUE(m.ltps[t].nam.startsWith(r.stored)) << r.given.toStdString();
    }
    EXPECT_EQ(m.deBlockDef.last().nam, "NONAME_1");
}

// Rule 0 numbers the layer as index + 1 (17 gives "18"). Rule 1 takes the layer name unchanged,
// spaces included. Rule 2 joins group and layer with '-' after removing spaces, full-width spaces
// and tabs; an empty group leaves the layer alone, and a group that is only spaces, given no layer
// name, yields an empty string.
TEST(DxfModel, LayerNamesByRule) {
    TDXFmodel m;
    EXPECT_EQ(m.DefautLayerName(17, "G", "L"), "18");
    m.SetLayerNameType(1);
    EXPECT_EQ(m.DefautLayerName(17, "G", " L "), " L ");
    m.SetLayerNameType(2);
    EXPECT_EQ(m.DefautLayerName(26, "通　り 芯", ""), "通り芯-A");
    EXPECT_EQ(m.DefautLayerName(26, "G", "壁\t1"), "G-壁1");
    EXPECT_EQ(m.DefautLayerName(26, "", "壁"), "壁");
    EXPECT_EQ(m.DefautLayerName(26, " ", ""), "");
}

// Version 0 keeps only the bracketed part of "壁 （１）", while version 1 keeps both parts without
// spaces or brackets. Characters such as '.', '/' and '＃' are removed, and full-width letters
// stay. When nothing usable is left, the name falls back to "1-A" for these arguments.
TEST(DxfModel, AdjustLayerNameByVersion) {
    struct Row {
        int ver;
        QString s, name;
    } rows[] = {
        {0, "", "1-A"},
        {0, "壁 （１）", "１"},
        {1, "壁 （１）", "壁１"},
        {2, "a$b-c_d.e/f＃g", "a$b-c_defg"},
        {0, "a$b-c_d.e/f＃g", "a$b-c_defg"},
        {1, "!?.", "1-A"},
        {0, "ＡＢ＿ｚ", "ＡＢ＿ｚ"},
        {0, "平面図-壁", "1-A"}, // only the separator would be left
    };
    for (const Row& r : rows) {
        TDXFmodel m;
        m.SetDXFVer(r.ver, 0);
        EXPECT_EQ(m.AdjustLayerName(1, 10, r.s), r.name) << r.ver << " " << r.s.toStdString();
    }
}

// Only the first n pattern elements are kept, and pl is their absolute sum: 31.75 + 6.35 + 6.35 +
// 6.35 = 50.8. When fewer elements are given than n, n drops to the number given. Style sizes end
// within 1e-10 to 1e10.
TEST(DxfModel, TablesKeepTheirValues) {
    TDXFmodel m;
    EXPECT_EQ(m.AddLtype("CENTER", "c", 4, {31.75, -6.35, 6.35, -6.35, 99}), 0);
    EXPECT_EQ(m.ltps[0].n, 4);
    EXPECT_EQ(m.ltps[0].pt.size(), 4);
    EXPECT_DOUBLE_EQ(m.ltps[0].pl, 50.8);
    EXPECT_EQ(m.AddLtype("SHORT", "", 5, {1, -1}), 1); // more elements than given
    EXPECT_EQ(m.ltps[1].n, 2);

    m.AddStyle("S", "a.ttf", "b", 0, -1e12, 3, 2.5, true);
    EXPECT_EQ(m.msts[0].mh, 1e-10);
    EXPECT_EQ(m.msts[0].mw, 1e10);
    EXPECT_TRUE(m.msts[0].fla);
}

// A colour, line type or width equal to the layer's own is stored as 0. A line on a layer that
// does not exist keeps its values, since there is nothing to compare them with.
TEST(DxfModel, AttributesEqualToTheLayerAreStoredAsLayer) {
    TDXFmodel m;
    AddDefLayers(m); // layer 0: colour 7, line type 1, width 0; layer 2: 6, 9, 0
    m.lays[0].wid = 25;
    m.AddLine(0, 0, 7, 1, 25, 0, 0, 1, 1);
    m.AddLine(0, 0, 3, 2, 13, 0, 0, 1, 1);
    m.AddLine(0, 2, 7, 1, 25, 0, 0, 1, 1);
    m.AddLine(0, 9, 7, 1, 25, 0, 0, 1, 1); // no such layer: nothing to compare with
    const auto attrs = [](const TDXF_Line& l) { return QList<int>{l.col, l.typ, l.wid}; };
    EXPECT_EQ(attrs(m.de.Line[0]), QList<int>({0, 0, 0}));
    EXPECT_EQ(attrs(m.de.Line[1]), QList<int>({3, 2, 13}));
    EXPECT_EQ(attrs(m.de.Line[2]), QList<int>({7, 1, 25}));
    EXPECT_EQ(attrs(m.de.Line[3]), QList<int>({7, 1, 25}));

    // Texts reduce the colour only (typ is their style), points the colour and the width.
    m.AddMojiA(0, 0, 7, 1, 0, 0, 0, 0, 1, 0, 2, 2, 0, 0, "f", "t");
    EXPECT_EQ(m.de.Moji[0].col, 0);
    EXPECT_EQ(m.de.Moji[0].typ, 1);
    m.AddTen(0, 0, 7, 25, 0, 0, 0, 0, 1);
    EXPECT_EQ(m.de.Ten[0].col, 0);
    EXPECT_EQ(m.de.Ten[0].wid, 0);
    m.AddSolid3(0, 0, 7, 0, 0, 1, 0, 0, 1);
    EXPECT_EQ(m.de.Sld3[0].col, 0);
}

// With ratio 1, a sweep of 360 or 0 gives a circle (kind 2), while ratio 0.5 gives an ellipse even
// for -360, stored with a sweep of 0. For an arc the tilt is added to the start: 350 + 20 = 370
// wraps to 10, and 340 + 20 - 1e-12 lies within 1e-10 of 360, so it becomes 0. An ellipse keeps
// start and tilt apart. No[5].no is the entry's index within Elli.
TEST(DxfModel, ArcsBecomeCirclesArcsOrEllipses) {
    TDXFmodel m;
    m.AddArc(0, 0, 1, 1, 1, 0, 0, 5, 1, 0, 360, 0);
    m.AddArc(0, 0, 1, 1, 1, 0, 0, 5, 1, 0, 0, 0);
    m.AddArc(0, 0, 1, 1, 1, 0, 0, 5, 0.5, 10, -360, 20);
    m.AddArc(0, 0, 1, 1, 1, 0, 0, 5, 1, 350, 30, 20);
    m.AddArc(0, 0, 1, 1, 1, 0, 0, 5, 1, 340, 30, 20 - 1e-12);
    m.AddArc(0, 0, 1, 1, 1, 0, 0, 5, 0.5, 10, 30, 20);
    EXPECT_EQ(Kinds(m.de), QList<int>({2, 2, 4, 3, 3, 4}));
    EXPECT_EQ(m.de.Elli[0].da, 0);
    EXPECT_EQ(m.de.Elli[0].he, 0.5);
    EXPECT_EQ(m.de.Arc[0].sa, 10);
    EXPECT_EQ(m.de.Arc[0].da, 30);
    EXPECT_EQ(m.de.Arc[1].sa, 0); // within 1e-10 of 360
    EXPECT_EQ(m.de.Elli[1].sa, 10);
    EXPECT_EQ(m.de.Elli[1].da, 30);
    EXPECT_EQ(m.de.Elli[1].ka, 20);
    EXPECT_EQ(m.de.No[5].no, 1);

    // A full circular sweep is a circle in a block definition as well.
    const int b = m.AddBlockDef("B", -1);
    m.AddArc(TDxfOwner::Block(b), 0, 1, 1, 1, 0, 0, 5, 1, 0, 360, 0);
    EXPECT_EQ(Kinds(m.deBlockDef[b].dm), QList<int>({2}));
}

// Corners that match to within 1e-13 make a three-corner solid (kind 6) instead of a four-corner
// one (kind 7). Text width and height are held within 1e-10 to 1e10. A polyline asked for more
// vertices than it is given is refused and adds no drawing-order entry.
TEST(DxfModel, SolidsTextsAndPolylines) {
    TDXFmodel m;
    m.AddSolid4(0, 0, 1, 0, 0, 1, 0, 1, 1, 1 + 1e-13, 1);
    m.AddSolid4(0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1);
    EXPECT_EQ(Kinds(m.de), QList<int>({6, 7}));

    m.AddMojiA(0, 0, 1, 2, 3, 3, 0, 0, 1, 0, -2, 0, 0.5, 30, "f", "s"); // vertical wins
    m.AddMojiA(0, 0, 1, 2, 3, 2, 0, 0, 1, 0, 2e11, 3, 0.5, 30, "f", "s");
    EXPECT_TRUE(m.de.Moji[0].tate);
    EXPECT_FALSE(m.de.Moji[0].syat);
    EXPECT_EQ(m.de.Moji[0].w, 2);
    EXPECT_EQ(m.de.Moji[0].h, 1e-10);
    EXPECT_TRUE(m.de.Moji[1].syat);
    EXPECT_EQ(m.de.Moji[1].w, 1e10);

    const QList<TDXF_PLinePoint> pts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    EXPECT_TRUE(m.AddPLine(0, 0, 1, 1, 1, 0, 0, true, -2, pts));
    EXPECT_EQ(m.de.PLin[0].vn, 2);
    EXPECT_EQ(m.de.PLin[0].v.size(), 2);
    const auto before = m.de.No.size();
    EXPECT_FALSE(m.AddPLine(0, 0, 1, 1, 1, 0, 0, false, 4, pts));
    EXPECT_EQ(m.de.No.size(), before);
}

// In the model the dimension's space becomes the owner's value, 1, while in a block it is 0. A
// block index past the end is refused, and the other fields are copied as given.
TEST(DxfModel, ADimensionGoesWhereItsOwnerSays) {
    TDXFmodel m;
    const int b = m.AddBlockDef("B", 1);
    const TDXF_Dimension d{
        .spc = 5, .lay = 2, .bln = b, .fl4 = true, .x4 = 7, .sst = "ISO-25", .str = "100"};
    EXPECT_TRUE(m.AddDim(1, d));
    EXPECT_TRUE(m.AddDim(TDxfOwner::Block(b), d));
    EXPECT_FALSE(m.AddDim(TDxfOwner::Block(b + 1), d));
    ASSERT_EQ(m.de.Dim.size(), 1);
    EXPECT_EQ(m.de.No.back().tp, 11);
    const TDXF_Dimension& model = m.de.Dim[0];
    EXPECT_EQ(QList<int>({model.spc, model.lay, model.bln}), QList<int>({1, 2, b}));
    EXPECT_TRUE(model.fl4);
    EXPECT_EQ(model.x4, 7);
    EXPECT_EQ(model.str, "100");
    ASSERT_EQ(m.deBlockDef[b].dm.Dim.size(), 1);
    EXPECT_EQ(m.deBlockDef[b].dm.Dim[0].spc, 0);
}

// Block owners out of range, past the end or -1, are refused without adding anything to the
// model's own list.
TEST(DxfModel, BlockAddersNeedAValidDefinition) {
    TDXFmodel m;
    const int b = m.AddBlockDef("B", 7);
    EXPECT_FALSE(m.AddLine(TDxfOwner::Block(b + 1), 0, 1, 1, 1, 0, 0, 1, 1));
    EXPECT_FALSE(m.AddLine(TDxfOwner::Block(-1), 0, 1, 1, 1, 0, 0, 1, 1));
    EXPECT_TRUE(m.de.No.isEmpty());
    EXPECT_TRUE(m.AddLine(TDxfOwner::Block(b), 0, 1, 1, 1, 0, 0, 1, 1));
    EXPECT_TRUE(m.AddBlock(TDxfOwner::Block(b), 0, 1, 1, 1, 0, 0, 0, 0, 1, 1));
    EXPECT_EQ(Kinds(m.deBlockDef[b].dm), QList<int>({1, 99}));
    EXPECT_TRUE(m.de.No.isEmpty());
}

// Plan.png already exists in the folder, so the first copy target is Plan_1.png. Sources are
// compared ignoring case, so the second call adds nothing. A different source with the same name
// gets Plan_2.png.
TEST(DxfModel, ImageFilesGetDistinctTargets) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile existing(dir.filePath("Plan.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    TDXFmodel m;
    m.AddFList("C:\\a\\Plan.PNG", dir.path(), 1, 2, 3, 4);
    m.AddFList("c:\\A\\plan.png", dir.path(), 1, 2, 3, 4); // the same source
    m.AddFList("/b/Plan.png", dir.path(), 1, 2, 3, 4);     // another file, the same name
    ASSERT_EQ(m.deFList.size(), 2);
    EXPECT_EQ(m.deFList[0].dst, dir.path() + "/Plan_1.png");
    EXPECT_EQ(m.deFList[1].dst, dir.path() + "/Plan_2.png");
    EXPECT_EQ(m.GetFList("C:\\A\\PLAN.png"), 0);
    EXPECT_EQ(m.GetFList("/b/Plan.png"), 1);
    EXPECT_EQ(m.GetFList("/c/Plan.png"), -1);

    // A DXF file named without a folder is in the current one, and so is the picture to keep.
    const QString here = QDir::currentPath();
    // The current folder is restored before any assertion that could end the test early.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    TDXFmodel relative;
    relative.AddFList("/b/Plan.png", "", 1, 2, 3, 4);
    QDir::setCurrent(here);
    ASSERT_EQ(relative.deFList.size(), 1);
    EXPECT_EQ(relative.deFList[0].dst, dir.path() + "/Plan_1.png");
}

// Groups sharing a scale share a viewport. Group 0 gets its own (n 0) and its scale becomes 1, odd
// groups (100) take viewport 1 and even groups (20) take viewport 2. The expected offsets equal
// 420 · 100 · 2 = 84000.
TEST(DxfModel, ViewportsPerLayerGroupScale) {
    TDXFmodel m;
    m.SetDXFVer(1, 1);
    m.SetPap(0, 0, 10, 10, 420, 297);
    for (int g = 0; g < 16; ++g)
        m.deLgp[g].sc = g == 0 ? 50 : (g % 2 ? 100 : 20);
    m.deLgp[0].sc = 100; // the base group shares its scale with no one
    m.SetLgp(0, 0);
    ASSERT_EQ(m.de.Vport.size(), 3);
    EXPECT_EQ(m.de.Vport[0].w, 420);
    EXPECT_EQ(m.de.Vport[0].vh, 297);
    EXPECT_EQ(m.deLgp[0].n, 0);
    EXPECT_EQ(m.deLgp[0].sc, 1);
    EXPECT_EQ(m.deLgp[1].n, 1);
    EXPECT_EQ(m.deLgp[2].n, 2);
    EXPECT_EQ(m.deLgp[2].dx, 420 * 100 * 2);
    EXPECT_EQ(m.deLgp[15].n, 1);
    EXPECT_EQ(m.de.Vport[2].dx, 84000);
    EXPECT_EQ(m.de.Vport[2].id, 3);
    EXPECT_EQ(Kinds(m.de), QList<int>({98, 98, 98}));

    // Both calls for viewport 1 feed one area, and the call for viewport 7 changes nothing.
    m.SetVPortMinMax(1, 10, 20);
    m.SetVPortMinMax(1, 0, 30);
    m.SetVPortMinMax(7, 0, 30); // no such viewport
    m.SetVPortArea();
    const TDXF_ViewPort& v = m.de.Vport[1];
    EXPECT_EQ(v.w, 20);
    EXPECT_EQ(v.h, 20);
    EXPECT_EQ(v.cx, 5);
    EXPECT_EQ(v.vy, 25 * 100);
    EXPECT_EQ(v.vh, 2000);

    // A second SetLgp rebuilds the viewports instead of appending, so there are still three of
    // them and three drawing-order entries.
    m.SetLgp(0, 0); // starts again from no viewports
    EXPECT_EQ(m.de.Vport.size(), 3);
    EXPECT_EQ(m.de.No.size(), 3);
}

// With three drawing frames the model gets three layouts and six viewports. Viewport 3 lies in
// space 2 and takes group 3's scale of 2. Its centre is half the frame width (210), and the
// frame's middle x, (500 + 920) / 2 = 710, appears in its vx.
TEST(DxfModel, OneLayoutPerDrawingFrame) {
    TDXFmodel m;
    m.SetDXFVer(2, 2);
    m.SetPap(0, 0, 10, 10, 420, 297);
    m.deLgp[3].sc = 2;
    m.zw_w = {{1, 0, 0, 420, 297}, {2, 500, 0, 920, 297}, {3, 1000, 0, 1420, 297}};
    m.SetLgp(0, 3);
    EXPECT_EQ(m.Ltn, 3);
    ASSERT_EQ(m.de.Vport.size(), 6);
    const TDXF_ViewPort& v = m.de.Vport[3];
    EXPECT_EQ(v.spc, 2);
    EXPECT_EQ(v.sc, 2);
    EXPECT_EQ(v.cx, 210);
    EXPECT_EQ(v.vx, (710 + 210) * 2);
    EXPECT_EQ(v.vh, 297 * 2);
}

// After DataInit the name index is emptied along with the tables, so "0" is stored again without a
// suffix and block number 1 is no longer found.
TEST(DxfModel, DataInitEmptiesEverything) {
    TDXFmodel m;
    AddDefLayers(m);
    m.AddBlockDef("B", 1);
    m.AddLine(0, 0, 1, 1, 1, 0, 0, 1, 1);
    m.SetDXFVer(2, 1);
    m.DataInit();
    EXPECT_TRUE(m.lays.isEmpty() && m.deBlockDef.isEmpty() && m.de.No.isEmpty());
    EXPECT_EQ(m.Ver, 0);
    EXPECT_EQ(m.GetBlockIdx(1), -1);
    EXPECT_EQ(m.AddLayer("0", 7, 1, 0, true, true), 0);
    EXPECT_EQ(m.lays[0].nam, "0"); // the names of the old table are gone too
}

} // namespace
