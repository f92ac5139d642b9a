// Drawing frames: in the layout space mode every frame of the drawing becomes a layout of its
// own. The frames come from closed rectangles of frame lines and from print-origin texts; each
// entity then goes to the first frame that takes it.

#include "dxf/dxf_end_index.h"
#include "dxf/dxf_model.h"

#include "common/geometry.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <new>
#include <numbers>
#include <set>
#include <utility>

namespace {

// A point on a frame's edge lies outside the frame, as it does for the drawing surface's clipping.
constexpr double kEdgeTol = 1e-14;

bool FrameIsFinite(const TJwZumenWakuWork& w) {
    return std::isfinite(w.x1) && std::isfinite(w.y1) && std::isfinite(w.x2) && std::isfinite(w.y2);
}

bool FrameHolds(const TJwZumenWakuWork& w, double x, double y) {
    return FrameIsFinite(w) && x - w.x1 >= kEdgeTol && w.x2 - x >= kEdgeTol &&
           y - w.y1 >= kEdgeTol && w.y2 - y >= kEdgeTol;
}

// The segment has a piece of some length strictly inside the frame (or lies wholly inside it).
bool FrameTakesSegment(const TJwZumenWakuWork& w, double x1, double y1, double x2, double y2) {
    if (FrameHolds(w, x1, y1) && FrameHolds(w, x2, y2)) return true;
    if (!FrameIsFinite(w) || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) ||
        !std::isfinite(y2))
        return false;
    // The part of the segment within each pair of opposite edges, as a range of its parameter.
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const std::pair<double, double> limits[] = {{-dx, x1 - w.x1 - kEdgeTol},
                                                {dx, w.x2 - kEdgeTol - x1},
                                                {-dy, y1 - w.y1 - kEdgeTol},
                                                {dy, w.y2 - kEdgeTol - y1}};
    for (const auto& [p, q] : limits) {
        if (p == 0) {
            if (q < 0) return false;
        } else if (p < 0) {
            t0 = std::max(t0, q / p);
        } else {
            t1 = std::min(t1, q / p);
        }
    }
    if (!(t0 < t1)) return false;
    const double len = t1 - t0;
    return std::fabs(dx * len) >= kEdgeTol || std::fabs(dy * len) >= kEdgeTol;
}

template <class Takes>
int FirstFrame(const QList<TJwZumenWakuWork>& frames, Takes takes) {
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (takes(frames[i])) return int(i);
    }
    return -1;
}

struct TPoint {
    double x, y;
};

// Where the rectangle goes on along a line that meets (x, y): its end when its start meets
// there, else its start.
TPoint FarEnd(const TJwZumenWakuWork& l, double x, double y) {
    if (EndsMeet(l.x1, l.y1, x, y)) return {l.x2, l.y2};
    return {l.x1, l.y1};
}

// A lost entry when memory runs out; the list stays as it was.
void AppendWork(QList<TJwZumenWakuWork>& list, const TJwZumenWakuWork& w) {
    try {
        list.append(w);
    } catch (const std::bad_alloc&) {
    }
}

// The exact bits of a point, to remember corners from which no rectangle closes.
using TPointBits = std::pair<std::uint64_t, std::uint64_t>;

TPointBits BitsOf(double x, double y) {
    return {std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)};
}

// Finds the rectangle that starts with horizontal line i: from its end up or down a vertical
// line j, along a horizontal line k, back along a vertical line l to the start of i. Lines are
// tried in list order, so the first rectangle a nested scan of the lists would meet is found.
// Corners from which no rectangle closes are remembered, so that stacks of identical lines are
// tried once instead of in every combination.
class TBoxSearch {
public:
    TBoxSearch(const QList<TJwZumenWakuWork>& h, const QList<TJwZumenWakuWork>& v) : h_(h), v_(v) {
        for (qsizetype n = 0; n < h.size(); ++n)
            AddFree(hEnds_, h[n], n);
        for (qsizetype n = 0; n < v.size(); ++n)
            AddFree(vEnds_, v[n], n);
    }

