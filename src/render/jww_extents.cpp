#include "jww/jww_data.h"

#include "common/extents.h"
#include "common/geometry.h"
#include "common/globals.h"
#include "common/image_text.h"
#include "graphics/vector_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {

constexpr double kSame = 1e-12;
constexpr int kArcSteps = 72;           // a sampled arc gives kArcSteps + 1 points
constexpr double kEmptyExtent = 200;    // the start-up box, for a drawing without points
constexpr double kSinglePointGrow = 10; // a box that is one point is made visible
constexpr int kFontPrefixMax = 3;       // leading "@" of vertical-writing font names

bool Near(double a, double b) {
    return std::fabs(a - b) <= kSame;
}

// The first n elements of v that really exist: a count from a damaged file may exceed them.
template <class V>
int Count(const V& v, int n) {
    return std::clamp(n, 0, int(v.size()));
}

template <class V, class F>
void ForEach(V& v, int n, F f) {
    for (int i = 0; i < Count(v, n); ++i)
        f(v[i]);
}

// ---- extents ----

// The box being gathered; inverted (empty) until a point counts, so that a point that is
// ignored (non-finite or far out) never leaves a stale box behind.
struct Box {
    double x1 = std::numeric_limits<double>::infinity();
    double y1 = std::numeric_limits<double>::infinity();
    double x2 = -std::numeric_limits<double>::infinity();
    double y2 = -std::numeric_limits<double>::infinity();

    bool Empty() const { return std::isinf(x1); }
};

// Where an entity's points go: into the box directly, or through a block-tree node.
struct PointSink {
    Box& box;
    const TEntJwwBlockTree* node = nullptr;

    void operator()(double x, double y) const {
        if (!node) {
            MinMaxAdd(box.x1, box.y1, box.x2, box.y2, x, y, 1.0);
            return;
        }
        MinMaxAddBL(box.x1, box.y1, box.x2, box.y2, x, y, node->x, node->y, node->r1, node->r2,
                    node->r3, node->r4, 1.0);
    }
};

// Points of a curve at the parameter angles t0, t0 + step, … t0 + kArcSteps * step.
void AddSampled(const PointSink& add, double cx, double cy, double r, double h, double a, double t0,
                double step) {
    for (int k = 0; k <= kArcSteps; ++k) {
        double x, y;
        EllipsePt(cx, cy, r, h, a, t0 + k * step, x, y);
        add(x, y);
    }
}

void AddLine(const PointSink& add, const TEntJwwLine& e) {
    add(e.start_x, e.start_y);
    add(e.end_x, e.end_y);
}

void AddEnko(const PointSink& add, const TEntJwwEnko& e) {
    if (e.bZenEnFlg == 0) {
        AddSampled(add, e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                   e.radKaishiKaku, e.radEnkoKaku / kArcSteps);
        return;
    }
    for (int k = 0; k < 4; ++k) {
        double x, y;
        EllipsePt(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                  k * std::numbers::pi / 2, x, y);
        add(x, y);
    }
}

void AddTen(const PointSink& add, const TEntJwwTen& e) {
    add(e.start_x, e.start_y);
}

// A text whose base line is a single point has no extent.
bool HasBaseLine(const TEntJwwMojiFix& e) {
    return std::fabs(e.end_x - e.start_x) > kSame || std::fabs(e.end_y - e.start_y) > kSame;
}

