#include "upgrade/dos_upgrade.h"

#include "common/geometry.h"
#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"

#include <array>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace {

constexpr int kGroups = 16, kLayers = 256, kMojiTypes = 10;
constexpr int kVerticalWriting = 0x20; // flg1 of a DOS-era text
// The newer builders' flags.
constexpr int kBuildWholeCircle = 0x08, kBuildTemporaryPoint = 0x08, kBuildVertical = 0x04;
constexpr int kSolidLine = 1, kFirstPen = 1, kBaseLeft = 1, kFreeSize = 0;
constexpr int kVirtualPointPen = 2; // the old program draws its virtual points in pen 2
constexpr double kFullTurn = 1e-14;
const QString kMojiFont = QStringLiteral("ＭＳ ゴシック");

// What the two DOS-era kinds give an upgrade: the records both hold, and the tables only a
// drawing has (null for a symbol).
struct TDosSource {
    const TJwDosData& doc;
    double div; // stored units per drawing millimetre: a symbol's scale, 1 in a drawing
    std::array<double, kGroups> scales;
    const TJwcData* drawing;
};

TDosSource SourceOf(const TJwcData& d) {
    TDosSource s{d, 1, {}, &d};
    for (int g = 0; g < kGroups; ++g)
        s.scales[size_t(g)] = d.GroupScale(g);
    return s;
}

// A symbol has one scale, that of every layer it draws on.
TDosSource SourceOf(const TJwkData& d) {
    TDosSource s{d, d.Enthd.scale, {}, nullptr};
    s.scales.fill(d.Enthd.scale);
    return s;
}

// What was replaced on the way, said once per kind at the end.
struct TReplaced {
    int pens = 0;
    int lineTypes = 0;
};

// Pens 1..9 draw alike in both generations; any other pen number names no pen of the newer
// formats.
int NewerPen(int col, TReplaced& replaced) {
    if (col >= 1 && col <= 9) return col;
    ++replaced.pens;
    return kFirstPen;
}

// The solid line, the patterns 2..9, the random lines 11..15 and the double-length patterns
// 16..19 have the same numbers in both generations.
int NewerLineType(int typ, TReplaced& replaced) {
    if ((typ >= 1 && typ <= 9) || (typ >= 11 && typ <= 19)) return typ;
    ++replaced.lineTypes;
    return kSolidLine;
}

