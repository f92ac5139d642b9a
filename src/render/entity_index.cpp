#include "render/entity_index.h"

#include "common/block_transform.h"
#include "common/geometry.h"
#include "common/image_text.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"
#include "render/jww_pen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include <QPointF>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Past this a coordinate is not worth a cell: the item is tested at every query instead.
constexpr double kFarOut = 1e30;
// Items per cell on average.
constexpr int kItemsPerCell = 8;

// How far a marker reaches from its point at scale 1: the tail corners of the arrow, (-7.5, ±1.25).
const double kMarkerReach = std::hypot(7.5, 1.25);
constexpr int kMarkerStyle = 100;
constexpr int kPenDot = -3; // a filled circle of the pen's width times the scale
constexpr int kMeasuredText = 0x2;

// Screen pixels that may be painted beyond what the boxes and the pens account for: the 3-pixel
// circle of a temporary point, the 2-pixel radius of the smallest plain dot, a dot's and a thin
// stroke's reach, antialiasing; with room to spare.
constexpr double kPixelMargin = 16;

bool HasNaN(const TDrawBox& b) {
    return std::isnan(b.x1) || std::isnan(b.y1) || std::isnan(b.x2) || std::isnan(b.y2);
}

bool Finite(const TDrawBox& b) {
    return std::isfinite(b.x1) && std::isfinite(b.y1) && std::isfinite(b.x2) && std::isfinite(b.y2);
}

double Down(double v) {
    float f = static_cast<float>(v);
    if (double(f) > v) f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return f;
}

