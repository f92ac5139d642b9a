#pragma once

#include "dxf/dxf_records.h"

#include <QHash>
#include <QList>

// A line (etp 1) or circular arc (etp 2; 0 once used) waiting to be joined into a polyline.
struct TDXF_PolyWorkEntity {
    int eno = 0; // the caller's entity index
    int etp = 0;
    int lay = 0, col = 0, ltp = 0, wid = 0; // as the document holds them
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double da = 0; // included angle in radians, counter-clockwise positive, 0 for a line
};

// The candidates sharing one group key.
struct TDXF_PolyWorkMain {
    int no = 0; // the key
    int en = 0;
    QList<TDXF_PolyWorkEntity> e;
};

// One joined polyline.
struct TDXF_PolyWorkSub {
    int lay = 0, col = 0, ltp = 0, wid = 0;
    bool clf = false;
    int n = 0;
    QList<TDXF_PLinePoint> v;
};

// Lines and circular arcs of one group joined end to end into polylines, as an export collects
// them: candidates collect by group key n in dpw1; Pw_Sort joins those of each group that share
// layer, colour, line type and width end to end (ends meeting within 1e-8) into dpw2. A chain
// whose ends meet becomes a closed polyline.
class TDxfPolylineJoin {
public:
    void Pw_Init();
    // The index in dpw1 of the group with key n, -1 when there is none.
    int Pw_GetIdx(int n) const;
    // tp 1 a line, 2 a circular arc from (px1, py1) to (px2, py2) with the included angle pa in
    // radians, counter-clockwise positive, kept below a turn; no is the caller's entity index.
    void Pw_AddEnt(int n, int no, int tp, int la, int co, int lt, int wd, double px1, double py1,
                   double px2, double py2, double pa);
    // dpw2 := the polylines of all groups, in group order, each starting with the first
    // candidate not yet joined; the candidates are marked used (etp 0).
    void Pw_Sort();

    QList<TDXF_PolyWorkMain> dpw1; // candidates by group key
    QList<TDXF_PolyWorkSub> dpw2;  // joined polylines

private:
    QHash<int, qsizetype> groups_; // group key -> index in dpw1
};
