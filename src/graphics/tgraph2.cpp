#include "graphics/tgraph2.h"
#include "graphics/world_points.h"

#include "common/arc_points.h"
#include "common/block_transform.h"
#include "common/geometry.h"
#include "graphics/clip.h"
#include "graphics/gra_attribute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Everything that spans at most this many pixels is drawn as a single dot.
constexpr double kDotPixels = 2;
// Ellipses and arcs are always this many segments, whatever their size on screen.
constexpr int kEllipseSegments = 72;
constexpr double kMaxPenPixels = 400;

// The canvas works in single precision; so do the screen primitives.
double Single(double v) {
    float f = static_cast<float>(v);
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
    // GCC 12 at -O2 drops the narrowing when the value goes straight into a by-value point
    // argument of a tail call; the empty barrier keeps it.
    asm("" : "+x"(f));
#endif
    return f;
}

QPointF ScreenPt(double x, double y) {
    return QPointF(Single(x), Single(y));
}

QRectF ScreenRect(double x1, double y1, double x2, double y2) {
    const QPointF a = ScreenPt(x1, y1), b = ScreenPt(x2, y2);
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

Canvas::Dash DashOfType(int typ) {
    static constexpr Canvas::Dash kDashes[] = {Canvas::Dash::Solid, Canvas::Dash::Dash,
                                               Canvas::Dash::Dot, Canvas::Dash::DashDot,
                                               Canvas::Dash::DashDotDot};
    return typ >= 1 && typ <= 4 ? kDashes[typ] : Canvas::Dash::Solid;
}

int ValidWldPts(const TGraph2& g) {
    return std::clamp(g.WldPtN, 0, static_cast<int>(g.WldPts.size() / 2));
}

int ValidScrPts(const TGraph2& g) {
    return std::clamp(g.ScrPtN, 0, static_cast<int>(g.ScrPts.size()));
}

void TransPt(const TViewState& v, double x1, double y1, double& x2, double& y2) {
    x2 = (x1 - v.ViewX1) * v.ViewScale;
    y2 = v.ViewH - (y1 - v.ViewY1) * v.ViewScale;
}

int ViewCode(const TViewState& v, double x, double y) {
    return ClipCode(x, y, v.ViewX1, v.ViewY1, v.ViewX2, v.ViewY2);
}

int ViewClip(const TViewState& v, double& x1, double& y1, double& x2, double& y2) {
    return ClipLine(x1, y1, x2, y2, v.ViewX1, v.ViewY1, v.ViewX2, v.ViewY2);
}

// The clipped segment i - 1 .. i of WldPts.
struct Segment {
    double x1, y1, x2, y2;
    int clip;
};

Segment ClippedSegment(const TGraph2& g, int i) {
    const double* p = g.WldPts.constData() + 2 * (i - 1);
    Segment s{p[0], p[1], p[2], p[3], 0};
    s.clip = ViewClip(g.View, s.x1, s.y1, s.x2, s.y2);
    return s;
}

// Pen colour of a layer and pen number, before any direct colour.
Cardinal PenColor(const TgraAttribute& att, int lay, int col) {
    Cardinal c;
    switch (att.GetAttrLayerState(lay)) {
    case 2:
        c = att.GetGrayColor();
        break;
    case 3:
        c = att.GetBackColor();
        break;
    default:
        c = att.GetAttrColcol(col);
        break;
    }
    return att.GetAll1ColorState() ? att.GetAll1Color() : c;
}

// Stroke thickness in pixels for a width in millimetres.
double PenPixels(const TgraAttribute& att, double scale, double wid) {
    if (!att.GetDisplayMode()) return 1;
    double w = wid * scale;
    if (!(w > 1)) w = 1; // also a NaN width
    if (w > kMaxPenPixels) w = kMaxPenPixels;
    return std::nearbyint(w);
}

// Fills WldPts with n points from point(i, x, y), draws them with GLPolyline and empties the
// buffer again.
template <class PointFn>
int DrawWldPolyline(TGraph2& g, int n, PointFn point) {
    return WithWldPts(g, n, point, [&g] { return g.GLPolyline(); });
}

// The closed outline (x1, y1), (x2, y1), (x2, y2), (x1, y2), (x1, y1), with turn(x, y) applied
// to the three corners after the first.
template <class TurnFn>
int DrawBoxOutline(TGraph2& g, double x1, double y1, double x2, double y2, TurnFn turn) {
    double xs[5] = {x1, x2, x2, x1, x1};
    double ys[5] = {y1, y1, y2, y2, y1};
    for (int i = 1; i <= 3; ++i)
        turn(xs[i], ys[i]);
    return DrawWldPolyline(g, 5, [&](int i, double& x, double& y) {
        x = xs[i];
        y = ys[i];
    });
}

constexpr int kEllipsePoints = kEllipseSegments + 1;

// Whole ellipses always take the same parameter angles: their cosines and sines are taken once.
struct FullTurnAngles {
    double cos[kEllipsePoints], sin[kEllipsePoints];

    FullTurnAngles() {
        for (int i = 0; i < kEllipsePoints; ++i) {
            const double t = i * 2 * std::numbers::pi / kEllipseSegments;
            cos[i] = std::cos(t);
            sin[i] = std::sin(t);
        }
    }
};

const FullTurnAngles& FullTurn() {
    static const FullTurnAngles angles;
    return angles;
}

// Whether an ellipse about (cx, cy), optionally through a block, lies wholly in rows the canvas
// leaves alone. Every point of the ellipse lies within its larger radius of the centre, so
// within the square about the centre that wide, and through a block within the image of that
// square, which an affine map makes the hull of the images of its corners.
bool EllipseMissesRows(const TGraph2& g, double cx, double cy, double r, double h,
                       const TBlockTransform* blk) {
    const double reach = std::max(std::fabs(r), std::fabs(r * h));
    if (!blk) return g.RowsMissed(cy - reach, cy + reach);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const double x : {cx - reach, cx + reach})
        for (const double y : {cy - reach, cy + reach}) {
            double mx, my;
            blk->Map(x, y, mx, my);
            lo = std::min(lo, my);
            hi = std::max(hi, my);
        }
    return g.RowsMissed(lo, hi);
}

