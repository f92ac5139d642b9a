#include "jww/jws_header.h"
#include "jww/jww_data.h"

// Coordinates v -> (v - c) * sc + c + d and sizes s -> s * sc: a shift when sc is 1 and c is 0,
// a scaling about c when d is 0.

namespace {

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

void Map(const DocMap& m, TEntJwwLine& e) {
    MapStart(m, e);
    MapEnd(m, e);
}

void Map(const DocMap& m, TEntJwwEnko& e) {
    MapStart(m, e);
    e.dHankei *= m.sc;
}

void Map(const DocMap& m, TEntJwwTen& e) {
    MapStart(m, e);
    e.dBairitsu *= m.sc;
}

void Map(const DocMap& m, TEntJwwMoji& e) {
    MapStart(m, e);
    MapEnd(m, e);
}

void Map(const DocMap& m, TEntJwwSunpo& e) {
    Map(m, e.Sen);
    Map(m, e.Moji);
    if (e.bSxfMode == 0) return;
    Map(m, e.Ho1);
    Map(m, e.Ho2);
    for (TEntJwwTen* t : {&e.Te1, &e.Te2, &e.Kt1, &e.Kt2})
        Map(m, *t);
}

// An arc solid's other fields are sizes and angles; only its radius scales.
void Map(const DocMap& m, TEntJwwSolid& e) {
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

void Map(const DocMap& m, TEntJwwBlock& e) {
    e.DPKijunTen_x = m.X(e.DPKijunTen_x);
    e.DPKijunTen_y = m.Y(e.DPKijunTen_y);
    e.dBairitsuX *= m.sc;
    e.dBairitsuY *= m.sc;
}

// Block definitions have their own coordinates and stay as they are.
void MapEntities(const TJwwEntityList& list, const DocMap& m) {
    ForEachEntity(list, [&m](auto& e) { Map(m, e); });
}

} // namespace

template <class THeader>
void TJwwFamilyData<THeader>::MoveEntALL(double dx, double dy) {
    MapEntities(EntitiesOf(*this), DocMap{0, 0, 1, dx, dy});
}

template <class THeader>
void TJwwFamilyData<THeader>::ScaleEntALL(double cx, double cy, double sc) {
    MapEntities(EntitiesOf(*this), DocMap{cx, cy, sc, 0, 0});
}

// Drawings and figures share these.
template void TJwwFamilyData<TEntJwwHeader>::MoveEntALL(double, double);
template void TJwwFamilyData<TEntJwsHeader>::MoveEntALL(double, double);
template void TJwwFamilyData<TEntJwwHeader>::ScaleEntALL(double, double, double);
template void TJwwFamilyData<TEntJwsHeader>::ScaleEntALL(double, double, double);
