/*
 * Converts a JWW drawing or a JWS figure into a DXF model and saves it. Each entry point wraps the
 * document in a TJwwDxfSource, and TJwwDxfExport fills its model m_ in a fixed order: settings
 * defaults in the constructor, then header, paper, scale and text-expansion data, line types,
 * layers, styles, point blocks, frames, entities, and finally extents. The drawing's extents are
 * computed on a second thread while the rest runs, and FileOutDXF collects them just before
 * saving. DxfLayers must run before DxfEntities because it sets DxfMaxGroup, and DxfFrames must
 * run before it because Place reads the frames in m_.zw_w. join_ holds the grouped lines and arcs
 * of one container at a time and is reset around each.
 */
#include "export/jww_dxf_export.h"

#include "common/colors.h"
#include "common/file_utils.h"
#include "common/geometry.h"
#include "common/image_text.h"
#include "common/numbers.h"
#include "common/string_utils.h"
#include "dxf/dxf_marker_blocks.h"
#include "dxf/dxf_tables.h"
#include "export/dxf_layer_count.h"
#include "export/jww_dxf_exporter.h"
#include "jww/jws_data.h"
#include "jww/jww_contents.h"
#include "jww/jww_data.h"

#include <algorithm>
#include <cmath>
#include <future>

namespace {

// Layer groups; a layer index l belongs to group l / 16 and is layer l % 16 within it.
constexpr int kGroups = 16;
// Sixteen groups of sixteen layers each.
constexpr int kLayers = 256;

// The memo's first line and the rest: split at the first CR LF, else at the first CR, else at
// the first LF.
void SplitMemo(const QString& memo, QString& first, QString& rest) {
    qsizetype at = memo.indexOf(QStringLiteral("\r\n"));
    qsizetype skip = 2;
    if (at < 0) {
        at = memo.indexOf(u'\r');
        skip = 1;
    }
    // Only a bare LF is left; skip stays 1. For example, "a\nb" gives first "a" and rest "b". A
    // memo without a break is all first, with an empty rest.
    if (at < 0) at = memo.indexOf(u'\n');
    first = at < 0 ? memo : memo.left(at);
    rest = at < 0 ? QString() : memo.mid(at + skip);
}

// Shared part of both sources. EntLay and EntLtpS stay null here and only the drawing sets them.
// The source refers to d's vectors, so it must not outlive d.
template <class Doc>
TJwwDxfSource SourceOf(const Doc& d, bool figure) {
    const TJwwContents contents = ContentsOf(d);
    TJwwDxfSource src{.figure = figure,
                      .entities = contents.entities,
                      .defs = d.EntBlockDef,
                      .defN = d.EntBlockDefN,
                      .tree = d.EntBlockTree,
                      .treeN = d.EntBlockTreeN,
                      .EntLgrp = d.EntLgrp,
                      .EntLay = nullptr,
                      .EntLtpS = nullptr,
                      .EntMoj = d.EntMoj,
                      .fontNames = d.CollectFontNames(),
                      .BindImageFolder = d.BindImageFolder};
    src.jwVer = d.Enthd.jwVer;
    return src;
}

} // namespace

// --- The two documents

bool JwwFileOutDXF(const TJwwData& d, const QString& FName, int Ver, const TDxfExportSettings& s,
                   QString* error) {
    TJwwDxfSource src = SourceOf(d, false);
    src.EntLay = &d.EntLay;
    src.EntLtpS = &d.EntLtpS;
    src.writeGroup = d.Enthd.nWriteGLay;
    src.nPrtSet = d.Enthd.nPrtSet;
    src.drawTime = d.Enthd.lnDrawTime;
    src.prtScale = d.Enthd.dPrtBairitsu;
    src.memo = d.Enthd.strMemo;
    d.GetPaperSize(src.paperW, src.paperH);
    // Captures d by reference; this holds because FileOutDXF waits for the result before this
    // function returns.
    src.extents = [&d] { return ExtentsOf(ContentsOf(d)); };
    return TJwwDxfExport(src, s).FileOutDXF(FName, Ver, error);
}

bool JwsFileOutDXF(const TJwsData& d, const QString& FName, int Ver, const TDxfExportSettings& s,
                   QString* error) {
    TJwwDxfSource src = SourceOf(d, true);
    src.drawTime = 0;
    src.prtScale = 1.0;
    // A figure has no paper of its own: A4 landscape, as a print of it would take.
    src.paperW = 297;
    src.paperH = 210;
    // A figure's extents are taken about its base point.
    src.extents = [&d] {
        return ExtentsOf(ContentsOf(d), d.Enthd.BasePoint_x, d.Enthd.BasePoint_y);
    };
    return TJwwDxfExport(src, s).FileOutDXF(FName, Ver, error);
}

