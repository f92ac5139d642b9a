/*
 * Converts drawing entities (lines, arcs, points, texts, pictures, solids, block references and
 * polylines) into entries of the DXF model m_. Each converter follows the same path. It shifts the
 * entity by (ox, oy) and hands Place both the shifted points that bound it and a clip test on the
 * unshifted coordinates. It then resolves layer, colour, line type and weight, and writes through
 * the returned TPlacement's Owner, X, Y and scale sc. The only state shared between calls is the
 * per-pen colour cache that ColorOf fills.
 */
#include "common/colors.h"
#include "common/file_utils.h"
#include "common/geometry.h"
#include "common/image_text.h"
#include "common/numbers.h"
#include "common/string_utils.h"
#include "dxf/dxf_tables.h"
#include "export/jww_dxf_exporter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Multiplying radians by this gives degrees, and dividing degrees by it gives radians; both
// directions are used below.
constexpr double kDeg = 180 / std::numbers::pi;

// Start and sweep in degrees of a swept angle given in radians; a negative sweep is turned
// round so that the arc runs counter-clockwise.
void ArcAngles(double start, double sweep, double& ps, double& pd) {
    // Worked case: start pi/2 and sweep -pi/6 give ps from 60 and pd from 30 degrees, the same arc
    // traced from its other end.
    ps = NormDeg(start * kDeg);
    pd = NormDeg(sweep * kDeg);
    if (sweep < 0) {
        ps = NormDeg((start + sweep) * kDeg);
        pd = NormDeg(-sweep * kDeg);
    }
}

// The 33 points of an arc from ps over pd degrees (a whole turn when pd is 0).
template <class F>
void ArcPoints(double cx, double cy, double r, double h, double pk, double ps, double pd, int steps,
               F f) {
    // A sweep of practically zero means a whole turn, so with 32 steps each step is 11.25 degrees;
    // the loop includes both ends, giving steps + 1 points.
    const double step = (std::fabs(pd) <= 1e-10 ? 360.0 : pd) / steps;
    for (int i = 0; i <= steps; ++i) {
        double x = 0, y = 0;
        // The tilt pk and the angle are turned back into radians for EllipsePt.
        EllipsePt(cx, cy, r, h, pk / kDeg, (ps + i * step) / kDeg, x, y);
        f(x, y);
    }
}

} // namespace

int TJwwDxfExport::LayerOf(const TEntJwwAttr& a, bool auxiliary) const {
    // A layer number of 16 or more falls back to 0; for example, group 3 and layer 5 give 3 * 16 +
    // 5 + 4 = 57, and an auxiliary entity always goes to layer 2.
    return auxiliary ? 2 : GroupOf(a) * 16 + (a.nLayer < 16 ? a.nLayer : 0) + 4;
}

// Each pen's colour number is found once per export.
int TJwwDxfExport::ColorOf(int pen) const {
    // Pens outside the cache are converted on every call; a cached entry below zero means not yet
    // computed.
    if (pen < 0 || pen >= int(penAci_.size())) return AciOfColor(att_.GetAttrColcol(pen));
    int& aci = penAci_[size_t(pen)];
    if (aci < 0) aci = AciOfColor(att_.GetAttrColcol(pen));
    return aci;
}

// --- Converters

void TJwwDxfExport::DxfLine(const TEntJwwLine& e, int b, double ox, double oy) {
    // A line of zero length writes nothing.
    if (SamePt(e.start_x, e.start_y, e.end_x, e.end_y)) return;
    const double x1 = e.start_x + ox, y1 = e.start_y + oy, x2 = e.end_x + ox, y2 = e.end_y + oy;
    const int g = GroupOf(e.att);
    const TPlacement p = Place(
        g, b, ox, oy,
        [&](auto add) {
            add(x1, y1);
            add(x2, y2);
        },
        [&] { return m_.Zw_ClipLine(e.start_x, e.start_y, e.end_x, e.end_y); });
    // Pen style 9 or pen colour 9 marks an auxiliary line, which is placed on layer 2 instead of
    // its own layer.
    const bool aux = e.att.nPenStyle == 9 || e.att.nPenColor == 9;
    const int ly = LayerOf(e.att, aux), co = ColorOf(e.att.nPenColor),
              tp = JwwLtypePos(e.att.nPenStyle), wd = LineWeightOf(e.att.nPenWidth);
    m_.AddLine(p.Owner(), ly, co, tp, wd, p.X(x1), p.Y(y1), p.X(x2), p.Y(y2));
}