int GroupOf(int lay) {
    return lay >> 4;
}
int LayerOf(int lay) {
    return lay & 0x0F;
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

// Text types 1..10 with their pens, sizes and gaps in millimetres. A replaced pen is told of
// by the texts of the type, if any.
template <class THeader>
void SetMojiTypes(const TDosSource& s, TJwwFamilyData<THeader>& d) {
    TReplaced unused;
    d.EntMoj.resize(kMojiTypes);
    for (int t = 1; t <= kMojiTypes; ++t) {
        const TEntJwcMojiType m = s.doc.MojiType(t);
        d.EntMoj[t - 1] = {m.width * 0.1, m.height * 0.1, m.dist * 0.1, NewerPen(m.penNo, unused)};
    }
}

template <class THeader>
bool AddLines(const TDosSource& s, TJwwFamilyData<THeader>& d, TReplaced& replaced) {
    const double k = s.div;
    for (const TEntJwcLine& e : s.doc.Lines()) {
        if (!d.AddEntLine(0, GroupOf(e.lay), LayerOf(e.lay), NewerPen(e.col, replaced),
                          NewerLineType(e.typ, replaced), 0, 0, e.x1 / k, e.y1 / k, e.x2 / k,
                          e.y2 / k))
            return false;
    }
    return true;
}

// The sweep is brought into [0, 360] as the old drawing does; none or a whole turn is a whole
// circle or ellipse.
template <class THeader>
bool AddArcs(const TDosSource& s, TJwwFamilyData<THeader>& d, TReplaced& replaced) {
    const double k = s.div;
    for (const TEntJwcArc2& e : s.doc.Arcs()) {
        double sweep = std::fmod(double(e.et) - double(e.st), 360.0);
        if (sweep < 0) sweep += 360;
        const bool whole = std::fabs(sweep) < kFullTurn || std::fabs(sweep - 360) < kFullTurn;
        if (!d.AddEntArc(0, GroupOf(e.lay), LayerOf(e.lay), NewerPen(e.col, replaced),
                         NewerLineType(e.typ, replaced), 0, whole ? kBuildWholeCircle : 0, e.x / k,
                         e.y / k, e.r / k, e.h, e.st, sweep, e.tt))
            return false;
    }
    return true;
}

// A text of type 1..10 keeps its type, which brings its size and pen; any other keeps the size
// it is drawn with as a free-size text. Type sizes are on paper: a symbol's are not divided.
template <class THeader>
bool AddTexts(const TDosSource& s, TJwwFamilyData<THeader>& d, TReplaced& replaced) {
    const double k = s.div;
    for (const TEntJwcMoji2& e : s.doc.Texts()) {
        const TEntJwcMojiType t = s.doc.MojiType(e.no);
        const int type = e.no >= 1 && e.no <= kMojiTypes ? e.no : kFreeSize;
        const double x1 = e.x1 / k, y1 = e.y1 / k, x2 = e.x2 / k, y2 = e.y2 / k;
        const int fl = (e.flg1 & kVerticalWriting) ? kBuildVertical : 0;
        if (!d.AddEntMoji(0, GroupOf(e.lay), LayerOf(e.lay), NewerPen(t.penNo, replaced), kBaseLeft,
                          0, fl, type, x1, y1, x2, y2, t.width * 0.1, t.height * 0.1, t.dist * 0.1,
                          Degrees(VecAngle(x2 - x1, y2 - y1)), kMojiFont, e.s))
            return false;
    }
    return true;
}

template <class THeader>
bool AddPoints(const TDosSource& s, TJwwFamilyData<THeader>& d, TReplaced& replaced) {
    const double k = s.div;
    for (const TEntJwcTen& e : s.doc.Points()) {
        if (!d.AddEntTen(0, GroupOf(e.lay), LayerOf(e.lay), NewerPen(e.col, replaced), 0, 0, 0,
                         e.x / k, e.y / k, 0, 1))
            return false;
    }
    if (!s.drawing) return true;
    for (const TEntJwcVten& e : s.drawing->VirtualPoints()) {
        if (!d.AddEntTen(0, GroupOf(e.lay), LayerOf(e.lay), kVirtualPointPen, 0, 0,
                         kBuildTemporaryPoint, e.x, e.y, 0, 1))
            return false;
    }
    return true;
}

// Everything but the tables of one kind: scales, text types and entities, in the old drawing
// order of the kinds.
template <class THeader>
bool Build(const TDosSource& s, TJwwFamilyData<THeader>& d, QStringList& losses) {
    TReplaced replaced;
    for (int g = 0; g < kGroups; ++g)
        d.EntLgrp[g].adScale = s.scales[size_t(g)];
    SetMojiTypes(s, d);
    const bool built = AddLines(s, d, replaced) && AddArcs(s, d, replaced) &&
                       AddTexts(s, d, replaced) && AddPoints(s, d, replaced);
    if (replaced.pens > 0)
        losses << QStringLiteral("entities whose pen (other than 1 to 9) became pen 1: %1")
                      .arg(replaced.pens);
    if (replaced.lineTypes > 0)
        losses << QStringLiteral("lines and arcs whose line type (other than 1 to 9 and 11 to 19) "
                                 "became the solid line: %1")
                      .arg(replaced.lineTypes);
    return built;
}

// The old states: hidden when the display flag is clear, shown grey when the search flag is.
int NewerLayerState(int srchF, int dispF) {
    if (!(dispF & 1)) return 0;
    return (srchF & 1) ? 2 : 1;
}

// A drawing's groups and layers with their names and states.
void SetLayers(const TJwcData& src, TJwwData& d) {
    if (src.EntLgrp.size() < kGroups || src.EntLay.size() < kLayers) return;
    for (int g = 0; g < kGroups; ++g) {
        const TEntJwcLayerGroup& from = src.EntLgrp[g];
        TEntJwwLayerGroup& to = d.EntLgrp[g];
        to.anGLay = NewerLayerState(from.srchF, from.dispF);
        to.anWriteLay = LayerOf(from.w_lay);
        to.aStrGLayName = from.name;
    }
    for (int i = 0; i < kLayers; ++i) {
        const TEntJwcLayer& from = src.EntLay[i];
        d.EntLay[i].aanLay = NewerLayerState(from.srchF, from.dispF);
        d.EntLay[i].aStrLayName = from.name;
    }
}

// The comments as the memo's first line and the rest, which the text variables show alike.
QString MemoOf(const QString& comment1, const QString& comment2) {
    return comment2.isEmpty() ? comment1 : comment1 + QStringLiteral("\r\n") + comment2;
}

// What a figure has no place for of a drawing's tables.
void FigureLosses(const TJwcData& src, QStringList& losses) {
    int names = 0, unusual = 0;
    for (const TEntJwcLayerGroup& g : src.EntLgrp) {
        names += !g.name.isEmpty();
        unusual += NewerLayerState(g.srchF, g.dispF) != 2;
    }
    for (const TEntJwcLayer& l : src.EntLay) {
        names += !l.name.isEmpty();
        unusual += NewerLayerState(l.srchF, l.dispF) != 2;
    }
    if (names > 0)
        losses << QStringLiteral("a figure has no layer names; names dropped: %1").arg(names);
    if (unusual > 0)
        losses << QStringLiteral("a figure has no layer states; hidden or grey groups and layers "
                                 "now shown: %1")
                      .arg(unusual);
    losses << QStringLiteral("a figure has no paper: the paper size is dropped");
}

template <class TSource>
bool ToDrawing(const TSource& src, TJwwData& dst, QStringList& losses) {
    dst.DataInit();
    dst.DataDefaultSet();
    dst.Enthd.strMemo = MemoOf(src.Enthd.comment1, src.Enthd.comment2);
    if constexpr (std::is_same_v<TSource, TJwcData>) {
        dst.Enthd.nZumen = src.Enthd.psize;
        dst.Enthd.lnDrawTime = src.Enthd.drawtime;
        SetLayers(src, dst);
    }
    const bool built = Build(SourceOf(src), dst, losses);
    return dst.AddEntPost() && built;
}

template <class TSource>
bool ToFigure(const TSource& src, TJwsData& dst, QStringList& losses) {
    dst.DataInit();
    dst.DataDefaultSet();
    if (!MemoOf(src.Enthd.comment1, src.Enthd.comment2).isEmpty())
        losses << QStringLiteral("a figure has no memo: the comments are dropped");
    if constexpr (std::is_same_v<TSource, TJwcData>) FigureLosses(src, losses);
    const bool built = Build(SourceOf(src), dst, losses);
    return dst.AddEntPost() && built;
}

} // namespace

bool UpgradeDosDocument(const TJwcData& src, TJwwData& dst, QStringList& losses) {
    return ToDrawing(src, dst, losses);
}

bool UpgradeDosDocument(const TJwcData& src, TJwsData& dst, QStringList& losses) {
    return ToFigure(src, dst, losses);
}

bool UpgradeDosDocument(const TJwkData& src, TJwwData& dst, QStringList& losses) {
    return ToDrawing(src, dst, losses);
}

bool UpgradeDosDocument(const TJwkData& src, TJwsData& dst, QStringList& losses) {
    return ToFigure(src, dst, losses);
}