// --- The export

TJwwDxfExport::TJwwDxfExport(const TJwwDxfSource& d, const TDxfExportSettings& s)
    : d_(d), s_(s), att_(s.attributes ? *s.attributes : defaultPens_) {
    // What the settings leave open is the drawing's own: its paper, its write group, a frame
    // of the paper's size.
    if (!UsableSize(s_.DxfPaperW) || !UsableSize(s_.DxfPaperH)) {
        // Both paper sides are replaced together when either is unusable, so a partial setting
        // never mixes with the drawing's paper.
        s_.DxfPaperW = UsableSize(d.paperW) ? d.paperW : 297;
        s_.DxfPaperH = UsableSize(d.paperH) ? d.paperH : 210;
    }
    // For example, a base group of 20 or -1 falls back to the drawing's write group, clamped into
    // 0..15.
    if (s_.DxfBaseGroup < 0 || s_.DxfBaseGroup >= kGroups)
        s_.DxfBaseGroup = std::clamp(d.writeGroup, 0, kGroups - 1);
    // Runs after the paper fallback, so the frame copies the final paper size.
    if (!UsableSize(s_.DxfFrameW) || !UsableSize(s_.DxfFrameH)) {
        s_.DxfFrameW = s_.DxfPaperW;
        s_.DxfFrameH = s_.DxfPaperH;
    }
    if (!UsableSize(s_.DxfTenRadius)) s_.DxfTenRadius = TDxfExportSettings().DxfTenRadius;
}

// Gives 1.0 for a group outside the table instead of reading past it.
double TJwwDxfExport::GroupScale(int g) const {
    return g >= 0 && g < d_.EntLgrp.size() ? UsableScale(d_.EntLgrp[g]) : 1.0;
}

bool TJwwDxfExport::FileOutDXF(const QString& FName, int Ver, QString* error) {
    // Taken after the constructor's fallbacks, so these are never unusable values.
    const double W = s_.DxfPaperW, H = s_.DxfPaperH;
    m_.SetDXFVer(Ver, s_.DxfSpaceMode);
    m_.SetAppName(s_.DxfAppName);
    // Taking the extents is a pass over the whole drawing that only the writer needs: it runs on
    // a second thread while the drawing is converted, which only reads the drawing too.
    std::future<TExtentsBox> extents = std::async(std::launch::async, d_.extents);
    m_.SetPaper(W, H);
    // The model scale is that of the base group.
    m_.SetScale(GroupScale(s_.DxfBaseGroup));

    QString first, rest;
    // A figure has no memo, so both parts stay empty.
    if (!d_.figure) SplitMemo(d_.memo, first, rest);
    std::array<double, 16> scales{};
    for (int g = 0; g < kGroups; ++g)
        scales[size_t(g)] = GroupScale(g);
    // pens[0] holds the colour of pen 1 and pens[8] that of pen 9.
    std::array<int, 9> pens{};
    for (int p = 1; p <= 9; ++p)
        pens[size_t(p - 1)] = ColorOf(p);
    m_.SetMojiExpInfo(s_.DxfMojiExp1, s_.DxfMojiExp2, s_.sourceName, first, rest,
                      FileWTime(s_.sourceName), s_.now, d_.drawTime,
                      UsableSize(d_.prtScale) ? d_.prtScale : 1.0, scales, pens);
    m_.mexp.refVars = s_.refVars;
    m_.SetLayerNameType(s_.DxfLayerNameRule);
    m_.SetTenTransType(s_.DxfTenType, s_.DxfTenRadius);
    m_.SetMojiStyle(s_.DxfMojiStyle);

    // Tables go in before the entities: line types, then layers, then styles, then the point and
    // marker blocks, which are added only when DxfHasTen finds something to use them.
    AddStdLtypes(m_);
    AddSxfLtypes(m_);
    DxfUserLtypes();
    DxfLayers();
    AddDefStyles(m_);
    DxfStyles();
    if (DxfHasTen()) {
        AddPointBlock(m_);
        AddMarkerBlocks(m_);
    }
    // Must precede DxfEntities: Place reads the frames that this collects into m_.zw_w.
    DxfFrames();
    DxfEntities(FName);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // get() blocks until the extents thread finishes. The box is moved by half the paper, as
    // entities are: with a 297×210 paper, x1 = -100 becomes 48.5.
    extents.get().Resolve(x1, y1, x2, y2);
    m_.SetExtents(x1 + W / 2, y1 + H / 2, x2 + W / 2, y2 + H / 2);
    return m_.SaveDXF(s_.sourceName, FName, error);
}

