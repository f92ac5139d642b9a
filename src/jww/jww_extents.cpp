#include "jww/jww_contents.h"

#include "common/arc_points.h"
#include "common/extents_box.h"
#include "common/geometry.h"
#include "common/image_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kSame = 1e-12;
constexpr int kArcSteps = 72; // a sampled arc gives kArcSteps + 1 points

bool Near(double a, double b) {
    return std::fabs(a - b) <= kSame;
}

// Where an entity's points go: into the box directly, or through a block-tree node.
struct PointSink {
    TExtentsBox& box;
    const TEntJwwBlockTree* node = nullptr;

    void operator()(double x, double y) const {
        if (!node) {
            box.Add(x, y);
            return;
        }
        MinMaxAddBL(box.x1, box.y1, box.x2, box.y2, x, y, node->x, node->y, node->r1, node->r2,
                    node->r3, node->r4, 1.0);
    }
};

// Whether every point of a curve about (cx, cy) that stays within reach of it already lies in
// the box, so that adding them cannot change it. Most arcs of a large drawing do, and their
// points are the bulk of the work. The margin covers the rounding of the point generator; a
// non-finite value never passes.
bool InsideBox(const PointSink& add, double cx, double cy, double reach) {
    if (add.node) return false;
    const TExtentsBox& box = add.box;
    const double r = reach + 1e-9 * (reach + std::fabs(cx) + std::fabs(cy));
    return cx - r >= box.x1 && cx + r <= box.x2 && cy - r >= box.y1 && cy + r <= box.y2;
}

// Points of a curve at the parameter angles t0, t0 + step, …: kArcSteps + 1 of them unless
// told otherwise.
void AddSampled(const PointSink& add, double cx, double cy, double r, double h, double a, double t0,
                double step, int points = kArcSteps + 1) {
    if (InsideBox(add, cx, cy, std::max(std::fabs(r), std::fabs(r * h)))) return;
    TEllipseSteps ellipse(cx, cy, r, r * h, a, t0, step);
    for (int k = 0; k < points; ++k) {
        double x, y;
        ellipse.Next(x, y);
        add(x, y);
    }
}

void Add(const PointSink& add, const TEntJwwLine& e) {
    add(e.start_x, e.start_y);
    add(e.end_x, e.end_y);
}

void Add(const PointSink& add, const TEntJwwEnko& e) {
    if (e.bZenEnFlg == 0) {
        AddSampled(add, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                   e.radKaishiKaku, e.radEnkoKaku / kArcSteps);
        return;
    }
    // A whole ellipse by its four axis points.
    AddSampled(add, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, 0,
               std::numbers::pi / 2, 4);
}

void Add(const PointSink& add, const TEntJwwTen& e) {
    add(e.start_x, e.start_y);
}

// A text whose base line is a single point has no extent.
bool HasBaseLine(const TEntJwwMojiFix& e) {
    return std::fabs(e.end_x - e.start_x) > kSame || std::fabs(e.end_y - e.start_y) > kSame;
}

void Add(const PointSink& add, const TEntJwwMoji& e) {
    if (!HasBaseLine(e)) return;
    add(e.start_x, e.start_y);
    add(e.end_x, e.end_y);
    if (!e.str.startsWith(QLatin1String("^@BM"))) return;
    QString name;
    double w, h, f3, f4, f5, f6;
    int k1, k2, k3;
    ParseBmText(e.str, name, w, h, f3, f4, f5, f6, k1, k2, k3);
    add(e.start_x + w, e.start_y + h);
}

void Add(const PointSink& add, const TEntJwwSunpo& e) {
    Add(add, e.Sen);
    add(e.Moji.start_x, e.Moji.start_y);
    add(e.Moji.end_x, e.Moji.end_y);
    if (e.bSxfMode == 0) return;
    Add(add, e.Ho1);
    Add(add, e.Ho2);
}