double Up(double v) {
    float f = static_cast<float>(v);
    if (double(f) < v) f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

// A line width in millimetres that strokes may take on: the entity's own; its pen's is left to
// the query, which widens by the widest pen.
double OwnWidth(TEntJwwAttr att) {
    return att.nPenWidth * 0.01;
}

// What an entity of a block definition reaches, relative to where the block puts it: points
// that the block's transform moves (anchors), lengths that it scales (texts), and lengths that
// stay millimetres whatever the block (markers, stroke widths). A reach that is not a number
// means no bound.
struct TReach {
    TDrawBox anchors = TDrawBox::Nowhere();
    double scaled = 0;
    double unscaled = 0;
    bool bounded = true;

    void Scaled(double r) { Grow(scaled, r); }
    void Unscaled(double r) { Grow(unscaled, r); }
    void Add(const TReach& o) {
        anchors.Add(o.anchors);
        Scaled(o.scaled);
        Unscaled(o.unscaled);
        bounded = bounded && o.bounded;
    }
    // Where the entity draws when it is not in a block.
    TDrawBox Box() const {
        if (!bounded) return TDrawBox::Everywhere();
        if (anchors.Empty()) return anchors;
        return anchors.Grown(scaled + unscaled);
    }

private:
    void Grow(double& reach, double r) {
        if (std::isnan(r)) bounded = false;
        reach = std::max(reach, std::fabs(r));
    }
};

TReach LineReach(const TEntJwwLine& e) {
    TReach r;
    r.anchors.Add(e.start_x, e.start_y);
    r.anchors.Add(e.end_x, e.end_y);
    r.Unscaled(2 * OwnWidth(e.att));
    return r;
}

// The square about the centre as wide as the larger radius holds every point of the ellipse.
TReach ArcReach(const TEntJwwEnko& e) {
    TReach r;
    const double reach = std::max(std::fabs(e.dHankei), std::fabs(e.dHankei * e.dHenpeiRitsu));
    r.anchors = TDrawBox::Around(e.start_x, e.start_y, reach);
    r.Unscaled(2 * OwnWidth(e.att));
    return r;
}

// A marker keeps its size in millimetres inside blocks; the pen-width dot scales with a width
// that only the pens know, so it has no bound here.
TReach PointReach(const TEntJwwTen& e) {
    TReach r;
    r.anchors.Add(e.start_x, e.start_y);
    r.Unscaled(2 * OwnWidth(e.att));
    if (e.att.nPenStyle == kMarkerStyle && e.bKariten != 1) {
        if (static_cast<int>(e.nCode) == kPenDot) r.bounded = false;
        const double b = e.dBairitsu > 1e-8 ? e.dBairitsu : 1;
        r.Unscaled(kMarkerReach * b);
    }
    return r;
}

// The outline of an arc solid: its ellipse, the inner arc of a ring, the centre and, for the
// style that closes an arc with its tangents, where they meet.
TReach SolidReach(const TEntJwwSolid& e) {
    TReach r;
    if (e.att.nPenStyle < jww_pen::kArcSolidStyle) {
        r.anchors.Add(e.start_x, e.start_y);
        r.anchors.Add(e.end_x, e.end_y);
        r.anchors.Add(e.DPoint2_x, e.DPoint2_y);
        r.anchors.Add(e.DPoint3_x, e.DPoint3_y);
        return r;
    }
    const double cx = e.start_x, cy = e.start_y, rad = e.end_x, h = e.end_y;
    const double a = e.DPoint2_x, sa = e.DPoint2_y, da = e.DPoint3_x, zf = e.DPoint3_y;
    const double reach = std::max({std::fabs(rad), std::fabs(rad * h), std::fabs(zf),
                                   std::fabs(zf * h), std::fabs(zf + rad * h - rad)});
    r.anchors = TDrawBox::Around(cx, cy, reach);
    const auto near = [zf](double v) { return std::fabs(zf - v) <= 1e-14; };
    if (e.att.nPenStyle == jww_pen::kArcSolidStyle && !near(100) && !near(0) && !near(5)) {
        double x1, y1, x2, y2, px, py;
        EllipseArcEnds(cx, cy, rad, h, sa, da, a, x1, y1, x2, y2, px, py);
        r.anchors.Add(px, py);
    }
    return r;
}

// A text's string may stand for a text variable, whose value has any length, when it begins
// with a character that begins some variable's name.
bool MayBeVariable(const QString& s) {
    return !s.isEmpty() && QStringView(u"$&%_=").contains(s.front());
}

// Every character of a text lies within its length from the start of its base line, the start
// point or (a negative width) the end point: cells of at most the larger size, gaps of at most
// the gap (fitting marks spread their own width over the gaps, control codes move a character by
// at most a cell and a gap). Around that a character's box, a raised one and what a glyph may
// draw beyond its box.
TReach TextReach(const TEntJwwMoji& e) {
    TReach r;
    if (MayBeVariable(e.str)) {
        r.bounded = false;
        return r;
    }
    const double size = std::max(std::fabs(e.dSizeX), std::fabs(e.dSizeY));
    const double gap = std::fabs(e.dKankaku);
    r.anchors.Add(e.start_x, e.start_y);
    r.anchors.Add(e.end_x, e.end_y);
    r.Scaled(double(e.str.size()) * (size + gap) + 4 * size + 2 * gap);
    return r;
}

// A picture in a block lies in the box its width and height take there, turned about its start
// point; the frame that stands in for it too.
TReach BlockPictureReach(const TEntJwwMoji& e) {
    TReach r;
    QString name;
    double w = 0, h = 0, f3, f4, f5, f6;
    int k1, k2, k3;
    ParseBmText(e.str, name, w, h, f3, f4, f5, f6, k1, k2, k3);
    if (name.isEmpty()) return r;
    r.anchors.Add(e.start_x, e.start_y);
    r.Scaled(std::fabs(w) + std::fabs(h));
    return r;
}

TReach MojiReach(const TEntJwwMoji& e) {
    return IsBmText(e.str) ? TReach{} : TextReach(e);
}

TReach DimensionReach(const TEntJwwSunpo& e) {
    TReach r = LineReach(e.Sen);
    if (e.bSxfMode != 0) {
        r.Add(LineReach(e.Ho1));
        r.Add(LineReach(e.Ho2));
        r.Add(PointReach(e.Te1));
        r.Add(PointReach(e.Te2));
    }
    r.Add(MojiReach(e.Moji));
    return r;
}

template <class Ent, class F>
void ForEachOf(const TJwwConstEntityList& list, F f) {
    const auto& kind = list.Kind<Ent>();
    const int n = kind.Size();
    const Ent* e = kind.a->data();
    for (int i = 0; i < n; ++i)
        f(e[i]);
}

template <class Ent, class ReachFn>
std::vector<TDrawBox> BoxesOf(const TJwwConstEntityList& list, ReachFn reach) {
    std::vector<TDrawBox> boxes;
    boxes.reserve(size_t(list.Kind<Ent>().Size()));
    ForEachOf<Ent>(list, [&](const Ent& e) { boxes.push_back(reach(e).Box()); });
    return boxes;
}

// What a block definition's contents reach, and for its dimensions that show their measured
// length, how long and how large such a text may be once a block turns or stretches them.
struct TDefinitionReach {
    TReach reach;
    double measuredLength = 0; // the longest dimension line of such a text
    double measuredSize = 0;   // the largest character size and gap of such a text

    // The digits of a measured length show it in full: a text of them holds at most this many
    // half-width cells (full-width digits, separators, decimals, sign, unit).
    static double MeasuredCells(double value) {
        const double digits = std::floor(std::log10(std::max(value, 1.0))) + 1;
        return 2 * (2 * digits + 32);
    }
};

TDefinitionReach DefinitionReach(const TEntJwwBlockDef& def) {
    const TJwwConstEntityList list = EntitiesOf(def);
    TDefinitionReach d;
    TReach& r = d.reach;
    ForEachOf<TEntJwwLine>(list, [&](const TEntJwwLine& e) { r.Add(LineReach(e)); });
    ForEachOf<TEntJwwEnko>(list, [&](const TEntJwwEnko& e) { r.Add(ArcReach(e)); });
    ForEachOf<TEntJwwTen>(list, [&](const TEntJwwTen& e) { r.Add(PointReach(e)); });
    ForEachOf<TEntJwwSolid>(list, [&](const TEntJwwSolid& e) { r.Add(SolidReach(e)); });
    ForEachOf<TEntJwwMoji>(list, [&](const TEntJwwMoji& e) {
        r.Add(IsBmText(e.str) ? BlockPictureReach(e) : TextReach(e));
    });
    ForEachOf<TEntJwwSunpo>(list, [&](const TEntJwwSunpo& e) {
        r.Add(DimensionReach(e));
        if (!(e.Moji.att.nPenWidth & kMeasuredText)) return;
        d.measuredLength = std::max(d.measuredLength,
                                    Dist2P(e.Sen.start_x, e.Sen.start_y, e.Sen.end_x, e.Sen.end_y));
        d.measuredSize =
            std::max({d.measuredSize, std::fabs(e.Moji.dSizeX) + std::fabs(e.Moji.dKankaku),
                      std::fabs(e.Moji.dSizeY) + std::fabs(e.Moji.dKankaku)});
        if (!std::isfinite(d.measuredLength) || !std::isfinite(d.measuredSize)) r.bounded = false;
    });
    return d;
}

// The largest scale of a layer group, by which a measured length is multiplied.
double LargestGroupScale(const TJwwContents& c) {
    double s = 1;
    for (int g = 0; g < 16; ++g)
        s = std::max(s, jww_pen::GroupScale(c.EntLgrp, g));
    return s;
}

// Where a node puts its definition's contents: the images of the corners of the anchors' box
// (an affine map takes the box into their hull), widened by the scaled lengths times the
// largest stretch of the transform and by the millimetre lengths. A turned or stretched
// dimension that shows its measured length shows a new text about the middle of its old one.
TDrawBox NodeBox(const TEntJwwBlockTree& node, const TDefinitionReach& d, double groupScale) {
    const TReach& r = d.reach;
    if (!r.bounded) return TDrawBox::Everywhere();
    if (r.anchors.Empty()) return TDrawBox::Nowhere();
    const TBlockTransform t{node.x, node.y, node.r1, node.r2, node.r3, node.r4, 1.0};
    TDrawBox box = TDrawBox::Nowhere();
    for (const double x : {r.anchors.x1, r.anchors.x2})
        for (const double y : {r.anchors.y1, r.anchors.y2}) {
            double mx, my;
            t.Map(x, y, mx, my);
            box.Add(mx, my);
        }
    // The Frobenius norm bounds how far the matrix takes any unit vector.
    const double stretch =
        std::sqrt(node.r1 * node.r1 + node.r2 * node.r2 + node.r3 * node.r3 + node.r4 * node.r4);
    double reach = stretch * r.scaled + r.unscaled;
    if (d.measuredLength > 0 && !IsBlockIdentity(node.r1, node.r2, node.r3, node.r4)) {
        const double value = stretch * d.measuredLength * groupScale;
        reach = std::max(reach, (TDefinitionReach::MeasuredCells(value) + 4) *
                                    (stretch * d.measuredSize + 2e-4));
    }
    box = box.Grown(reach);
    return Finite(box) ? box : TDrawBox::Everywhere();
}

std::vector<TDrawBox> NodeBoxes(const TJwwContents& c) {
    std::vector<TDefinitionReach> defs;
    const int n = c.TreeSize();
    std::vector<TDrawBox> boxes(n, TDrawBox::Nowhere());
    const double groupScale = LargestGroupScale(c);
    for (int i = 0; i < n; ++i) {
        const TEntJwwBlockTree& node = c.EntBlockTree[i];
        const TEntJwwBlockDef* def = c.DefinitionOf(node);
        if (!def) continue;
        if (defs.empty()) {
            defs.resize(std::clamp(c.EntBlockDefN, 0, int(c.EntBlockDef.size())));
            for (size_t k = 0; k < defs.size(); ++k)
                defs[k] = DefinitionReach(c.EntBlockDef[int(k)]);
        }
        boxes[i] = NodeBox(node, defs[size_t(node.defno)], groupScale);
    }
    return boxes;
}

std::vector<int> PictureTexts(const TJwwConstEntityList& list) {
    std::vector<int> pictures;
    int i = 0;
    ForEachOf<TEntJwwMoji>(list, [&](const TEntJwwMoji& e) {
        if (IsBmText(e.str)) pictures.push_back(i);
        ++i;
    });
    return pictures;
}

// The largest of values, infinite when any is not a number.
struct Largest {
    double v = 0;
    void Add(double x) { v = std::isnan(x) ? kInf : std::max(v, std::fabs(x)); }
};

// What the pens and line types add to any entity's box, in millimetres: a random line's
// amplitude, a plain dot's point radius and half its pen's width, the reach of a pen's stroke
// (a mitred join reaches twice the width).
double PenMargin(const TgraAttribute& att) {
    Largest amp, radius, width;
    radius.Add(0.1); // the point radius of a pen number outside the table
    for (int pen = 0; pen <= 356; ++pen) {
        if (TgraAttribute::PenIndex(pen) < 0) continue;
        radius.Add(att.GetAttrColten(pen));
        width.Add(att.GetAttrColwid(pen));
    }
    for (int type = 0; type <= 62; ++type)
        if (TgraAttribute::LtypeIndex(type) >= 0) amp.Add(att.GetAttrTypamp(type));
    return amp.v + radius.v + 2.5 * width.v;
}

} // namespace