void TJwwDxfExport::DxfUserLtypes() {
    // User line types 17 to 32, sixteen in all, are always written, with a placeholder where the
    // table gives nothing.
    for (int i = 17; i <= 32; ++i) {
        const QString description = QString::number(i) + QStringLiteral(" SXF-Extended");
        // A figure, a missing table or one too short gets a dash-gap pattern of 1 and -1.
        if (d_.figure || !d_.EntLtpS || i >= d_.EntLtpS->size()) {
            m_.AddLtype(QStringLiteral("SXF_EX_LType_%1").arg(i), description, 2, {1.0, -1.0});
            continue;
        }
        const TEntJwwLineTypeExNo& t = (*d_.EntLtpS)[i];
        QString name = DelBreaks(t.astrUDLTypeName);
        // A name that is empty after removing spaces becomes "LType_" and its number.
        if (DelSpaces(name).isEmpty()) name = QStringLiteral("LType_%1").arg(i);
        // Any segment count other than 2, 4, 6 or 8 is treated as 2.
        const int count =
            QList<int>{2, 4, 6, 8}.contains(t.anUDLTypeSegment) ? t.anUDLTypeSegment : 2;
        QList<double> pattern;
        for (int j = 1; j <= count; ++j) {
            double v = std::fabs(t.aadUDLTypePitch[size_t(j - 1)]);
            if (!(v > 0.01)) v = 0.01; // also a NaN pitch
            // Odd positions are dashes (positive) and even ones gaps (negative). For example,
            // pitches 3 and 1 give {3, -1}, and a pitch of 0.005 is raised to 0.01.
            pattern << (j % 2 == 0 ? -v : v);
        }
        m_.AddLtype(QStringLiteral("SXF_") + name, description, count, pattern);
    }
}

void TJwwDxfExport::DxfLayers() {
    TJwLayerCount count;
    count.JWW_Init();
    // Tallies, per layer, the colours and line styles of the entities on it, from which each
    // layer's colour and line type are picked below.
    const auto countUp = [&](const TEntJwwAttr& a, Cardinal colour, int style) {
        count.JWW_CountUp(a.nGLayer, a.nLayer, colour, style);
    };
    {
        const auto lineLike = [&](const auto& e) {
            // Entities of pen colour 9 or pen style 9 are not counted.
            if (e.att.nPenColor != 9 && e.att.nPenStyle != 9)
                countUp(e.att, att_.GetAttrColcol(e.att.nPenColor), e.att.nPenStyle);
        };
        const auto pointLike = [&](const auto& e) {
            // Points and texts count only their colour; style -1 marks them as styleless.
            if (e.att.nPenColor != 9) countUp(e.att, att_.GetAttrColcol(e.att.nPenColor), -1);
        };
        ForEachInOrder(d_.entities, [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, TEntJwwLine> || std::is_same_v<T, TEntJwwEnko>) {
                lineLike(e);
            } else if constexpr (std::is_same_v<T, TEntJwwTen> || std::is_same_v<T, TEntJwwMoji>) {
                pointLike(e);
            } else if constexpr (std::is_same_v<T, TEntJwwSunpo>) {
                // A dimension counts as its line and its text.
                lineLike(e.Sen);
                pointLike(e.Moji);
            } else if constexpr (std::is_same_v<T, TEntJwwSolid>) {
                // Pen colour 10 uses the solid's own RGB colour rather than the pen table.
                if (e.att.nPenColor != 9)
                    countUp(e.att,
                            e.att.nPenColor == 10 ? ColorRefArgb(e.Color)
                                                  : att_.GetAttrColcol(e.att.nPenColor),
                            -1);
            }
        });
    }
    // CaluMax gets the base group as its reference. Its result, clamped into 0..15, becomes
    // DxfMaxGroup, whose scale Place uses in space mode 2.
    count.gnmaxr = s_.DxfBaseGroup;
    count.CaluMax();
    DxfMaxGroup = std::clamp(count.gnmax, 0, kGroups - 1);

    AddDefLayers(m_);
    for (int l = 0; l < kLayers; ++l) {
        // For example, l = 37 lies in group 2 as its layer 5.
        const int g = l / 16;
        const TEntJwwLayerGroup* group = g < d_.EntLgrp.size() ? &d_.EntLgrp[g] : nullptr;
        const TEntJwwLayer* layer = d_.EntLay && l < d_.EntLay->size() ? &(*d_.EntLay)[l] : nullptr;
        // Figure layers have no names of their own; AdjustLayerName alone decides.
        const QString own = d_.figure
                                ? QString()
                                : m_.DefautLayerName(l, group ? group->aStrGLayName : QString(),
                                                     layer ? layer->aStrLayName : QString());
        const QString name = m_.AdjustLayerName(g, l % 16, own);
        const TJwLayerCount_Work& w = count.cn[l];
        // A figure's layers are all visible. A drawing's layer is visible only when both its group
        // and layer entries exist and both flags are nonzero.
        const bool visible =
            d_.figure || (group && layer && group->anGLay != 0 && layer->aanLay != 0);
        // A layer with no counted colour gets colour 7 and line type 1; otherwise each is the
        // counted index plus one.
        m_.AddLayer(name, w.colman >= 0 ? w.colman + 1 : 7, w.ltpman >= 0 ? w.ltpman + 1 : 1, 0,
                    visible, true);
    }
}

