/*
 * Writes a DOS-era drawing (.jwc) or symbol (.jwk) as a DXF file. TDosDxfExport::FileOutDXF runs
 * the same sequence for both: it sets options from the settings, the extents and the scales, then
 * adds line types, layers coloured by their most used colour and line type, text styles, a point
 * block when there are points, and the entities, and finally saves. Each subclass supplies what
 * differs: a drawing has a scale per group, its own space mode and a reference group, while a
 * symbol has one scale and uses model space. The subclass resolves the settings before the base
 * constructor copies them, so every step sees the filled-in values.
 */
#include "export/dos_dxf_export.h"

#include "dos/dos_extents.h"
#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "dxf/dxf_marker_blocks.h"
#include "dxf/dxf_model.h"
#include "dxf/dxf_tables.h"
#include "export/dos_dxf_entities.h"
#include "export/dxf_layer_count.h"

#include "common/file_utils.h"
#include "common/numbers.h"
#include "common/paper_sizes.h"

#include <array>
#include <cmath>

namespace {

constexpr int kGroups = 16, kLayers = 256;
constexpr int kAuxiliaryType = 9; // line type of construction lines, not counted for layers
constexpr int kA4 = 4;            // paper code

// A scale as the export applies it: rounded to six places, and full size when that leaves
// nothing usable.
double ExportScale(double scale) {
    // A scale such as 0.0000001 rounds to 0, which is not usable, so that group is exported at
    // full size instead.
    const double r = RoundPlaces(scale, 6, 2);
    return UsableSize(r) ? r : 1.0;
}

struct TBox {
    double x1, y1, x2, y2;
};

// The document's extents, without touching the viewer's.
template <class Doc>
TBox BoxOf(const Doc& d) {
    TBox box{};
    ExtentsOf(d).Resolve(box.x1, box.y1, box.x2, box.y2);
    return box;
}

void ResolvePaper(TDxfExportSettings& r, double w, double h) {
    // Paper is replaced only as a pair: if either side is unusable, both sides come from the
    // document, so a given width is never paired with the document's height.
    if (UsableSize(r.DxfPaperW) && UsableSize(r.DxfPaperH)) return;
    r.DxfPaperW = w;
    r.DxfPaperH = h;
}

// Settings that mean the same for both kinds of document.
TDxfExportSettings ResolvedCommon(const TDxfExportSettings& s) {
    TDxfExportSettings r = s;
    if (!UsableSize(r.DxfTenRadius)) r.DxfTenRadius = TDxfExportSettings().DxfTenRadius;
    if (r.DxfSpaceMode < 0 || r.DxfSpaceMode > 2) r.DxfSpaceMode = 0;
    return r;
}

// The steps a drawing and a symbol share, in their order; what differs is asked of the kind.
class TDosDxfExport {
public:
    // The settings are copied, but the document is only referenced, so it must outlive the export
    // object; the entry points build and use the object within one expression.
    TDosDxfExport(const TJwDosData& doc, const TDxfExportSettings& s) : doc(doc), s(s) {}
    virtual ~TDosDxfExport() = default;

    bool FileOutDXF(const QString& FName, int Ver, QString* error);

protected:
    virtual int SpaceMode() const = 0;
    virtual TBox Extents() const = 0;
    virtual double Scale() const = 0;
    // What the text variables show.
    virtual double GroupScale(int g) const = 0;
    virtual int DrawTime() const = 0;
    virtual QString Comment1() const = 0;
    virtual QString Comment2() const = 0;
    // The name DefautLayerName gives layer l, before it is made a valid DXF name.
    virtual QString LayerName(int l) const = 0;
    virtual bool LayerShown(int l) const = 0;
    virtual QVector<TEntJwcMojiType> DefaultMojiTypes() const = 0;
    virtual void DxfEntities(const TDosMojiTypes& types, const QString& FName) = 0;