    // The lines i, j, k, l of the rectangle that starts with i; false when none closes.
    bool Find(int i, std::array<int, 4>& box) {
        const TJwZumenWakuWork& a = h_[i];
        if (failedStarts_.contains({BitsOf(a.x1, a.y1), BitsOf(a.x2, a.y2)})) return false;
        QSet<TPointBits> failedCorners;
        for (int j = vEnds_.Next({}, a.x2, a.y2, 0); j >= 0;
             j = vEnds_.Next({}, a.x2, a.y2, j + 1)) {
            const TPoint c = FarEnd(v_[j], a.x2, a.y2);
            const TPointBits cb = BitsOf(c.x, c.y);
            if (failedCorners.contains(cb)) continue;
            bool metJ = false;
            if (FindTop(i, j, c, metJ, box)) return true;
            // A corner that failed only because l could not be j itself may close with
            // another j.
            if (!metJ) failedCorners.insert(cb);
        }
        failedStarts_.insert({BitsOf(a.x1, a.y1), BitsOf(a.x2, a.y2)});
        return false;
    }

    // The lines of a frame are no longer free.
    void Use(const std::array<int, 4>& box) {
        hEnds_.Remove(box[0]);
        vEnds_.Remove(box[1]);
        hEnds_.Remove(box[2]);
        vEnds_.Remove(box[3]);
    }

private:
    static void AddFree(TDxfEndIndex& ends, const TJwZumenWakuWork& l, qsizetype n) {
        if (l.no == 0) ends.Add(int(n), {}, l.x1, l.y1, l.x2, l.y2);
    }

    bool FindTop(int i, int j, TPoint c, bool& metJ, std::array<int, 4>& box) {
        QSet<TPointBits> failedCorners;
        for (int k = hEnds_.Next({}, c.x, c.y, 0); k >= 0; k = hEnds_.Next({}, c.x, c.y, k + 1)) {
            if (k == i) continue;
            const TPoint d = FarEnd(h_[k], c.x, c.y);
            const TPointBits db = BitsOf(d.x, d.y);
            if (failedCorners.contains(db)) continue;
            const int l = FindBack(i, j, d, metJ);
            if (l >= 0) {
                box = {i, j, k, l};
                return true;
            }
            failedCorners.insert(db);
        }
        return false;
    }

    int FindBack(int i, int j, TPoint d, bool& metJ) {
        const TJwZumenWakuWork& a = h_[i];
        for (int l = vEnds_.Next({}, d.x, d.y, 0); l >= 0; l = vEnds_.Next({}, d.x, d.y, l + 1)) {
            if (l == j) {
                metJ = true;
                continue;
            }
            const TPoint e = FarEnd(v_[l], d.x, d.y);
            if (EndsMeet(e.x, e.y, a.x1, a.y1)) return l;
        }
        return -1;
    }

    const QList<TJwZumenWakuWork>& h_;
    const QList<TJwZumenWakuWork>& v_;
    TDxfEndIndex hEnds_, vEnds_;
    // Horizontal lines (by their ends) from which no rectangle closes; lines are only ever used
    // up, so a line like them fails too.
    QSet<std::pair<TPointBits, TPointBits>> failedStarts_;
};

} // namespace

void TDXFmodel::InitZwhv(bool f) {
    zw_h.clear();
    zw_v.clear();
    if (f) zw_w.clear();
}

void TDXFmodel::Zw_AddH(double x1, double y1, double x2, double y2) {
    AppendWork(zw_h, {0, x1, y1, x2, y2});
}

void TDXFmodel::Zw_AddV(double x1, double y1, double x2, double y2) {
    AppendWork(zw_v, {0, x1, y1, x2, y2});
}

void TDXFmodel::Zw_AddW(int n, double xa, double xb, double ya, double yb) {
    AppendWork(zw_w, {n, std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)});
}