void TJwwDxfExport::DxfStyles() {
    const QString half = QStringLiteral("exthalf2.shx"), full = QStringLiteral("extfont2.shx"),
                  vertical = QStringLiteral("@extfont2.shx");
    // Every style comes as a horizontal one and a "T" one with the vertical font and a last flag
    // of true.
    const auto pair = [&](const QString& name, double width, double last) {
        m_.AddStyle(name, half, full, 0, width, 0, last, false);
        m_.AddStyle(name + u'T', half, vertical, 0, width, 0, last, true);
    };
    // Mode 1: a single pair, MOJI1.
    if (s_.DxfMojiStyle == 1) {
        pair(QStringLiteral("MOJI1"), 1.0, 2.0);
        return;
    }
    if (s_.DxfMojiStyle == 2) {
        // Mode 2: a style per font name, MOJI1 upwards, with the "T" variant using the '@'
        // TrueType name and a false flag.
        for (int i = 0; i < d_.fontNames.size(); ++i) {
            const QString name = QStringLiteral("MOJI%1").arg(i + 1);
            const QString& f = d_.fontNames[i];
            m_.AddStyle(name, f + QStringLiteral(".ttf"), QString(), 0, 1.0, 0, 2.0, false);
            m_.AddStyle(name + u'T', u'@' + f + QStringLiteral(".ttf"), QString(), 0, 1.0, 0, 2.0,
                        false);
        }
        return;
    }
    // A figure has no text types, so fixed pairs MOJI0 to MOJI10 are used: the last value is 2 for
    // 0 and 1, 2.5 for 2, and t for 3 to 10.
    if (d_.figure) {
        pair(QStringLiteral("MOJI0"), 1.0, 2.0);
        pair(QStringLiteral("MOJI1"), 1.0, 2.0);
        for (int t = 2; t <= 10; ++t)
            pair(QStringLiteral("MOJI%1").arg(t), 1.0, t == 2 ? 2.5 : t);
        return;
    }
    pair(QStringLiteral("MOJI0"), 1.0, 2.0);
    for (int t = 1; t <= 10; ++t) {
        const TEntJwwMojiType* type = t - 1 < d_.EntMoj.size() ? &d_.EntMoj[t - 1] : nullptr;
        // Width is written as a ratio to height. For example, X 3 and Y 4 give 0.75 and 4. A
        // missing or unusable height is 2.5, and the width then falls back to the height, a ratio
        // of 1.
        const double h = type && UsableSize(type->adMojiY) ? type->adMojiY : 2.5;
        const double w = type && UsableSize(type->adMojiX) ? type->adMojiX : h;
        pair(QStringLiteral("MOJI%1").arg(t), w / h, h);
    }
}

// Points, and the end marks of dimensions drawn in SXF mode, which are points too.
bool TJwwDxfExport::DxfHasTen() const {
    const auto hasPoints = [](const TJwwConstEntityList& l) {
        if (l.Kind<TEntJwwTen>().Size() > 0) return true;
        bool sxf = false;
        ForEachEntity(l.Kind<TEntJwwSunpo>(),
                      [&sxf](const TEntJwwSunpo& e) { sxf = sxf || e.bSxfMode != 0; });
        return sxf;
    };
    if (hasPoints(d_.entities)) return true;
    // defN and the vector's size may differ, so the smaller bounds the loop; only referenced
    // definitions count.
    for (int i = 0; i < std::min(d_.defN, int(d_.defs.size())); ++i) {
        const TEntJwwBlockDef& def = d_.defs[i];
        if (def.ref_flag && hasPoints(EntitiesOf(def))) return true;
    }
    return false;
}