void TJwwDxfExport::DxfEnko(const TEntJwwEnko& e, int b, double ox, double oy) {
    double ps = 0, pd = 0;
    ArcAngles(e.radKaishiKaku, e.radEnkoKaku, ps, pd);
    const double pk = NormDeg(e.radKatamukiKaku * kDeg);
    // A flatness within 1e-12 of 1 is written as exactly 1.0 so that the arc stays circular.
    const double ph = std::fabs(e.dHenpeiRitsu - 1) <= 1e-12 ? 1.0 : e.dHenpeiRitsu;
    const double cx = e.start_x + ox, cy = e.start_y + oy;
    const TPlacement p = Place(
        GroupOf(e.att), b, ox, oy,
        [&](auto add) { ArcPoints(cx, cy, e.dHankei, ph, pk, ps, pd, 32, add); },
        [&] { return m_.Zw_ClipArc(e.start_x, e.start_y, e.dHankei, ph, ps, pd, pk); });
    const bool aux = e.att.nPenStyle == 9 || e.att.nPenColor == 9;
    const int ly = LayerOf(e.att, aux), co = ColorOf(e.att.nPenColor),
              tp = JwwLtypePos(e.att.nPenStyle), wd = LineWeightOf(e.att.nPenWidth);
    // Only the radius is scaled; the flatness ph is a ratio and the angles are unaffected.
    const double r = e.dHankei * p.sc;
    m_.AddArc(p.Owner(), ly, co, tp, wd, p.X(cx), p.Y(cy), r, ph, ps, pd, pk);
}

void TJwwDxfExport::DxfTen(const TEntJwwTen& e, int b, double ox, double oy) {
    const double x = e.start_x + ox, y = e.start_y + oy;
    const TPlacement p = Place(
        GroupOf(e.att), b, ox, oy, [&](auto add) { add(x, y); },
        [&] { return m_.Zw_ClipTen(e.start_x, e.start_y); });
    int wd = LineWeightOf(e.att.nPenWidth);
    // This kind of point is written as a whole circle (sweep 0) of the configured radius on layer
    // 2 with colour 0.
    if (e.bKariten == 1) {
        const double r = s_.DxfTenRadius * p.sc;
        m_.AddArc(p.Owner(), 2, 0, 0, wd, p.X(x), p.Y(y), r, 1.0, 0, 0, 0);
        return;
    }
    const bool marker = e.att.nPenStyle == 100;
    // Only a point with pen style 100 uses its code and rotation; otherwise, or when that code is
    // 0, the size comes from the pen colour's point size plus half the pen width, and the weight
    // is fixed at 5.
    const int cd = marker ? int(e.nCode) : 0;
    double size = e.dBairitsu;
    if (cd == 0) {
        size = att_.GetAttrColten(e.att.nPenColor) + e.att.nPenWidth * 0.5;
        wd = 5;
    }
    const double angle = marker ? NormDeg(e.radKaitenKaku * kDeg) : 0;
    const int ly = LayerOf(e.att, e.att.nPenColor == 9), co = ColorOf(e.att.nPenColor);
    m_.AddTen(p.Owner(), ly, co, wd, cd, p.X(x), p.Y(y), angle, size * p.sc);
}

void TJwwDxfExport::DxfMoji(const TEntJwwMoji& e, int b, double ox, double oy) {
    // Picture texts are handled by DxfImage, and a text with no baseline length has no direction.
    if (IsBmText(e.str) || SamePt(e.start_x, e.start_y, e.end_x, e.end_y)) return;
    double x1 = e.start_x + ox, y1 = e.start_y + oy, x2 = e.end_x + ox, y2 = e.end_y + oy;
    const double theta = VecAngle(x2 - x1, y2 - y1);
    // (nx, ny) is the unit normal to the left of the baseline; the text box rises dSizeY along it.
    const double nx = std::cos(theta + std::numbers::pi / 2),
                 ny = std::sin(theta + std::numbers::pi / 2);
    const double up = e.dSizeY;
    const TPlacement p = Place(
        GroupOf(e.att), b, ox, oy,
        [&](auto add) {
            add(x1, y1);
            add(x2, y2);
            add(x2 + up * nx, y2 + up * ny);
            add(x1 + up * nx, y1 + up * ny);
        },
        [&] {
            const double sx = e.start_x, sy = e.start_y, ex = e.end_x, ey = e.end_y;
            return m_.Zw_ClipSquare(sx, sy, ex, ey, ex + up * nx, ey + up * ny, sx + up * nx,
                                    sy + up * ny);
        });
    const int ly = LayerOf(e.att, e.att.nPenColor == 9);
    // Worked case: nMojiShu 10003 gives fl 2 and type 3, so style 8; a vertical text turns this
    // into style 9 and fl 3.
    int fl = (e.nMojiShu / 10000) % 2 == 1 ? 2 : 0;
    double w = e.dSizeX, h = e.dSizeY;
    QString font = e.strFontName;
    const int type = int(e.nMojiShu % 100);
    int style = type * 2 + 2;
    // Flag 0x20 marks vertical text: width and height swap, the font gets the '@' prefix and the
    // odd style number is used.
    if (e.att.sFlg & 0x20) {
        std::swap(w, h);
        font = u'@' + font;
        style = type * 2 + 3;
        fl += 1;
        if (s_.DxfMojiStyle < 2) {
            // For style settings below 2 the baseline moves by half the swapped height along the
            // normal.
            x1 += h / 2 * nx;
            y1 += h / 2 * ny;
            x2 += h / 2 * nx;
            y2 += h / 2 * ny;
        }
    }
    const int co = ColorOf(e.att.nPenColor), bs = e.att.nPenStyle;
    const double sc = p.sc, deg = theta * kDeg;
    m_.AddMoji(p.Owner(), ly, co, style, bs, fl, p.X(x1), p.Y(y1), p.X(x2), p.Y(y2), w * sc, h * sc,
               e.dKankaku * sc, deg, font, e.str);
}

