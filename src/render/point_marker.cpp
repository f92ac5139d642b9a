#include "render/point_marker.h"

#include "graphics/tgraph2.h"
#include "graphics/world_points.h"

#include "common/arc_points.h"
#include "common/geometry.h"
#include "graphics/gra_attribute.h"

#include <cmath>
#include <numbers>
#include <span>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kR = 1.25;                             // half-size of the small shapes
constexpr double kArrowLen = 7.5;                       // length of the arrow triangle
constexpr double kDiag = kR * std::numbers::sqrt2;      // 2.5 * cos 45°
constexpr double kCos45 = kR / std::numbers::sqrt2;     // 1.25 * cos 45°
constexpr double kCos30 = kR * std::numbers::sqrt3 / 2; // 1.25 * cos 30°
// The triangle's corners lie 5/3 from the point, at 90°, 210° and 330°.
constexpr double kTri = 5.0 / 3;
constexpr double kTriCos30 = kTri * std::numbers::sqrt3 / 2;

constexpr int kCircleSteps = 72;

// A point in marker coordinates: millimetres at scale 1, u along the marker's rotation.
struct MarkerPt {
    double u, v;
};

// A circular arc around a marker point; its angles count from the marker's rotation.
struct MarkerArc {
    MarkerPt centre;
    double r, sa, da;
};

enum class Figure {
    PlainDot, // filled circle of the pen's point radius, kept at least 2 pixels wide
    PenDot,   // filled circle of the pen's width times the scale
    Polygon,  // the closed figure of pts
    Circle,   // circle of radius kR around the point
    Segments, // lines pts[0]-pts[1], pts[2]-pts[3], ...
    Arcs,
};

// How a Polygon or Circle is painted. Hollow is an outline whose inside shows the background.
enum class Paint { Outline, Filled, Hollow, OutlineFilled };

struct MarkerShape {
    int code;
    Figure figure;
    Paint paint = Paint::Outline;
    std::span<const MarkerPt> pts = {};
    std::span<const MarkerArc> arcs = {};
};

// The arrow triangle: its tip is the point.
constexpr MarkerPt kArrow[] = {{0, 0}, {-kArrowLen, kR}, {-kArrowLen, -kR}};
constexpr MarkerPt kArrowSides[] = {{0, 0}, {-kArrowLen, kR}, {0, 0}, {-kArrowLen, -kR}};
constexpr MarkerPt kSquare[] = {{kR, kR}, {-kR, kR}, {-kR, -kR}, {kR, -kR}};
constexpr MarkerPt kSquareSides[] = {{kR, kR},   {-kR, kR}, {-kR, kR}, {-kR, -kR},
                                     {-kR, -kR}, {kR, -kR}, {kR, -kR}, {kR, kR}};
constexpr MarkerPt kSlash[] = {{kDiag, kDiag}, {-kDiag, -kDiag}};
constexpr MarkerPt kStar[] = {
    {0, kR}, {0, -kR}, {kCos30, kR / 2}, {-kCos30, -kR / 2}, {-kCos30, kR / 2}, {kCos30, -kR / 2}};
constexpr MarkerPt kPlus[] = {{0, kR}, {0, -kR}, {-kR, 0}, {kR, 0}};
constexpr MarkerPt kTriangle[] = {{0, kTri},
                                  {-kTriCos30, -kTri / 2},
                                  {-kTriCos30, -kTri / 2},
                                  {kTriCos30, -kTri / 2},
                                  {kTriCos30, -kTri / 2},
                                  {0, kTri}};
constexpr MarkerPt kCross[] = {
    {kCos45, kCos45}, {-kCos45, -kCos45}, {-kCos45, kCos45}, {kCos45, -kCos45}};
// Two quarter arcs that meet in the point.
constexpr MarkerArc kQuarters[] = {{{kDiag, 0}, kDiag, kPi / 2, kPi / 2},
                                   {{-kDiag, 0}, kDiag, 3 * kPi / 2, kPi / 2}};

