/*
 * Finds the snap point nearest to a cursor within a radius, and measures distances. SnapNear makes
 * one pass over the shown items. Each item's own end, mid, centre and point positions go to a
 * TSnapSearch, which keeps only the closest offer, and up to kMaxNearItems lines and circular arcs
 * that pass near the cursor are collected. Every pair of those is then tested for crossings, which
 * are offered in turn.
 */
#include "render/snap_points.h"

#include "common/geometry.h"
#include "graphics/gra_attribute.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Crossings are looked for among so many items near the cursor at the most, so that a dense
// drawing cannot make a mouse move slow.
constexpr std::size_t kMaxNearItems = 256;

double SegmentDistance(double x1, double y1, double x2, double y2, double px, double py) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double len2 = dx * dx + dy * dy;
    // t is the projection onto the segment, clamped to [0, 1], and a zero-length segment uses its
    // start. For example, with the segment (0,0)-(10,0) and the point (15,3), t = 1.5 clamps to 1,
    // and the distance is hypot(-5, -3).
    const double t = len2 > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(x1 + t * dx - px, y1 + t * dy - py);
}

bool IsLinear(const TDrawingItem& item) {
    return item.kind == TItemKind::Line || (item.kind == TItemKind::Dimension && !item.hasText);
}

bool IsCircular(const TDrawingItem& item) {
    // Only arcs with flatness 1 take part in crossings, since LineCircle and CircleCircle use a
    // single radius.
    return item.kind == TItemKind::Arc && std::fabs(item.flatness - 1) < 1e-9;
}

// Whether the point at direction a from the centre of a circular arc lies on its sweep.
bool OnSweep(const TDrawingItem& arc, double a) {
    if (arc.whole || std::fabs(arc.sweep) >= kTwoPi) return true;
    // The angle is taken from the arc's start, allowing for tilt, and wrapped into [0, 2π). A
    // negative sweep covers [2π + sweep, 2π) and 0: with start 0 and sweep -π/2, a = -π/4 gives
    // 7π/4, which is on the sweep.
    double from = std::fmod(a - arc.tilt - arc.start, kTwoPi);
    if (from < 0) from += kTwoPi;
    const double eps = 1e-9;
    return arc.sweep >= 0 ? from <= arc.sweep + eps || from >= kTwoPi - eps
                          : from >= kTwoPi + arc.sweep - eps || from <= eps;
}

bool OnArc(const TDrawingItem& arc, double x, double y) {
    return OnSweep(arc, std::atan2(y - arc.y1, x - arc.x1));
}

class TSnapSearch {
public:
    TSnapSearch(double x, double y, double radius) : x_(x), y_(y), radius_(radius) {}

    void Offer(double x, double y, TSnapKind kind, int layer) {
        const double d = std::hypot(x - x_, y - y_);
        // An offer at the same distance as the best does not replace it, so the earlier offer wins
        // a tie.
        if (d > radius_ || (best_ && d >= bestDistance_)) return;
        best_ = TSnap{x, y, kind, layer};
        bestDistance_ = d;
    }

    // The snap points every item has of its own.
    void OfferOwnPoints(const TDrawingItem& item) {
        if (IsLinear(item)) {
            Offer(item.x1, item.y1, TSnapKind::EndPoint, item.layer);
            Offer(item.x2, item.y2, TSnapKind::EndPoint, item.layer);
            Offer((item.x1 + item.x2) / 2, (item.y1 + item.y2) / 2, TSnapKind::MidPoint,
                  item.layer);
        } else if (item.kind == TItemKind::Arc) {
            Offer(item.x1, item.y1, TSnapKind::Centre, item.layer);
            // A whole arc offers only its centre, with no end or mid points.
            if (item.whole) return;
            const auto arcPoint = [&](double t, TSnapKind kind) {
                double px, py;
                EllipsePt(item.x1, item.y1, item.radius, item.flatness, item.tilt, t, px, py);
                Offer(px, py, kind, item.layer);
            };
            arcPoint(item.start, TSnapKind::EndPoint);
            arcPoint(item.start + item.sweep, TSnapKind::EndPoint);
            arcPoint(item.start + item.sweep / 2, TSnapKind::MidPoint);
        } else if (item.kind == TItemKind::Point) {
            Offer(item.x1, item.y1, TSnapKind::Point, item.layer);
        }
    }

    bool PassesNear(const TDrawingItem& item) const {
        if (IsLinear(item))
            return SegmentDistance(item.x1, item.y1, item.x2, item.y2, x_, y_) <= radius_;
        if (IsCircular(item))
            return std::fabs(std::hypot(x_ - item.x1, y_ - item.y1) - item.radius) <= radius_;
        return false;
    }