void TJwwDxfExport::DxfImage(const TEntJwwMoji& e, int b, double ox, double oy,
                             const QString& FName) {
    // Only picture texts are exported here, and only when an image-size callback is set.
    if (!IsBmText(e.str) || !s_.imageSize) return;
    QString name;
    double w = 0, hh = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0;
    int k1 = 0, k2 = 0, k3 = 0;
    ParseBmText(e.str, name, w, hh, f3, f4, f5, f6, k1, k2, k3);
    if (name.startsWith(QStringLiteral("%temp%"), Qt::CaseInsensitive))
        name = d_.BindImageFolder + name.mid(6);
    int ix = 0, iy = 0;
    if (name.isEmpty() || !s_.imageSize(name, ix, iy) || ix <= 0 || iy <= 0) return;
    // The height keeps the picture's pixel proportions; for example, width 100 for 640 x 480
    // pixels gives height 75.
    const double h = w * iy / ix;
    const double px = e.start_x + ox, py = e.start_y + oy;
    // f6 is the rotation in degrees; the width runs along it and the height along its left normal.
    const double a = f6 / kDeg;
    const double wx = w * std::cos(a), wy = w * std::sin(a);
    const double hx = h * std::cos(a + std::numbers::pi / 2),
                 hy = h * std::sin(a + std::numbers::pi / 2);
    const TPlacement p = Place(
        GroupOf(e.att), b, ox, oy,
        [&](auto add) {
            add(px, py);
            add(px + wx, py + wy);
            add(px + hx, py + hy);
            add(px + wx + hx, py + wy + hy);
        },
        [&] {
            const double sx = e.start_x, sy = e.start_y;
            return m_.Zw_ClipSquare(sx, sy, sx + wx, sy + wy, sx + wx + hx, sy + wy + hy, sx + hx,
                                    sy + hy);
        });
    // The picture file is registered with the model before the image entity that names it is
    // added.
    m_.AddFList(name, DirOf(FName), ix, iy, w * p.sc, h * p.sc);
    const int ly = LayerOf(e.att, false);
    m_.AddImage(p.Owner(), ly, p.X(px), p.Y(py), ix, iy, w * p.sc, h * p.sc, f6, name);
}