constexpr MarkerShape kShapes[] = {
    {0, Figure::PlainDot},
    {1, Figure::Polygon, Paint::Hollow, kArrow},
    {2, Figure::Polygon, Paint::Hollow, kSquare},
    {3, Figure::Circle, Paint::Hollow},
    {4, Figure::Circle, Paint::Outline},
    {-2, Figure::Circle, Paint::Outline},
    {5, Figure::Polygon, Paint::Filled, kSquare},
    {6, Figure::Polygon, Paint::Filled, kArrow},
    {8, Figure::Arcs, Paint::Outline, {}, kQuarters},
    {9, Figure::Segments, Paint::Outline, kArrowSides},
    {10, Figure::Segments, Paint::Outline, kSlash},
    {11, Figure::Polygon, Paint::Outline, kArrow},
    {-1, Figure::Segments, Paint::Outline, kStar},
    {-3, Figure::PenDot},
    {-4, Figure::Segments, Paint::Outline, kPlus},
    {-5, Figure::Segments, Paint::Outline, kSquareSides},
    {-6, Figure::Segments, Paint::Outline, kTriangle},
    {-7, Figure::Segments, Paint::Outline, kCross},
};
// Code 7 and every code not in the table.
constexpr MarkerShape kOtherShape = {7, Figure::Circle, Paint::OutlineFilled};

const MarkerShape& ShapeOf(int code) {
    for (const MarkerShape& s : kShapes) {
        if (s.code == code) return s;
    }
    return kOtherShape;
}

// The marker's point, rotation and scale.
struct Placement {
    double x, y, a, b;
};

void Place(const Placement& p, MarkerPt m, double& x, double& y) {
    x = p.x + RotX(m.u * p.b, m.v * p.b, 0, 0, p.a);
    y = p.y + RotY(m.u * p.b, m.v * p.b, 0, 0, p.a);
}

// The marker's pen; w is its line width in millimetres.
struct Pen {
    int lay, col;
    double w;
    Cardinal dcol;

    void Set(TGraph2& g, double width) const { g.GLPenSet(lay, col, 1, width, dcol); }
};

// At least lo; a NaN counts as lo.
double AtLeast(double v, double lo) {
    return v >= lo ? v : lo;
}

enum class Prim { Polyline, Solid };

// The n points from point(i, x, y) drawn as an outline or a fill.
template <class PointFn>
int DrawWorld(TGraph2& g, int n, Prim prim, PointFn point) {
    return WithWldPts(g, n, point,
                      [&] { return prim == Prim::Polyline ? g.GLPolyline() : g.GLSolid(); });
}

// The polygon of pts; an outline goes back to its first point, a fill closes itself.
int DrawPolygon(TGraph2& g, const Placement& p, std::span<const MarkerPt> pts, Prim prim) {
    const int n = static_cast<int>(pts.size());
    return DrawWorld(g, prim == Prim::Polyline ? n + 1 : n, prim,
                     [&](int i, double& x, double& y) { Place(p, pts[i % n], x, y); });
}

// A filled circle without the reduction to a dot: the plain dot keeps its minimum size.
int FillCircle(TGraph2& g, double cx, double cy, double r) {
    TEllipseSteps circle(cx, cy, r, r, 0, 0, 2 * kPi / kCircleSteps);
    return DrawWorld(g, kCircleSteps + 1, Prim::Solid,
                     [&](int, double& x, double& y) { circle.Next(x, y); });
}

// The outline and the fill of a closed figure as its paint asks; the result is the first
// primitive's.
template <class OutlineFn, class FillFn>
int PaintFigure(TGraph2& g, Paint paint, const Pen& pen, OutlineFn outline, FillFn fill) {
    switch (paint) {
    case Paint::Outline:
        return outline();
    case Paint::Filled:
        return fill();
    case Paint::OutlineFilled: {
        const int result = outline();
        fill();
        return result;
    }
    case Paint::Hollow: {
        const int result = outline();
        g.C->SetFill(g.GraAtt->GetBackColor());
        fill();
        pen.Set(g, pen.w); // the fill colour goes back to the stroke colour
        return result;
    }
    }
    return 1;
}

