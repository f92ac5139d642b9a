/*
 * Checks a DXF model and repairs it before it is written. AuditDxf first refuses a model that
 * holds a NaN or infinite number and names the first place holding one, leaving the model
 * untouched. It then cuts block references to definition indexes outside the list and references
 * that close a cycle among definitions. Finally it resets layer, line-type and style indexes that
 * name nothing. Each kind of repair adds one line with its count to the result's repairs. The
 * cycle set is computed from the whole model before any cyclic reference is cut.
 */
#include "dxf/dxf_audit.h"

#include "dxf/dxf_marker_blocks.h"
#include "dxf/dxf_model.h"

#include <QSet>

#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace {

// Returns false at the first NaN or infinity; an empty list counts as finite.
bool Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Every number of a record that goes into the file.
bool Finite(const TDXF_Line& e) {
    return Finite({e.x1, e.y1, e.x2, e.y2});
}
bool Finite(const TDXF_Circle& e) {
    return Finite({e.x, e.y, e.r});
}
bool Finite(const TDXF_Arc& e) {
    return Finite({e.x, e.y, e.r, e.sa, e.da});
}
bool Finite(const TDXF_Ellipse& e) {
    return Finite({e.x, e.y, e.r, e.he, e.sa, e.da, e.ka});
}
bool Finite(const TDXF_Ten& e) {
    return Finite({e.x, e.y, e.a, e.ba});
}
bool Finite(const TDXF_Solid3& e) {
    return Finite({e.x1, e.y1, e.x2, e.y2, e.x3, e.y3});
}
bool Finite(const TDXF_Solid4& e) {
    return Finite({e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4});
}
bool Finite(const TDXF_Moji& e) {
    return Finite({e.x1, e.y1, e.x2, e.y2, e.w, e.h, e.d, e.a});
}
bool Finite(const TDXF_Image& e) {
    return Finite({e.x, e.y, e.ix, e.iy, e.sx, e.sy, e.a});
}
bool Finite(const TDXF_PLine& e) {
    // The widths are checked first, then each vertex, so a polyline with no vertices is checked by
    // its widths alone.
    if (!Finite({e.wd1, e.wd2})) return false;
    for (const TDXF_PLinePoint& p : e.v)
        if (!Finite({p.x, p.y, p.a})) return false;
    return true;
}
bool Finite(const TDXF_ViewPort& e) {
    return Finite({e.cx, e.cy, e.w, e.h, e.vx, e.vy, e.vh, e.sc, e.dx, e.dy});
}
bool Finite(const TDXF_Dimension& e) {
    return Finite({e.x0, e.y0, e.x1, e.y1, e.x3, e.y3, e.x4, e.y4, e.x5, e.y5, e.x6, e.y6, e.hlen,
                   e.ang, e.hang, e.sang});
}
bool Finite(const TDXF_Block& e) {
    return Finite({e.x, e.y, e.a, e.bx, e.by});
}

// The first record of a list with a number that is not finite, -1 when there is none.
template <class T>
qsizetype FirstNotFinite(const QList<T>& list) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!Finite(list[i])) return i;
    return -1;
}

// Where the first number that is not finite is, empty when every number is finite.
QString NotFiniteIn(const TDXF_Entities& e) {
    // Kinds are searched in this fixed order and each list by index, so the message names the
    // first failing record of the first kind that has one. The two solid lists share the name
    // "solid".
    const std::pair<const char*, qsizetype> kinds[] = {
        {"line", FirstNotFinite(e.Line)},
        {"circle", FirstNotFinite(e.Circ)},
        {"arc", FirstNotFinite(e.Arc)},
        {"ellipse", FirstNotFinite(e.Elli)},
        {"point", FirstNotFinite(e.Ten)},
        {"solid", FirstNotFinite(e.Sld3)},
        {"solid", FirstNotFinite(e.Sld4)},
        {"text", FirstNotFinite(e.Moji)},
        {"image", FirstNotFinite(e.Imag)},
        {"polyline", FirstNotFinite(e.PLin)},
        {"viewport", FirstNotFinite(e.Vport)},
        {"dimension", FirstNotFinite(e.Dim)},
        {"block reference", FirstNotFinite(e.Block)}};
    for (const auto& [kind, i] : kinds)
        if (i >= 0) return QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(i + 1);
    return {};
}