// The 73 points of an ellipse, at the parameter angles unit(cos, sin) gives in turn, optionally
// through a block. The same arithmetic as EllipsePt, with the tilt's cosine and sine taken once.
// One that no pixel of the canvas can show is left out as one outside the view is.
template <class UnitFn>
int DrawEllipsePoints(TGraph2& g, double cx, double cy, double r, double h, double a, UnitFn unit,
                      const TBlockTransform* blk) {
    if (EllipseMissesRows(g, cx, cy, r, h, blk)) return 1;
    const double cosA = std::cos(a), sinA = std::sin(a);
    return DrawWldPolyline(g, kEllipsePoints, [&](int i, double& x, double& y) {
        double c, s;
        unit(i, c, s);
        const double lx = r * c, ly = r * h * s;
        const double ex = lx * cosA - ly * sinA + cx, ey = lx * sinA + ly * cosA + cy;
        if (blk)
            blk->Map(ex, ey, x, y);
        else {
            x = ex;
            y = ey;
        }
    });
}

int DrawWholeEllipse(TGraph2& g, double cx, double cy, double r, double h, double a,
                     const TBlockTransform* blk) {
    const FullTurnAngles& t = FullTurn();
    return DrawEllipsePoints(
        g, cx, cy, r, h, a,
        [&t](int i, double& c, double& s) {
            c = t.cos[i];
            s = t.sin[i];
        },
        blk);
}

// An arc's 73 points at the parameter angles sa + i * da / 72.
int DrawEllipseArc(TGraph2& g, double cx, double cy, double r, double h, double a, double sa,
                   double da, const TBlockTransform* blk) {
    TArcSteps steps(sa, da / kEllipseSegments, TArcAngles::Multiplied);
    return DrawEllipsePoints(
        g, cx, cy, r, h, a, [&steps](int, double& c, double& s) { steps.Next(c, s); }, blk);
}

void FlushScrPts(TGraph2& g) {
    if (g.ScrPts.size() > 1) g.GPolyline();
    g.ScrPts.clear();
    g.ScrPtN = 0;
}