void AddMoji(const PointSink& add, const TEntJwwMoji& e) {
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

void AddSunpo(const PointSink& add, const TEntJwwSunpo& e) {
    AddLine(add, e.Sen);
    add(e.Moji.start_x, e.Moji.start_y);
    add(e.Moji.end_x, e.Moji.end_y);
    if (e.bSxfMode == 0) return;
    AddLine(add, e.Ho1);
    AddLine(add, e.Ho2);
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

void AddSolid(const PointSink& add, const TEntJwwSolid& e) {
    if (e.att.nPenStyle > 100) {
        AddArcSolid(add, e);
        return;
    }
    add(e.start_x, e.start_y);
    add(e.end_x, e.end_y);
    add(e.DPoint2_x, e.DPoint2_y);
    add(e.DPoint3_x, e.DPoint3_y);
}

// The entities of the drawing or of one block definition.
struct Contents {
    const QVector<TEntJwwLine>& line;
    int lineN;
    const QVector<TEntJwwEnko>& enko;
    int enkoN;
    const QVector<TEntJwwTen>& ten;
    int tenN;
    const QVector<TEntJwwMoji>& moji;
    int mojiN;
    const QVector<TEntJwwSunpo>& sunpo;
    int sunpoN;
    const QVector<TEntJwwSolid>& solid;
    int solidN;
};

Contents ContentsOf(const TJwwData& d) {
    return {d.EntLine, d.EntLineN, d.EntEnko,  d.EntEnkoN,  d.EntTen,   d.EntTenN,
            d.EntMoji, d.EntMojiN, d.EntSunpo, d.EntSunpoN, d.EntSolid, d.EntSolidN};
}

Contents ContentsOf(const TEntJwwBlockDef& d) {
    return {d.mLine, d.mLineN, d.mEnko,  d.mEnkoN,  d.mTen,   d.mTenN,
            d.mMoji, d.mMojiN, d.mSunpo, d.mSunpoN, d.mSolid, d.mSolidN};
}

void AddContents(const PointSink& add, const Contents& c) {
    const auto to = [&add](auto fn) { return [&add, fn](const auto& e) { fn(add, e); }; };
    ForEach(c.line, c.lineN, to(AddLine));
    ForEach(c.enko, c.enkoN, to(AddEnko));
    ForEach(c.ten, c.tenN, to(AddTen));
    ForEach(c.moji, c.mojiN, to(AddMoji));
    ForEach(c.sunpo, c.sunpoN, to(AddSunpo));
    ForEach(c.solid, c.solidN, to(AddSolid));
}

// The point that starts the box: the first of these kinds the drawing has. Some of them (an
// arc's centre, a block reference's insertion point) count only in this role.
bool FirstPoint(const TJwwData& d, double& x, double& y) {
    const auto take = [&x, &y](double px, double py) {
        x = px;
        y = py;
        return true;
    };
    if (Count(d.EntLine, d.EntLineN) > 0) return take(d.EntLine[0].start_x, d.EntLine[0].start_y);
    if (Count(d.EntEnko, d.EntEnkoN) > 0) return take(d.EntEnko[0].start_x, d.EntEnko[0].start_y);
    if (Count(d.EntTen, d.EntTenN) > 0) return take(d.EntTen[0].start_x, d.EntTen[0].start_y);
    if (Count(d.EntMoji, d.EntMojiN) > 0 && HasBaseLine(d.EntMoji[0]))
        return take(d.EntMoji[0].start_x, d.EntMoji[0].start_y);
    if (Count(d.EntSunpo, d.EntSunpoN) > 0)
        return take(d.EntSunpo[0].Sen.start_x, d.EntSunpo[0].Sen.start_y);
    if (Count(d.EntSolid, d.EntSolidN) > 0)
        return take(d.EntSolid[0].start_x, d.EntSolid[0].start_y);
    if (Count(d.EntBlock, d.EntBlockN) > 0)
        return take(d.EntBlock[0].DPKijunTen_x, d.EntBlock[0].DPKijunTen_y);
    return false;
}

const TEntJwwBlockDef* DefinitionOf(const TJwwData& d, const TEntJwwBlockTree& node) {
    if (node.defno < 0 || node.defno >= Count(d.EntBlockDef, d.EntBlockDefN)) return nullptr;
    return &d.EntBlockDef[node.defno];
}

void PublishExtents(const Box& b) {
    if (b.Empty()) {
        ExtX1 = ExtY1 = -kEmptyExtent;
        ExtX2 = ExtY2 = kEmptyExtent;
        return;
    }
    const double grow = Near(b.x1, b.x2) && Near(b.y1, b.y2) ? kSinglePointGrow : 0;
    ExtX1 = b.x1 - grow;
    ExtY1 = b.y1 - grow;
    ExtX2 = b.x2 + grow;
    ExtY2 = b.y2 + grow;
}

// ---- document transforms ----

// Coordinates v -> (v - c) * sc + c + d and sizes s -> s * sc: a shift when sc is 1 and c is 0,
// a scaling about c when d is 0.
struct DocMap {
    double cx, cy, sc, dx, dy;

    double X(double x) const { return (x - cx) * sc + cx + dx; }
    double Y(double y) const { return (y - cy) * sc + cy + dy; }
};

template <class E>
void MapStart(const DocMap& m, E& e) {
    e.start_x = m.X(e.start_x);
    e.start_y = m.Y(e.start_y);
}

template <class E>
void MapEnd(const DocMap& m, E& e) {
    e.end_x = m.X(e.end_x);
    e.end_y = m.Y(e.end_y);
}

void MapLine(const DocMap& m, TEntJwwLine& e) {
    MapStart(m, e);
    MapEnd(m, e);
}

void MapEnko(const DocMap& m, TEntJwwEnko& e) {
    MapStart(m, e);
    e.dHankei *= m.sc;
}

void MapTen(const DocMap& m, TEntJwwTen& e) {
    MapStart(m, e);
    e.dBairitsu *= m.sc;
}

void MapMoji(const DocMap& m, TEntJwwMoji& e) {
    MapStart(m, e);
    MapEnd(m, e);
}

void MapSunpo(const DocMap& m, TEntJwwSunpo& e) {
    MapLine(m, e.Sen);
    MapMoji(m, e.Moji);
    if (e.bSxfMode == 0) return;
    MapLine(m, e.Ho1);
    MapLine(m, e.Ho2);
    for (TEntJwwTen* t : {&e.Te1, &e.Te2, &e.Kt1, &e.Kt2})
        MapTen(m, *t);
}

// An arc solid's other fields are sizes and angles; only its radius scales.
void MapSolid(const DocMap& m, TEntJwwSolid& e) {
    MapStart(m, e);
    if (e.att.nPenStyle > 100) {
        e.end_x *= m.sc;
        return;
    }
    MapEnd(m, e);
    e.DPoint2_x = m.X(e.DPoint2_x);
    e.DPoint2_y = m.Y(e.DPoint2_y);
    e.DPoint3_x = m.X(e.DPoint3_x);
    e.DPoint3_y = m.Y(e.DPoint3_y);
}

void MapBlock(const DocMap& m, TEntJwwBlock& e) {
    e.DPKijunTen_x = m.X(e.DPKijunTen_x);
    e.DPKijunTen_y = m.Y(e.DPKijunTen_y);
    e.dBairitsuX *= m.sc;
    e.dBairitsuY *= m.sc;
}

// Block definitions have their own coordinates and stay as they are.
void MapEntities(TJwwData& d, const DocMap& m) {
    const auto with = [&m](auto fn) { return [&m, fn](auto& e) { fn(m, e); }; };
    ForEach(d.EntLine, d.EntLineN, with(MapLine));
    ForEach(d.EntEnko, d.EntEnkoN, with(MapEnko));
    ForEach(d.EntTen, d.EntTenN, with(MapTen));
    ForEach(d.EntMoji, d.EntMojiN, with(MapMoji));
    ForEach(d.EntSunpo, d.EntSunpoN, with(MapSunpo));
    ForEach(d.EntSolid, d.EntSolidN, with(MapSolid));
    ForEach(d.EntBlock, d.EntBlockN, with(MapBlock));
}

// ---- paper ----

struct PaperSize {
    int code;
    double px; // long side, mm
    double py; // short side, mm
};

// Codes 0..4 are A0..A4; the first row also serves every unknown code.
constexpr PaperSize kPaperSizes[] = {
    {0, 1189, 841},   {1, 841, 594},     {2, 594, 420},      {3, 420, 297},
    {4, 297, 210},    {8, 1682, 1189},   {9, 2378, 1682},    {10, 3364, 2378},
    {11, 4756, 3364}, {12, 10000, 7073}, {13, 50000, 35366}, {14, 100000, 70732},
};

} // namespace

void TJwwData::GetMinMaxZahyo() {
    ClearUpperVectorState(); // the read and the start of the application may have left it dirty
    Box box;
    double x, y;
    if (FirstPoint(*this, x, y)) MinMaxInit(box.x1, box.y1, box.x2, box.y2, x, y, 1.0);
    AddContents(PointSink{box}, ContentsOf(*this));
    ForEach(std::as_const(EntBlockTree), EntBlockTreeN, [&](const TEntJwwBlockTree& node) {
        if (const TEntJwwBlockDef* def = DefinitionOf(*this, node))
            AddContents(PointSink{box, &node}, ContentsOf(*def));
    });
    PublishExtents(box);
}

void TJwwData::GetPaperSize(double& px, double& py) const {
    const auto* hit = std::find_if(std::begin(kPaperSizes), std::end(kPaperSizes),
                                   [this](const PaperSize& p) { return p.code == Enthd.nZumen; });
    const PaperSize& p = hit != std::end(kPaperSizes) ? *hit : kPaperSizes[0];
    px = p.px;
    py = p.py;
}

int TJwwData::GetFontNamesIndex(const QString& s) const {
    QString name = s;
    for (int i = 0; i < kFontPrefixMax && name.startsWith(u'@'); ++i)
        name.remove(0, 1);
    const int n = Count(FontNames, FontNameN);
    for (int i = 0; i < n; ++i) {
        if (FontNames[i] == name) return i;
    }
    return -1;
}

// Names are kept as stored, with any "@"; the lookup ignores it.
void TJwwData::GetFontNames() {
    FontNameN = 0;
    FontNames.clear();
    const auto note = [this](const QString& name) {
        if (GetFontNamesIndex(name) >= 0) return;
        FontNames.append(name);
        ++FontNameN;
    };
    const auto texts = [&note](const QVector<TEntJwwMoji>& v, int n) {
        ForEach(v, n, [&note](const TEntJwwMoji& e) { note(e.strFontName); });
    };
    const auto dims = [&note](const QVector<TEntJwwSunpo>& v, int n) {
        ForEach(v, n, [&note](const TEntJwwSunpo& e) { note(e.Moji.strFontName); });
    };
    texts(EntMoji, EntMojiN);
    dims(EntSunpo, EntSunpoN);
    ForEach(std::as_const(EntBlockDef), EntBlockDefN, [&](const TEntJwwBlockDef& d) {
        texts(d.mMoji, d.mMojiN);
        dims(d.mSunpo, d.mSunpoN);
    });
}

void TJwwData::MoveEntALL(double dx, double dy) {
    MapEntities(*this, DocMap{0, 0, 1, dx, dy});
}

void TJwwData::ScaleEntALL(double cx, double cy, double sc) {
    MapEntities(*this, DocMap{cx, cy, sc, 0, 0});
}