TDrawBox TDrawBox::Nowhere() {
    return {kInf, kInf, -kInf, -kInf};
}

TDrawBox TDrawBox::Everywhere() {
    return {-kInf, -kInf, kInf, kInf};
}

void TDrawBox::Add(double x, double y) {
    // A coordinate that is no number leaves no bound.
    if (std::isnan(x) || std::isnan(y)) {
        *this = Everywhere();
        return;
    }
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
}

void TDrawBox::Add(const TDrawBox& b) {
    if (HasNaN(b)) {
        *this = Everywhere();
        return;
    }
    if (b.Empty()) return;
    Add(b.x1, b.y1);
    Add(b.x2, b.y2);
}

void TIndexHits::Reset(int n, bool all) {
    n_ = n;
    all_ = all;
    bits_.assign(all ? 0 : (size_t(n) + 63) / 64, 0);
}

namespace {

// The box that holds the centres of all but a few of the items at either end in x and in y, so
// that a few entities far from the rest (a stray point) leave the cells as fine as the rest need.
TDrawBox CoreOf(std::vector<double>& xs, std::vector<double>& ys) {
    const size_t n = xs.size(), lo = n / 1000, hi = n - 1 - lo;
    const auto at = [](std::vector<double>& v, size_t k) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
        return v[k];
    };
    return {at(xs, lo), at(ys, lo), at(xs, hi), at(ys, hi)};
}

} // namespace