// WldPts wholly inside the window: no clipping, one path. The common case, kept cheap.
int DrawInsidePolyline(TGraph2& g, int n) {
    const double* p = g.WldPts.constData();
    double length = 0;
    for (int i = 1; i < n && length <= kDotPixels; ++i) {
        double sx1, sy1, sx2, sy2;
        TransPt(g.View, p[2 * i - 2], p[2 * i - 1], sx1, sy1);
        TransPt(g.View, p[2 * i], p[2 * i + 1], sx2, sy2);
        length += Dist2P(sx1, sy1, sx2, sy2);
    }
    if (length <= kDotPixels) {
        g.GLDotIfInside(p[2 * n - 2], p[2 * n - 1]);
        return 2;
    }

    g.ScrPts.resize(n);
    g.ScrPtN = n;
    QPointF* s = g.ScrPts.data();
    for (int i = 0; i < n; ++i) {
        double sx, sy;
        TransPt(g.View, p[2 * i], p[2 * i + 1], sx, sy);
        s[i] = ScreenPt(sx, sy);
    }
    FlushScrPts(g);
    return 0;
}

// WldPts partly outside: one path per run of visible segments; a cut segment ends its run.
int DrawClippedPolyline(TGraph2& g, int n) {
    // Screen length of the visible parts; past two pixels the rest cannot make it a dot.
    int outside = 0;
    double length = 0;
    double lastX = 0, lastY = 0;
    for (int i = 1; i < n && length <= kDotPixels; ++i) {
        const Segment s = ClippedSegment(g, i);
        lastX = s.x2;
        lastY = s.y2;
        if (s.clip == 2) {
            ++outside;
            continue;
        }
        double sx1, sy1, sx2, sy2;
        TransPt(g.View, s.x1, s.y1, sx1, sy1);
        TransPt(g.View, s.x2, s.y2, sx2, sy2);
        length += Dist2P(sx1, sy1, sx2, sy2);
    }
    if (outside == n - 1) return 1;
    if (length <= kDotPixels) {
        g.GLDotIfInside(lastX, lastY);
        return 2;
    }

    g.ScrPts.clear();
    g.ScrPtN = 0;
    for (int i = 1; i < n; ++i) {
        const Segment s = ClippedSegment(g, i);
        if (s.clip != 2) {
            double sx, sy;
            if (g.ScrPts.isEmpty()) {
                TransPt(g.View, s.x1, s.y1, sx, sy);
                g.ScrPts.append(ScreenPt(sx, sy));
            }
            TransPt(g.View, s.x2, s.y2, sx, sy);
            g.ScrPts.append(ScreenPt(sx, sy));
            g.ScrPtN = static_cast<int>(g.ScrPts.size());
        }
        if (s.clip != 0) FlushScrPts(g);
    }
    FlushScrPts(g);
    return 0;
}

// Both ends on the screen: a dot at the first when they lie at most two pixels apart
// (|dx| + |dy|), else draw(screen ends).
template <class DrawFn>
int DotOrDraw(TGraph2& g, double x1, double y1, double x2, double y2, DrawFn draw) {
    double sx1, sy1, sx2, sy2;
    TransPt(g.View, x1, y1, sx1, sy1);
    TransPt(g.View, x2, y2, sx2, sy2);
    if (std::fabs(sx2 - sx1) + std::fabs(sy2 - sy1) <= kDotPixels) {
        g.GTen(sx1, sy1);
        return 2;
    }
    draw(sx1, sy1, sx2, sy2);
    return 0;
}

// GBox and its kin: a dot when both sides are short, a line when one is, else the shape.
template <class ShapeFn>
void DrawBoxed(TGraph2& g, double x1, double y1, double x2, double y2, ShapeFn shape) {
    x1 = Single(x1);
    y1 = Single(y1);
    x2 = Single(x2);
    y2 = Single(y2);
    const bool thinX = std::fabs(x1 - x2) <= kDotPixels;
    const bool thinY = std::fabs(y1 - y2) <= kDotPixels;
    if (thinX && thinY)
        g.GTen(x1, y1);
    else if (thinX)
        g.C->DrawLine(ScreenPt(x1, y1), ScreenPt(x1, y2));
    else if (thinY)
        g.C->DrawLine(ScreenPt(x1, y1), ScreenPt(x2, y1));
    else
        shape(ScreenRect(x1, y1, x2, y2));
}

} // namespace