QString NotFiniteInModel(const TDXFmodel& m) {
    // Model-wide values are checked before any entity, so they are reported first.
    if (!Finite({m.MinWx, m.MinWy, m.MaxWx, m.MaxWy, m.papx, m.papy, m.pscale, m.tenrad}))
        return QStringLiteral("the extents, paper or scale");
    for (const TDXF_LGroup& g : m.deLgp)
        if (!Finite({g.sc, g.dx, g.dy})) return QStringLiteral("a layer group's scale");
    for (const TJwZumenWakuWork& f : m.zw_w)
        if (!Finite({f.x1, f.y1, f.x2, f.y2})) return QStringLiteral("a drawing frame");
    for (const TDXF_Ltype& t : m.ltps)
        for (double v : t.pt)
            if (!std::isfinite(v)) return QStringLiteral("the line type %1").arg(t.nam);
    for (const TDXF_Style& s : m.msts)
        if (!Finite({s.mh, s.mw, s.ang, s.mhl}))
            return QStringLiteral("the text style %1").arg(s.nam);
    for (const TDXF_FileNameList& f : m.deFList)
        if (!Finite({f.ix, f.iy, f.sx, f.sy}))
            return QStringLiteral("the image file %1").arg(f.src);
    if (const QString where = NotFiniteIn(m.de); !where.isEmpty())
        return QStringLiteral("the drawing's %1").arg(where);
    for (const TDXF_BlockDef& d : m.deBlockDef)
        if (const QString where = NotFiniteIn(d.dm); !where.isEmpty())
            return QStringLiteral("the %1 of block %2").arg(where, d.nam);
    return {};
}

// Layers, line types and styles by index: an index that names nothing is repaired.
class TReferenceRepair {
public:
    // The counts are taken once here; the repairs only rewrite indexes and never add layers, line
    // types or styles.
    explicit TReferenceRepair(const TDXFmodel& m)
        : layers_(int(m.lays.size())), ltypes_(int(m.ltps.size())), styles_(int(m.msts.size())),
          stylesByIndex_(m.mojistyle == 0) {}

    void Entities(TDXF_Entities& e) {
        Attributes(e.Line);
        Attributes(e.Circ);
        Attributes(e.Arc);
        Attributes(e.Elli);
        Attributes(e.Ten);
        Attributes(e.Sld3);
        Attributes(e.Sld4);
        Attributes(e.Moji);
        Attributes(e.Imag);
        Attributes(e.PLin);
        Attributes(e.Dim);
        Attributes(e.Block);
        // Only texts of style mode 0 name their style by index; the other modes map theirs.
        if (!stylesByIndex_) return;
        for (TDXF_Moji& t : e.Moji)
            if (t.typ < 0 || t.typ >= styles_) Repair(t.typ, styles);
    }
    void Layers(QList<TDXF_Layer>& lays) {
        for (TDXF_Layer& l : lays)
            if (l.ltp < 0 || l.ltp > ltypes_) Repair(l.ltp, layerLtypes);
    }

    // Repair counts by kind, read by AuditDxf to build its messages.
    int layers = 0, ltypes = 0, styles = 0, layerLtypes = 0;

private:
    // The index 0 (layer 0, as the layer, the first style) for one that names nothing.
    static void Repair(int& index, int& count) {
        index = 0;
        ++count;
    }
    template <class T>
    void Attributes(QList<T>& list) {
        for (T& e : list) {
            if (e.lay < 0 || e.lay >= layers_) Repair(e.lay, layers);
            // The requires-expression selects the record kinds that have a typ. Texts are left out
            // because their typ is a style index, handled in Entities. A line type is kept in
            // -1..ltypes_.
            if constexpr (requires { e.typ; } && !std::is_same_v<T, TDXF_Moji>)
                if (e.typ < -1 || e.typ > ltypes_) Repair(e.typ, ltypes);
        }
    }

    const int layers_, ltypes_, styles_;
    const bool stylesByIndex_;
};

// The definitions each definition refers to, by block references, dimensions and points.
std::vector<int> RefsOf(const TDxfPointBlocks& points, const TDXF_Entities& e, int n) {
    std::vector<int> refs;
    // Indexes outside 0..n-1, -1 included, are dropped, so the walk never indexes past the
    // definitions.
    const auto add = [&](int r) {
        if (r >= 0 && r < n) refs.push_back(r);
    };
    for (const TDXF_Block& b : e.Block)
        add(b.bln);
    for (const TDXF_Dimension& d : e.Dim)
        add(d.bln);
    for (const TDXF_Ten& t : e.Ten)
        add(points.Of(t));
    return refs;
}

quint64 Pair(int from, int to) {
    // Packs the two indexes into one 64-bit key, for example Pair(2, 5) = 2 << 32 | 5.
    return quint64(quint32(from)) << 32 | quint32(to);
}

// (definition, referred definition) of each reference that closes a cycle: a depth-first walk
// over the definitions marks every reference back to a definition still on the walk's path.
QSet<quint64> CyclicRefs(const TDXFmodel& m, const TDxfPointBlocks& points) {
    const int n = int(m.deBlockDef.size());
    enum : char { kUnseen, kOnPath, kDone };
    std::vector<char> state(size_t(n), kUnseen);
    // An explicit stack of frames stands in for recursion, so a long chain of nested definitions
    // needs no call depth.
    struct Frame {
        int def;
        std::vector<int> refs;
        size_t next = 0;
    };
    QSet<quint64> cyclic;
    for (int root = 0; root < n; ++root) {
        // A definition finished under an earlier root is not walked again, so each definition's
        // references are gathered once.
        if (state[size_t(root)] != kUnseen) continue;
        std::vector<Frame> path;
        path.push_back({root, RefsOf(points, m.deBlockDef[root].dm, n)});
        state[size_t(root)] = kOnPath;
        while (!path.empty()) {
            // f is not used after the push_back below, which may reallocate path.
            Frame& f = path.back();
            if (f.next == f.refs.size()) {
                state[size_t(f.def)] = kDone;
                path.pop_back();
                continue;
            }
            const int to = f.refs[f.next++];
            // A reference to a definition on the current path closes a cycle; it is recorded and
            // not followed. Example: with A→B and B→A, the walk from A visits B and finds A on the
            // path. So (B, A) is recorded and A→B stays. A reference to a finished definition
            // closes no cycle and is ignored.
            if (state[size_t(to)] == kOnPath) {
                cyclic.insert(Pair(f.def, to));
            } else if (state[size_t(to)] == kUnseen) {
                state[size_t(to)] = kOnPath;
                path.push_back({to, RefsOf(points, m.deBlockDef[to].dm, n)});
            }
        }
    }
    return cyclic;
}

