#include "graphics/tgraph2.h"

#include "common/arc_points.h"
#include "common/block_transform.h"
#include "common/geometry.h"
#include "common/numbers.h"
#include "graphics/clip.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kArcSteps = 72;

// A curved solid: the ellipse, its arc and the shape value (style selector or inner radius).
struct ArcSolid {
    double cx, cy, r, h, a, sa, da, zf;
};

// What a style appends to the point list, in order.
enum class Piece {
    WholeEllipse,    // 73 points over the full turn
    OuterArc,        // 73 points from sa over da
    InnerArcSimilar, // a ring's inner arc backwards, radii zf and zf*h
    InnerArcEven,    // a ring's inner arc backwards, radii zf and zf + r*h - r
    Centre,
    TangentMeet, // where the tangents at both arc ends meet
    FirstPoint,  // closes a ring
};

// Which shape values a style row takes: 100, 0 or 5 (within 1e-14), or any.
enum class ZfIs { Full, Sector, Segment, Any };

struct StyleRow {
    int sty;
    ZfIs zf;
    bool filled; // otherwise an outline
    std::vector<Piece> pieces;
};

// First matching row wins.
const StyleRow kStyles[] = {
    {101, ZfIs::Full, true, {Piece::WholeEllipse}},
    {101, ZfIs::Sector, true, {Piece::OuterArc, Piece::Centre}},
    {101, ZfIs::Segment, true, {Piece::OuterArc}},
    {101, ZfIs::Any, true, {Piece::OuterArc, Piece::TangentMeet}},
    {105, ZfIs::Any, true, {Piece::OuterArc, Piece::InnerArcSimilar, Piece::FirstPoint}},
    {106, ZfIs::Any, true, {Piece::OuterArc, Piece::InnerArcEven, Piece::FirstPoint}},
    {111, ZfIs::Full, false, {Piece::WholeEllipse}},
    {111, ZfIs::Any, false, {Piece::OuterArc}},
};

bool Matches(ZfIs kind, double zf) {
    switch (kind) {
    case ZfIs::Full:
        return std::fabs(zf - 100) <= 1e-14;
    case ZfIs::Sector:
        return std::fabs(zf) <= 1e-14;
    case ZfIs::Segment:
        return std::fabs(zf - 5) <= 1e-14;
    case ZfIs::Any:
        return true;
    }
    return false;
}

const StyleRow* FindStyle(int sty, double zf) {
    for (const StyleRow& row : kStyles) {
        if (row.sty == sty && Matches(row.zf, zf)) return &row;
    }
    return nullptr;
}

void AppendPoint(QVector<double>& WldPts, double x, double y, const TBlockTransform& xf) {
    double ox, oy;
    xf.Map(x, y, ox, oy);
    WldPts.append(ox);
    WldPts.append(oy);
}

// 73 points of the ellipse with radii rx, ry (tilt a) from parameter t0 in 72 steps of dt/72,
// the parameter accumulated step by step.
void AppendArc(QVector<double>& WldPts, const ArcSolid& s, double rx, double ry, double t0,
               double dt, const TBlockTransform& xf) {
    TEllipseSteps ellipse(s.cx, s.cy, rx, ry, s.a, t0, dt / kArcSteps, TArcAngles::Accumulated);
    for (int i = 0; i <= kArcSteps; ++i) {
        double x, y;
        ellipse.Next(x, y);
        AppendPoint(WldPts, x, y, xf);
    }
}

void AppendPiece(QVector<double>& WldPts, Piece piece, const ArcSolid& s,
                 const TBlockTransform& xf) {
    switch (piece) {
    case Piece::WholeEllipse:
        AppendArc(WldPts, s, s.r, s.r * s.h, 0, kTwoPi, xf);
        return;
    case Piece::OuterArc:
        AppendArc(WldPts, s, s.r, s.r * s.h, s.sa, s.da, xf);
        return;
    case Piece::InnerArcSimilar:
        AppendArc(WldPts, s, s.zf, s.zf * s.h, s.sa + s.da, -s.da, xf);
        return;
    case Piece::InnerArcEven:
        AppendArc(WldPts, s, s.zf, s.zf + s.r * s.h - s.r, s.sa + s.da, -s.da, xf);
        return;
    case Piece::Centre:
        AppendPoint(WldPts, s.cx, s.cy, xf);
        return;
    case Piece::TangentMeet: {
        double x1, y1, x2, y2, px, py;
        EllipseArcEnds(s.cx, s.cy, s.r, s.h, s.sa, s.da, s.a, x1, y1, x2, y2, px, py);
        AppendPoint(WldPts, px, py, xf);
        return;
    }
    case Piece::FirstPoint:
        if (WldPts.size() >= 2) {
            const double x = WldPts[0], y = WldPts[1];
            WldPts.append(x);
            WldPts.append(y);
        }
        return;
    }
}

void ClearWorld(TGraph2& g) {
    g.WldPts.clear();
    g.WldPtN = 0;
}

bool WorldFinite(const QVector<double>& WldPts, int n) {
    return std::all_of(WldPts.cbegin(), WldPts.cbegin() + 2 * n,
                       [](double v) { return std::isfinite(v); });
}

