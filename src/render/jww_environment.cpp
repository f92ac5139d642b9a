#include "render/jww_environment.h"

#include "common/colors.h"
#include "common/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// Millimetres per printer dot at 300 and 600 dpi: the whole micrometres of 85.17 and 42.83.
constexpr double kDot300 = 0.085;
constexpr double kDot600 = 0.042;
constexpr double kHundredthMm = 0.01;
constexpr int kNearBlack = 20; // background bytes at most this switch to black
constexpr int kNearWhite = 235;
constexpr int kUserPitchMax = 10;

// The dot size of a drawing that keeps its widths in printer dots (nMaxDrawWid >= 0).
double PrinterDot(const TEntJwwHeader& h, int c300dpi, double fallback) {
    if (h.jwVer > 420 && h.nPrtDpi == 1) return kDot300;
    if (h.jwVer > 420 && h.nPrtDpi > 1) return kDot600;
    return c300dpi != 0 ? kDot300 : fallback;
}

// Millimetres per unit of a pen width: nMaxDrawWid -1..-100 divides a millimetre.
double PenWidthUnit(const TEntJwwHeader& h, int c300dpi) {
    const int w = h.nMaxDrawWid;
    if (w >= -100 && w <= -1) return -1.0 / w;
    if (w >= 0) return PrinterDot(h, c300dpi, kDot600);
    return kHundredthMm;
}

double LtypeDotSize(const TEntJwwHeader& h, int c300dpi, double ltypmmdot) {
    return h.nMaxDrawWid >= 0 ? PrinterDot(h, c300dpi, ltypmmdot) : ltypmmdot;
}

// ---- pens ----

struct Pen {
    int color; // COLORREF
    int width;
    double tenR;
};

// The screen or printer half of a pen entry; the point radius is the printer's in both.
template <class E>
Pen PenOf(const E& e, bool printer) {
    if (printer) return {e.aPrtPenColor, e.anPrtPenWidth, e.adPrtTenHankei};
    return {e.aPenColor, e.anPenWidth, e.adPrtTenHankei};
}

// Widths are integer counts and always finite; a radius that is not keeps the pen's own.
void LoadPen(TgraAttribute& att, int jn, const Pen& pen, double widthUnit) {
    const Cardinal color = ColorRefArgb(Cardinal(pen.color));
    const double width = pen.width * widthUnit;
    if (IsFiniteVal(pen.tenR))
        att.SetAttrCol(jn, color, width, pen.tenR);
    else
        att.SetAttrCol(jn, color, width);
}

template <class E>
void LoadPens(TgraAttribute& att, const QVector<E>& table, int first, int last, int jnOffset,
              bool printer, double widthUnit) {
    const int end = std::min(last, int(table.size()) - 1);
    for (int i = first; i <= end; ++i)
        LoadPen(att, jnOffset + i, PenOf(table[i], printer), widthUnit);
}

void SwitchBackground(TgraAttribute& att, Cardinal colorRef, int& colback) {
    const int r = colorRef & 0xFF, g = (colorRef >> 8) & 0xFF, b = (colorRef >> 16) & 0xFF;
    if (std::max({r, g, b}) <= kNearBlack)
        colback = 1;
    else if (std::min({r, g, b}) >= kNearWhite)
        colback = 0;
    else
        return;
    att.SetBackColor(colback);
}

// ---- line types ----

double PatternLength(const TtamsaLtype& t) {
    double sum = 0;
    for (int i = 0; i < t.seg; ++i)
        sum += std::fabs(t.pa[i]);
    return sum;
}

// A pattern that is not finite keeps the type's current one.
void LoadLtype(TgraAttribute& att, int jn, const TtamsaLtype& t) {
    if (!IsFiniteVal(PatternLength(t)) || !IsFiniteVal(t.amp)) return;
    att.SetAttrTypseg(jn, t.seg);
    att.SetAttrTypamp(jn, t.amp);
    att.SetAttrTyppat(jn, t.pa);
    att.SetAttrTypPit(jn);
}

template <class E>
int PitchOf(const E& e, bool printer) {
    return printer ? e.anPrtTokushuSenPich : e.anTokushuSenPich;
}

// Only random lines wave; their width is in dots.
double AmpOf(const TEntJwwLineTypeNo&, bool, double) {
    return 0;
}

double AmpOf(const TEntJwwRandomLineNo& e, bool printer, double dot) {
    return (printer ? e.anPrtRandSenWide : e.anRandSenWide) * dot;
}

