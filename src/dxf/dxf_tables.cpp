/*
 * Builds the 256-entry AutoCAD Color Index palette at compile time and maps colours, pen numbers,
 * line-type codes and pen widths onto DXF values. It also fills a model with the standard line
 * types, layers and text styles. The palette, computed once by MakePalette, serves both AciPalette
 * and the nearest-colour search. AciOfColor puts a per-thread cache in front of that search, so a
 * colour repeated many times is searched for only once per slot.
 */
#include "dxf/dxf_tables.h"

#include "dxf/dxf_model.h"

#include <QList>
#include <QString>

#include <cstdlib>

namespace {

// Packs the channels as an opaque 0xAARRGGBB value, e.g. Rgb(255, 63, 0) gives 0xFFFF3F00.
constexpr Cardinal Rgb(int r, int g, int b) {
    return 0xFF000000u | Cardinal(r) << 16 | Cardinal(g) << 8 | Cardinal(b);
}

// Channel values of the hue ramps 10..249 by brightness level and ramp position: full colours
// and pale ones.
constexpr int kFull[5][5] = {{0, 63, 127, 191, 255},
                             {0, 41, 82, 124, 165},
                             {0, 31, 63, 95, 127},
                             {0, 19, 38, 57, 76},
                             {0, 9, 19, 28, 38}};
// Row j of both tables gives entries 2j and 2j + 1 of each hue, the full colour first.
constexpr int kPale[5][5] = {{127, 159, 191, 223, 255},
                             {82, 103, 124, 145, 165},
                             {63, 79, 95, 111, 127},
                             {38, 47, 57, 66, 76},
                             {19, 23, 28, 33, 38}};

// Entries 0..9 and 250..255 are fixed. Each of the 24 hues k fills entries 10 + 10k to 19 + 10k,
// alternating full and pale colours for brightness levels 0 to 4.
constexpr std::array<Cardinal, 256> MakePalette() {
    std::array<Cardinal, 256> p{};
    constexpr Cardinal kFixedLow[10] = {Rgb(255, 255, 255), Rgb(255, 0, 0),   Rgb(255, 255, 0),
                                        Rgb(0, 255, 0),     Rgb(0, 255, 255), Rgb(0, 0, 255),
                                        Rgb(255, 0, 255),   Rgb(0, 0, 0),     Rgb(128, 128, 128),
                                        Rgb(192, 192, 192)};
    constexpr Cardinal kFixedHigh[6] = {Rgb(0, 0, 0),       Rgb(45, 45, 45),    Rgb(91, 91, 91),
                                        Rgb(137, 137, 137), Rgb(183, 183, 183), Rgb(179, 179, 179)};
    for (int i = 0; i < 10; ++i)
        p[i] = kFixedLow[i];
    for (int i = 0; i < 6; ++i)
        p[250 + i] = kFixedHigh[i];
    for (int k = 0; k < 24; ++k) {
        // s picks the sextant and t the step within it; four steps per sextant give 24 hues.
        const int s = k / 4, t = k % 4;
        // Ramp positions of R, G, B for the six sextants of the hue circle.
        const int ramps[6][3] = {{4, t, 0},     {4 - t, 4, 0}, {0, 4, t},
                                 {0, 4 - t, 4}, {t, 0, 4},     {4, 0, 4 - t}};
        // Example: k = 1 gives s = 0 and t = 1, so ramp positions 4, 1, 0. Entry 20 is then
        // Rgb(255, 63, 0) and entry 21 is Rgb(255, 159, 127).
        const int* q = ramps[s];
        for (int j = 0; j < 5; ++j) {
            p[10 + 10 * k + 2 * j] = Rgb(kFull[j][q[0]], kFull[j][q[1]], kFull[j][q[2]]);
            p[10 + 10 * k + 2 * j + 1] = Rgb(kPale[j][q[0]], kPale[j][q[1]], kPale[j][q[2]]);
        }
    }
    return p;
}

constexpr std::array<Cardinal, 256> kPalette = MakePalette();

struct LtypeRow {
    const char16_t* name;
    const char16_t* description;
    QList<double> pattern;
};

// The element count passed is the pattern's own size, so Continuous, with an empty pattern, gets
// 0.
void AddLtypes(TDXFmodel& m, const QList<LtypeRow>& rows) {
    for (const LtypeRow& r : rows)
        m.AddLtype(QString::fromUtf16(r.name), QString::fromUtf16(r.description),
                   int(r.pattern.size()), r.pattern);
}

} // namespace

const std::array<Cardinal, 256>& AciPalette() {
    return kPalette;
}

