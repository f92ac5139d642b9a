// Polyline joining: lines and circular arcs of one group key that share layer, colour, line
// type and width are joined end to end into polylines whose segments carry their included
// angles (bulges).

#include "export/dxf_polyline_join.h"

#include "dxf/dxf_end_index.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace {

TDxfEndIndex::Family FamilyOf(const TDXF_PolyWorkEntity& c) {
    return {c.lay, c.col, c.ltp, c.wid};
}

// One segment added to a chain: the point it reaches and its included angle as it runs out
// from the chain's end (negated when the candidate was drawn the other way).
struct TChainStep {
    double x, y, a;
};

// A chain grows at both ends from its first candidate.
class TChain {
public:
    explicit TChain(const TDXF_PolyWorkEntity& first)
        : first_(first), sx_(first.x1), sy_(first.y1), ex_(first.x2), ey_(first.y2) {}

    bool Closed() const { return closed_; }

    // The next candidate to add: the lowest-numbered one above `after` meeting either end, or,
    // when there is none, the lowest-numbered one; -1 when no candidate meets the chain. This
    // is the order of repeated front-to-back scans of the candidates.
    int Next(TDxfEndIndex& ends, int after) const {
        const TDxfEndIndex::Family f = FamilyOf(first_);
        const auto from = [&](int n) {
            const int atStart = ends.Next(f, sx_, sy_, n), atEnd = ends.Next(f, ex_, ey_, n);
            return atStart < 0 ? atEnd : atEnd < 0 ? atStart : std::min(atStart, atEnd);
        };
        const int k = from(after + 1);
        return k >= 0 || after < 0 ? k : from(0);
    }

    // Adds a candidate that meets the chain, at the start when it meets there. A chain whose
    // ends meet is closed and takes nothing more: the closing segment is written once.
    void Add(const TDXF_PolyWorkEntity& c) {
        if (EndsMeet(c.x1, c.y1, sx_, sy_)) {
            Extend(back_, sx_, sy_, {c.x2, c.y2, c.da});
        } else if (EndsMeet(c.x2, c.y2, sx_, sy_)) {
            Extend(back_, sx_, sy_, {c.x1, c.y1, -c.da});
        } else if (EndsMeet(c.x1, c.y1, ex_, ey_)) {
            Extend(front_, ex_, ey_, {c.x2, c.y2, c.da});
        } else {
            Extend(front_, ex_, ey_, {c.x1, c.y1, -c.da});
        }
        closed_ = EndsMeet(sx_, sy_, ex_, ey_);
    }

    // Each vertex carries the included angle of the segment from it to the next one; the last
    // vertex of an open chain keeps the angle of the segment before it.
    TDXF_PolyWorkSub Polyline() const {
        TDXF_PolyWorkSub w{first_.lay, first_.col, first_.ltp, first_.wid, closed_, 0, {}};
        w.v.reserve(back_.size() + front_.size() + 2);
        for (auto it = back_.crbegin(); it != back_.crend(); ++it)
            w.v.append({it->x, it->y, -it->a});
        w.v.append({first_.x1, first_.y1, first_.da});
        w.v.append({first_.x2, first_.y2, first_.da});
        for (const TChainStep& s : front_) {
            w.v.last().a = s.a;
            w.v.append({s.x, s.y, -s.a});
        }
        // The last vertex of a closed chain is its first one again.
        if (closed_) w.v.removeLast();
        w.n = int(w.v.size());
        return w;
    }

private:
    static void Extend(QList<TChainStep>& side, double& x, double& y, const TChainStep& s) {
        side.append(s);
        x = s.x;
        y = s.y;
    }

    const TDXF_PolyWorkEntity first_;
    double sx_, sy_, ex_, ey_; // the chain's start and end
    QList<TChainStep> back_;   // added at the start, outwards
    QList<TChainStep> front_;  // added at the end, outwards
    bool closed_ = false;
};

// Joins the unused candidates of one group, each chain starting with the first candidate left.
void JoinGroup(TDXF_PolyWorkMain& g, QList<TDXF_PolyWorkSub>& out) {
    TDxfEndIndex ends;
    for (qsizetype n = 0; n < g.e.size(); ++n) {
        const TDXF_PolyWorkEntity& c = g.e.at(n);
        if (c.etp != 0) ends.Add(int(n), FamilyOf(c), c.x1, c.y1, c.x2, c.y2);
    }
    for (qsizetype s = 0; s < g.e.size(); ++s) {
        if (g.e.at(s).etp == 0) continue;
        g.e[s].etp = 0;
        ends.Remove(int(s));
        TChain chain(g.e.at(s));
        for (int k = chain.Next(ends, -1); k >= 0 && !chain.Closed(); k = chain.Next(ends, k)) {
            g.e[k].etp = 0;
            ends.Remove(k);
            chain.Add(g.e.at(k));
        }
        out.append(chain.Polyline());
    }
}

} // namespace

void TDxfPolylineJoin::Pw_Init() {
    dpw1.clear();
    dpw2.clear();
    groups_.clear();
}

int TDxfPolylineJoin::Pw_GetIdx(int n) const {
    return int(groups_.value(n, -1));
}

void TDxfPolylineJoin::Pw_AddEnt(int n, int no, int tp, int la, int co, int lt, int wd, double px1,
                                 double py1, double px2, double py2, double pa) {
    // Less than a turn, keeping the sign.
    const double da = std::fmod(pa, 2 * std::numbers::pi);
    try {
        int i = Pw_GetIdx(n);
        if (i < 0) {
            // The lookup entry first: should the group not be appended, it points past the end.
            i = int(dpw1.size());
            groups_.insert(n, i);
            dpw1.append({n, 0, {}});
        }
        TDXF_PolyWorkMain& g = dpw1[i];
        g.e.append({no, tp, la, co, lt, wd, px1, py1, px2, py2, da});
        g.en = int(g.e.size());
    } catch (const std::bad_alloc&) {
        // The candidate is lost; the groups stay as they were.
    }
}

void TDxfPolylineJoin::Pw_Sort() {
    dpw2.clear();
    for (TDXF_PolyWorkMain& g : dpw1) {
        try {
            JoinGroup(g, dpw2);
        } catch (const std::bad_alloc&) {
            // The group's remaining candidates are lost; the polylines joined so far stay.
        }
    }
}
