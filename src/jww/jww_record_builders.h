#pragma once

#include "jww/jww_entity_list.h"
#include "jww/jww_records.h"

#include <QString>
#include <QVector>

#include <algorithm>
#include <new>
#include <optional>

// How the builders of drawings and figures make their records: the attribute from the common
// parameters, the builder flags turned into sFlg, angles from degrees to radians, and the
// clamping of marker codes, text types, scales and colours. Both documents and both families
// (AddEnt… into the drawing, AddBlk… into a definition) take their records from here.

// The common parameters of every builder: cn group number, lg layer group and ly layer (0 when
// outside 0..15), co pen, tp line type, wd width, fl the builder's flag bits.
struct TJwwBuildAttr {
    int cn, lg, ly, co, tp, wd, fl;
};

// A text as the two-point builders take it: type ms, base line (x1, y1)-(x2, y2), size pw x ph,
// gap pd, angle pa in degrees, font pf, string ps.
struct TJwwBuildText {
    int ms;
    double x1, y1, x2, y2, pw, ph, pd, pa;
    QString pf, ps;
};

// A text as the one-point builders take it: base point (px, py); the base-point code is the
// attribute's tp.
struct TJwwBuildTextAt {
    int ms;
    double px, py, pw, ph, pd, pa;
    QString pf, ps;
};

// An arc-shaped solid: centre, radius, flatness, tilt, start and swept angle in degrees.
struct TJwwBuildArcSolid {
    double px, py, pr, ph, pka, psa, pda;
};

// The attribute of the common parameters, before any check; values that do not fit their field
// become 0, which the checks then replace.
TEntJwwAttr JwwAttr(const TJwwBuildAttr& a);

TEntJwwLine JwwLineRecord(const TJwwBuildAttr& a, double px1, double py1, double px2, double py2);
TEntJwwEnko JwwArcRecord(const TJwwBuildAttr& a, double px, double py, double pr, double ph,
                         double psa, double pda, double pka);
TEntJwwTen JwwTenRecord(const TJwwBuildAttr& a, double px, double py, double pa, double pb);
// types: the document's text types; a type it does not hold counts as free size.
TEntJwwMoji JwwMojiRecord(const QVector<TEntJwwMojiType>& types, const TJwwBuildAttr& a,
                          const TJwwBuildText& t);
// The two-point form of a text given by its base point.
TJwwBuildText JwwMojiBaseLine(const QVector<TEntJwwMojiType>& types, const TJwwBuildAttr& a,
                              const TJwwBuildTextAt& t);
// A quadrilateral solid with the COLORREF fc (kept only for pen 10).
TEntJwwSolid JwwSolidRecord(const TJwwBuildAttr& a, int fc, double px1, double py1, double px2,
                            double py2, double px3, double py3, double px4, double py4);
// Arc-shaped solids: A (style 111, whole or part), C (style 101, shape by tp), D (ring).
TEntJwwSolid JwwSolidARecord(const TJwwBuildAttr& a, int fc, const TJwwBuildArcSolid& s,
                             bool whole);
TEntJwwSolid JwwSolidCRecord(const TJwwBuildAttr& a, int fc, const TJwwBuildArcSolid& s);
TEntJwwSolid JwwSolidDRecord(const TJwwBuildAttr& a, int fc, double pri,
                             const TJwwBuildArcSolid& s);
// A reference to the definition with nNumber bn.
TEntJwwBlock JwwBlockRecord(const TJwwBuildAttr& a, Cardinal bn, double px, double py, double pbx,
                            double pby, double pa);
// A definition without contents; name is final.
TEntJwwBlockDef JwwBlockDefRecord(const TJwwBuildAttr& a, Cardinal number, const QString& name);

// An extension line of a dimension's extended forms; ex 0 leaves it empty.
struct TJwwBuildSunpoLine {
    int ex, co, tp, wd, fl;
    double x1, y1, x2, y2;
};

// An end mark or a measured point of a dimension's extended forms; tp is the marker code, (x, y)
// the measured point (end marks sit at the ends of the dimension line). ex 0 leaves it empty.
struct TJwwBuildSunpoMark {
    int ex, co, tp, wd, fl;
    double x, y, pb;
};

struct TJwwBuildSunpoParts {
    TJwwBuildSunpoLine ho1, ho2;
    TJwwBuildSunpoMark te1, te2, kt1, kt2;
};

// A dimension: its line (px1, py1)-(px2, py2) with the attribute a, its text with the attribute
// ta and, for the extended forms, the six parts (none: all of them empty and not SXF).
TEntJwwSunpo JwwSunpoRecord(const QVector<TEntJwwMojiType>& types, const TJwwBuildAttr& a,
                            double px1, double py1, double px2, double py2, const TJwwBuildAttr& ta,
                            const TJwwBuildText& t, const TJwwBuildSunpoParts* parts);
// The extension lines run from the measured points towards the ends of the dimension line, from
// d1 past the measured point to d2 beyond the end.
void JwwSunpoExtensions(TJwwBuildSunpoParts& parts, double px1, double py1, double px2, double py2,
                        double d1, double d2);

// The name a new definition gets before it is made unique: a name without "@@SFIG" gets the
// figure-origin flag bf (1..4, else 4) appended.
QString JwwBlockDefName(const QString& ps, int bf);

// The list an entity goes to and the step its arrays grow by.
struct TJwwBuildTarget {
    TJwwEntityList list;
    int step;
};

inline constexpr int kJwwDrawingStep = 1000;
inline constexpr int kJwwDefinitionStep = 500;

// Makes room for entry count - 1: when count starts a new step (or the array is short), the array
// grows to count + step - 1.
template <class V>
void JwwGrowFor(V& a, int count, int step) {
    if (count % step == 1 || a.size() < count) a.resize(count + step - 1);
}

// Appends rec and its entry in the drawing order; false, with the counts as they were, when there
// is no target or no memory.
template <class T>
bool JwwAppend(const std::optional<TJwwBuildTarget>& target, const T& rec) {
    if (!target) return false;
    const auto& kind = target->list.Kind<T>();
    const int n = std::max(*kind.n, 0) + 1;
    const int order = std::max(*target->list.orderCount, 0) + 1;
    try {
        JwwGrowFor(*kind.a, n, target->step);
        JwwGrowFor(*target->list.order, order, target->step);
    } catch (const std::bad_alloc&) {
        return false;
    }
    (*kind.a)[n - 1] = rec;
    (*target->list.order)[order - 1] = {JwwEntityType<T>(), n - 1};
    *kind.n = n;
    *target->list.orderCount = order;
    return true;
}

// Trims the list's arrays to their counts; false when memory ran out on the way.
bool JwwTrimToCounts(const TJwwEntityList& list);
// Room for margin more entries in each of the list's arrays.
bool JwwReserve(const TJwwEntityList& list, int margin);