    const TJwDosData& doc;
    const TDxfExportSettings s;
    TDXFmodel m;
    // The layer group with the most entities, the reference group left out.
    int DxfMaxGroup = -1;

private:
    void SetOptions(int Ver);
    void DxfLayers();
    void DxfStyles(const TDosMojiTypes& types);
};

bool TDosDxfExport::FileOutDXF(const QString& FName, int Ver, QString* error) {
    // The order carries state forward: DxfLayers sets DxfMaxGroup before the drawing's DxfEntities
    // passes it to SetLgp, and the styles and the entities both use the same types object.
    SetOptions(Ver);
    AddStdLtypes(m);
    DxfLayers();
    AddDefStyles(m);
    const TDosMojiTypes types(doc, DefaultMojiTypes());
    DxfStyles(types);
    // The point block is added only when the document has points.
    if (!doc.Points().empty()) AddPointBlock(m);
    DxfEntities(types, FName);
    return m.SaveDXF(s.sourceName, FName, error);
}

void TDosDxfExport::SetOptions(int Ver) {
    m.SetDXFVer(Ver, SpaceMode());
    m.SetAppName(s.DxfAppName);
    const TBox e = Extents();
    m.SetPap(e.x1, e.y1, e.x2, e.y2, s.DxfPaperW, s.DxfPaperH);
    m.SetScale(Scale());
    std::array<double, kGroups> scales{};
    for (int g = 0; g < kGroups; ++g)
        scales[std::size_t(g)] = GroupScale(g);
    std::array<int, 9> pens{};
    // Pens 1..9 map to their ACI colours at indices 0..8.
    for (int p = 1; p <= 9; ++p)
        pens[std::size_t(p - 1)] = AciOfPen(p);
    m.SetMojiExpInfo(s.DxfMojiExp1, s.DxfMojiExp2, s.sourceName, Comment1(), Comment2(),
                     FileWTime(s.sourceName), s.now, DrawTime(), 1.0, scales, pens);
    m.mexp.refVars = s.refVars;
    m.SetLayerNameType(s.DxfLayerNameRule);
    m.SetTenTransType(s.DxfTenType, s.DxfTenRadius);
    m.SetMojiStyle(s.DxfMojiStyle);
}

// Each layer gets the colour and line type its entities use most.
void TDosDxfExport::DxfLayers() {
    TJwLayerCount c;
    c.JWC_Init();
    for (const TEntJwcLine& e : doc.Lines())
        if (e.typ != kAuxiliaryType) c.JWC_CountUp(e.lay, e.col, e.typ);
    for (const TEntJwcArc2& e : doc.Arcs())
        if (e.typ != kAuxiliaryType) c.JWC_CountUp(e.lay, e.col, e.typ);
    for (const TEntJwcMoji2& e : doc.Texts())
        if (e.no >= TDosMojiTypes::kFirst && e.no <= TDosMojiTypes::kLast)
            c.JWC_CountUp(e.lay, doc.MojiType(e.no).penNo, -1);
    for (const TEntJwcTen& e : doc.Points())
        c.JWC_CountUp(e.lay, e.col, -1);
    // The reference group is excluded, so DxfMaxGroup is the busiest of the other groups.
    c.gnmaxr = s.DxfBaseGroup;
    c.CaluMax();
    DxfMaxGroup = c.gnmax;

    AddDefLayers(m);
    for (int l = 0; l < kLayers; ++l) {
        const TJwLayerCount_Work& w = c.cn[l];
        // colman and ltpman are counter indices, so adding 1 gives the colour number and line-type
        // position back; for example, counter 2 gives colour 3. A layer with no counted entity
        // gets colour 7 and line type 1.
        m.AddLayer(m.AdjustLayerName(l / 16, l % 16, LayerName(l)),
                   w.colman >= 0 ? w.colman + 1 : 7, w.ltpman >= 0 ? w.ltpman + 1 : 1, 0,
                   LayerShown(l), true);
    }
}

// In style mode 0 the style of text type t sits at index 2t and its vertical twin at 2t + 1,
// after the two default styles.
void TDosDxfExport::DxfStyles(const TDosMojiTypes& types) {
    const QString half = QStringLiteral("exthalf2.shx"), full = QStringLiteral("extfont2.shx");
    const QString vertical = u'@' + full, gothic = QStringLiteral("ＭＳ ゴシック.ttf");
    switch (s.DxfMojiStyle) {
    case 1:
        m.AddStyle(QStringLiteral("MOJI1"), half, full, 0, 1.0, 0, 2.0, false);
        m.AddStyle(QStringLiteral("MOJI1T"), half, vertical, 0, 1.0, 0, 2.0, true);
        break;
    case 2:
        // Mode 2 marks neither style as vertical; MOJI1T differs from MOJI1 only by its @-prefixed
        // font name. Modes 1 and 2 add just the two styles, with width factor 1 and height 2.0.
        m.AddStyle(QStringLiteral("MOJI1"), gothic, QString(), 0, 1.0, 0, 2.0, false);
        m.AddStyle(QStringLiteral("MOJI1T"), u'@' + gothic, QString(), 0, 1.0, 0, 2.0, false);
        break;
    default:
        for (int t = TDosMojiTypes::kFirst; t <= TDosMojiTypes::kLast; ++t) {
            const TEntJwcMojiType& type = types.Of(t);
            // In mode 0, hl is a tenth of the height and wf is width over height; for example,
            // height 5 and width 4 give hl 0.5 and wf 0.8. A zero height cannot reach this
            // division, because TDosMojiTypes replaces zero sizes with the default type's.
            const double hl = type.height * 0.1, wf = type.width * 0.1 / hl;
            const QString name = QStringLiteral("MOJI%1").arg(t);
            m.AddStyle(name, half, full, 0, wf, 0, hl, false);
            m.AddStyle(name + u'T', half, vertical, 0, wf, 0, hl, true);
        }
    }
}

class TJwcDxfExport : public TDosDxfExport {
public:
    TJwcDxfExport(const TJwcData& d, const TDxfExportSettings& s)
        : TDosDxfExport(d, ResolvedForJwc(s, d)), d(d) {
        for (int g = 0; g < kGroups; ++g)
            scales[std::size_t(g)] = ExportScale(d.GroupScale(g));
    }

protected:
    int SpaceMode() const override { return s.DxfSpaceMode; }
    TBox Extents() const override { return BoxOf(d); }
    double Scale() const override { return scales[std::size_t(s.DxfBaseGroup)]; }
    // The text variables get the raw group scale, while the placement and Scale use the rounded
    // one from ExportScale.
    double GroupScale(int g) const override { return d.GroupScale(g); }
    int DrawTime() const override { return d.Enthd.drawtime; }
    QString Comment1() const override { return d.Enthd.comment1; }
    QString Comment2() const override { return d.Enthd.comment2; }

