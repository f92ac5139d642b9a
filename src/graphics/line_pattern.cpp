#include "graphics/tgraph2.h"

#include "common/arc_points.h"
#include "common/block_transform.h"
#include "common/geometry.h"
#include "graphics/clip.h"
#include "graphics/gra_attribute.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

constexpr double kTiny = 1e-14;
constexpr double kHalfPi = std::numbers::pi / 2;
constexpr int kMaxChords = 72;
constexpr int kMaxEntries = 32;

struct LinePattern {
    int seg = 0;
    // The first seg entries; the rest is never read, and left unset because a pattern is looked
    // up for every line drawn.
    double pa[kMaxEntries];
    double amp = 0;
};

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The pattern of line type typ into p; false when the line is drawn solid: a solid type, a
// pattern spanning at most 2 pixels, or a damaged table. The entries' own sum is checked as well
// as pit, since pit is stored apart from them and a walk over entries that add up to nothing
// would never reach the end of the line.
bool VisiblePattern(const TGraph2& g, int typ, LinePattern& p) {
    const TgraAttribute* GraAtt = g.GraAtt;
    const double ViewScale = g.View.ViewScale;
    if (!GraAtt) return false;
    p.seg = std::clamp(GraAtt->GetAttrTypseg(typ), 0, kMaxEntries);
    if (p.seg == 0) return false;
    const double pit = GraAtt->GetAttrTyppit(typ);
    if (!std::isfinite(pit) || !(pit * ViewScale > 2)) return false;
    GraAtt->GetAttrTyppat(typ, p.pa);
    double sum = 0;
    for (int i = 0; i < p.seg; ++i)
        sum += std::fabs(p.pa[i]);
    p.amp = GraAtt->GetAttrTypamp(typ);
    return std::isfinite(sum) && std::isfinite(p.amp) && sum * ViewScale > 2;
}

bool IsRandom(const LinePattern& p) {
    return std::fabs(p.amp) >= kTiny;
}

// What must span 2 pixels for the pattern to be seen: a random line's amplitude, otherwise the
// widest gap.
double Visibility(const LinePattern& p) {
    if (IsRandom(p)) return std::fabs(p.amp);
    double gap = 0;
    for (int i = 0; i < p.seg; ++i) {
        if (p.pa[i] < 0) gap = std::max(gap, -p.pa[i]);
    }
    return gap;
}

// Every pass over the entries covers the pattern length, which spans more than 2 pixels, so a
// walk along lenPx pixels ends well within this; the bound only stops a walk that a tampered
// continuation state would never end.
long long WalkBound(int seg, double lenPx) {
    return static_cast<long long>(seg * (std::fmin(lenPx, 1e6) / 2 + 3));
}

// Position in the pattern, carried from one segment to the next.
struct Phase {
    int entry = 0;
    double used = 0;
};

// Lays the pattern along (x1, y1)-(x2, y2) from phase ph and leaves ph where the segment ends.
// Every dash is its own clipped line; a random line zigzags amp to either side of the axis,
// gaps included, and comes back to the axis at the end. Without draw only ph moves on.
void WalkPattern(TGraph2& g, const LinePattern& p, double x1, double y1, double x2, double y2,
                 double lenPx, Phase& ph, bool draw) {
    double len = Dist2P(x1, y1, x2, y2);
    const double th = VecAngle(x2 - x1, y2 - y1);
    const double ux = std::cos(th), uy = std::sin(th);
    const bool random = IsRandom(p);
    double cx = x1, cy = y1; // axis point reached
    double qx = x1, qy = y1; // path point of a random line
    const long long bound = WalkBound(p.seg, lenPx);
    for (long long n = 0; n < bound; ++n) {
        const double e = p.pa[ph.entry];
        const double step = std::min(std::fabs(e) - ph.used, len);
        const double nx = cx + step * ux, ny = cy + step * uy;
        const bool last = len - step <= kTiny;
        if (random) {
            double ox = nx, oy = ny;
            if (!last && e != 0) {
                const double side = e > 0 ? th + kHalfPi : th - kHalfPi;
                ox += p.amp * std::cos(side);
                oy += p.amp * std::sin(side);
            }
            if (draw) g.GLLine(qx, qy, ox, oy);
            qx = ox;
            qy = oy;
        } else if (e >= 0 && draw) {
            g.GLLine(cx, cy, nx, ny);
        }
        cx = nx;
        cy = ny;
        len -= step;
        if (len <= kTiny) {
            ph.used += step;
            return;
        }
        ph.entry = (ph.entry + 1) % p.seg;
        ph.used = 0;
    }
}

