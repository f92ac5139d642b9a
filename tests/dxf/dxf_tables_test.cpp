/*
 * Checks the DXF lookup tables against fixed rows: the ACI palette, the nearest ACI for a packed
 * colour, the ACI for a pen, line type positions for JWC and JWW codes, and snapping of line
 * weights. It also checks the line types, layers and styles that the Add helpers put into an empty
 * model. Each test feeds literal inputs and reports the failing input with the assertion.
 */
#include "dxf/dxf_tables.h"

#include "dxf/dxf_model.h"

#include <gtest/gtest.h>

namespace {

// Packs a colour as alpha, red, green, blue from the high byte down, with alpha full; Opaque(255,
// 0, 0) is 0xFFFF0000.
constexpr Cardinal Opaque(int r, int g, int b) {
    return 0xFF000000u | Cardinal(r) << 16 | Cardinal(g) << 8 | Cardinal(b);
}

TEST(DxfTables, Palette) {
    const auto& p = AciPalette();
    struct Row {
        int index;
        Cardinal colour;
    } rows[] = {
        {0, Opaque(255, 255, 255)},  {7, Opaque(0, 0, 0)},        {9, Opaque(192, 192, 192)},
        {10, Opaque(255, 0, 0)},     {11, Opaque(255, 127, 127)}, {20, Opaque(255, 63, 0)},
        {21, Opaque(255, 159, 127)}, {22, Opaque(165, 41, 0)},    {58, Opaque(38, 38, 0)},
        {90, Opaque(0, 255, 0)},     {249, Opaque(38, 19, 23)},   {255, Opaque(179, 179, 179)}};
    for (const Row& r : rows)
        EXPECT_EQ(p[r.index], r.colour) << r.index;
}

// A colour is expected to map to the nearest palette entry, with ties going to the lower index,
// and index 0 is reported as 7.
TEST(DxfTables, AciOfColor) {
    struct Row {
        Cardinal colour;
        int aci;
    } rows[] = {
        {Opaque(255, 255, 255), 7}, // the exact match is 0, which DXF cannot name
        {Opaque(0, 0, 0), 7},       // 7 and 250 are both black: the lower wins
        {Opaque(254, 0, 0), 1},
        {Opaque(128, 128, 128), 8},
        {Opaque(255, 63, 0), 20},
        {Opaque(183, 183, 183), 254},
        {Opaque(180, 180, 180), 255},
        {0x00FF0000u, 1},           // not opaque: no exact match, nearest is red
        {Opaque(250, 250, 250), 7}, // nearest is 0 (white), given as 7
    };
    for (const Row& r : rows)
        EXPECT_EQ(AciOfColor(r.colour), r.aci) << std::hex << r.colour;
}

TEST(DxfTables, PensAndLineTypes) {
    // Pens 0, 2, 7 and 9 are expected to give 7, while pens 1 and 3 to 6 get their own colours.
    const int pens[][2] = {{0, 7}, {1, 4}, {2, 7}, {3, 3}, {4, 2}, {5, 6}, {6, 5}, {7, 7}, {9, 7}};
    for (const auto& p : pens)
        EXPECT_EQ(AciOfPen(p[0]), p[1]) << p[0];

    // The rows sit on the edges of each range: code 0, the codes just past a range, and the
    // out-of-range codes all fall back to position 1.
    const int jwc[][2] = {{0, 1}, {1, 1}, {9, 9}, {10, 1}, {11, 10}, {18, 17}, {19, 1}};
    for (const auto& t : jwc)
        EXPECT_EQ(JwcLtypePos(t[0]), t[1]) << t[0];
    const int jww[][2] = {{9, 9},   {10, 1},  {11, 10}, {19, 18}, {20, 1},  {31, 1},
                          {32, 19}, {45, 32}, {46, 1},  {47, 33}, {62, 48}, {63, 1}};
    for (const auto& t : jww)
        EXPECT_EQ(JwwLtypePos(t[0]), t[1]) << t[0];
}

// A weight is expected to snap to the nearest of a fixed list. A tie goes to the lower one (7 lies
// 2 from both 5 and 9 and gives 5), a negative weight counts by its size, and anything above 205
// gives 211.
TEST(DxfTables, LineWeightOf) {
    const int rows[][2] = {{0, 0},     {-5, 5},    {1, 5},       {7, 5},   {8, 9},
                           {13, 13},   {14, 13},   {20, 20},     {56, 53}, {57, 60},
                           {205, 200}, {206, 211}, {100000, 211}};
    for (const auto& r : rows)
        EXPECT_EQ(LineWeightOf(r[0]), r[1]) << r[0];
}

TEST(DxfTables, StandardContent) {
    TDXFmodel m;
    AddStdLtypes(m);
    AddSxfLtypes(m);
    // The standard line types fill the first 18 positions and the SXF types follow, so the SXF
    // ones start at index 18.
    ASSERT_EQ(m.ltps.size(), 32);
    EXPECT_EQ(m.ltps[0].nam, "Continuous");
    EXPECT_EQ(m.ltps[0].n, 0);
    EXPECT_EQ(m.ltps[7].nam, "PHANTOM2");
    EXPECT_DOUBLE_EQ(m.ltps[7].pl, 31.75);
    EXPECT_EQ(m.ltps[9].exp, u"ランダム線1"_qs);
    EXPECT_EQ(m.ltps[17].nam, "DASHEDX4");
    EXPECT_EQ(m.ltps[18].nam, u"SXF_破線"_qs);
    EXPECT_EQ(m.ltps[31].nam, u"SXF_三点二短鎖線"_qs);
    EXPECT_EQ(m.ltps[31].n, 10);
    // A JWW line type lands on the line type of that name.
    EXPECT_EQ(m.ltps[JwwLtypePos(45) - 1].nam, u"SXF_三点二短鎖線"_qs);

    // The default layers are expected to vary in print and display flags as well as in name and
    // line type.
    AddDefLayers(m);
    ASSERT_EQ(m.lays.size(), 4);
    EXPECT_EQ(m.lays[2].nam, "HOJO");
    EXPECT_EQ(m.lays[2].ltp, 9);
    EXPECT_FALSE(m.lays[1].prn);
    EXPECT_FALSE(m.lays[3].dsp);

    AddDefStyles(m);
    ASSERT_EQ(m.msts.size(), 2);
    EXPECT_EQ(m.msts[1].nam, "Annotative");
    EXPECT_EQ(m.msts[0].mh, 1e-10);
    EXPECT_EQ(m.msts[0].fo2, "extfont2.shx");
}

} // namespace