// Sets every definition reference of e's block references and dimensions that cuts says to cut
// to -1, which the writer leaves out; how many it set.
template <class CutFn>
int CutRefs(TDXF_Entities& e, CutFn cuts) {
    int cut = 0;
    // The cuts test decides which references are cut, so each caller chooses whether -1 counts.
    const auto repair = [&](int& bln) {
        if (!cuts(bln)) return;
        bln = -1;
        ++cut;
    };
    for (TDXF_Block& b : e.Block)
        repair(b.bln);
    for (TDXF_Dimension& d : e.Dim)
        repair(d.bln);
    return cut;
}

// References to definitions that do not exist.
int CutMissingRefs(TDXF_Entities& e, int n) {
    // -1 means no definition and is kept; every other index outside 0..n-1 is cut. With n = 3, bln
    // 3 and -2 are cut.
    return CutRefs(e, [n](int bln) { return bln != -1 && (bln < 0 || bln >= n); });
}

// Leaves out every reference of definition k that closes a cycle: block references and
// dimensions lose their definition, points are taken out of the drawing order.
int CutCyclicRefs(TDXFmodel& m, const TDxfPointBlocks& points, const QSet<quint64>& cyclic, int k) {
    TDXF_Entities& e = m.deBlockDef[k].dm;
    int cut = CutRefs(e, [&](int bln) { return cyclic.contains(Pair(k, bln)); });
    // A point's reference cannot be set to -1, so its drawing-order entries are removed instead.
    // The bounds test keeps an entry with an out-of-range n.no from indexing e.Ten, and removeIf
    // returns how many entries went.
    cut += int(e.No.removeIf([&](const TDXF_EntNo& n) {
        return n.tp == TDXF_Kind<TDXF_Ten>::tp && n.no >= 0 && n.no < e.Ten.size() &&
               cyclic.contains(Pair(k, points.Of(e.Ten[n.no])));
    }));
    return cut;
}

} // namespace

TDxfAuditResult AuditDxf(TDXFmodel& m) {
    TDxfAuditResult r;
    // A refusal returns before any repair, so a refused model is left unchanged.
    if (const QString where = NotFiniteInModel(m); !where.isEmpty()) {
        r.refusal = QStringLiteral("The drawing holds a number that is not finite, which DXF "
                                   "cannot hold, in %1")
                        .arg(where);
        return r;
    }

    const int n = int(m.deBlockDef.size());
    // Missing references are cut in the drawing and in every definition.
    int missing = CutMissingRefs(m.de, n);
    for (TDXF_BlockDef& d : m.deBlockDef)
        missing += CutMissingRefs(d.dm, n);
    if (missing > 0)
        r.repairs << QStringLiteral("%1 references to block definitions that do not exist left out")
                         .arg(missing);

    const TDxfPointBlocks points(m);
    const QSet<quint64> cyclic = CyclicRefs(m, points);
    // The loop stops at once when there are no cycles; otherwise each definition reports its own
    // cut count under its name.
    for (int k = 0; k < n && !cyclic.isEmpty(); ++k)
        if (const int cut = CutCyclicRefs(m, points, cyclic, k))
            r.repairs << QStringLiteral("%1 references of block %2 that close a cycle of blocks "
                                        "left out")
                             .arg(cut)
                             .arg(m.deBlockDef[k].nam);

    // Index repairs run last, counting by kind across the layers, the drawing and all definitions.
    TReferenceRepair refs(m);
    refs.Layers(m.lays);
    refs.Entities(m.de);
    for (TDXF_BlockDef& d : m.deBlockDef)
        refs.Entities(d.dm);
    const std::pair<int, const char*> counts[] = {
        {refs.layers, "entities on a layer that does not exist moved to layer 0"},
        {refs.ltypes, "entities of a line type that does not exist drawn in their layer's"},
        {refs.layerLtypes, "layers of a line type that does not exist left without one"},
        {refs.styles, "texts of a style that does not exist given the first style"}};
    // A kind with a count of 0 adds no line.
    for (const auto& [count, what] : counts)
        if (count > 0) r.repairs << QStringLiteral("%1 %2").arg(count).arg(QLatin1String(what));
    return r;
}