    // The tables are missing after a header that could not be read.
    QString LayerName(int l) const override {
        const int g = l / 16;
        // When the tables are shorter than the index, an empty name is passed for the missing
        // group or layer.
        return m.DefautLayerName(l, g < d.EntLgrp.size() ? d.EntLgrp[g].name : QString(),
                                 l < d.EntLay.size() ? d.EntLay[l].name : QString());
    }
    bool LayerShown(int l) const override {
        constexpr std::uint8_t kShown = 0x01;
        const int g = l / 16;
        // A layer is shown only if both its group's bit and its own bit are set; a group or layer
        // beyond the tables counts as shown.
        return (g >= d.EntLgrp.size() || d.EntLgrp[g].dispF & kShown) &&
               (l >= d.EntLay.size() || d.EntLay[l].dispF & kShown);
    }

    QVector<TEntJwcMojiType> DefaultMojiTypes() const override {
        // The defaults come from a freshly defaulted document, so a zero size in the file takes
        // the standard type's value.
        TJwcData fresh;
        fresh.DataDefaultSet();
        return fresh.EntMjtp;
    }

    void DxfEntities(const TDosMojiTypes& types, const QString& FName) override {
        // deLgp is grown to 16 groups and given every group's scale before SetLgp runs, because
        // Place reads each group's entry from it.
        if (m.deLgp.size() < kGroups) m.deLgp.resize(kGroups);
        for (int g = 0; g < kGroups; ++g)
            m.deLgp[g].sc = scales[std::size_t(g)];
        m.SetLgp(s.DxfBaseGroup, DxfMaxGroup);
        DosDxfEntities(m, d, d.VirtualPoints(), TDosDxfPlacer::Drawing(m, s.DxfBaseGroup), types, s,
                       FName);
        // In space mode 1, Place widens the viewports as the entities are written, so the viewport
        // area is set only after all entities are done.
        if (m.Spa == 1) m.SetVPortArea();
    }

private:
    const TJwcData& d;
    std::array<double, kGroups> scales{};
};

class TJwkDxfExport : public TDosDxfExport {
public:
    TJwkDxfExport(const TJwkData& d, const TDxfExportSettings& s)
        : TDosDxfExport(d, ResolvedForJwk(s)), d(d), pb(ExportScale(d.Enthd.scale)) {}

protected:
    int SpaceMode() const override { return 0; }
    TBox Extents() const override { return BoxOf(d); }
    double Scale() const override { return pb; }
    double GroupScale(int) const override {
        return UsableSize(d.Enthd.scale) ? d.Enthd.scale : 1.0;
    }
    int DrawTime() const override { return 0; }
    QString Comment1() const override { return d.Enthd.comment1; }
    QString Comment2() const override { return d.Enthd.comment2; }
    // A symbol names no layers: each is called by its group and layer digits.
    QString LayerName(int) const override { return QString(); }
    bool LayerShown(int) const override { return true; }
    QVector<TEntJwcMojiType> DefaultMojiTypes() const override { return TJwkData().EntMjtp; }