namespace {

bool Shown(const TJwwDxfSource& d, const TEntJwwAttr& a) {
    // Layers are indexed group × 16 + layer.
    const int g = a.nGLayer, l = g * 16 + a.nLayer;
    if (g >= d.EntLgrp.size() || d.EntLgrp[g].anGLay == 0) return false;
    // Without a layer table, the group's flag alone decides.
    return !d.EntLay || (l < d.EntLay->size() && (*d.EntLay)[l].aanLay != 0);
}

// The frame a print-origin text stands for: scale, number, size and anchor as typed after the
// mark "【印刷原点】" ("50%N=3 回転").
struct PrintOrigin {
    // Stays 99999999 when the text has no number key.
    int number = 99999999;
    double w = 0, h = 0;
};

PrintOrigin ParsePrintOrigin(const QString& r, double frameW, double frameH) {
    PrintOrigin o;
    // Either an ASCII or a full-width percent sign ends the scale.
    qsizetype e = r.indexOf(u'%');
    if (e < 0) e = r.indexOf(u'％');
    double f = 1;
    if (e >= 0) {
        f = StrToFltZ(SubStr(r, 0, int(e)));
        // A value outside 0.001..1000000, or NaN, becomes 100, a factor of 1. For example, "50%N=3
        // 回転" with a 420×297 frame gives factor 0.5, number 3, and a size of 840×594, which the
        // rotation then swaps to 594×840.
        if (!(f >= 0.001 && f <= 1000000)) f = 100;
        f /= 100;
    }
    // Keys are tried in this order and the first found wins, whatever its place in the text. Every
    // key is two characters, so the number starts just after it and at most eight characters are
    // read.
    for (const char16_t* key : {u"N=", u"n=", u"N:", u"n:", u"Ｎ＝", u"ｎ＝", u"Ｎ：", u"ｎ："}) {
        const qsizetype p = r.indexOf(QString::fromUtf16(key));
        if (p < 0) continue;
        o.number = StrToIntZ(SubStr(r, int(p) + 2, 8));
        break;
    }
    o.w = frameW / f;
    o.h = frameH / f;
    if (r.contains(QStringLiteral("回転")) || r.contains(QStringLiteral("逆転")))
        std::swap(o.w, o.h);
    return o;
}

} // namespace

void TJwwDxfExport::DxfFrames() {
    // Frames exist only in space mode 2.
    if (s_.DxfSpaceMode != 2) return;
    // Horizontal and vertical lines of pen colour 9, style 16 and width 200 are gathered between
    // the two InitZwhv calls, and Zw_SearchBox searches them. For a figure, lines are taken even
    // from hidden layers.
    m_.InitZwhv(true);
    ForEachEntity(d_.entities.Kind<TEntJwwLine>(), [&](const TEntJwwLine& e) {
        if (!Shown(d_, e.att) && !d_.figure) return;
        if (e.att.nPenColor != 9 || e.att.nPenStyle != 16 || e.att.nPenWidth != 200) return;
        const double dx = std::fabs(e.start_x - e.end_x), dy = std::fabs(e.start_y - e.end_y);
        // A line counts as horizontal when it is at least 1 long in x and at most 1e-8 in y, and
        // the reverse for vertical.
        if (dx >= 1 && dy <= 1e-8) m_.Zw_AddH(e.start_x, e.start_y, e.end_x, e.end_y);
        if (dx <= 1e-8 && dy >= 1) m_.Zw_AddV(e.start_x, e.start_y, e.end_x, e.end_y);
    });
    m_.Zw_SearchBox();
    m_.InitZwhv(false);

    static const QString kMark = QStringLiteral("【印刷原点】");
    ForEachEntity(d_.entities.Kind<TEntJwwMoji>(), [&](const TEntJwwMoji& e) {
        if (!d_.figure && !Shown(d_, e.att)) return;
        // Only print-origin texts of pen colour 9 whose nMojiShu is a multiple of 100 are used;
        // texts starting with "^@BM" are skipped.
        if (e.att.nPenColor != 9 || e.nMojiShu % 100 != 0) return;
        if (e.str.startsWith(QStringLiteral("^@BM")) || !e.str.startsWith(kMark)) return;
        // The mark is six characters long, so the parameters start right after it.
        const PrintOrigin o = ParsePrintOrigin(SubFrom(e.str, 6), s_.DxfFrameW, s_.DxfFrameH);
        // From version 300 on, the anchor is the tens digit of nPrtSet; otherwise, and for a
        // figure, it is 4, the centre. For example, nPrtSet 37 gives 3, shift {0.5, 0}: the text
        // point lies at the middle of the frame's left edge.
        const int a = d_.figure ? 4 : d_.jwVer >= 300 ? (d_.nPrtSet / 10) % 10 : 4;
        static constexpr double kShift[9][2] = {{0.5, 0.5},  {0, 0.5},  {-0.5, 0.5},
                                                {0.5, 0},    {0, 0},    {-0.5, 0},
                                                {0.5, -0.5}, {0, -0.5}, {-0.5, -0.5}};
        // An anchor outside 0..8 falls back to the centre.
        const double* k = a >= 0 && a <= 8 ? kShift[a] : kShift[4];
        const double cx = e.start_x + k[0] * o.w, cy = e.start_y + k[1] * o.h;
        m_.Zw_AddW(o.number, cx - o.w / 2, cx + o.w / 2, cy - o.h / 2, cy + o.h / 2);
    });
    // Without any frame there is one of number 0, the paper's size centred on the origin.
    if (m_.zw_w.isEmpty())
        m_.Zw_AddW(0, -s_.DxfPaperW / 2, s_.DxfPaperW / 2, -s_.DxfPaperH / 2, s_.DxfPaperH / 2);
    m_.Zw_SortN();
}