// Entries 0.. of table into the types firstJn..lastJn.
template <class E>
void LoadPatterns(TgraAttribute& att, const QVector<E>& table, int firstJn, int lastJn,
                  bool printer, double dot) {
    const int n = std::min(lastJn - firstJn + 1, int(table.size()));
    for (int i = 0; i < n; ++i) {
        const E& e = table[i];
        TtamsaLtype t = JwwLtypeDecode(Cardinal(e.alLType), PitchOf(e, printer) * dot);
        t.amp = AmpOf(e, printer, dot);
        LoadLtype(att, firstJn + i, t);
    }
}

// Dash, gap, dash … in millimetres as stored; the pitches are numbered from 1.
TtamsaLtype UserLtype(const TEntJwwLineTypeExNo& e) {
    TtamsaLtype t;
    t.seg = std::clamp(e.anUDLTypeSegment, 0, kUserPitchMax);
    for (int i = 0; i < t.seg; ++i) {
        const double p = e.aadUDLTypePitch[i + 1];
        t.pa[i] = i % 2 == 0 ? p : -p;
    }
    t.pit = PatternLength(t);
    return t;
}

void LoadUserLtypes(TgraAttribute& att, const QVector<TEntJwwLineTypeExNo>& table) {
    const int end = std::min(32, int(table.size()) - 1);
    for (int i = 1; i <= end; ++i)
        LoadLtype(att, 30 + i, UserLtype(table[i]));
}

} // namespace

void JwwFileColorSet(const TJwwData& doc, TgraAttribute& att, int coljww, int c300dpi,
                     int& colback) {
    if (doc.EntCol.isEmpty() || (coljww != 1 && coljww != 2)) return;
    const bool printer = coljww == 2;
    // Pen 9 stays the viewer's own.
    LoadPens(att, doc.EntCol, 1, 8, 0, printer, PenWidthUnit(doc.Enthd, c300dpi));
    LoadPens(att, doc.EntColS, 1, 256, 100, printer, kHundredthMm);
    SwitchBackground(att, Cardinal(PenOf(doc.EntCol[0], printer).color), colback);
}

void JwwFileLtypeSet(const TJwwData& doc, TgraAttribute& att, int ltypjww, int c300dpi,
                     double ltypmmdot) {
    if (doc.EntLtp1.isEmpty() || (ltypjww != 1 && ltypjww != 2)) return;
    const bool printer = ltypjww == 2;
    const double dot = LtypeDotSize(doc.Enthd, c300dpi, ltypmmdot);
    LoadLtype(att, 1, TtamsaLtype());
    LoadPatterns(att, doc.EntLtp1, 2, 9, printer, dot);
    LoadPatterns(att, doc.EntLtp2, 11, 15, printer, dot);
    LoadPatterns(att, doc.EntLtp3, 16, 19, printer, dot);
    LoadUserLtypes(att, doc.EntLtpS);
}

// Walks a mask rather than comparing each bit with the next: GCC 12 at -O2 miscompiles that
// form and merges no runs.
TtamsaLtype JwwLtypeDecode(Cardinal bits, double dotLength) {
    TtamsaLtype t;
    const auto close = [&t, dotLength](bool on, int run) {
        t.pa[t.seg++] = (on ? run : -run) * dotLength;
    };
    constexpr Cardinal kFirstDot = 0x80000000u;
    bool on = (bits & kFirstDot) != 0;
    int run = 0;
    for (Cardinal mask = kFirstDot; mask != 0; mask >>= 1) {
        if (((bits & mask) != 0) != on) {
            close(on, run);
            on = !on;
            run = 0;
        }
        ++run;
    }
    close(on, run);
    t.pit = PatternLength(t);
    return t;
}

namespace {

void SetDefaultPens(TgraAttribute& att) {
    att.SetBackColor(att.GetBackColorNo());
    att.SetDefaultColor();
    att.SetDefaultWidth();
    att.SetDefaultTenR();
}

} // namespace

void JwcFileColorSet(TgraAttribute& att, const TViewSwitches& sw) {
    if (sw.coljwc != 0) SetDefaultPens(att);
}

void JwcFileLtypeSet(TgraAttribute& att, const TViewSwitches& sw) {
    if (sw.ltypjwc != 0) att.SetDefaultLtype();
}

void JwsFileColorSet(TgraAttribute& att, const TViewSwitches& sw) {
    if (sw.coljws != 0) SetDefaultPens(att);
}

void JwsFileLtypeSet(TgraAttribute& att, const TViewSwitches& sw) {
    if (sw.ltypjws != 0) att.SetDefaultLtype();
}