// Crossing test of p against the closed polygon pts.
bool Encloses(const std::vector<QPointF>& pts, QPointF p) {
    bool inside = false;
    for (size_t i = 1; i < pts.size(); ++i) {
        const QPointF a = pts[i - 1], b = pts[i];
        if ((a.y() > p.y()) == (b.y() > p.y())) continue;
        if (p.x() < a.x() + (p.y() - a.y()) / (b.y() - a.y()) * (b.x() - a.x())) inside = !inside;
    }
    return inside;
}

// The polygon of the first n points of WldPts, closed, into pts.
void ClosedWorldPolygon(const QVector<double>& WldPts, int n, std::vector<QPointF>& pts) {
    pts.clear();
    for (int i = 0; i < n; ++i)
        pts.emplace_back(WldPts[2 * i], WldPts[2 * i + 1]);
    if (!SamePt(pts.back().x(), pts.back().y(), pts.front().x(), pts.front().y())) {
        pts.push_back(pts.front());
    }
}

bool AllBeyondOneEdge(const TViewState& v, const std::vector<QPointF>& pts) {
    int code = 15;
    for (QPointF p : pts)
        code &= ClipCode(p.x(), p.y(), v.ViewX1, v.ViewY1, v.ViewX2, v.ViewY2);
    return code != 0;
}

// How much of a polygon's outline shows: its length on screen, whether any edge is in view,
// and the last edge's end as the clipping left it.
struct OutlineInView {
    double length = 0;
    bool anyEdge = false;
    QPointF last;
};

OutlineInView MeasureOutline(const TGraph2& g, const std::vector<QPointF>& pts) {
    OutlineInView o;
    for (size_t i = 1; i < pts.size(); ++i) {
        double x1 = pts[i - 1].x(), y1 = pts[i - 1].y(), x2 = pts[i].x(), y2 = pts[i].y();
        const TViewState& v = g.View;
        const int clip = ClipLine(x1, y1, x2, y2, v.ViewX1, v.ViewY1, v.ViewX2, v.ViewY2);
        o.last = QPointF(x2, y2);
        if (clip == 2) continue;
        o.anyEdge = true;
        double sx1, sy1, sx2, sy2;
        g.GLTransPt(x1, y1, sx1, sy1);
        g.GLTransPt(x2, y2, sx2, sy2);
        o.length += Dist2P(sx1, sy1, sx2, sy2);
    }
    return o;
}

// The whole polygon, unclipped, through ScrPts; the canvas cuts the fill at its edges.
void FillOnScreen(TGraph2& g, const std::vector<QPointF>& pts) {
    g.ScrPts.clear();
    for (QPointF p : pts) {
        double sx, sy;
        g.GLTransPt(p.x(), p.y(), sx, sy);
        // Screen points are the canvas's single precision.
        g.ScrPts.append(QPointF(static_cast<float>(sx), static_cast<float>(sy)));
    }
    g.ScrPtN = static_cast<int>(g.ScrPts.size());
    g.GSolid();
    g.ScrPts.clear();
    g.ScrPtN = 0;
}

int DrawArcSolid(TGraph2& g, int sty, const ArcSolid& s, const TBlockTransform& xf) {
    const StyleRow* row = FindStyle(sty, s.zf);
    if (!row) return 3;
    ClearWorld(g);
    for (Piece piece : row->pieces)
        AppendPiece(g.WldPts, piece, s, xf);
    g.WldPtN = static_cast<int>(g.WldPts.size() / 2);
    int result = 1;
    if (WorldFinite(g.WldPts, g.WldPtN)) result = row->filled ? g.GLSolid() : g.GLPolyline();
    ClearWorld(g);
    return result;
}

} // namespace

int TGraph2::GLSolid() {
    const int n = std::min(WldPtN, static_cast<int>(WldPts.size() / 2));
    if (n <= 2) return 3;
    // A damaged solid has nowhere to be drawn.
    if (!WorldFinite(WldPts, n) || WldPtsRowsMissed(n)) return 1;
    std::vector<QPointF>& pts = SolidPts;
    ClosedWorldPolygon(WldPts, n, pts);
    if (AllBeyondOneEdge(View, pts)) return 1;
    const OutlineInView o = MeasureOutline(*this, pts);
    // With no edge in view the window lies wholly inside the solid or wholly outside it; a solid
    // that covers the whole window is still filled.
    const QPointF mid((View.ViewX1 + View.ViewX2) / 2, (View.ViewY1 + View.ViewY2) / 2);
    if (o.length <= 2 && (o.anyEdge || !Encloses(pts, mid))) {
        GLDotIfInside(o.last.x(), o.last.y());
        return 2;
    }
    FillOnScreen(*this, pts);
    return 0;
}

int TGraph2::GLSolidCircle(double cx, double cy, double r) {
    if (r * View.ViewScale <= 2) {
        GLDotIfInside(cx, cy);
        return 2;
    }
    return DrawArcSolid(*this, 101, {cx, cy, r, 1, 0, 0, kTwoPi, 100}, {});
}

int TGraph2::GLSolidArc(int sty, double cx, double cy, double r, double h, double a, double sa,
                        double da, double zf) {
    return DrawArcSolid(*this, sty, {cx, cy, r, h, a, sa, da, zf}, {});
}

int TGraph2::GLSolidArcBL(int sty, double cx, double cy, double r, double h, double a, double sa,
                          double da, double zf, double bx, double by, double b1, double b2,
                          double b3, double b4, double sc) {
    return DrawArcSolid(*this, sty, {cx, cy, r, h, a, sa, da, zf}, {bx, by, b1, b2, b3, b4, sc});
}