void TDXFmodel::Zw_SearchBox() {
    try {
        TBoxSearch search(zw_h, zw_v);
        for (qsizetype i = 0; i < zw_h.size(); ++i) {
            std::array<int, 4> box{};
            if (zw_h[i].no != 0 || !search.Find(int(i), box)) continue;
            const TJwZumenWakuWork a = zw_h[box[0]];
            const TJwZumenWakuWork b = zw_v[box[1]];
            const qsizetype frames = zw_w.size();
            Zw_AddW(0, a.x1, a.x2, b.y1, b.y2);
            if (zw_w.size() == frames) return;
            const int no = int(zw_w.size());
            zw_h[box[0]].no = zw_h[box[2]].no = no;
            zw_v[box[1]].no = zw_v[box[3]].no = no;
            search.Use(box);
        }
    } catch (const std::bad_alloc&) {
        // The frames found so far are kept.
    }
}

void TDXFmodel::Zw_SortN() {
    if (zw_w.size() > 1 && Ver == 0) zw_w.resize(1);
    // Frames of equal number end in the order a selection sort leaves them, which swaps the
    // first smallest later frame into place; a set of the later frames finds it without
    // scanning them all.
    try {
        std::set<std::pair<int, qsizetype>> later;
        for (qsizetype p = 1; p < zw_w.size(); ++p)
            later.insert({zw_w[p].no, p});
        for (qsizetype i = 0; i + 1 < zw_w.size(); ++i) {
            later.erase({zw_w[i].no, i});
            const auto [no, j] = *later.begin();
            if (no >= zw_w[i].no) continue;
            later.erase(later.begin());
            std::swap(zw_w[i], zw_w[j]);
            later.insert({zw_w[j].no, j});
        }
    } catch (const std::bad_alloc&) {
        // The frames stay, in an order that is partly sorted.
    }
}

int TDXFmodel::Zw_ClipTen(double px, double py) const {
    return FirstFrame(zw_w, [&](const TJwZumenWakuWork& w) { return FrameHolds(w, px, py); });
}

int TDXFmodel::Zw_ClipLine(double px1, double py1, double px2, double py2) const {
    return FirstFrame(
        zw_w, [&](const TJwZumenWakuWork& w) { return FrameTakesSegment(w, px1, py1, px2, py2); });
}

int TDXFmodel::Zw_ClipArc(double px, double py, double pr, double ph, double ps, double pd,
                          double pk) const {
    constexpr double kDeg = std::numbers::pi / 180;
    const bool whole = std::fabs(pd) <= 1e-10 || std::fabs(pd - 360) <= 1e-10;
    // Four chords stand for the curve: of the whole ellipse, or of the arc.
    const double t0 = whole ? 0 : ps * kDeg;
    const double dt = (whole ? 360 : pd) * kDeg / 4;
    double qx[5], qy[5];
    for (int n = 0; n < 5; ++n)
        EllipsePt(px, py, pr, ph, pk * kDeg, t0 + n * dt, qx[n], qy[n]);
    return FirstFrame(zw_w, [&](const TJwZumenWakuWork& w) {
        if (whole && FrameHolds(w, px, py)) return true;
        for (int n = 0; n < 4; ++n) {
            if (FrameTakesSegment(w, qx[n], qy[n], qx[n + 1], qy[n + 1])) return true;
        }
        return false;
    });
}

int TDXFmodel::Zw_ClipSquare(double px1, double py1, double px2, double py2, double px3, double py3,
                             double px4, double py4) const {
    const double x[] = {px1, px2, px3, px4, px1}, y[] = {py1, py2, py3, py4, py1};
    return FirstFrame(zw_w, [&](const TJwZumenWakuWork& w) {
        for (int n = 0; n < 4; ++n) {
            if (FrameTakesSegment(w, x[n], y[n], x[n + 1], y[n + 1])) return true;
        }
        return false;
    });
}
