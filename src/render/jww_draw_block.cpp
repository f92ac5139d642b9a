/*
 * Draws the entities inside a block reference, one routine per entity kind. Each routine takes the
 * entity by value and the reference's TBlockArgs. Lines, points and four-cornered solids have
 * their coordinates rewritten in that copy, then go to the matching plain routine, which sets the
 * pen and draws them. The stored entity is never changed. Arcs and arc solids set their own pen
 * and pass the block values on to the graphics object.
 */
#include "render/jww_pen.h"
#include "render/jww_renderer.h"

#include "common/block_transform.h"
#include "common/colors.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"
#include "render/point_marker.h"
#include "render/text_draw.h"

#include <QPointF>

#include <numbers>

// Block contents are drawn by the plain routines wherever transforming the stored points is
// enough (lines, points, four-cornered solids); arcs and arc solids keep their untransformed
// shape and let the drawing surface transform every point, since a turned or stretched circle
// is an ellipse the stored fields cannot describe.

namespace {

using namespace jww_pen;

// Gives TBlockTransform::Map's two output values back as one point.
QPointF Mapped(const TBlockTransform& t, double x, double y) {
    double ox, oy;
    t.Map(x, y, ox, oy);
    return {ox, oy};
}

} // namespace

// Both ends go through the same transform; the plain routine then picks the display or plain
// drawing path.
void TJwwRenderer::GLDrawLine2(bool dispmode, Cardinal dcol, TEntJwwLine e, const TBlockArgs& b) {
    const TBlockTransform t = b.Transform();
    const QPointF p1 = Mapped(t, e.start_x, e.start_y), p2 = Mapped(t, e.end_x, e.end_y);
    e.start_x = p1.x();
    e.start_y = p1.y();
    e.end_x = p2.x();
    e.end_y = p2.y();
    GLDrawLine(dispmode, dcol, e);
}

// In display mode a whole circle is drawn as an arc from 0 with a sweep of 2π, so that its dash
// pattern follows the same routine. Without display mode the whole and partial cases use separate
// routines.
void TJwwRenderer::GLDrawEnko2(bool dispmode, Cardinal dcol, TEntJwwEnko e, const TBlockArgs& b) {
    SetLinePen(g, dispmode, dcol, e.att);
    const double d = b.Divisor();
    const double bx = b.bx, by = b.by, b1 = b.b1, b2 = b.b2, b3 = b.b3, b4 = b.b4;
    const bool whole = e.bZenEnFlg != 0;
    if (dispmode) {
        const double sa = whole ? 0.0 : e.radKaishiKaku;
        const double da = whole ? 2 * std::numbers::pi : e.radEnkoKaku;
        g.GLEllipseArcBLDT(LayerIndex(e.att), e.att.nPenStyle, e.start_x, e.start_y, e.dHankei,
                           e.dHenpeiRitsu, e.radKatamukiKaku, sa, da, bx, by, b1, b2, b3, b4, d);
    } else if (whole) {
        g.GLEllipseBL(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, bx, by,
                      b1, b2, b3, b4, d);
    } else {
        g.GLEllipseArcBL(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                         e.radKaishiKaku, e.radEnkoKaku, bx, by, b1, b2, b3, b4, d);
    }
}

// BlkTen gives the point's position, code, turn and scale inside the block. All four are written
// back before the plain routine draws the marker.
void TJwwRenderer::GLDrawTen2(bool dispmode, Cardinal dcol, TEntJwwTen e, const TBlockArgs& b) {
    const TBlkTenResult t =
        BlkTen(e.start_x, e.start_y, e.radKaitenKaku, e.dBairitsu, e.att.nPenStyle,
               static_cast<int>(e.nCode), b.Divisor(), b.bx, b.by, b.b1, b.b2, b.b3, b.b4);
    e.start_x = t.x;
    e.start_y = t.y;
    e.nCode = static_cast<Cardinal>(t.code);
    e.radKaitenKaku = t.angle;
    e.dBairitsu = t.scale;
    GLDrawTen(dispmode, dcol, e);
}

void TJwwRenderer::GLDrawSolid2(bool dispmode, Cardinal dcol, TEntJwwSolid e, const TBlockArgs& b) {
    const TBlockTransform t = b.Transform();
    // Below kArcSolidStyle the four corner fields are real points, so mapping each corner is
    // enough.
    if (e.att.nPenStyle < kArcSolidStyle) {
        const QPointF c[] = {Mapped(t, e.start_x, e.start_y), Mapped(t, e.end_x, e.end_y),
                             Mapped(t, e.DPoint2_x, e.DPoint2_y),
                             Mapped(t, e.DPoint3_x, e.DPoint3_y)};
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
    // Here the fields hold sizes and angles, not points. They go through unmapped, and the
    // transform's values are passed alongside.
    SetSolidPen(g, dcol, e.att, e.Color);
    g.GLSolidArcBL(e.att.nPenStyle, e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x,
                   e.DPoint2_y, e.DPoint3_x, e.DPoint3_y, t.bx, t.by, t.b1, t.b2, t.b3, t.b4, t.sc);
}