    void OfferCrossings(const TDrawingItem& a, const TDrawingItem& b) {
        if (IsLinear(a) && IsLinear(b)) {
            double x, y;
            if (CrossPt(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, x, y) == 1)
                Offer(x, y, TSnapKind::Intersection, a.layer);
        } else if (IsLinear(a) != IsLinear(b)) {
            LineCircle(IsLinear(a) ? a : b, IsLinear(a) ? b : a);
        } else {
            CircleCircle(a, b);
        }
    }

    std::optional<TSnap> Best() const { return best_; }

private:
    void LineCircle(const TDrawingItem& line, const TDrawingItem& arc) {
        const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
        const double fx = line.x1 - arc.x1, fy = line.y1 - arc.y1;
        const double a = dx * dx + dy * dy;
        if (a <= 0) return;
        const double b = 2 * (fx * dx + fy * dy);
        const double c = fx * fx + fy * fy - arc.radius * arc.radius;
        const double disc = b * b - 4 * a * c;
        if (disc < 0) return;
        for (const double sign : {-1.0, 1.0}) {
            const double t = (-b + sign * std::sqrt(disc)) / (2 * a);
            // t solves |f + t·d|² = r² along the line. Roots off the segment, beyond a small
            // tolerance, are dropped, and a root must also lie on the arc's sweep.
            if (t < -1e-12 || t > 1 + 1e-12) continue;
            const double x = line.x1 + t * dx, y = line.y1 + t * dy;
            if (OnArc(arc, x, y)) Offer(x, y, TSnapKind::Intersection, line.layer);
        }
    }

    void CircleCircle(const TDrawingItem& p, const TDrawingItem& q) {
        const double dx = q.x1 - p.x1, dy = q.y1 - p.y1;
        const double d = std::hypot(dx, dy);
        // Concentric circles, circles too far apart and one circle inside the other give no
        // crossing.
        if (d <= 0 || d > p.radius + q.radius || d < std::fabs(p.radius - q.radius)) return;
        // a is the distance from p's centre to the chord along the centre line, and h is half the
        // chord, clamped at 0 against rounding. With radii 5 and 5 and d 6, a is 3 and h is 4.
        const double a = (p.radius * p.radius - q.radius * q.radius + d * d) / (2 * d);
        const double h = std::sqrt(std::max(p.radius * p.radius - a * a, 0.0));
        const double mx = p.x1 + a * dx / d, my = p.y1 + a * dy / d;
        for (const double sign : {-1.0, 1.0}) {
            const double x = mx - sign * h * dy / d, y = my + sign * h * dx / d;
            if (OnArc(p, x, y) && OnArc(q, x, y)) Offer(x, y, TSnapKind::Intersection, p.layer);
        }
    }

    double x_, y_, radius_;
    std::optional<TSnap> best_;
    double bestDistance_ = 0;
};

} // namespace

std::optional<TSnap> SnapNear(const std::vector<TDrawingItem>& items, const TgraAttribute& att,
                              double x, double y, double radius) {
    TSnapSearch search(x, y, radius);
    std::vector<const TDrawingItem*> near;
    for (const TDrawingItem& item : items) {
        if (!ItemShown(item, att)) continue;
        search.OfferOwnPoints(item);
        // Own points come from every shown item, but only the first kMaxNearItems near ones go to
        // the pairwise crossing test, whose cost grows with the square of their count.
        if (near.size() < kMaxNearItems && search.PassesNear(item)) near.push_back(&item);
    }
    for (std::size_t i = 0; i < near.size(); ++i)
        for (std::size_t j = i + 1; j < near.size(); ++j)
            search.OfferCrossings(*near[i], *near[j]);
    return search.Best();
}

TMeasurement Measure(double x1, double y1, double x2, double y2, double realScale) {
    TMeasurement m;
    m.paper = std::hypot(x2 - x1, y2 - y1);
    m.real = m.paper * realScale;
    m.angle = m.paper > 0 ? std::atan2(y2 - y1, x2 - x1) * 180 / std::numbers::pi : 0;
    // Maps an angle of -180 to 180, keeping the range (-180, 180].
    if (m.angle <= -180) m.angle += 360;
    return m;
}

double RealScaleOf(const TgraAttribute& att, int layer) {
    const double s = att.GetAttrLayerScale(layer);
    // A layer scale that is zero, negative or not finite gives 1. Otherwise the factor is 1 / s,
    // so s 0.01 gives 100.
    return s > 0 && std::isfinite(s) ? 1 / s : 1;
}