TGridIndex::TGridIndex(const std::vector<TDrawBox>& boxes) : n_(int(boxes.size())) {
    boxes_.resize(boxes.size());
    std::vector<int> bounded;
    std::vector<double> xs, ys;
    const auto centre = [this](int i) {
        const FloatBox& b = boxes_[i];
        return QPointF((double(b.x1) + b.x2) / 2, (double(b.y1) + b.y2) / 2);
    };
    for (int i = 0; i < n_; ++i) {
        const TDrawBox& b = boxes[i];
        const bool far = !(std::fabs(b.x1) < kFarOut && std::fabs(b.y1) < kFarOut &&
                           std::fabs(b.x2) < kFarOut && std::fabs(b.y2) < kFarOut);
        if (b.Empty() && !HasNaN(b)) continue; // draws nothing
        if (far) {
            always_.push_back(i);
            continue;
        }
        boxes_[i] = {float(Down(b.x1)), float(Down(b.y1)), float(Up(b.x2)), float(Up(b.y2))};
        bounds_.Add(b);
        bounded.push_back(i);
        xs.push_back(centre(i).x());
        ys.push_back(centre(i).y());
    }
    if (bounded.empty()) return;
    grid_ = CoreOf(xs, ys);
    const double w = grid_.x2 - grid_.x1, h = grid_.y2 - grid_.y1;
    const double cells = std::max(1.0, double(bounded.size()) / kItemsPerCell);
    cell_ = std::max(std::sqrt(w * h / cells), std::max(w, h) / 4096);
    if (!(cell_ > 0)) cell_ = std::max(1.0, std::max(w, h));
    columns_ = std::max(1, int(std::ceil(w / cell_)));
    rows_ = std::max(1, int(std::ceil(h / cell_)));
    // A counting sort keeps every cell's items in ascending order. An item larger than a cell, or
    // whose centre lies outside the grid, is tested on its own.
    cellStart_.assign(size_t(columns_) * rows_ + 1, 0);
    std::vector<int> cellOfItem;
    cellOfItem.reserve(bounded.size());
    for (const int i : bounded) {
        const FloatBox& b = boxes_[i];
        const QPointF c = centre(i);
        if (double(b.x2) - b.x1 > cell_ || double(b.y2) - b.y1 > cell_ || c.x() < grid_.x1 ||
            c.x() > grid_.x2 || c.y() < grid_.y1 || c.y() > grid_.y2) {
            large_.push_back(i);
            cellOfItem.push_back(-1);
            continue;
        }
        const int column = std::clamp(int((c.x() - grid_.x1) / cell_), 0, columns_ - 1);
        const int row = std::clamp(int((c.y() - grid_.y1) / cell_), 0, rows_ - 1);
        cellOfItem.push_back(row * columns_ + column);
        ++cellStart_[size_t(cellOfItem.back()) + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    items_.resize(size_t(cellStart_.back()));
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t k = 0; k < bounded.size(); ++k)
        if (cellOfItem[k] >= 0) items_[size_t(fill[size_t(cellOfItem[k])]++)] = bounded[k];
}

bool TGridIndex::Meets(int i, const TDrawBox& q) const {
    const FloatBox& b = boxes_[i];
    return TDrawBox{b.x1, b.y1, b.x2, b.y2}.Meets(q);
}

void TGridIndex::Query(const TDrawBox& q, TIndexHits& hits) const {
    // A query that holds every bounded item finds them all; one that is no area takes all too.
    const bool all = HasNaN(q) || bounds_.Empty() || q.Holds(bounds_);
    hits.Reset(n_, all);
    if (all) return;
    for (const int i : always_)
        hits.Mark(i);
    for (const int i : large_)
        if (Meets(i, q)) hits.Mark(i);
    if (items_.empty() || !q.Meets(grid_.Grown(cell_))) return;
    // An item lies in the cell of its centre and reaches at most half a cell beyond it; a whole
    // cell's margin leaves room for rounding.
    const auto column = [this](double x) {
        return int(std::clamp(std::floor((x - grid_.x1) / cell_), 0.0, double(columns_ - 1)));
    };
    const auto row = [this](double y) {
        return int(std::clamp(std::floor((y - grid_.y1) / cell_), 0.0, double(rows_ - 1)));
    };
    const int c1 = column(q.x1 - cell_), c2 = column(q.x2 + cell_);
    const int r1 = row(q.y1 - cell_), r2 = row(q.y2 + cell_);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            const size_t k = size_t(r) * columns_ + c;
            const int* first = items_.data() + cellStart_[k];
            const int* last = items_.data() + cellStart_[k + 1];
            // Every item of a cell inside the query has its centre, so a point of its box, there.
            const TDrawBox cellBox{grid_.x1 + c * cell_, grid_.y1 + r * cell_,
                                   grid_.x1 + (c + 1) * cell_, grid_.y1 + (r + 1) * cell_};
            const bool inside = q.Holds(cellBox);
            for (const int* p = first; p != last; ++p)
                if (inside || Meets(*p, q)) hits.Mark(*p);
        }
}