namespace {

int NearestAci(Cardinal c) {
    for (int i = 0; i < 256; ++i)
        if (kPalette[i] == c) return i == 0 ? 7 : i;
    const auto channels = [](Cardinal v) {
        // The channel order does not matter, because all three are compared alike.
        return std::array<long long, 3>{v & 0xFF, v >> 8 & 0xFF, v >> 16 & 0xFF};
    };
    const auto want = channels(c);
    // The start value lies above any possible sum (3 × 65025 = 195075), so the first palette entry
    // always becomes the first candidate.
    long long best = 16777216;
    int idx = 7;
    for (int i = 0; i < 256; ++i) {
        const auto have = channels(kPalette[i]);
        long long d = 0;
        for (int ch = 0; ch < 3; ++ch)
            d += std::llabs(want[ch] * want[ch] - have[ch] * have[ch]);
        // Strict less keeps the lower index on ties.
        if (d < best) {
            best = d;
            idx = i;
        }
    }
    // Index 0 is never returned; it becomes 7.
    return idx == 0 ? 7 : idx;
}

} // namespace

// A drawing uses few colours, each many times: a small cache per thread spares most of the
// palette searches, and stays small whatever a drawing holds.
int AciOfColor(Cardinal c) {
    struct Slot {
        Cardinal colour = 0;
        int aci = -1;
    };
    // There are 512 slots per thread. aci -1 marks an empty slot, so colour 0 cannot match a slot
    // that was never filled.
    thread_local std::array<Slot, 512> cache;
    // The index mixes three shifts of c and keeps 9 bits. Two colours with the same index evict
    // each other, which costs only a new search.
    Slot& slot = cache[(c ^ c >> 9 ^ c >> 18) & 511];
    if (slot.aci < 0 || slot.colour != c) slot = {c, NearestAci(c)};
    return slot.aci;
}

int AciOfPen(int n) {
    static constexpr int kAci[6] = {4, 7, 3, 2, 6, 5};
    // Pens 1..6 map through the table, e.g. pen 1 gives 4 and pen 3 gives 3; any other n gives 7.
    return n >= 1 && n <= 6 ? kAci[n - 1] : kAci[1];
}

int JwcLtypePos(int t) {
    // Codes 1..9 keep their position and 11..18 move down by one, e.g. 11 gives 10. Code 10 and
    // any other value give 1.
    if (t >= 1 && t <= 9) return t;
    if (t >= 11 && t <= 18) return t - 1;
    return 1;
}

int JwwLtypePos(int t) {
    // Codes 1..9 stay, 11..19 become 10..18, 32..45 become 19..32 and 47..62 become 33..48. Codes
    // 10, 20..31, 46 and any other value give 1.
    if (t >= 1 && t <= 9) return t;
    if (t >= 11 && t <= 19) return t - 1;
    if (t >= 32 && t <= 45) return t - 13;
    if (t >= 47 && t <= 62) return t - 14;
    return 1;
}

int LineWeightOf(int w) {
    struct Row {
        int upTo, weight;
    };
    static constexpr Row kRows[] = {
        {7, 5},     {11, 9},    {14, 13},   {16, 15},   {19, 18},   {22, 20},  {27, 25}, {32, 30},
        {37, 35},   {45, 40},   {51, 50},   {56, 53},   {65, 60},   {75, 70},  {85, 80}, {95, 90},
        {103, 100}, {113, 106}, {130, 120}, {149, 140}, {179, 158}, {205, 200}};
    // Apart from 0, the first row whose bound is at least w gives the weight: 12 gives 13, 30
    // gives 30, and a negative width gives 5. Anything above 205 gives 211.
    if (w == 0) return 0;
    for (const Row& r : kRows)
        if (w <= r.upTo) return r.weight;
    return 211;
}

