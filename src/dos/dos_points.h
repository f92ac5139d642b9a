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

// The filled records of a drawing or a symbol: both name their tables and counts alike.
template <class Doc>
TDosRecords FilledRecords(Doc& d) {
    return {FilledPart(d.EntLine, d.lineN), FilledPart(d.EntArc, d.arcN),
            FilledPart(d.EntMoji, d.mojiN), FilledPart(d.EntTen, d.tenN)};
}

// A record of one point (x, y): arc centres, points and virtual points.
template <class Rec, class Map>
void MapPoint(Rec& e, Map map) {
    const TDosPoint p = map(e.x, e.y);
    e.x = p.x;
    e.y = p.y;
}

// A record from (x1, y1) to (x2, y2): lines and texts.
template <class Rec, class Map>
void MapEnds(Rec& e, Map map) {
    const TDosPoint a = map(e.x1, e.y1), b = map(e.x2, e.y2);
    e.x1 = a.x;
    e.y1 = a.y;
    e.x2 = b.x;
    e.y2 = b.y;
}

// Line ends, arc centres, text ends and points through map(x, y) -> TDosPoint.
template <class Map>
void MapRecordPoints(const TDosRecords& r, Map map) {
    for (TEntJwcLine& e : r.lines)
        MapEnds(e, map);
    for (TEntJwcArc2& e : r.arcs)
        MapPoint(e, map);
    for (TEntJwcMoji2& e : r.texts)
        MapEnds(e, map);
    for (TEntJwcTen& e : r.points)
        MapPoint(e, map);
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