void TJwwDxfExport::DxfSolid(const TEntJwwSolid& e, int b, double ox, double oy) {
    const bool aux = e.att.nPenStyle == 9 || e.att.nPenColor == 9;
    const int ly = LayerOf(e.att, aux);
    // Pen colour 10 means the solid carries its own colour in e.Color.
    const int co =
        e.att.nPenColor == 10 ? AciOfColor(ColorRefArgb(e.Color)) : ColorOf(e.att.nPenColor);
    const int wd = LineWeightOf(e.att.nPenWidth);
    const int g = GroupOf(e.att);
    const int style = e.att.nPenStyle;

    // Styles above 100 reuse the point fields. end_x is the radius, end_y the flatness and
    // DPoint2_x the tilt. DPoint2_y and DPoint3_x are the start and sweep, and DPoint3_y the shape
    // value.
    if (style > 100) {
        const double cx = e.start_x + ox, cy = e.start_y + oy, r = e.end_x;
        const double h = std::fabs(e.end_y - 1) <= 1e-12 ? 1.0 : e.end_y;
        const double pk = NormDeg(e.DPoint2_x * kDeg);
        double ps = 0, pd = 0;
        ArcAngles(e.DPoint2_y, e.DPoint3_x, ps, pd);
        const double shape = e.DPoint3_y;
        const bool whole = std::fabs(shape - 100) <= 1e-10;
        // Curved styles other than these four write nothing.
        if (style != 111 && style != 101 && style != 105 && style != 106) return;
        const double sweep = whole || std::fabs(pd) <= 1e-10 ? 360.0 : pd;
        const double start = ps;
        const auto q = [&](double t, double rr, double hh, double& x, double& y) {
            EllipsePt(cx, cy, rr, hh, pk / kDeg, t / kDeg, x, y);
        };
        // The point the fan of a sector, segment or bow shape starts from.
        double fx = cx, fy = cy;
        bool fanBoxed = style == 101;
        // The fan point is the centre unless a partial sweep has a non-zero shape. Shape 5 uses
        // the midpoint of the chord between the arc ends, which already lies inside the arc's
        // bounding points. Any other shape uses the point EllipseArcEnds returns.
        if (style == 101 && !(whole || std::fabs(shape) <= 1e-10)) {
            if (std::fabs(shape - 5) <= 1e-10) {
                double ax = 0, ay = 0, bx = 0, by = 0;
                q(start, r, h, ax, ay);
                q(start + pd, r, h, bx, by);
                fx = (ax + bx) / 2;
                fy = (ay + by) / 2;
                fanBoxed = false;
            } else {
                double ex1 = 0, ey1 = 0, ex2 = 0, ey2 = 0;
                EllipseArcEnds(cx, cy, r, h, start / kDeg, pd / kDeg, pk / kDeg, ex1, ey1, ex2, ey2,
                               fx, fy);
            }
        }
        const TPlacement p = Place(
            g, b, ox, oy,
            [&](auto add) {
                // The fan point joins the bounding points only where the arc points need not
                // enclose it.
                if (style == 101 && fanBoxed) add(fx, fy);
                const int n = style == 111 ? 32 : 72;
                for (int i = 0; i <= n; ++i) {
                    double x = 0, y = 0;
                    q(start + i * sweep / n, r, h, x, y);
                    add(x, y);
                }
            },
            [&] { return m_.Zw_ClipArc(e.start_x, e.start_y, r, h, ps, whole ? 0 : pd, pk); });
        const double sc = p.sc;
        if (style == 111) {
            // Style 111 is an outline, written with line type 1; a whole shape passes sweep 0.
            m_.AddArc(p.Owner(), ly, co, 1, wd, p.X(cx), p.Y(cy), r * sc, h, ps, whole ? 0 : pd,
                      pk);
            return;
        }
        const double step = sweep / 72;
        // Style 105 keeps the outer flatness for the inner curve; style 106 keeps the band equally
        // wide on both axes. For example, r 10, h 0.5 and ri 8 give hi 0.375, an inner minor
        // semi-axis of 3 against 5.
        const double ri = shape, hi = style == 105 ? h : (r * h - r) / ri + 1;
        for (int i = 1; i <= 72; ++i) {
            double ax = 0, ay = 0, bx = 0, by = 0;
            q(start + (i - 1) * step, r, h, ax, ay);
            q(start + i * step, r, h, bx, by);
            if (style == 101) {
                // Style 101 fills 72 triangles, each from the fan point to two neighbouring arc
                // points.
                m_.AddSolid3(p.Owner(), ly, co, p.X(fx), p.Y(fy), p.X(ax), p.Y(ay), p.X(bx),
                             p.Y(by));
                continue;
            }
            double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
            q(start + (i - 1) * step, ri, hi, cx1, cy1);
            q(start + i * step, ri, hi, cx2, cy2);
            // Corners run outer a, outer b, inner b, inner a so that the quadrilateral does not
            // cross itself.
            m_.AddSolid4(p.Owner(), ly, co, p.X(ax), p.Y(ay), p.X(bx), p.Y(by), p.X(cx2), p.Y(cy2),
                         p.X(cx1), p.Y(cy1));
        }
        return;
    }

    const double x1 = e.start_x + ox, y1 = e.start_y + oy, x2 = e.end_x + ox, y2 = e.end_y + oy,
                 x3 = e.DPoint2_x + ox, y3 = e.DPoint2_y + oy, x4 = e.DPoint3_x + ox,
                 y4 = e.DPoint3_y + oy;
    const auto same = [](double ax, double ay, double bx, double by) {
        return SamePt(ax, ay, bx, by);
    };
    const bool p3OnEnds = same(x3, y3, x1, y1) || same(x3, y3, x2, y2);
    const bool p4OnEnds = same(x4, y4, x1, y1) || same(x4, y4, x2, y2);
    // Both extra corners lying on the first two make a line (kind 2). A fourth corner on an end or
    // on the third makes a triangle (kind 3). Any other case makes a quadrilateral (kind 4).
    const int kind = p3OnEnds && p4OnEnds ? 2 : p4OnEnds || same(x4, y4, x3, y3) ? 3 : 4;
    const TPlacement p = Place(
        g, b, ox, oy,
        [&](auto add) {
            add(x1, y1);
            add(x2, y2);
            if (kind >= 3) add(x3, y3);
            if (kind == 4) add(x4, y4);
        },
        [&] {
            return m_.Zw_ClipSquare(e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x,
                                    e.DPoint2_y, e.DPoint3_x, e.DPoint3_y);
        });
    if (kind == 2) {
        // The degenerate solid is written as a line with line type 1.
        m_.AddLine(p.Owner(), ly, co, 1, wd, p.X(x1), p.Y(y1), p.X(x2), p.Y(y2));
    } else if (kind == 3) {
        m_.AddSolid3(p.Owner(), ly, co, p.X(x1), p.Y(y1), p.X(x2), p.Y(y2), p.X(x3), p.Y(y3));
    } else {
        m_.AddSolid4(p.Owner(), ly, co, p.X(x1), p.Y(y1), p.X(x2), p.Y(y2), p.X(x3), p.Y(y3),
                     p.X(x4), p.Y(y4));
    }
}

