#pragma once

#include "dos/jwc_records.h"

#include <span>

// Moves and scales of the DOS-era documents go through every stored point of their records.
// Line and point records are packed and give no references, so each point is read, mapped and
// written back.

struct TDosPoint {
    float x, y;
};

struct TDosRecords {
    std::span<TEntJwcLine> lines;
    std::span<TEntJwcArc2> arcs;
    std::span<TEntJwcMoji2> texts;
    std::span<TEntJwcTen> points;
};

// Line ends, arc centres, text ends and points through map(x, y) -> TDosPoint.
template <class Map>
void MapRecordPoints(const TDosRecords& r, Map map) {
    for (TEntJwcLine& e : r.lines) {
        const TDosPoint a = map(e.x1, e.y1), b = map(e.x2, e.y2);
        e.x1 = a.x;
        e.y1 = a.y;
        e.x2 = b.x;
        e.y2 = b.y;
    }
    for (TEntJwcArc2& e : r.arcs) {
        const TDosPoint c = map(e.x, e.y);
        e.x = c.x;
        e.y = c.y;
    }
    for (TEntJwcMoji2& e : r.texts) {
        const TDosPoint a = map(e.x1, e.y1), b = map(e.x2, e.y2);
        e.x1 = a.x;
        e.y1 = a.y;
        e.x2 = b.x;
        e.y2 = b.y;
    }
    for (TEntJwcTen& e : r.points) {
        const TDosPoint p = map(e.x, e.y);
        e.x = p.x;
        e.y = p.y;
    }
}

inline auto MoveBy(double dx, double dy) {
    return [dx, dy](double x, double y) { return TDosPoint{float(x + dx), float(y + dy)}; };
}

// q -> (q - c) * sc + c.
inline auto ScaleAbout(double cx, double cy, double sc) {
    return [cx, cy, sc](double x, double y) {
        return TDosPoint{float((x - cx) * sc + cx), float((y - cy) * sc + cy)};
    };
}

inline void ScaleRadii(std::span<TEntJwcArc2> arcs, double sc) {
    for (TEntJwcArc2& e : arcs)
        e.r = float(e.r * sc);
}
