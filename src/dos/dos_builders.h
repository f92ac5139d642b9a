#pragma once

#include "dos/jwc_records.h"

#include <QString>
#include <QVector>

#include <cstdint>

// How a DOS-era drawing or symbol is built record by record: the same clamping, normalisation,
// flags and table growth for both. Coordinates are millimetres, stored as Single.

// A pen outside 1..6 is pen 1.
int DosPen(int co);
// A line type outside 1..9 and 11..18 is type 1.
int DosLineType(int tp);
// The layer byte of group lg and layer ly; either outside 0..15 counts as 0.
std::uint8_t DosLayer(int lg, int ly);

TEntJwcLine DosBuildLine(int lg, int ly, int co, int tp, int fl, double px1, double py1, double px2,
                         double py2);
TEntJwcArc2 DosBuildArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr,
                        double ph, double psa, double pea, double pka);
// A text type outside 1..10 is type 10.
TEntJwcMoji2 DosBuildMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2,
                          double py2, const QString& ps);
TEntJwcTen DosBuildTen(int lg, int ly, int co, int fl, double px, double py);

// rec as record n of the table (n counts the records filled); the table grows by 200 when full.
template <class T>
void DosAppend(QVector<T>& table, int& n, const T& rec) {
    if (n < 0) n = 0;
    if (n >= table.size()) table.resize(n + 200);
    table[n++] = rec;
}

// Room for 200 more records in each table (AddEntPre).
template <class Doc>
void DosMakeRoom(Doc& d) {
    d.EntLine.resize(qMax(d.lineN, 0) + 200);
    d.EntArc.resize(qMax(d.arcN, 0) + 200);
    d.EntMoji.resize(qMax(d.mojiN, 0) + 200);
    d.EntTen.resize(qMax(d.tenN, 0) + 200);
}