void TJwwDxfExport::DxfEntities(const QString& FName) {
    // The drawing is moved by half the paper, the same shift FileOutDXF applies to the extents.
    const double ox = s_.DxfPaperW / 2, oy = s_.DxfPaperH / 2;
    // Ensures an entry per group before the loop indexes all sixteen.
    if (m_.deLgp.size() < kGroups) m_.deLgp.resize(kGroups);
    for (int g = 0; g < kGroups; ++g)
        m_.deLgp[g].sc = GroupScale(g);
    m_.SetLgp(s_.DxfBaseGroup, DxfMaxGroup);
    // Prepared before any container is converted, since DxfContainer asks Taken which parts to
    // leave out.
    if (s_.DxfDimGroups) DxfDimPrep();

    ReserveModel();
    const int defs = std::min(d_.defN, int(d_.defs.size()));
    static const QString kFigureOrigin = QStringLiteral("@@SfigorgFlag@@");
    // Every referenced definition is declared first, named without the figure-origin marker and
    // anything after it.
    for (int j = 0; j < defs; ++j) {
        const TEntJwwBlockDef& def = d_.defs[j];
        if (!def.ref_flag) continue;
        const qsizetype cut = def.strName.indexOf(kFigureOrigin);
        m_.AddBlockDef(cut < 0 ? def.strName : def.strName.left(cut), int(def.nNumber));
    }

    // The drawing uses key -1 and block -1 with the paper offset; definitions use their index and
    // model block with no offset.
    DxfContainer(d_.entities, -1, -1, ox, oy, FName);
    for (int j = 0; j < defs; ++j) {
        const TEntJwwBlockDef& def = d_.defs[j];
        if (!def.ref_flag) continue;
        const int k = m_.GetBlockIdx(int(def.nNumber));
        // A definition that GetBlockIdx cannot find (k < 0) gets no contents.
        if (k >= 0) DxfContainer(EntitiesOf(def), j, k, 0, 0, FName);
    }
    // In space mode 1, block contents widen the viewports only when the tree has nodes; the
    // viewport area is set either way.
    if (s_.DxfSpaceMode == 1 && std::min(d_.treeN, int(d_.tree.size())) > 0) DxfBlockVports();
    if (s_.DxfSpaceMode == 1) m_.SetVPortArea();
}

// Room for what the drawing's own entities become, taken at once rather than grown step by step.
// Room a kind does not use is never touched, so it costs no memory.
void TJwwDxfExport::ReserveModel() {
    const TJwwConstEntityList& l = d_.entities;
    const qsizetype lines = l.Kind<TEntJwwLine>().Size(), arcs = l.Kind<TEntJwwEnko>().Size(),
                    points = l.Kind<TEntJwwTen>().Size(), texts = l.Kind<TEntJwwMoji>().Size(),
                    dims = l.Kind<TEntJwwSunpo>().Size(), solids = l.Kind<TEntJwwSolid>().Size(),
                    blocks = l.Kind<TEntJwwBlock>().Size();
    TDXF_Entities& de = m_.de;
    de.No.reserve(l.OrderSize() + 2 * dims);
    de.Line.reserve(lines + 3 * dims + solids);
    de.Circ.reserve(arcs + points + solids);
    de.Arc.reserve(arcs + solids);
    de.Elli.reserve(arcs + solids);
    de.Ten.reserve(points + 2 * dims);
    de.Moji.reserve(texts + dims);
    de.Sld3.reserve(solids);
    de.Sld4.reserve(solids);
    de.Block.reserve(blocks);
}

