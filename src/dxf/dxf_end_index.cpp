/*
 * Indexes line ends by grid cell so that a search for ends meeting a point looks at nine cells
 * rather than at every line. Add collects entries, and Prepare runs lazily on the first Next or
 * Remove: it sorts the entries by family, cell and line and builds skip_ and where_. Remove marks
 * a line's entries dead in skip_, and Live hops over runs of dead entries, so each cell's live
 * entries are walked in rising line order.
 */
#include "dxf/dxf_end_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace {

// Ends that meet lie in the same or in neighbouring cells.
constexpr double kCell = 2 * kEndMeetTol;
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Floors toward minus infinity, so cells stay the same width across zero: -0.5 * kCell falls in
// cell -1, not cell 0.
double CellOf(double v) {
    return std::floor(v / kCell);
}

} // namespace

bool EndsMeet(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) <= kEndMeetTol && std::fabs(y1 - y2) <= kEndMeetTol;
}

void TDxfEndIndex::Add(int line, const Family& f, double x1, double y1, double x2, double y2) {
    if (line < 0) return;
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        if (std::isfinite(x) && std::isfinite(y))
            entries_.push_back({f, CellOf(x), CellOf(y), line, x, y});
    }
    prepared_ = false;
}

bool TDxfEndIndex::Before(const Entry& a, const Entry& b) {
    return std::tie(a.f, a.cx, a.cy, a.line) < std::tie(b.f, b.cx, b.cy, b.line);
}

void TDxfEndIndex::Prepare() {
    std::sort(entries_.begin(), entries_.end(), Before);
    // The extra slot points at itself, so every Live walk stops at entries_.size() at the latest.
    skip_.resize(entries_.size() + 1);
    for (std::size_t i = 0; i < skip_.size(); ++i)
        skip_[i] = i;
    int lines = 0;
    for (const Entry& e : entries_)
        lines = std::max(lines, e.line + 1);
    where_.assign(lines, {kNone, kNone});
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto& w = where_[entries_[i].line];
        (w[0] == kNone ? w[0] : w[1]) = i;
    }
    prepared_ = true;
}

std::size_t TDxfEndIndex::Live(std::size_t i) {
    std::size_t root = i;
    // Follows skip_ to the first live entry, then points every entry it passed straight at that
    // entry: with 3 and 4 removed, Live(3) returns 5 and leaves skip_[3] = 5.
    while (skip_[root] != root)
        root = skip_[root];
    while (i != root) {
        const std::size_t next = skip_[i];
        skip_[i] = root;
        i = next;
    }
    return root;
}

int TDxfEndIndex::Next(const Family& f, double x, double y, int from) {
    if (!prepared_) Prepare();
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;
    const double cx = CellOf(x), cy = CellOf(y);
    int best = -1;
    // A cell is twice the tolerance wide, so ends within kEndMeetTol of each other differ by at
    // most one cell on each axis.
    for (const double ncx : {cx - 1, cx, cx + 1}) {
        for (const double ncy : {cy - 1, cy, cy + 1}) {
            const Entry probe{f, ncx, ncy, from, 0, 0};
            const auto it = std::lower_bound(entries_.begin(), entries_.end(), probe, Before);
            for (std::size_t i = Live(it - entries_.begin()); i < entries_.size();
                 i = Live(i + 1)) {
                const Entry& e = entries_[i];
                if (e.f != f || e.cx != ncx || e.cy != ncy) break;
                // Lines rise within a cell, so no later entry can beat the best line already found
                // in another cell.
                if (best >= 0 && e.line >= best) break;
                if (EndsMeet(e.x, e.y, x, y)) {
                    best = e.line;
                    break;
                }
            }
        }
    }
    return best;
}

void TDxfEndIndex::Remove(int line) {
    if (!prepared_) Prepare();
    if (line < 0 || line >= int(where_.size())) return;
    for (const std::size_t i : where_[line]) {
        if (i != kNone) skip_[i] = i + 1;
    }
}