TGraph2::TGraph2(Canvas* Ca, const TgraAttribute* att, const TViewState& view)
    : View(view), GraAtt(att), C(Ca) {
    br0 = Canvas::Stroke{0xFF000000, 1, Canvas::Dash::Solid};
}

// ---- screen primitives ----

void TGraph2::GCls(Cardinal col) {
    C->Clear(col);
}

void TGraph2::GPenSet(Cardinal col, int typ, double wid) {
    C->SetStroke(Canvas::Stroke{col, Single(wid), DashOfType(typ)});
    C->SetFill(col);
    br0.color = col;
}

void TGraph2::GTen(double x, double y) {
    C->DrawLine(ScreenPt(x, y), ScreenPt(x + 1, y), br0);
}

void TGraph2::GLine(double x1, double y1, double x2, double y2) {
    C->DrawLine(ScreenPt(x1, y1), ScreenPt(x2, y2));
}

void TGraph2::GBox(double x1, double y1, double x2, double y2) {
    DrawBoxed(*this, x1, y1, x2, y2, [this](const QRectF& r) { C->DrawRect(r); });
}

void TGraph2::GRBox(double x1, double y1, double x2, double y2, double rx, double ry) {
    DrawBoxed(*this, x1, y1, x2, y2,
              [&](const QRectF& r) { C->DrawRoundRect(r, Single(rx), Single(ry)); });
}

void TGraph2::GCircle(double x, double y, double r) {
    r = Single(r);
    if (r <= kDotPixels) {
        GTen(x, y);
        return;
    }
    x = Single(x);
    y = Single(y);
    C->DrawEllipse(ScreenRect(x - r, y - r, x + r, y + r));
}

void TGraph2::GEllipse(double x1, double y1, double x2, double y2) {
    DrawBoxed(*this, x1, y1, x2, y2, [this](const QRectF& r) { C->DrawEllipse(r); });
}

void TGraph2::GArc(double x, double y, double r, double sa, double da) {
    GEllipseArc(x, y, r, r, sa, da);
}

void TGraph2::GEllipseArc(double x, double y, double rx, double ry, double sa, double da) {
    x = Single(x);
    y = Single(y);
    rx = Single(rx);
    ry = Single(ry);
    const bool thinX = rx <= kDotPixels, thinY = ry <= kDotPixels;
    if (thinX && thinY)
        GTen(x, y);
    else if (thinX)
        C->DrawLine(ScreenPt(x, y - ry), ScreenPt(x, y + ry));
    else if (thinY)
        C->DrawLine(ScreenPt(x - rx, y), ScreenPt(x + rx, y));
    else
        C->DrawArc(ScreenPt(x, y), rx, ry, -Single(sa), -Single(da));
}

void TGraph2::GPolyline() {
    const int n = ValidScrPts(*this);
    if (n < 2) return;
    C->DrawPolyline(ScrPts.constData(), n);
}

void TGraph2::GPolygon() {
    const int n = ValidScrPts(*this);
    if (n < 3) return;
    // Only the valid points form the outline; the closing point goes right after them.
    ScrPts.resize(n);
    const QPointF first = ScrPts[0], last = ScrPts[n - 1];
    if (std::fabs(last.x() - first.x()) > 1e-6 || std::fabs(last.y() - first.y()) > 1e-6)
        ScrPts.append(first);
    ScrPtN = static_cast<int>(ScrPts.size());
    C->DrawPolygon(ScrPts.constData(), ScrPtN);
}

void TGraph2::GSolid() {
    const int n = ValidScrPts(*this);
    if (n < 3) return;
    C->FillPolygon(ScrPts.constData(), n);
}

// ---- drawing primitives ----

void TGraph2::GLTransPt(double x1, double y1, double& x2, double& y2) const {
    TransPt(View, x1, y1, x2, y2);
}

void TGraph2::GLPenSet(int lay, int col, int typ, double wid) {
    GLPenSet(lay, col, typ, wid, 0);
}