// The entities of the drawing (b -1) or of one block definition (its model block b): images
// first, then everything else in drawing order but the parts of rebuilt dimensions, then those
// dimensions, then the polylines joined from lines and arcs.
void TJwwDxfExport::DxfContainer(const TJwwConstEntityList& list, int key, int b, double ox,
                                 double oy, const QString& FName) {
    // join_ is reset at the start and end, so no chain carries over from one container to the
    // next.
    if (s_.DxfJoinLines) join_.Pw_Init();
    // A first pass over the texts writes images before any other entity.
    ForEachInOrder(list, [&](const auto& e) {
        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, TEntJwwMoji>)
            DxfImage(e, b, ox, oy, FName);
    });
    for (int i = 0; i < list.OrderSize(); ++i) {
        if (Taken(key, i)) continue;
        VisitInOrder(list, i, [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            const TEntJwwAttr& a = e.att;
            // Joining applies only to entities with a nonzero group.
            const bool grouped = s_.DxfJoinLines && a.lGroup != 0;
            if constexpr (std::is_same_v<T, TEntJwwLine>) {
                // Lines with flag bit 0x20 or 0x2000 are written on their own.
                if (grouped && !(a.sFlg & 0x20) && !(a.sFlg & 0x2000)) {
                    // Kind 1 is a line and kind 2 an arc; the layer is passed as group × 16 +
                    // layer.
                    join_.Pw_AddEnt(int(a.lGroup), i, 1, a.nGLayer * 16 + a.nLayer, a.nPenColor,
                                    a.nPenStyle, a.nPenWidth, e.start_x, e.start_y, e.end_x,
                                    e.end_y, 0);
                    return;
                }
                DxfLine(e, b, ox, oy);
            } else if constexpr (std::is_same_v<T, TEntJwwEnko>) {
                const double sweep = e.radEnkoKaku;
                // Only true circular arcs are joined: ratio 1 within 1e-12, bZenEnFlg 0, and a
                // sweep that is neither zero nor a full turn. Their ends come from EllipsePt at
                // the start angle and at start plus sweep.
                if (grouped && !(a.sFlg & 0x20) && !(a.sFlg & 0x40) &&
                    std::fabs(e.dHenpeiRitsu - 1) <= 1e-12 && e.bZenEnFlg == 0 &&
                    std::fabs(sweep) > 1e-12 && std::fabs(std::fabs(sweep) - 2 * M_PI) > 1e-12) {
                    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                    EllipsePt(e.start_x, e.start_y, e.dHankei, 1, e.radKatamukiKaku,
                              e.radKaishiKaku, x1, y1);
                    EllipsePt(e.start_x, e.start_y, e.dHankei, 1, e.radKatamukiKaku,
                              e.radKaishiKaku + sweep, x2, y2);
                    join_.Pw_AddEnt(int(a.lGroup), i, 2, a.nGLayer * 16 + a.nLayer, a.nPenColor,
                                    a.nPenStyle, a.nPenWidth, x1, y1, x2, y2, sweep);
                    return;
                }
                DxfEnko(e, b, ox, oy);
            } else if constexpr (std::is_same_v<T, TEntJwwTen>) {
                DxfTen(e, b, ox, oy);
            } else if constexpr (std::is_same_v<T, TEntJwwMoji>) {
                DxfMoji(e, b, ox, oy);
            } else if constexpr (std::is_same_v<T, TEntJwwSunpo>) {
                DxfSunpo(e, b, ox, oy);
            } else if constexpr (std::is_same_v<T, TEntJwwSolid>) {
                DxfSolid(e, b, ox, oy);
            } else if constexpr (std::is_same_v<T, TEntJwwBlock>) {
                DxfBlock(e, b, ox, oy);
            }
        });
    }
    // Rebuilt dimensions come after the main pass and before the polylines.
    if (s_.DxfDimGroups) DxfDims(key, b, ox, oy);
    if (!s_.DxfJoinLines) return;
    // The sorted chains in dpw2 are each written as one polyline.
    join_.Pw_Sort();
    for (const TDXF_PolyWorkSub& w : std::as_const(join_.dpw2))
        DxfPLine(w, b, ox, oy);
    join_.Pw_Init();
}