// Arc solids keep centre, radius, flatness, tilt, start and swept angle and a shape value zf
// in the corner fields.
void AddArcSolid(const PointSink& add, const TEntJwwSolid& e) {
    const int style = e.att.nPenStyle;
    const double cx = e.start_x, cy = e.start_y, r = e.end_x, h = e.end_y;
    const double tilt = e.DPoint2_x, t0 = e.DPoint2_y, dt = e.DPoint3_x, zf = e.DPoint3_y;
    if (style == 101 && Near(zf, 0)) add(cx, cy);
    if (style == 101 && Near(zf, -1)) {
        double x1, y1, x2, y2, px, py;
        EllipseArcEnds(cx, cy, r, h, t0, dt, tilt, x1, y1, x2, y2, px, py);
        add(px, py);
    }
    const bool fullTurn = (style == 101 || style == 111) && Near(zf, 100);
    const double step = fullTurn ? 2 * std::numbers::pi / kArcSteps : dt / kArcSteps;
    AddSampled(add, cx, cy, r, h, tilt, t0, step);
}

void Add(const PointSink& add, const TEntJwwSolid& e) {
    if (e.att.nPenStyle > 100) {
        AddArcSolid(add, e);
        return;
    }
    add(e.start_x, e.start_y);
    add(e.end_x, e.end_y);
    add(e.DPoint2_x, e.DPoint2_y);
    add(e.DPoint3_x, e.DPoint3_y);
}

// Block references add nothing of their own: their contents come through the block tree.
void Add(const PointSink&, const TEntJwwBlock&) {}

void AddContents(const PointSink& add, const TJwwConstEntityList& list) {
    ForEachEntity(list, [&add](const auto& e) { Add(add, e); });
}

// The point that starts the box: the first of these kinds the drawing has. Some of them (an
// arc's centre, a block reference's insertion point) count only in this role.
template <class E>
bool Seed(const E& e, double& x, double& y) {
    x = e.start_x;
    y = e.start_y;
    return true;
}

bool Seed(const TEntJwwMoji& e, double& x, double& y) {
    x = e.start_x;
    y = e.start_y;
    return HasBaseLine(e);
}

bool Seed(const TEntJwwSunpo& e, double& x, double& y) {
    return Seed(e.Sen, x, y);
}

bool Seed(const TEntJwwBlock& e, double& x, double& y) {
    x = e.DPKijunTen_x;
    y = e.DPKijunTen_y;
    return true;
}

bool FirstPoint(const TJwwConstEntityList& list, double& x, double& y) {
    bool found = false;
    ForEachKind(list, [&](const auto& kind) {
        if (!found && kind.Size() > 0) found = Seed((*kind.a)[0], x, y);
    });
    return found;
}

} // namespace

namespace {

void TakeContents(TExtentsBox& box, const TJwwContents& contents) {
    AddContents(PointSink{box}, contents.entities);
    for (int i = 0; i < contents.TreeSize(); ++i) {
        const TEntJwwBlockTree& node = contents.EntBlockTree[i];
        if (const TEntJwwBlockDef* def = contents.DefinitionOf(node))
            AddContents(PointSink{box, &node}, EntitiesOf(*def));
    }
}

} // namespace

TExtentsBox ExtentsOf(const TJwwContents& contents) {
    TExtentsBox box;
    double x, y;
    if (FirstPoint(contents.entities, x, y)) box.Seed(x, y);
    TakeContents(box, contents);
    return box;
}

TExtentsBox ExtentsOf(const TJwwContents& contents, double seedX, double seedY) {
    TExtentsBox box;
    box.Seed(seedX, seedY);
    TakeContents(box, contents);
    return box;
}

TExtents GetMinMaxZahyo(const TJwwContents& contents) {
    return ExtentsOf(contents).Resolve();
}

TExtents GetMinMaxZahyo(const TJwwContents& contents, double seedX, double seedY) {
    return ExtentsOf(contents, seedX, seedY).Resolve();
}