void TGraph2::GLPenSet(int lay, int col, int /*typ*/, double wid, Cardinal dcol) {
    if (!GraAtt) return;
    // Always a solid stroke: line types are laid out as patterns, never by the canvas.
    const Cardinal pen = PenColor(*GraAtt, lay, col);
    GPenSet(dcol != 0 ? dcol : pen, 0, PenPixels(*GraAtt, View.ViewScale, wid));
    br0.color = pen; // dots keep the pen colour
}

bool TGraph2::RowsMissed(double lo, double hi) const {
    double x, top, bottom;
    TransPt(View, 0, hi, x, top);
    TransPt(View, 0, lo, x, bottom);
    return C->MissesRows(top, bottom);
}

bool TGraph2::WldPtsRowsMissed(int n) const {
    const double* p = WldPts.constData();
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(p[2 * i]) || !std::isfinite(p[2 * i + 1])) return false;
        lo = std::min(lo, p[2 * i + 1]);
        hi = std::max(hi, p[2 * i + 1]);
    }
    return n > 0 && RowsMissed(lo, hi);
}

int TGraph2::GLLine(double x1, double y1, double x2, double y2) {
    if (std::isfinite(x1) && std::isfinite(x2) && RowsMissed(std::min(y1, y2), std::max(y1, y2)))
        return 1;
    if (ViewClip(View, x1, y1, x2, y2) == 2) return 1;
    return DotOrDraw(*this, x1, y1, x2, y2,
                     [this](double a, double b, double c, double d) { GLine(a, b, c, d); });
}

int TGraph2::GLBox(double x1, double y1, double x2, double y2) {
    if (ClipLineV(x1, y1, x2, y2, View.ViewX1, View.ViewY1, View.ViewX2, View.ViewY2) != 0)
        return DrawBoxOutline(*this, x1, y1, x2, y2, [](double&, double&) {});
    return DotOrDraw(*this, x1, y1, x2, y2,
                     [this](double a, double b, double c, double d) { GBox(a, b, c, d); });
}

int TGraph2::GLBoxA(double x1, double y1, double x2, double y2, double a) {
    return DrawBoxOutline(*this, x1, y1, x2, y2,
                          [&](double& x, double& y) { RotPt(x, y, x, y, x1, y1, a); });
}

int TGraph2::GLEllipse(double cx, double cy, double r, double h, double a) {
    return DrawWholeEllipse(*this, cx, cy, r, h, a, nullptr);
}

int TGraph2::GLEllipseArc(double cx, double cy, double r, double h, double a, double sa,
                          double da) {
    return DrawEllipseArc(*this, cx, cy, r, h, a, sa, da, nullptr);
}

int TGraph2::GLEllipseBL(double cx, double cy, double r, double h, double a, double bx, double by,
                         double b1, double b2, double b3, double b4, double sc) {
    const TBlockTransform blk{bx, by, b1, b2, b3, b4, sc};
    return DrawWholeEllipse(*this, cx, cy, r, h, a, &blk);
}

int TGraph2::GLEllipseArcBL(double cx, double cy, double r, double h, double a, double sa,
                            double da, double bx, double by, double b1, double b2, double b3,
                            double b4, double sc) {
    const TBlockTransform blk{bx, by, b1, b2, b3, b4, sc};
    return DrawEllipseArc(*this, cx, cy, r, h, a, sa, da, &blk);
}

int TGraph2::GLPolyline() {
    const int n = ValidWldPts(*this);
    if (n <= 1) return 3;

    const double* p = WldPts.constData();
    int common = 15, any = 0;
    for (int i = 0; i < n; ++i) {
        const int code = ViewCode(View, p[2 * i], p[2 * i + 1]);
        common &= code;
        any |= code;
    }
    if (common != 0 || WldPtsRowsMissed(n)) return 1;
    return any == 0 ? DrawInsidePolyline(*this, n) : DrawClippedPolyline(*this, n);
}

void TGraph2::GLDotIfInside(double x, double y) {
    if (ViewCode(View, x, y) != 0) return;
    double sx, sy;
    TransPt(View, x, y, sx, sy);
    GTen(sx, sy);
}