// Space mode 1: the viewports also take in what the placed blocks show.
void TJwwDxfExport::DxfBlockVports() {
    const double ox = s_.DxfPaperW / 2, oy = s_.DxfPaperH / 2;
    const int nodes = std::min(d_.treeN, int(d_.tree.size()));
    const int defs = std::min(d_.defN, int(d_.defs.size()));
    for (int i = 0; i < nodes; ++i) {
        const TEntJwwBlockTree& node = d_.tree[i];
        // Nodes whose definition index is out of range are skipped.
        if (node.defno < 0 || node.defno >= defs) continue;
        // Maps a definition point through the node's matrix and position, then the paper offset.
        // With r1 = r4 = 1, r2 = r3 = 0, node (10, 5), point (2, 3) and offset (148.5, 105), the
        // result is (160.5, 113). GroupOf sends groups above 15 to group 0.
        const auto widen = [&](const TEntJwwAttr& a, double u, double v) {
            const int g = GroupOf(a);
            m_.SetVPortMinMax(m_.deLgp[g].n, node.x + node.r1 * u + node.r2 * v + ox,
                              node.y + node.r3 * u + node.r4 * v + oy);
        };
        const auto line = [&](const TEntJwwLine& e) {
            widen(e.att, e.start_x, e.start_y);
            widen(e.att, e.end_x, e.end_y);
        };
        const auto text = [&](const TEntJwwMoji& e) {
            if (IsBmText(e.str)) return;
            // The text box is the baseline plus a side of height dSizeY at right angles to it,
            // giving four corners.
            const double t = VecAngle(e.end_x - e.start_x, e.end_y - e.start_y) + M_PI / 2;
            const double ux = e.dSizeY * std::cos(t), uy = e.dSizeY * std::sin(t);
            // Copies: a pair built from the packed record's fields would bind to them unaligned.
            const double sx = e.start_x, sy = e.start_y, ex = e.end_x, ey = e.end_y;
            for (const auto& [x, y] :
                 {std::pair{sx, sy}, {ex, ey}, {ex + ux, ey + uy}, {sx + ux, sy + uy}})
                widen(e.att, x, y);
        };
        const auto arc = [&](const TEntJwwAttr& a, double cx, double cy, double r, double h,
                             double tilt, double start, double sweep) {
            // The curve is sampled at 33 points; a sweep near zero is taken as a full turn.
            const double step = (std::fabs(sweep) <= 1e-10 ? 2 * M_PI : sweep) / 32;
            for (int k = 0; k <= 32; ++k) {
                double x = 0, y = 0;
                EllipsePt(cx, cy, r, h, tilt, start + k * step, x, y);
                widen(a, x, y);
            }
        };
        ForEachInOrder(EntitiesOf(d_.defs[node.defno]), [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, TEntJwwLine>) {
                line(e);
            } else if constexpr (std::is_same_v<T, TEntJwwEnko>) {
                arc(e.att, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                    e.radKaishiKaku, e.radEnkoKaku);
            } else if constexpr (std::is_same_v<T, TEntJwwTen>) {
                widen(e.att, e.start_x, e.start_y);
            } else if constexpr (std::is_same_v<T, TEntJwwMoji>) {
                text(e);
            } else if constexpr (std::is_same_v<T, TEntJwwSunpo>) {
                line(e.Sen);
                if (e.bSxfMode != 0) {
                    line(e.Ho1);
                    line(e.Ho2);
                }
                text(e.Moji);
            } else if constexpr (std::is_same_v<T, TEntJwwSolid>) {
                // Solids with pen style above 100 are curved: the ellipse is sampled with the same
                // arc helper.
                if (e.att.nPenStyle > 100) {
                    // A DPoint3_y of 100 marks a whole ellipse, so its sweep is passed as 0, a
                    // full turn.
                    const bool whole = std::fabs(e.DPoint3_y - 100) <= 1e-10;
                    arc(e.att, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y,
                        whole ? 0 : e.DPoint3_x);
                    // Only style 101 adds a point beyond the curve.
                    if (e.att.nPenStyle != 101) return;
                    const double shape = e.DPoint3_y;
                    // Shape 0, or a whole ellipse, adds its centre, and shape 5 adds nothing. Any
                    // other shape adds the point tx, ty from EllipseArcEnds.
                    if (whole || std::fabs(shape) <= 1e-10) {
                        widen(e.att, e.start_x, e.start_y);
                    } else if (std::fabs(shape - 5) > 1e-10) {
                        double x1, y1, x2, y2, tx, ty;
                        EllipseArcEnds(e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_y,
                                       e.DPoint3_x, e.DPoint2_x, x1, y1, x2, y2, tx, ty);
                        widen(e.att, tx, ty);
                    }
                    return;
                }
                // Any other solid widens by its four corner points.
                for (const auto& [x, y] : {std::pair{e.start_x, e.start_y},
                                           {e.end_x, e.end_y},
                                           {e.DPoint2_x, e.DPoint2_y},
                                           {e.DPoint3_x, e.DPoint3_y}})
                    widen(e.att, x, y);
            }
        });
    }
}
