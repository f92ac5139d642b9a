/*
 * Builds and serves the paint attribute table of layers, pens and line types. The constructor
 * sizes the three vectors; DataInit then resets the display switches and refills the defaults.
 * Public methods taking a Jw_cad number map it to an internal index through PenIndex or
 * LtypeIndex, then call the matching "_" method. Every table access goes through At, so an invalid
 * number or index writes nothing and reads a fallback value. Print mode only changes colours as
 * they are read; the stored pen colours stay as set.
 */
#include "graphics/gra_attribute.h"

#include "common/colors.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>

namespace {

constexpr int kLayerCount = 256;
// 9 basic pens plus 256 extended ones: numbers 1..9 map to indices 0..8 and 101..356 to 9..264.
constexpr int kPenCount = 265;
// Line types 1..9, 11..19 and 31..62 give 9 + 9 + 32 = 50 entries.
constexpr int kLtypeCount = 50;
// Matches the size of TtamsaLtype::pa, so every pattern array here holds at most this many
// entries.
constexpr int kMaxSeg = 32;

constexpr Cardinal kWhite = 0xFFFFFFFF;
constexpr Cardinal kBlack = 0xFF000000;

// A run of Jw_cad numbers lo..hi stored at index jn - offset.
struct NumberRange {
    int lo;
    int hi;
    int offset;
};

// Pen 101 is stored at 101 - 92 = 9 and pen 356 at 264; pen 10 or 100 matches no range and maps to
// -1.
constexpr NumberRange kPenRanges[] = {{1, 9, 1}, {101, 356, 92}};
// Line type 11 maps to 9, 31 to 18 and 62 to 49; numbers 10 and 20..30 give -1.
constexpr NumberRange kLtypeRanges[] = {{1, 9, 1}, {11, 19, 2}, {31, 62, 13}};

// The first range containing jn wins. The -1 result needs no check by callers, because At rejects
// every negative index.
int MapNumber(int jn, std::span<const NumberRange> ranges) {
    for (const NumberRange& r : ranges) {
        if (jn >= r.lo && jn <= r.hi) return jn - r.offset;
    }
    return -1;
}

// Element n of a table of count entries, or null for an index out of range.
template <class V>
auto At(V& v, int n, int count) -> decltype(&v[0]) {
    // Checks both the logical count and the real vector size, so a vector shorter than its count
    // is never read past its end.
    if (n < 0 || n >= count || n >= v.size()) return nullptr;
    return &v[n];
}

// Field of entry n, or the fallback for an index out of range.
template <class V, class M>
M FieldOr(const V& v, int n, int count, M V::value_type::*field, std::type_identity_t<M> fallback) {
    // For example, GetAttrColten_ on an invalid pen gets the fallback 0.1 instead of a field.
    const auto* e = At(v, n, count);
    return e ? e->*field : fallback;
}

struct Rgb {
    int r;
    int g;
    int b;
};

struct DefaultPenColor {
    int jn;
    Rgb onWhite;
    Rgb onBlack;
};

// Pens not listed keep the foreground colour.
constexpr DefaultPenColor kDefaultPenColors[] = {
    {1, {0, 192, 192}, {0, 255, 255}},       {2, {0, 0, 0}, {255, 255, 255}},
    {3, {0, 192, 0}, {0, 255, 0}},           {4, {192, 192, 0}, {255, 255, 0}},
    {5, {192, 0, 192}, {192, 0, 192}},       {6, {0, 0, 255}, {32, 32, 255}},
    {7, {0, 128, 128}, {0, 128, 128}},       {8, {255, 0, 128}, {160, 0, 0}},
    {9, {255, 128, 255}, {192, 128, 128}},   {101, {0, 0, 0}, {255, 255, 255}},
    {102, {255, 0, 0}, {255, 0, 0}},         {103, {0, 255, 0}, {0, 255, 0}},
    {104, {0, 0, 255}, {0, 0, 255}},         {105, {255, 255, 0}, {255, 255, 0}},
    {106, {255, 0, 255}, {255, 0, 255}},     {107, {0, 255, 255}, {0, 255, 255}},
    {108, {0, 0, 0}, {255, 255, 255}},       {109, {192, 0, 128}, {192, 0, 128}},
    {110, {192, 128, 64}, {192, 128, 64}},   {111, {255, 128, 0}, {255, 128, 0}},
    {112, {128, 192, 128}, {128, 192, 128}}, {113, {0, 128, 255}, {0, 128, 255}},
    {114, {128, 64, 255}, {128, 64, 255}},   {115, {192, 192, 192}, {192, 192, 192}},
    {116, {128, 128, 128}, {128, 128, 128}},
};

// Pens 1..9; every other pen gets the common value.
constexpr double kDefaultWidth = 0.18;
// Entry i is the width of pen i + 1, so pen 9 gets 0.01 and pen 101 gets the common 0.18.
constexpr double kBasicPenWidths[] = {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.01};
constexpr double kDefaultTenR = 0.2;
constexpr double kBasicPenTenR[] = {0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.2};

// Entry i of a pattern is unit * pa[i]; types not listed are solid.
struct DefaultPattern {
    int jn;
    double unit;
    int seg;
    double pa[10];
};

// Type 2 with pattern {1, -2, 1} becomes {0.36, -0.72, 0.36} mm, a pitch of 1.44.
constexpr double kU = 0.36;

constexpr DefaultPattern kDefaultPatterns[] = {
    {2, kU, 3, {1, -2, 1}},
    {3, kU, 3, {2, -4, 2}},
    {4, kU, 3, {3, -2, 3}},
    {5, kU, 5, {5, -2, 2, -2, 5}},
    {6, kU, 5, {13, -2, 2, -2, 13}},
    {7, kU, 7, {4, -2, 1, -2, 1, -2, 4}},
    {8, kU, 7, {12, -2, 1, -2, 1, -2, 12}},
    {9, kU, 3, {0.5, -3, 0.5}},
    {16, 1, 5, {8.4, -1.2, 1.6, -1.2, 8.4}},
    {17, 1, 7, {10.6, -1.6, 1.2, -1.6, 1.2, -1.6, 10.6}},
    {18, 1, 3, {13.6, -1.6, 13.6}},
    {19, 1, 3, {22, -3, 22}},
    {32, 1, 2, {6, -1.5}},
    {33, 1, 2, {6, -6}},
    {34, 1, 4, {12, -1.5, 0.25, -1.5}},
    {35, 1, 6, {12, -1.5, 0.25, -1.5, 0.25, -1.5}},
    {36, 1, 8, {12, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},
    {37, 1, 2, {0.25, -1.5}},
    {38, 1, 4, {12, -1.5, 3.5, -1.5}},
    {39, 1, 6, {12, -1.5, 3.5, -1.5, 3.5, -1.5}},
    {40, 1, 4, {6, -1.5, 0.25, -1.5}},
    {41, 1, 6, {6, -1.5, 6, -1.5, 0.25, -1.5}},
    {42, 1, 6, {6, -1.5, 0.25, -1.5, 0.25, -1.5}},
    {43, 1, 8, {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5}},
    {44, 1, 8, {6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},
    {45, 1, 10, {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},
};

// Runs at compile time, so the copy from d.pa in SetDefaultLtype never reads past its ten entries.
constexpr bool PatternsFit() {
    for (const DefaultPattern& d : kDefaultPatterns) {
        if (d.seg < 0 || d.seg > int(std::size(d.pa))) return false;
    }
    return true;
}
static_assert(PatternsFit());

// Random lines: a '2' is a dash of one step, a '0' a gap of one step.
constexpr char kRandomShape[] = "22002200202200202022002200202020";
// The fill loop in SetDefaultLtype reads exactly kMaxSeg characters of this string.
static_assert(sizeof(kRandomShape) - 1 == kMaxSeg);

struct DefaultRandom {
    int jn;
    double amp;
    double step;
};

constexpr DefaultRandom kDefaultRandoms[] = {
    {11, 0.3, 0.6}, {12, 0.3, 1.2}, {13, 0.6, 1.8}, {14, 0.6, 2.4}, {15, 0.6, 3.0},
};

// One field of every pen gets the common value, then pens 1..9 (indices 0..8) their own.
template <std::size_t N>
void SetPenDefaults(QVector<TtamsaColor>& pens, double TtamsaColor::*field, double common,
                    const double (&basic)[N]) {
    // Every pen first takes the common value, then the first N pens are overwritten. The size
    // check keeps a table with fewer than N pens in bounds.
    for (TtamsaColor& pen : pens)
        pen.*field = common;
    for (std::size_t n = 0; n < N && n < std::size_t(pens.size()); ++n)
        pens[n].*field = basic[n];
}

// The mask keeps any int inside the sixteen digits, so 26 gives 'A'.
QString HexDigit(int d) {
    return QString(QChar(u"0123456789ABCDEF"[d & 15]));
}

// Layer 42 (0x2A) with group name "G" gives "[2] G"; LayerLabel gives "(A) " plus the layer name.
QString GroupLabel(int n, const QString& glayname) {
    return QStringLiteral("[") + HexDigit(n / 16) + QStringLiteral("] ") + glayname;
}

QString LayerLabel(int n, const QString& layname) {
    return QStringLiteral("(") + HexDigit(n % 16) + QStringLiteral(") ") + layname;
}

// Any state outside 1..3 becomes 1, the normal state.
int ValidState(int st) {
    return st >= 1 && st <= 3 ? st : 1;
}

// Also turns NaN into 1, so a layer scale is always positive.
double ValidScale(double sc) {
    return sc > 0 ? sc : 1;
}

// A colour byte b "reaches" the limit when b + add >= limit; written without the sum so
// that a huge threshold cannot overflow.
bool Reaches(int b, int add, int limit) {
    return add >= limit - b;
}

// Tests only the R, G and B bytes (bits 16..23, 8..15, 0..7); alpha is ignored.
bool AllReach(Cardinal c, int add, int limit) {
    return Reaches((c >> 16) & 0xFF, add, limit) && Reaches((c >> 8) & 0xFF, add, limit) &&
           Reaches(c & 0xFF, add, limit);
}

// True for white in RGB whatever the alpha byte holds.
bool AllAre255(Cardinal c) {
    return (c & 0x00FFFFFF) == 0x00FFFFFF;
}

} // namespace

// The counts are set before the resizes so that At sees matching sizes when DataInit fills the
// defaults.
TgraAttribute::TgraAttribute() {
    tamsaLayN = kLayerCount;
    tamsaColN = kPenCount;
    tamsaTypN = kLtypeCount;
    tamsaLay.resize(tamsaLayN);
    tamsaCol.resize(tamsaColN);
    tamsaTyp.resize(tamsaTypN);
    DataInit();
}

TgraAttribute::~TgraAttribute() = default;

int TgraAttribute::PenIndex(int jn) {
    return MapNumber(jn, kPenRanges);
}

int TgraAttribute::LtypeIndex(int jn) {
    return MapNumber(jn, kLtypeRanges);
}

void TgraAttribute::DataInit() {
    DispMode = false;
    PrintMode = false;
    Sikii0 = -1;
    Sikii1 = -1;
    Sikii2 = -1;
    // BkColor and ForeColor must be reset before SetDefaultColor, which paints every pen in
    // ForeColor and picks a colour column by BkColor.
    BkColor = 0;
    BackColor = kWhite;
    ForeColor = kBlack;
    GrayColor = 0xFF808080;
    All1ColorFlag = false;
    All1Color = kWhite;
    SetDefaultLayer();
    SetDefaultColor();
    SetDefaultWidth();
    SetDefaultTenR();
    SetDefaultLtype();
}

// ---- modes and colours ----

void TgraAttribute::SetDisplayMode(bool m) {
    DispMode = m;
}

bool TgraAttribute::GetDisplayMode() const {
    return DispMode;
}

void TgraAttribute::SetPrintMode(bool m, int sk0, int sk1, int sk2) {
    PrintMode = m;
    Sikii0 = sk0;
    Sikii1 = sk1;
    Sikii2 = sk2;
}

bool TgraAttribute::GetPrintMode(int& sk0, int& sk1, int& sk2) const {
    sk0 = Sikii0;
    sk1 = Sikii1;
    sk2 = Sikii2;
    return PrintMode;
}

void TgraAttribute::SetBackColor(int n) {
    // Values other than 0 and 1 leave everything unchanged. Pen colours are not touched here;
    // SetDefaultColor must run again to get the set of defaults for the new background.
    if (n != 0 && n != 1) return;
    BkColor = n;
    BackColor = n == 0 ? kWhite : kBlack;
    ForeColor = n == 0 ? kBlack : kWhite;
}

int TgraAttribute::GetBackColorNo() const {
    return BkColor;
}

Cardinal TgraAttribute::GetBackColor() const {
    return BackColor;
}

Cardinal TgraAttribute::GetForeColor() const {
    return ForeColor;
}

void TgraAttribute::SetGrayColor(Cardinal n) {
    GrayColor = n;
}

Cardinal TgraAttribute::GetGrayColor() const {
    return GrayColor;
}

void TgraAttribute::SetDispHojo(int n) {
    DispHojo = n != 0;
}

int TgraAttribute::GetDispHojo() const {
    return DispHojo ? 1 : 0;
}

void TgraAttribute::SetDispKijun(int n) {
    DispKijun = n != 0;
}

int TgraAttribute::GetDispKijun() const {
    return DispKijun ? 1 : 0;
}

void TgraAttribute::SetAll1Color(bool f, Cardinal c) {
    All1ColorFlag = f;
    All1Color = c;
}

// Keeps the colour stored by an earlier call.
void TgraAttribute::SetAll1Color(bool f) {
    All1ColorFlag = f;
}

bool TgraAttribute::GetAll1ColorState() const {
    return All1ColorFlag;
}

Cardinal TgraAttribute::GetAll1Color() const {
    return All1Color;
}

// ---- defaults ----

void TgraAttribute::SetDefaultLayer() {
    // Each layer becomes state 1 and scale 1 with empty names, so its labels read like "[0] " and
    // "(0) ".
    for (int n = 0; n < tamsaLayN; ++n)
        SetAttrLayer(n, 1, 1.0, QString(), QString());
}

void TgraAttribute::SetDefaultColor() {
    for (TtamsaColor& pen : tamsaCol)
        pen.color = ForeColor;
    // Pens missing from kDefaultPenColors, such as 117..356, keep ForeColor.
    if (BkColor != 0 && BkColor != 1) return;
    for (const DefaultPenColor& d : kDefaultPenColors) {
        const Rgb& rgb = BkColor == 0 ? d.onWhite : d.onBlack;
        // d.jn is a Jw_cad number, so this goes through PenIndex.
        SetAttrCol(d.jn, RgbArgb(rgb.r, rgb.g, rgb.b));
    }
}

void TgraAttribute::SetDefaultWidth() {
    SetPenDefaults(tamsaCol, &TtamsaColor::width, kDefaultWidth, kBasicPenWidths);
}

void TgraAttribute::SetDefaultTenR() {
    SetPenDefaults(tamsaCol, &TtamsaColor::ten_r, kDefaultTenR, kBasicPenTenR);
}

void TgraAttribute::SetDefaultLtype() {
    for (TtamsaLtype& t : tamsaTyp)
        t = TtamsaLtype();
    for (const DefaultPattern& d : kDefaultPatterns) {
        // Zeroed so that entries past d.seg stay 0. The segment count is set before the pattern
        // because SetAttrTyppat_ copies only t->seg values.
        double pa[kMaxSeg] = {};
        for (int i = 0; i < d.seg; ++i)
            pa[i] = d.unit * d.pa[i];
        SetAttrTypseg(d.jn, d.seg);
        SetAttrTyppat(d.jn, pa);
    }
    for (const DefaultRandom& d : kDefaultRandoms) {
        double pa[kMaxSeg];
        for (int i = 0; i < kMaxSeg; ++i)
            pa[i] = (kRandomShape[i] - '0' - 1) * d.step;
        SetAttrTypseg(d.jn, kMaxSeg);
        SetAttrTypamp(d.jn, d.amp);
        SetAttrTyppat(d.jn, pa);
    }
    // Runs after all patterns are stored; solid types keep seg 0 and so get pitch 0.
    for (int n = 0; n < tamsaTypN; ++n)
        SetAttrTypPit_(n);
}

// ---- layers ----

void TgraAttribute::SetAttrLayer(int n, int st, double sc, const QString& glayname,
                                 const QString& layname) {
    // Each overload checks n itself, then delegates: names here, scale in the three-argument form,
    // state in the two-argument one.
    TtamsaLayer* lay = At(tamsaLay, n, tamsaLayN);
    if (!lay) return;
    SetAttrLayer(n, st, sc);
    lay->gna = GroupLabel(n, glayname);
    lay->nam = LayerLabel(n, layname);
}

void TgraAttribute::SetAttrLayer(int n, int st, double sc) {
    TtamsaLayer* lay = At(tamsaLay, n, tamsaLayN);
    if (!lay) return;
    SetAttrLayer(n, st);
    lay->sca = ValidScale(sc);
}

void TgraAttribute::SetAttrLayer(int n, int st) {
    if (TtamsaLayer* lay = At(tamsaLay, n, tamsaLayN)) lay->sta = ValidState(st);
}

bool TgraAttribute::GetAttrLayer(int n, int& st, double& sc, QString& glayname,
                                 QString& layname) const {
    // The outputs are filled with fallbacks even for an invalid n; only the return value tells
    // whether the layer exists.
    st = GetAttrLayerState(n);
    sc = GetAttrLayerScale(n);
    glayname = GetAttrLayerGName(n);
    layname = GetAttrLayerName(n);
    return At(tamsaLay, n, tamsaLayN) != nullptr;
}

int TgraAttribute::GetAttrLayerState(int n) const {
    return FieldOr(tamsaLay, n, tamsaLayN, &TtamsaLayer::sta, 1);
}

double TgraAttribute::GetAttrLayerScale(int n) const {
    return FieldOr(tamsaLay, n, tamsaLayN, &TtamsaLayer::sca, 1.0);
}

QString TgraAttribute::GetAttrLayerGName(int n) const {
    return FieldOr(tamsaLay, n, tamsaLayN, &TtamsaLayer::gna, QString());
}

QString TgraAttribute::GetAttrLayerName(int n) const {
    return FieldOr(tamsaLay, n, tamsaLayN, &TtamsaLayer::nam, QString());
}

// ---- pens ----

void TgraAttribute::SetAttrCol(int jn, Cardinal col, double wid, double ten) {
    SetAttrCol_(PenIndex(jn), col, wid, ten);
}

void TgraAttribute::SetAttrCol(int jn, Cardinal col, double wid) {
    SetAttrCol_(PenIndex(jn), col, wid);
}

void TgraAttribute::SetAttrCol(int jn, Cardinal col) {
    SetAttrCol_(PenIndex(jn), col);
}

void TgraAttribute::SetAttrCol(int jn, double wid, double ten) {
    SetAttrCol_(PenIndex(jn), wid, ten);
}

void TgraAttribute::SetAttrCol(int jn, double wid) {
    SetAttrCol_(PenIndex(jn), wid);
}

// Colour first, then width and radius; an invalid n skips every part.
void TgraAttribute::SetAttrCol_(int n, Cardinal col, double wid, double ten) {
    SetAttrCol_(n, col);
    SetAttrCol_(n, wid, ten);
}

void TgraAttribute::SetAttrCol_(int n, Cardinal col, double wid) {
    SetAttrCol_(n, col);
    SetAttrCol_(n, wid);
}

void TgraAttribute::SetAttrCol_(int n, Cardinal col) {
    if (TtamsaColor* pen = At(tamsaCol, n, tamsaColN)) pen->color = col;
}

void TgraAttribute::SetAttrCol_(int n, double wid, double ten) {
    TtamsaColor* pen = At(tamsaCol, n, tamsaColN);
    if (!pen) return;
    pen->width = wid;
    pen->ten_r = ten;
}

void TgraAttribute::SetAttrCol_(int n, double wid) {
    if (TtamsaColor* pen = At(tamsaCol, n, tamsaColN)) pen->width = wid;
}

Cardinal TgraAttribute::GetAttrColcol(int jn) const {
    return GetAttrColcol_(PenIndex(jn));
}

// Print mode: Sikii0 turns every colour black or white; Sikii1 (pens 1..9) and Sikii2
// (extended pens) turn light colours black so that they show on paper.
Cardinal TgraAttribute::GetAttrColcol_(int n) const {
    const TtamsaColor* pen = At(tamsaCol, n, tamsaColN);
    // An invalid pen gets the background colour.
    if (!pen) return BackColor;
    Cardinal c = pen->color;
    if (!PrintMode) return c;
    // Indices 0..8 hold pens 1..9; n is already known to be non-negative here.
    const bool basic = n <= 8;
    if (Sikii0 >= 0) c = AllAre255(c) || AllReach(c, Sikii0, 256) ? kWhite : kBlack;
    // A negative threshold turns this second step off.
    const int sikii = basic ? Sikii1 : Sikii2;
    if (sikii < 0) return c;
    return AllReach(c, sikii, 255) ? kBlack : c;
}

double TgraAttribute::GetAttrColwid(int jn) const {
    return GetAttrColwid_(PenIndex(jn));
}

double TgraAttribute::GetAttrColwid_(int n) const {
    return FieldOr(tamsaCol, n, tamsaColN, &TtamsaColor::width, 0.0);
}

double TgraAttribute::GetAttrColten(int jn) const {
    return GetAttrColten_(PenIndex(jn));
}

double TgraAttribute::GetAttrColten_(int n) const {
    // The point-radius fallback is 0.1, while the width fallback above is 0.
    return FieldOr(tamsaCol, n, tamsaColN, &TtamsaColor::ten_r, 0.1);
}

// ---- line types ----

void TgraAttribute::SetAttrTypseg(int jn, int sn) {
    SetAttrTypseg_(LtypeIndex(jn), sn);
}

void TgraAttribute::SetAttrTypamp(int jn, double am) {
    SetAttrTypamp_(LtypeIndex(jn), am);
}

void TgraAttribute::SetAttrTyppat(int jn, const double* pat) {
    SetAttrTyppat_(LtypeIndex(jn), pat);
}

void TgraAttribute::SetAttrTyppa1(int jn, int pn, double pa) {
    SetAttrTyppa1_(LtypeIndex(jn), pn, pa);
}

void TgraAttribute::SetAttrTypPit(int jn) {
    SetAttrTypPit_(LtypeIndex(jn));
}

int TgraAttribute::GetAttrTypseg(int jn) const {
    return GetAttrTypseg_(LtypeIndex(jn));
}

double TgraAttribute::GetAttrTypamp(int jn) const {
    return GetAttrTypamp_(LtypeIndex(jn));
}

double TgraAttribute::GetAttrTyppit(int jn) const {
    return GetAttrTyppit_(LtypeIndex(jn));
}

int TgraAttribute::GetAttrTyppat(int jn, double* pat) const {
    return GetAttrTyppat_(LtypeIndex(jn), pat);
}

double TgraAttribute::GetAttrTyppa1(int jn, int pn) const {
    return GetAttrTyppa1_(LtypeIndex(jn), pn);
}

// seg indexes the fixed pattern array, so it never leaves 0..32.
void TgraAttribute::SetAttrTypseg_(int n, int sn) {
    // A count of 40 becomes 32 and -1 becomes 0.
    if (TtamsaLtype* t = At(tamsaTyp, n, tamsaTypN)) t->seg = std::clamp(sn, 0, kMaxSeg);
}

void TgraAttribute::SetAttrTypamp_(int n, double am) {
    if (TtamsaLtype* t = At(tamsaTyp, n, tamsaTypN)) t->amp = am;
}

void TgraAttribute::SetAttrTyppat_(int n, const double* pat) {
    TtamsaLtype* t = At(tamsaTyp, n, tamsaTypN);
    if (!t || !pat) return;
    // The pattern is cleared, then seg values are copied, so pat must hold at least t->seg
    // entries. The pitch is not recomputed; SetAttrTypPit_ must follow.
    std::fill(std::begin(t->pa), std::end(t->pa), 0.0);
    std::copy_n(pat, t->seg, t->pa);
}

void TgraAttribute::SetAttrTyppa1_(int n, int pn, double pa) {
    TtamsaLtype* t = At(tamsaTyp, n, tamsaTypN);
    // An index outside the current segment count is ignored; the pitch is left as it was.
    if (t && pn >= 0 && pn < t->seg) t->pa[pn] = pa;
}

void TgraAttribute::SetAttrTypPit_(int n) {
    TtamsaLtype* t = At(tamsaTyp, n, tamsaTypN);
    if (!t) return;
    double pit = 0;
    // Gaps are negative but count towards the length: {0.36, -0.72, 0.36} gives 1.44.
    for (int i = 0; i < t->seg; ++i)
        pit += std::fabs(t->pa[i]);
    t->pit = pit;
}

int TgraAttribute::GetAttrTypseg_(int n) const {
    return FieldOr(tamsaTyp, n, tamsaTypN, &TtamsaLtype::seg, 0);
}

double TgraAttribute::GetAttrTypamp_(int n) const {
    return FieldOr(tamsaTyp, n, tamsaTypN, &TtamsaLtype::amp, 0.0);
}

double TgraAttribute::GetAttrTyppit_(int n) const {
    return FieldOr(tamsaTyp, n, tamsaTypN, &TtamsaLtype::pit, 0.0);
}

int TgraAttribute::GetAttrTyppat_(int n, double* pat) const {
    const TtamsaLtype* t = At(tamsaTyp, n, tamsaTypN);
    if (!t) return 0;
    // pat may be null to ask only for the count; otherwise it needs room for up to 32 values.
    if (pat) std::copy_n(t->pa, t->seg, pat);
    return t->seg;
}

double TgraAttribute::GetAttrTyppa1_(int n, int pn) const {
    const TtamsaLtype* t = At(tamsaTyp, n, tamsaTypN);
    if (!t || pn < 0 || pn >= t->seg) return 0.0;
    return t->pa[pn];
}

// The pitch scales with its entries, so it stays their absolute sum. Scaling twice compounds, and
// the random amplitude amp is left as it is.
void TgraAttribute::SetAttrTypScale(double scale) {
    for (TtamsaLtype& t : tamsaTyp) {
        for (int i = 0; i < t.seg; ++i)
            t.pa[i] *= scale;
        t.pit *= scale;
    }
}
