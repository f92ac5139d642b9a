#include "jww/jww_data.h"
#include "render/jww_pen.h"

#include "common/block_transform.h"
#include "common/colors.h"
#include "common/globals.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"

#include <QPointF>

#include <numbers>

// Block contents are drawn by the plain routines wherever transforming the stored points is
// enough (lines, points, four-cornered solids); arcs and arc solids keep their untransformed
// shape and let the drawing surface transform every point, since a turned or stretched circle
// is an ellipse the stored fields cannot describe.

namespace {

using namespace jww_pen;

// The block transform; the records are packed, so their fields pass through values, never
// references.
struct Placement {
    double d, bx, by, b1, b2, b3, b4;
    QPointF Map(double x, double y) const {
        double ox, oy;
        BlkPt(x, y, d, bx, by, b1, b2, b3, b4, ox, oy);
        return {ox, oy};
    }
};

} // namespace

void TJwwData::GLDrawLine2(bool dispmode, Cardinal dcol, TEntJwwLine e, bool lf, double sc,
                           double bx, double by, double b1, double b2, double b3, double b4) {
    const Placement p{BlockDivisor(lf, sc), bx, by, b1, b2, b3, b4};
    const QPointF s = p.Map(e.start_x, e.start_y), t = p.Map(e.end_x, e.end_y);
    e.start_x = s.x();
    e.start_y = s.y();
    e.end_x = t.x();
    e.end_y = t.y();
    GLDrawLine(dispmode, dcol, e);
}

void TJwwData::GLDrawEnko2(bool dispmode, Cardinal dcol, TEntJwwEnko e, bool lf, double sc,
                           double bx, double by, double b1, double b2, double b3, double b4) {
    SetLinePen(dispmode, dcol, e.att);
    const double d = BlockDivisor(lf, sc);
    const bool whole = e.bZenEnFlg != 0;
    if (dispmode) {
        const double sa = whole ? 0.0 : e.radKaishiKaku;
        const double da = whole ? 2 * std::numbers::pi : e.radEnkoKaku;
        Graph->GLEllipseArcBLDT(LayerIndex(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.dHankei,
                                e.dHenpeiRitsu, e.radKatamukiKaku, sa, da, bx, by, b1, b2, b3, b4,
                                d);
    } else if (whole) {
        Graph->GLEllipseBL(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, bx,
                           by, b1, b2, b3, b4, d);
    } else {
        Graph->GLEllipseArcBL(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                              e.radKaishiKaku, e.radEnkoKaku, bx, by, b1, b2, b3, b4, d);
    }
}

void TJwwData::GLDrawTen2(bool dispmode, Cardinal dcol, TEntJwwTen e, bool lf, double sc, double bx,
                          double by, double b1, double b2, double b3, double b4) {
    const TBlkTenResult t =
        BlkTen(e.start_x, e.start_y, e.radKaitenKaku, e.dBairitsu, e.att.nPenStyle,
               static_cast<int>(e.nCode), BlockDivisor(lf, sc), bx, by, b1, b2, b3, b4);
    e.start_x = t.x;
    e.start_y = t.y;
    e.nCode = static_cast<Cardinal>(t.code);
    e.radKaitenKaku = t.angle;
    e.dBairitsu = t.scale;
    GLDrawTen(dispmode, dcol, e);
}

void TJwwData::GLDrawSolid2(bool dispmode, Cardinal dcol, TEntJwwSolid e, bool lf, double sc,
                            double bx, double by, double b1, double b2, double b3, double b4) {
    const double d = BlockDivisor(lf, sc);
    if (e.att.nPenStyle < kArcSolidStyle) {
        const Placement p{d, bx, by, b1, b2, b3, b4};
        const QPointF c[] = {p.Map(e.start_x, e.start_y), p.Map(e.end_x, e.end_y),
                             p.Map(e.DPoint2_x, e.DPoint2_y), p.Map(e.DPoint3_x, e.DPoint3_y)};
        e.start_x = c[0].x();
        e.start_y = c[0].y();
        e.end_x = c[1].x();
        e.end_y = c[1].y();
        e.DPoint2_x = c[2].x();
        e.DPoint2_y = c[2].y();
        e.DPoint3_x = c[3].x();
        e.DPoint3_y = c[3].y();
        GLDrawSolid(dispmode, dcol, e);
        return;
    }
    SetSolidPen(dcol, e.att, e.Color);
    Graph->GLSolidArcBL(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x,
                        e.DPoint2_y, e.DPoint3_x, e.DPoint3_y, bx, by, b1, b2, b3, b4, d);
}
