#pragma once

// Entity records for the tests, the benchmarks and the fuzz seeds, which put them into a document
// or write them through JwwTestWriter.

#include "jww/jww_entity_list.h"
#include "jww/jww_records.h"

#include <QString>
#include <QVector>

// The attribute fields by name; those not named stay 0. They follow the record's order, as
// designated initialisers must: MakeAttr({.ltype = 1, .pen = 2, .layer = 3}).
struct AttrFields {
    Cardinal curve = 0; // lGroup: the number the entities of one curve share
    int ltype = 0;      // nPenStyle: line type; 100 on a point that carries a marker
    int pen = 0;        // nPenColor: 10 fills a solid with its own colour
    int width = 0;      // nPenWidth in 1/100 mm; 0 takes the pen's
    int layer = 0;      // nLayer
    int group = 0;      // nGLayer: the layer group
    int flags = 0;      // sFlg
};
TEntJwwAttr MakeAttr(const AttrFields& s);

// ---- records whose every field comes from a seed ----
//
// Neighbouring fields get different values, so that a field read from the wrong place, or a
// record that has moved, shows in a comparison.

// Curve 100 + seed, width 10 + seed, layer seed % 16, group seed / 16 % 16, flags 0x20 + seed.
TEntJwwAttr SeededAttr(int seed, int ltype = 1, int pen = 2);
TEntJwwLine MakeLine(int seed);
TEntJwwEnko MakeEnko(int seed);
// A temporary point; with a marker it has line type 100 and marker 5, turned and scaled.
TEntJwwTen MakeTen(int seed, bool marker);
TEntJwwMoji MakeMoji(int seed, const QString& s);
// Its parts come from the seeds after it, seed + 1 to seed + 8.
TEntJwwSunpo MakeSunpo(int seed);
TEntJwwSolid MakeSolid(int seed, int pen);
// A reference at (x, y) at scale 1, its attribute seeded by the number.
TEntJwwBlock MakeBlockRef(Cardinal number, double x = 0, double y = 0);
// A definition marked as referenced, its attribute seeded by number + 40.
TEntJwwBlockDefFix MakeDefFix(Cardinal number, Cardinal dtime = 7);

// ---- records by their geometry ----

TEntJwwLine MakeLine(TEntJwwAttr a, double x1, double y1, double x2, double y2);
// The axis-parallel rectangle with the corners (x1, y1) and (x2, y2), from (x1, y1) through
// (x2, y1); color is used by pen 10.
TEntJwwSolid MakeQuad(TEntJwwAttr a, double x1, double y1, double x2, double y2,
                      Cardinal color = 0);
// A text in the Japanese gothic face, its base line from (x, y) to the right and as long as its
// characters are wide at that size.
TEntJwwMoji MakeText(TEntJwwAttr a, double x, double y, const QString& s, double size);
// An arc of radius r about (cx, cy) from t0 over dt radians, or the whole circle.
TEntJwwEnko MakeArc(double cx, double cy, double r, double t0, double dt, bool whole = false);
// A plain point at scale 1.
TEntJwwTen MakePoint(double x, double y);
// A text of 2.5 x 3 characters on the base line from (x1, y1) to (x2, y2).
TEntJwwMoji MakeTextLine(double x1, double y1, double x2, double y2, const QString& s = "abc");
// An arc-shaped solid of the given style: centre, radius r, a circle, start angle t0, swept
// angle dt and the shape value zf.
TEntJwwSolid MakeArcSolid(int style, double cx, double cy, double r, double t0, double dt,
                          double zf);

// Appends e to a document's array and keeps its count in step.
template <class T>
void Append(QVector<T>& v, int& n, const T& e) {
    v.append(e);
    n = int(v.size());
}

// Appends r to its kind's array in the list (a document's or a definition's, from EntitiesOf) and
// to the list's drawing order.
template <class T>
void AppendInOrder(const TJwwEntityList& l, const T& r) {
    const TJwwEntityArray<T, false>& kind = l.Kind<T>();
    Append(*kind.a, *kind.n, r);
    l.order->append({JwwEntityType<T>(), *kind.n - 1});
    *l.orderCount = int(l.order->size());
}
