#pragma once

#include "jww/jww_contents.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class TGraph2;

// Where the entities of a drawing may put pixels, so that a view draws only those that may reach
// it. Every box is conservative: it holds everything its entity can draw and every pixel a band
// of a render can get from it, except what depends on the view's pens and scale, which the query
// adds (AreaOfSurface). Skipping an entity whose box misses the query changes no pixel, since
// nothing an entity draws carries on into the next one (each sets its pen and starts its line
// pattern afresh). What cannot be bounded cheaply and surely is always drawn.

// A rectangle in drawing millimetres. Empty (x1 > x2): where something that draws nothing lies;
// infinite: where something that is always drawn lies.
struct TDrawBox {
    double x1, y1, x2, y2;

    static TDrawBox Nowhere();
    static TDrawBox Everywhere();
    static TDrawBox Around(double x, double y, double r) { return {x - r, y - r, x + r, y + r}; }
    bool Empty() const { return !(x1 <= x2 && y1 <= y2); }
    bool Meets(const TDrawBox& q) const {
        return x1 <= q.x2 && q.x1 <= x2 && y1 <= q.y2 && q.y1 <= y2;
    }
    bool Holds(const TDrawBox& b) const {
        return x1 <= b.x1 && b.x2 <= x2 && y1 <= b.y1 && b.y2 <= y2;
    }
    // Widened to hold the point, or the box.
    void Add(double x, double y);
    void Add(const TDrawBox& b);
    TDrawBox Grown(double r) const { return {x1 - r, y1 - r, x2 + r, y2 + r}; }
};

// The items an index query found, handed out in ascending order.
class TIndexHits {
public:
    // Forgets the last query: none of n items found, or all of them.
    void Reset(int n, bool all);
    void Mark(int i) { bits_[size_t(i) >> 6] |= uint64_t(1) << (i & 63); }
    // f(i) for every item found, from the lowest; stops when f returns false.
    template <class F>
    void ForEach(F f) const {
        if (all_) {
            for (int i = 0; i < n_; ++i)
                if (!f(i)) return;
            return;
        }
        for (size_t w = 0; w < bits_.size(); ++w)
            for (uint64_t b = bits_[w]; b != 0; b &= b - 1)
                if (!f(int(w * 64 + size_t(std::countr_zero(b))))) return;
    }

private:
    int n_ = 0;
    bool all_ = false;
    std::vector<uint64_t> bits_;
};

// Items by their boxes on a grid of square cells over the centres of nearly all bounded ones. An
// item no wider and no higher than a cell is listed in the cell of its centre; a larger one, one
// far from the rest, and one drawn always are tested on their own at every query. Boxes are kept
// in single precision, rounded outwards.
class TGridIndex {
public:
    TGridIndex() = default;
    explicit TGridIndex(const std::vector<TDrawBox>& boxes);

    int Size() const { return n_; }
    // Marks in hits the items whose boxes meet q, and those drawn always.
    void Query(const TDrawBox& q, TIndexHits& hits) const;

private:
    struct FloatBox {
        float x1, y1, x2, y2;
    };
    bool Meets(int i, const TDrawBox& q) const;

    int n_ = 0;
    TDrawBox bounds_ = TDrawBox::Nowhere(); // of every bounded item
    TDrawBox grid_ = TDrawBox::Nowhere();   // of the cells
    std::vector<FloatBox> boxes_;
    std::vector<int> always_, large_;
    double cell_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<int> cellStart_; // cell c lists items_[cellStart_[c] .. cellStart_[c + 1])
    std::vector<int> items_;
};

// The index of one drawing or figure: each pass of the draw-all loop (pictures, solids, lines,
// arcs, points, texts, dimensions) and the block-tree nodes by where their contents land.
// Pictures placed in the drawing itself are always drawn: how high one is shown may depend on
// the picture's own proportions.
class TJwwEntityIndex {
public:
    explicit TJwwEntityIndex(const TJwwContents& contents);

    std::vector<int> pictures;
    TGridIndex solids, lines, arcs, points, texts, dimensions, nodes;
};

// What a surface may paint, in drawing millimetres, as an index query: its view (the rows of its
// band when it draws one band of a render), widened by what the view's pens and scale add to the
// entities' boxes: line widths, point radii, random-line amplitudes, and a few pixels of markers,
// dots and antialiasing.
TDrawBox AreaOfSurface(const TGraph2& g);

// The index of a document, built by the first draw that asks for it, on whichever thread; the
// others wait for it. Reset (not while drawing) when the document is read again or emptied.
class TLazyEntityIndex {
public:
    // None when there was no memory to build it.
    const TJwwEntityIndex* Get(const TJwwContents& contents) const;
    void Reset();

private:
    struct Slot {
        std::once_flag built;
        std::unique_ptr<const TJwwEntityIndex> index;
    };
    mutable std::unique_ptr<Slot> slot_ = std::make_unique<Slot>();
};
