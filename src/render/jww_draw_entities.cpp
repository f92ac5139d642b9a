#include "render/jww_pen.h"
#include "render/jww_renderer.h"

#include "common/colors.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"
#include "render/point_marker.h"

#include <algorithm>
#include <iterator>
#include <numbers>

namespace {

using namespace jww_pen;

constexpr int kMarkerStyle = 100; // a point whose marker code, rotation and scale count

void FillQuadrilateral(TGraph2& g, const TEntJwwSolid& e) {
    const double corners[] = {e.start_x,   e.start_y,   e.end_x,     e.end_y,
                              e.DPoint2_x, e.DPoint2_y, e.DPoint3_x, e.DPoint3_y};
    g.WldPts.resize(std::size(corners)); // the buffer keeps its capacity from call to call
    std::copy(std::begin(corners), std::end(corners), g.WldPts.begin());
    g.WldPtN = 4;
    g.GLSolid();
    g.WldPts.clear();
    g.WldPtN = 0;
}

} // namespace

void TJwwRenderer::GLDrawLine(bool dispmode, Cardinal dcol, TEntJwwLine e) {
    SetLinePen(g, dispmode, dcol, e.att);
    if (dispmode)
        g.GLLineDT(LayerIndex(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y);
    else
        g.GLLine(e.start_x, e.start_y, e.end_x, e.end_y);
}

void TJwwRenderer::GLDrawEnko(bool dispmode, Cardinal dcol, TEntJwwEnko e) {
    SetLinePen(g, dispmode, dcol, e.att);
    const bool whole = e.bZenEnFlg != 0;
    if (dispmode) {
        const double sa = whole ? 0.0 : e.radKaishiKaku;
        const double da = whole ? 2 * std::numbers::pi : e.radEnkoKaku;
        g.GLEllipseArcDT(LayerIndex(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.dHankei,
                         e.dHenpeiRitsu, e.radKatamukiKaku, sa, da);
    } else if (whole) {
        g.GLEllipse(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku);
    } else {
        g.GLEllipseArc(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                       e.radKaishiKaku, e.radEnkoKaku);
    }
}

void TJwwRenderer::GLDrawTen(bool /*dispmode*/, Cardinal dcol, TEntJwwTen e) {
    // The marker fields count only on a point of the marker style, whatever they hold otherwise.
    const bool marker = e.att.nPenStyle == kMarkerStyle;
    GLTenMarker(g, e.start_x, e.start_y, static_cast<int>(e.bKariten),
                marker ? static_cast<int>(e.nCode) : 0, marker ? e.radKaitenKaku : 0.0,
                marker ? e.dBairitsu : 1.0, LayerIndex(e.att), e.att.nPenColor, e.att.nPenWidth,
                dcol);
}

void TJwwRenderer::GLDrawSolid(bool /*dispmode*/, Cardinal dcol, TEntJwwSolid e) {
    SetSolidPen(g, dcol, e.att, e.Color);

    if (e.att.nPenStyle < kArcSolidStyle) {
        FillQuadrilateral(g, e);
        return;
    }
    // An arc solid reuses the corner fields: centre, radius, flatness, tilt, start, sweep and
    // the shape value.
    g.GLSolidArc(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y,
                 e.DPoint3_x, e.DPoint3_y);
}