void TJwwDxfExport::DxfBlock(const TEntJwwBlock& e, int b, double ox, double oy) {
    const int k = m_.GetBlockIdx(int(e.nNumber));
    // A reference to a block number the model does not hold writes nothing.
    if (k < 0) return;
    const double x = e.DPKijunTen_x + ox, y = e.DPKijunTen_y + oy;
    // No points are added to the extent here; the clip test uses the unshifted reference point.
    const TPlacement p = Place(
        GroupOf(e.att), b, ox, oy, [](auto) {},
        [&] { return m_.Zw_ClipTen(e.DPKijunTen_x, e.DPKijunTen_y); });
    const bool aux = e.att.nPenStyle == 9 || e.att.nPenColor == 9;
    const int ly = LayerOf(e.att, aux), co = ColorOf(e.att.nPenColor),
              tp = JwwLtypePos(e.att.nPenStyle), wd = LineWeightOf(e.att.nPenWidth);
    const double a = e.radKaitenKaku * kDeg;
    // The rotation is converted to degrees, while the scale factors are passed as stored.
    m_.AddBlock(p.Owner(), ly, co, tp, wd, k, p.X(x), p.Y(y), a, e.dBairitsuX, e.dBairitsuY);
}

// The polyline comes by value, so moving its vertices here leaves the caller's copy as it was.
void TJwwDxfExport::DxfPLine(TDXF_PolyWorkSub w, int b, double ox, double oy) {
    if (w.v.isEmpty()) return;
    // The bounding box is taken before the offset, because the clip test works on unshifted
    // coordinates.
    double x1 = w.v[0].x, y1 = w.v[0].y, x2 = x1, y2 = y1;
    for (const TDXF_PLinePoint& v : std::as_const(w.v)) {
        x1 = std::min(x1, v.x);
        y1 = std::min(y1, v.y);
        x2 = std::max(x2, v.x);
        y2 = std::max(y2, v.y);
    }
    for (TDXF_PLinePoint& v : w.v) {
        v.x += ox;
        v.y += oy;
    }
    // lay holds group * 16 + layer; for example, lay 53 gives group 3 and, below, layer 57, the
    // same number LayerOf would give.
    const int g = std::clamp(w.lay / 16, 0, 15);
    const TPlacement p = Place(
        g, b, ox, oy,
        [&](auto add) {
            for (const TDXF_PLinePoint& v : std::as_const(w.v))
                add(v.x, v.y);
        },
        [&] { return m_.Zw_ClipSquare(x1, y1, x2, y1, x2, y2, x1, y2); });
    const int ly = w.ltp == 9 || w.col == 9 ? 2 : std::clamp(w.lay, 0, 255) + 4;
    const int co = ColorOf(w.col), tp = JwwLtypePos(w.ltp), wd = LineWeightOf(w.wid);
    // Vertices are mapped into the owner's coordinates in place, after Place has seen them
    // shifted.
    for (TDXF_PLinePoint& v : w.v) {
        v.x = p.X(v.x);
        v.y = p.Y(v.y);
    }
    const int n = int(w.v.size());
    m_.AddPLine(p.Owner(), ly, co, tp, wd, 0, 0, w.clf, n, w.v);
}