TJwwEntityIndex::TJwwEntityIndex(const TJwwContents& c)
    : pictures(PictureTexts(c.entities)), solids(BoxesOf<TEntJwwSolid>(c.entities, SolidReach)),
      lines(BoxesOf<TEntJwwLine>(c.entities, LineReach)),
      arcs(BoxesOf<TEntJwwEnko>(c.entities, ArcReach)),
      points(BoxesOf<TEntJwwTen>(c.entities, PointReach)),
      texts(BoxesOf<TEntJwwMoji>(c.entities, MojiReach)),
      dimensions(BoxesOf<TEntJwwSunpo>(c.entities, DimensionReach)), nodes(NodeBoxes(c)) {}

TDrawBox AreaOfSurface(const TGraph2& g) {
    const TViewState& v = g.View;
    TDrawBox area{v.ViewX1, v.ViewY1, v.ViewX2, v.ViewY2};
    if (!g.Band.isNull()) {
        // Rows top..bottom show the drawing from ViewY2 - top / scale down.
        area.y2 = std::min(area.y2, v.ViewY1 + (v.ViewH - g.Band.top()) / v.ViewScale);
        area.y1 = std::max(area.y1, v.ViewY1 + (v.ViewH - g.Band.bottom() - 1) / v.ViewScale);
    }
    const double margin = (g.GraAtt ? PenMargin(*g.GraAtt) : 0) + kPixelMargin / v.ViewScale;
    return area.Grown(std::isnan(margin) ? kInf : margin);
}

const TJwwEntityIndex* TLazyEntityIndex::Get(const TJwwContents& contents) const {
    Slot& s = *slot_;
    std::call_once(s.built, [&] {
        try {
            s.index = std::make_unique<const TJwwEntityIndex>(contents);
        } catch (const std::bad_alloc&) {
            // Without room for the index every view walks every entity, as it can.
        }
    });
    return s.index.get();
}

void TLazyEntityIndex::Reset() {
    slot_ = std::make_unique<Slot>();
}