    void DxfEntities(const TDosMojiTypes& types, const QString& FName) override {
        // A symbol has no virtual points, so an empty span is passed.
        DosDxfEntities(m, d, {}, TDosDxfPlacer::Symbol(m, pb), types, s, FName);
    }

private:
    const TJwkData& d;
    double pb;
};

} // namespace

TDxfExportSettings ResolvedForJwc(const TDxfExportSettings& s, const TJwcData& d) {
    TDxfExportSettings r = ResolvedCommon(s);
    double w, h;
    d.GetPaperSize(w, h);
    ResolvePaper(r, w, h);
    if (r.DxfBaseGroup < 0 || r.DxfBaseGroup >= kGroups) {
        // wLayNo is the layer written to, as an absolute number like the groups' w_lay.
        const int w = d.Enthd.wLayNo;
        // For example, wLayNo 37 gives group 2; a layer number outside 0..255 gives group 0.
        r.DxfBaseGroup = w >= 0 && w < kLayers ? w / 16 : 0;
    }
    return r;
}

TDxfExportSettings ResolvedForJwk(const TDxfExportSettings& s) {
    TDxfExportSettings r = ResolvedCommon(s);
    // A symbol has no paper of its own.
    const TPaperSize& a4 = PaperSizeOrA0(kA4);
    ResolvePaper(r, a4.px, a4.py);
    if (r.DxfBaseGroup < 0 || r.DxfBaseGroup >= kGroups) r.DxfBaseGroup = 0;
    // The space mode is forced to 0, which matches the symbol's SpaceMode override.
    r.DxfSpaceMode = 0;
    return r;
}

bool JwcFileOutDXF(const TJwcData& d, const QString& FName, int Ver, const TDxfExportSettings& s,
                   QString* error) {
    return TJwcDxfExport(d, s).FileOutDXF(FName, Ver, error);
}

bool JwkFileOutDXF(const TJwkData& d, const QString& FName, int Ver, const TDxfExportSettings& s,
                   QString* error) {
    return TJwkDxfExport(d, s).FileOutDXF(FName, Ver, error);
}
