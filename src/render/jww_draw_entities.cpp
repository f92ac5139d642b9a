#include "jww/jww_data.h"

#include "common/colors.h"
#include "common/globals.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"

#include <algorithm>
#include <iterator>
#include <numbers>

namespace {

constexpr int kOwnColourPen = 10; // a solid that carries its own colour
constexpr int kMarkerStyle = 100; // a point whose marker code, rotation and scale count
constexpr int kArcSolidStyle = 101;

int LayerIndex(TEntJwwAttr att) {
    return att.nGLayer * 16 + att.nLayer;
}

// Line width in millimetres: the entity's own, or its pen's.
double LineWidth(TEntJwwAttr att) {
    return att.nPenWidth != 0 ? att.nPenWidth * 0.01 : GraAtt->GetAttrColwid(att.nPenColor);
}

// Every line and arc starts its line-type pattern afresh.
void SetLinePen(bool dispmode, Cardinal dcol, TEntJwwAttr att) {
    if (dispmode) Graph->GLSetDT();
    Graph->GLPenSet(LayerIndex(att), att.nPenColor, att.nPenStyle, LineWidth(att), dcol);
}

// The colour of a solid of pen 10: its own, unless the layer state, a direct colour or the
// all-one colour replaces it.
Cardinal OwnSolidColour(TEntJwwAttr att, Cardinal colorRef, Cardinal dcol) {
    Cardinal c;
    switch (GraAtt->GetAttrLayerState(LayerIndex(att))) {
    case 2:
        c = GraAtt->GetGrayColor();
        break;
    case 3:
        c = GraAtt->GetBackColor();
        break;
    default:
        c = ColorRefArgb(colorRef);
        break;
    }
    if (dcol != 0) c = dcol;
    return GraAtt->GetAll1ColorState() ? GraAtt->GetAll1Color() : c;
}

void FillQuadrilateral(const TEntJwwSolid& e) {
    const double corners[] = {e.start_x,   e.start_y,   e.end_x,     e.end_y,
                              e.DPoint2_x, e.DPoint2_y, e.DPoint3_x, e.DPoint3_y};
    WldPts.resize(std::size(corners)); // the buffer keeps its capacity from call to call
    std::copy(std::begin(corners), std::end(corners), WldPts.begin());
    WldPtN = 4;
    Graph->GLSolid();
    WldPts.clear();
    WldPtN = 0;
}

} // namespace

void TJwwData::GLDrawLine(bool dispmode, Cardinal dcol, TEntJwwLine e) {
    SetLinePen(dispmode, dcol, e.att);
    if (dispmode)
        Graph->GLLineDT(LayerIndex(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y);
    else
        Graph->GLLine(e.start_x, e.start_y, e.end_x, e.end_y);
}

void TJwwData::GLDrawEnko(bool dispmode, Cardinal dcol, TEntJwwEnko e) {
    SetLinePen(dispmode, dcol, e.att);
    const bool whole = e.bZenEnFlg != 0;
    if (dispmode) {
        const double sa = whole ? 0.0 : e.radKaishiKaku;
        const double da = whole ? 2 * std::numbers::pi : e.radEnkoKaku;
        Graph->GLEllipseArcDT(LayerIndex(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.dHankei,
                              e.dHenpeiRitsu, e.radKatamukiKaku, sa, da);
    } else if (whole) {
        Graph->GLEllipse(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku);
    } else {
        Graph->GLEllipseArc(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                            e.radKaishiKaku, e.radEnkoKaku);
    }
}

void TJwwData::GLDrawTen(bool /*dispmode*/, Cardinal dcol, TEntJwwTen e) {
    // The marker fields count only on a point of the marker style, whatever they hold otherwise.
    const bool marker = e.att.nPenStyle == kMarkerStyle;
    Graph->GLTenMarker(e.start_x, e.start_y, static_cast<int>(e.bKariten),
                       marker ? static_cast<int>(e.nCode) : 0, marker ? e.radKaitenKaku : 0.0,
                       marker ? e.dBairitsu : 1.0, LayerIndex(e.att), e.att.nPenColor,
                       e.att.nPenWidth, dcol);
}

void TJwwData::GLDrawSolid(bool /*dispmode*/, Cardinal dcol, TEntJwwSolid e) {
    if (e.att.nPenColor == kOwnColourPen)
        Graph->GPenSet(OwnSolidColour(e.att, e.Color, dcol), 0, 1);
    else
        Graph->GLPenSet(LayerIndex(e.att), e.att.nPenColor, 1, 0.0, dcol);

    if (e.att.nPenStyle < kArcSolidStyle) {
        FillQuadrilateral(e);
        return;
    }
    // An arc solid reuses the corner fields: centre, radius, flatness, tilt, start, sweep and
    // the shape value.
    Graph->GLSolidArc(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x,
                      e.DPoint2_y, e.DPoint3_x, e.DPoint3_y);
}