// GLLineDT once the line type is looked up: p is its pattern, null when it has none to show.
int PatternedLine(TGraph2& g, int lay, int typ, const LinePattern* p, double x1, double y1,
                  double x2, double y2) {
    const TViewState& v = g.View;
    if (!p || Visibility(*p) * v.ViewScale < 2 || !AllFinite({x1, y1, x2, y2})) {
        return g.GLLine(x1, y1, x2, y2);
    }
    if (ClipLine(x1, y1, x2, y2, v.ViewX1, v.ViewY1, v.ViewX2, v.ViewY2) == 2) return 1;
    double sx1, sy1, sx2, sy2;
    g.GLTransPt(x1, y1, sx1, sy1);
    g.GLTransPt(x2, y2, sx2, sy2);
    if (std::fabs(sx2 - sx1) + std::fabs(sy2 - sy1) <= 2) {
        g.GTen(sx1, sy1);
        return 2;
    }
    const bool joins = lay == g.LastLay && typ == g.LastTyp && std::fabs(g.LastX - x1) <= kTiny &&
                       std::fabs(g.LastY - y1) <= kTiny && g.LastSeg >= 0 && g.LastSeg < p->seg;
    Phase ph;
    if (joins) ph = {g.LastSeg, g.LastLen};
    // A line no pixel of the canvas shows is walked only for where its pattern ends, which the
    // next line may continue.
    const double reach = IsRandom(*p) ? std::fabs(p->amp) : 0;
    const bool draw = !g.RowsMissed(std::min(y1, y2) - reach, std::max(y1, y2) + reach);
    WalkPattern(g, *p, x1, y1, x2, y2, Dist2P(sx1, sy1, sx2, sy2), ph, draw);
    g.LastLay = lay;
    g.LastTyp = typ;
    g.LastX = x2;
    g.LastY = y2;
    g.LastSeg = ph.entry;
    g.LastLen = ph.used;
    return 0;
}

// About one chord per 2 pixels of arc, never more than 72 and never fewer than 2.
int ChordCount(double sizePx) {
    if (!(sizePx / kMaxChords < 2)) return kMaxChords;
    return std::max(2, static_cast<int>(std::nearbyint(sizePx / 2)));
}

// An arc of sizePx pixels as chords from parameter sa over da, each point of the ellipse passed
// through map(x, y), the pattern running on from chord to chord; at most dotPx pixels it becomes
// a dot at (ox, oy).
template <class MapFn>
int PatternedChords(TGraph2& g, int lay, int typ, const LinePattern& p, double sizePx, double dotPx,
                    double ox, double oy, double cx, double cy, double r, double h, double a,
                    double sa, double da, MapFn map) {
    if (sizePx <= dotPx) {
        g.GLDotIfInside(ox, oy);
        return 2;
    }
    const int n = ChordCount(sizePx);
    TEllipseSteps ellipse(cx, cy, r, r * h, a, sa, da / n, TArcAngles::Accumulated);
    double px, py;
    ellipse.Next(px, py);
    map(px, py);
    bool allOutside = true;
    for (int i = 1; i <= n; ++i) {
        double x, y;
        ellipse.Next(x, y);
        map(x, y);
        if (PatternedLine(g, lay, typ, &p, px, py, x, y) != 1) allOutside = false;
        px = x;
        py = y;
    }
    return allOutside ? 1 : 0;
}

} // namespace

void TGraph2::GLSetDT() {
    LastLay = -1;
    LastTyp = -1;
    LastX = 0;
    LastY = 0;
    LastSeg = 0;
    LastLen = 0;
}

int TGraph2::GLLineDT(int lay, int typ, double x1, double y1, double x2, double y2) {
    LinePattern p;
    return PatternedLine(*this, lay, typ, VisiblePattern(*this, typ, p) ? &p : nullptr, x1, y1, x2,
                         y2);
}

int TGraph2::GLEllipseArcDT(int lay, int typ, double cx, double cy, double r, double h, double a,
                            double sa, double da) {
    LinePattern p;
    if (!VisiblePattern(*this, typ, p)) return GLEllipseArc(cx, cy, r, h, a, sa, da);
    if (!AllFinite({cx, cy, r, h, a, sa, da})) return 1;
    // The arc's length on screen, along the larger radius.
    double e = std::fabs(r * da);
    if (h > 1) e *= h;
    e *= View.ViewScale;
    return PatternedChords(*this, lay, typ, p, e, 2, cx, cy, cx, cy, r, h, a, sa, da,
                           [](double&, double&) {});
}

int TGraph2::GLEllipseArcBLDT(int lay, int typ, double cx, double cy, double r, double h, double a,
                              double sa, double da, double bx, double by, double b1, double b2,
                              double b3, double b4, double sc) {
    LinePattern p;
    if (!VisiblePattern(*this, typ, p)) {
        return GLEllipseArcBL(cx, cy, r, h, a, sa, da, bx, by, b1, b2, b3, b4, sc);
    }
    // The size is the half-diagonal of the box around the transformed ellipse, from the images
    // of its two half-axes, so that a flat ellipse, or a circle a block flattens, counts by its
    // long side and is never taken for a dot; a circle under a uniform scale s measures
    // r * s * sqrt(2).
    double ox, oy, ux, uy, vx, vy;
    BlkPt(cx, cy, sc, bx, by, b1, b2, b3, b4, ox, oy);
    BlkPt(cx + r * std::cos(a), cy + r * std::sin(a), sc, bx, by, b1, b2, b3, b4, ux, uy);
    BlkPt(cx - r * h * std::sin(a), cy + r * h * std::cos(a), sc, bx, by, b1, b2, b3, b4, vx, vy);
    if (!AllFinite({cx, cy, r, h, a, sa, da, ox, oy, ux, uy, vx, vy})) return 1;
    const double g = std::hypot(Dist2P(ox, oy, ux, uy), Dist2P(ox, oy, vx, vy)) * View.ViewScale;
    return PatternedChords(
        *this, lay, typ, p, g, 1, ox, oy, cx, cy, r, h, a, sa, da,
        [&](double& x, double& y) { BlkPt(x, y, sc, bx, by, b1, b2, b3, b4, x, y); });
}