void AddStdLtypes(TDXFmodel& m) {
    // Dashes are positive lengths, gaps negative and 0 a dot. The order of the rows gives each
    // type its position.
    AddLtypes(m, {{u"Continuous", u"Solid line", {}},
                  {u"DOT", u"Dot . . . . . . . . . . . . . . . . . . . . . . . .", {0, -6.35}},
                  {u"DASHED", u"Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _", {12.7, -6.35}},
                  {u"DASHED2", u"Dashed (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", {6.35, -3.175}},
                  {u"CENTER",
                   u"Center ____ _ ____ _ ____ _ ____ _ ____ _ ____",
                   {31.75, -6.35, 6.35, -6.35}},
                  {u"CENTER2",
                   u"Center (.5x) ___ _ ___ _ ___ _ ___ _ ___ _ ___",
                   {19.05, -3.175, 3.175, -3.175}},
                  {u"PHANTOM",
                   u"Phantom ______  __  __  ______  __  __  ______",
                   {31.75, -6.35, 6.35, -6.35, 6.35, -6.35}},
                  {u"PHANTOM2",
                   u"Phantom (.5x) ___ _ _ ___ _ _ ___ _ _ ___ _ _",
                   {15.875, -3.175, 3.175, -3.175, 3.175, -3.175}},
                  {u"DOT2", u"Dot (.5x) ...................................", {0, -3.175}},
                  {u"RAND1", u"ランダム線1", {1, -2, 3, -4}},
                  {u"RAND2", u"ランダム線2", {2, -3, 4, -5}},
                  {u"RAND3", u"ランダム線3", {3, -4, 5, -6}},
                  {u"RAND4", u"ランダム線4", {4, -5, 6, -7}},
                  {u"RAND5", u"ランダム線5", {5, -6, 7, -8}},
                  {u"CENTERX2",
                   u"Center (2x) ________  __  ________  __  _____",
                   {63.5, -12.7, 12.7, -12.7}},
                  {u"PHANTOMX2",
                   u"Phantom (2x) ____________    ____    ____   _",
                   {63.5, -12.7, 12.7, -12.7, 12.7, -12.7}},
                  {u"DASHEDX2", u"Dashed (2x) ____  ____  ____  ____  ____  ___", {25.4, -12.7}},
                  {u"DASHEDX4", u"Dashed (4x) ________  ________  _______  ____", {50.8, -12.7}}});
}

void AddSxfLtypes(TDXFmodel& m) {
    // Same pattern rules as the standard set; these rows continue the positions after it.
    AddLtypes(
        m,
        {{u"SXF_破線", u"02 dashed -- -- -- -- -- --", {6, -1.5}},
         {u"SXF_跳び破線", u"03 dashed_spaced --  --  --  --", {6, -6}},
         {u"SXF_一点長鎖線", u"04 long_dashed_dotted ---- . ---- . ----", {12, -1.5, 0.25, -1.5}},
         {u"SXF_二点長鎖線",
          u"05 long_dashed_double-dotted ---- . . ----",
          {12, -1.5, 0.25, -1.5, 0.25, -1.5}},
         {u"SXF_三点長鎖線",
          u"06 long_dashed_triplicate-dotted ---- ... ----",
          {12, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},
         {u"SXF_点線", u"07 dotted . . . . . . . . . . . .", {0.25, -1.5}},
         {u"SXF_一点鎖線", u"08 chain ---- - --- - --- - ---", {12, -1.5, 3.5, -1.5}},
         {u"SXF_二点鎖線",
          u"09 chain_double_dash ---- - - ---- - - ----",
          {12, -1.5, 3.5, -1.5, 3.5, -1.5}},
         {u"SXF_一点短鎖線", u"10 dashed_dotted -- . -- . -- . --", {6, -1.5, 0.25, -1.5}},
         {u"SXF_一点二短鎖線",
          u"11 double-dashed_dotted -- -- . -- --",
          {6, -1.5, 6, -1.5, 0.25, -1.5}},
         {u"SXF_二点短鎖線",
          u"12 dashed_double_dotted -- . . -- . . --",
          {6, -1.5, 0.25, -1.5, 0.25, -1.5}},
         {u"SXF_二点二短鎖線",
          u"13 double-dashed_double-dotted -- -- . . -- --",
          {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5}},
         {u"SXF_三点短鎖線",
          u"14 dashed triplicate-dotted -- . . . -- . . . --",
          {6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},
         {u"SXF_三点二短鎖線",
          u"15 double-dashed triplicate-dotted -- -- . . . -- --",
          {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}}});
}

void AddDefLayers(TDXFmodel& m) {
    m.AddLayer(QStringLiteral("0"), 7, 1, 0, true, true);
    m.AddLayer(QStringLiteral("DEFPOINTS"), 7, 1, 0, true, false);
    m.AddLayer(QStringLiteral("HOJO"), 6, 9, 0, true, false);
    m.AddLayer(QStringLiteral("VP"), 7, 1, 0, false, false);
}

void AddDefStyles(TDXFmodel& m) {
    // Standard must stay first and Annotative second. StyleTable puts the annotative extended data
    // on the second record, and the dimension styles take the first record as their text style.
    m.AddStyle(QStringLiteral("Standard"), QStringLiteral("txt"), QStringLiteral("extfont2.shx"), 0,
               1.0, 0, 2.5, false);
    m.AddStyle(QStringLiteral("Annotative"), QStringLiteral("txt.shx"),
               QStringLiteral("extfont2.shx"), 0, 1.0, 0, 2.5, false);
}
