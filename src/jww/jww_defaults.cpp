/*
 * Builds the header and tables that a new drawing or figure starts from. Constant rows in the
 * anonymous namespace are turned into Qt vectors by small builder functions.
 * TJwwData::DataDefaultSet replaces the drawing's header, layer groups, layers, pen and line-type
 * tables, text types and extended tables. TJwsData::DataDefaultSet resets only the figure's header
 * fields, groups and text types. DefaultHeader reads the current header before replacing it, so
 * the kept counts come from the old one.
 */
#include "jww/jws_data.h"
#include "jww/jww_data.h"

#include <array>

// The defaults of a new drawing or figure (DataDefaultSet): the header values and every table.

namespace {

constexpr int kGroups = 16;
// 16 groups of 16 layers; a layer's index is group * 16 + layer, as SetGAttLayer reads it.
constexpr int kLayers = 256;

// Text types 1..10: width = height, gap, pen.
struct MojiTypeRow {
    double size, gap;
    int pen;
};
// Row 0 is text type 1, so ten rows cover types 1..10.
constexpr MojiTypeRow kMojiTypes[] = {{2.0, 0, 1},   {2.5, 0, 1},   {3.0, 0.5, 2}, {4.0, 0.5, 2},
                                      {5.0, 0.5, 3}, {6.0, 1.0, 3}, {7.0, 1.0, 4}, {8.0, 1.0, 4},
                                      {9.0, 1.0, 5}, {10.0, 1.0, 5}};

QVector<TEntJwwMojiType> DefaultMojiTypes() {
    QVector<TEntJwwMojiType> types;
    // The size goes in twice because width equals height: the row {3.0, 0.5, 2} becomes a type 3.0
    // wide, 3.0 high, gap 0.5, pen 2.
    for (const MojiTypeRow& r : kMojiTypes)
        types.append({r.size, r.size, r.gap, r.pen});
    return types;
}

// Every group drawn; the first one (a drawing's write group) with state first.
QVector<TEntJwwLayerGroup> DefaultGroups(int first) {
    // Every group starts with state 2, which SetGAttLayer turns into attribute state 1 because
    // only 0 and 1 are mapped to other states.
    QVector<TEntJwwLayerGroup> groups(kGroups, {2, 0, 1.0, 0, QString()});
    // A drawing passes 3 and a figure passes 2, so in a figure the first group looks like the
    // others.
    groups[0].anGLay = first;
    return groups;
}

// Pens 0..9: colour, width, print colour, print width, printed point radius (COLORREF colours).
constexpr TEntJwwColorNo kPens[] = {
    {0xFFFFFF, 1, 0xFFFFFF, 1, 0.1},  {0xC0C000, 1, 0xFFFF00, 8, 0.2},
    {0x000000, 1, 0x000000, 17, 0.3}, {0x00C000, 1, 0x00FF00, 25, 0.4},
    {0x00C0C0, 1, 0x00FFFF, 34, 0.5}, {0xC000C0, 1, 0xFF00FF, 42, 0.5},
    {0xFF0000, 2, 0xFF0000, 51, 0.5}, {0x808000, 3, 0x808000, 59, 0.5},
    {0x8000FF, 5, 0x0000FF, 68, 0.5}, {0xC0C0C0, 1, 0x808080, 1, 0.1}};

// Line types 2..9 and the double-length types 16..19: pattern, bits used, pitch, print pitch.
constexpr TEntJwwLineTypeNo kPatterns[] = {
    {int(0x99999999), 4, 1, 10},  {int(0xC3C3C3C3), 8, 1, 10},  {int(0xE7E7E7E7), 8, 1, 10},
    {int(0xF99FF99F), 16, 1, 10}, {int(0xFFF99FFF), 32, 1, 10}, {int(0xF24FF24F), 16, 1, 10},
    {int(0xFFF24FFF), 32, 1, 10}, {0x22222222, 4, 1, 10}};
// The first three double-length types have pitch 2 and print pitch 20; the fourth doubles them to
// 4 and 40.
constexpr TEntJwwLineTypeNo kDoubleLength[] = {{int(0xFFF99FFF), 32, 2, 20},
                                               {int(0xFFF24FFF), 32, 2, 20},
                                               {int(0xFFFE7FFF), 32, 2, 20},
                                               {int(0xFFFE7FFF), 32, 4, 40}};

// Random lines 11..15: width, pitch, print width, print pitch, all with one pattern.
constexpr int kRandomPattern = int(0xCCB2B32A);
// Each row gives width, pitch, print width and print pitch in that order; DefaultPenTables puts
// kRandomPattern in front of them.
constexpr std::array<int, 4> kRandomLines[] = {
    {1, 3, 1, 5}, {1, 4, 1, 10}, {2, 5, 2, 15}, {2, 6, 2, 20}, {2, 7, 2, 25}};

// Extended colours 0..16 by name; the rest are light grey.
struct NamedColor {
    const char* name;
    int color;
};
constexpr NamedColor kNamedColors[] = {
    {"Color_0", 0x000000},    {"black", 0x000000},     {"red", 0x0000FF},
    {"green", 0x00FF00},      {"blue", 0xFF0000},      {"yellow", 0x00FFFF},
    {"magenta", 0xFF00FF},    {"cyan", 0xFFFF00},      {"white", 0xFFFFFF},
    {"deeppink", 0x8000C0},   {"brown", 0x4080C0},     {"orange", 0x0080FF},
    {"lightgreen", 0x80C080}, {"lightblue", 0xFF8000}, {"lavender", 0xFF4080},
    {"lightgray", 0xC0C0C0},  {"darkgray", 0x808080}};
// 257 entries cover colours 0..256; the first 17 are named, and the rest are named after their
// index, so entry 20 becomes "Color_20".
constexpr int kExtendedColors = 257;
// Only colour 0 uses this print colour; every other entry prints in its own colour.
constexpr int kColor0PrintColor = 400;

// Extended line types 0..16: pattern, bits used, print pitch, name, segments and their pitches
// in mm; the screen pitch is 1.
struct NamedLineType {
    unsigned pattern;
    int bits, printPitch;
    const char* name;
    int segments;
    std::array<double, 10> pitches;
};
// Seventeen entries, for extended line types 0..16.
const NamedLineType kNamedLineTypes[] = {
    {0xFFFFFFFF, 32, 10, "Ltype_0", 0, {}},
    {0xFFFFFFFF, 32, 10, "continuous", 0, {}},
    {0xFE3FFE3F, 16, 15, "dashed", 2, {6, 1.5}},
    {0xF00FF00F, 16, 24, "dashed spaced", 2, {6, 6}},
    {0xFFFBBFFF, 32, 15, "long dashed dotted", 4, {12, 1.5, 0.25, 1.5}},
    {0xFFEEEFFF, 32, 17, "long dashed double-dotted", 6, {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0xFFBBBBFF,
     32,
     19,
     "long dashed triplicate-dotted",
     8,
     {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0x10101010, 8, 7, "dotted", 2, {0.25, 1.5}},
    {0xFFFDBFFF, 32, 19, "chain", 4, {12, 1.5, 3.5, 1.5}},
    {0xFFF6DFFF, 32, 24, "chain double dash", 6, {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {0xFFE083FF, 32, 9, "dashed dotted", 4, {6, 1.5, 0.25, 1.5}},
    {0xFC7FF11F, 32, 17, "double-dashed dotted", 6, {6, 1.5, 6, 1.5, 0.25, 1.5}},
    {0xFF8421FF, 32, 11, "dashed double-dotted", 6, {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0xF8FF888F, 32, 19, "double-dashed double-dotted", 8, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0xFE10843F, 32, 13, "dashed triplicate-dotted", 8, {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0xF9FF249F,
     32,
     20,
     "double-dashed triplicate-dotted",
     10,
     {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {0xFFFFFFFF, 32, 10, "undefined", 0, {}}};
// 33 entries cover 0..32, so the 16 after the named ones use kSpareLineType.
constexpr int kExtendedLineTypes = 33;
// The unnamed extended line types after them.
const NamedLineType kSpareLineType{0xC3C3C3C3, 8, 48, nullptr, 2, {6, 6}};

// The screen pitch is always 1; only the print pitch comes from the row.
TEntJwwLineTypeExNo LineTypeEx(const NamedLineType& t, const QString& name) {
    TEntJwwLineTypeExNo e;
    e.alLType = int(t.pattern);
    e.anTokushuSenUintDot = t.bits;
    e.anTokushuSenPich = 1;
    e.anPrtTokushuSenPich = t.printPitch;
    e.astrUDLTypeName = name;
    e.anUDLTypeSegment = t.segments;
    for (int k = 0; k < t.segments; ++k)
        e.aadUDLTypePitch[k + 1] = t.pitches[k]; // the file numbers the pitches from 1
    return e;
}

QVector<TEntJwwColorExNo> DefaultExtendedColors() {
    QVector<TEntJwwColorExNo> colors;
    for (int i = 0; i < kExtendedColors; ++i) {
        const bool named = i < int(std::size(kNamedColors));
        const int color = named ? kNamedColors[i].color : 0xC0C0C0;
        const QString name =
            named ? QString::fromLatin1(kNamedColors[i].name) : QStringLiteral("Color_%1").arg(i);
        // Besides the colour, name and print colour, every entry gets the same three fixed values.
        colors.append({color, 18, name, i == 0 ? kColor0PrintColor : color, 18, 0.18});
    }
    return colors;
}

QVector<TEntJwwLineTypeExNo> DefaultExtendedLineTypes() {
    QVector<TEntJwwLineTypeExNo> types;
    for (const NamedLineType& t : kNamedLineTypes)
        types.append(LineTypeEx(t, QString::fromLatin1(t.name)));
    // This continues from 17, the count of named types, and appends "LType_17" through "LType_32".
    for (int i = types.size(); i < kExtendedLineTypes; ++i)
        types.append(LineTypeEx(kSpareLineType, QStringLiteral("LType_%1").arg(i)));
    return types;
}

// The header of a new drawing; the counts of what DataDefaultSet leaves in place are kept.
TEntJwwHeader DefaultHeader(const TEntJwwHeader& kept) {
    TEntJwwHeader h;
    h.jwID = QStringLiteral("JwwData.");
    h.jwVer = 600;
    h.lnSunpou1 = 2001112;
    h.lnSunpou2 = 5;
    h.lnSunpou3 = 50150030;
    h.lnSunpou4 = 10000000;
    h.lnSunpou5 = 4100;
    h.nMaxDrawWid = -300;
    h.bSenHaba100 = true;
    h.nMaxDrawWidBak = 100;
    h.dMemoriHyoujiMin = 15.0;
    h.dMemoriX = h.dMemoriY = 5.0;
    h.dKageLevel = 1.5;
    h.dKageIdo = 36.0;
    h.dTenkuuZuEnkoR = 100.0;
    h.nMojiBG = 1;
    for (int i = 0; i < int(h.adFukusenSuuchi.size()); ++i)
        h.adFukusenSuuchi[i] = 50.0 * (i + 1);
    h.nColorPrint = h.nLayJunPrint = h.nColJunPrint = 1;
    h.nPrtDpi = 1;
    h.dEye_H_Ichi_1 = h.dEye_H_Ichi_2 = h.dEye_H_Ichi_3 = -4500;
    h.dEye_Z_Ichi_1 = 2000.0;
    h.dEye_Y_Ichi_1 = h.dEye_Z_Ichi_2 = h.dEye_Y_Ichi_2 = 1000000.0;
    h.dEye_V_Ichi_3 = 35.2643896827547;
    h.nSolidNinniColor = 10;
    h.SolidColor = 0xC0C0C0;
    h.dMojiSizeX = h.dMojiSizeY = 3.0;
    h.dMojiKankaku = 0.5;
    h.nMojiColor = 2;
    h.nMojiShu = 3;
    h.adMojiKijunZureX0 = h.adMojiKijunZureY0 = -1.0;
    h.adMojiKijunZureY2 = 1.0;
    // Only n1 and n2 are copied from the old header; these are the counts kept for what
    // DataDefaultSet leaves in place.
    h.n1 = kept.n1;
    h.n2 = kept.n2;
    return h;
}

} // namespace

void TJwwData::DataDefaultSet() {
    // The old Enthd is passed in before it is overwritten, so its kept counts survive.
    Enthd = DefaultHeader(Enthd);
    EntLgrp = DefaultGroups(3);
    // fill resizes the table to exactly 256 layers, all in state 2, whatever size it had before.
    EntLay.fill({2, 0, QString()}, kLayers);
    for (int i = 0; i < kLayers; i += 16)
        EntLay[i].aanLay = 3; // each group's write layer
    DefaultPenTables();
    EntMoj = DefaultMojiTypes();
    DefaultExtendedTables();
}

void TJwwData::DefaultPenTables() {
    // Each table is rebuilt from scratch, and EntLtp2 is cleared before its rows are appended, so
    // a second call gives the same tables rather than doubled ones.
    EntCol = QVector<TEntJwwColorNo>(std::begin(kPens), std::end(kPens));
    EntLtp1 = QVector<TEntJwwLineTypeNo>(std::begin(kPatterns), std::end(kPatterns));
    EntLtp2.clear();
    for (const auto& r : kRandomLines)
        EntLtp2.append({kRandomPattern, r[0], r[1], r[2], r[3]});
    EntLtp3 = QVector<TEntJwwLineTypeNo>(std::begin(kDoubleLength), std::end(kDoubleLength));
}

void TJwwData::DefaultExtendedTables() {
    EntColS = DefaultExtendedColors();
    EntLtpS = DefaultExtendedLineTypes();
}

// The extent rectangle and the counts stay as they are.
void TJwsData::DataDefaultSet() {
    // The entities, the extent rectangle and the counts are left alone; only these header fields,
    // the groups and the text types are reset.
    Enthd.jwID = QStringLiteral("JwsData");
    Enthd.jwVer = 600;
    Enthd.BasePoint_x = Enthd.BasePoint_y = 0;
    Enthd.dmy01 = 1;
    Enthd.dmy02 = 2;
    Enthd.dmy03 = 3;
    Enthd.dmy04 = 4;
    Enthd.dmy05 = 5;
    Enthd.dmy06 = 6;
    Enthd.dmy11 = 1.0;
    Enthd.dmy12 = 2.0;
    Enthd.dmy13 = 3.0;
    Enthd.dmy14 = 4.0;
    Enthd.dmy15 = 5.0;
    Enthd.dmy16 = 6.0;
    // Group 0 also gets state 2, so every group of a figure starts alike.
    EntLgrp = DefaultGroups(2);
    EntMoj = DefaultMojiTypes();
}