// The result of a shape made of several lines: 2 when the first came out as a dot, else 0 when
// any was drawn, else 1.
class SeveralLines {
public:
    void Add(int result) {
        if (first_ < 0) first_ = result;
        drawn_ = drawn_ || result != 1;
    }
    int Result() const {
        if (first_ == 2) return 2;
        return drawn_ ? 0 : 1;
    }

private:
    int first_ = -1;
    bool drawn_ = false;
};

int DrawSegments(TGraph2& g, const Placement& p, std::span<const MarkerPt> pts) {
    SeveralLines lines;
    for (size_t i = 0; i + 1 < pts.size(); i += 2) {
        double x1, y1, x2, y2;
        Place(p, pts[i], x1, y1);
        Place(p, pts[i + 1], x2, y2);
        lines.Add(g.GLLine(x1, y1, x2, y2));
    }
    return lines.Result();
}

int DrawArcs(TGraph2& g, const Placement& p, std::span<const MarkerArc> arcs) {
    SeveralLines lines;
    for (const MarkerArc& arc : arcs) {
        double cx, cy;
        Place(p, arc.centre, cx, cy);
        lines.Add(g.GLEllipseArc(cx, cy, arc.r * p.b, 1, p.a, arc.sa, arc.da));
    }
    return lines.Result();
}

int DrawShape(TGraph2& g, const MarkerShape& shape, const Placement& p, const Pen& pen) {
    switch (shape.figure) {
    case Figure::PlainDot: {
        const double r = g.GraAtt->GetAttrColten(pen.col) + pen.w / 2;
        return FillCircle(g, p.x, p.y, AtLeast(r, 2 / g.View.ViewScale));
    }
    case Figure::PenDot: {
        const double r = g.GraAtt->GetAttrColwid(pen.col) * p.b;
        return g.GLSolidCircle(p.x, p.y, AtLeast(r, 1 / g.View.ViewScale));
    }
    case Figure::Polygon:
        return PaintFigure(
            g, shape.paint, pen, [&] { return DrawPolygon(g, p, shape.pts, Prim::Polyline); },
            [&] { return DrawPolygon(g, p, shape.pts, Prim::Solid); });
    case Figure::Circle:
        return PaintFigure(
            g, shape.paint, pen, [&] { return g.GLEllipse(p.x, p.y, kR * p.b, 1, 0); },
            [&] { return g.GLSolidCircle(p.x, p.y, kR * p.b); });
    case Figure::Segments:
        return DrawSegments(g, p, shape.pts);
    case Figure::Arcs:
        return DrawArcs(g, p, shape.arcs);
    }
    return 1;
}

} // namespace

int GLTenMarker(TGraph2& g, double x, double y, int kf, int pc, double a, double ba, int lay,
                int col, int wd, Cardinal dcol) {
    if (!g.GraAtt) return 1;
    if (kf == 1) {
        // A temporary point keeps its size on the screen.
        g.GLPenSet(lay, col, 1, 0.0, dcol);
        return g.GLEllipse(x, y, 3 / g.View.ViewScale, 1, 0);
    }
    const MarkerShape& shape = ShapeOf(pc);
    const double w = wd != 0 ? wd * 0.01 : g.GraAtt->GetAttrColwid(col);
    const Pen pen{lay, col, w, dcol};
    // The plain dot's size already holds the width; its pen is the thinnest.
    pen.Set(g, shape.figure == Figure::PlainDot ? 0.0 : w);
    const double b = ba > 1e-8 ? ba : 1; // also a NaN scale
    return DrawShape(g, shape, {x, y, a, b}, pen);
}
