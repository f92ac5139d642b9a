/*
 * Gives a new JWC drawing its default header and fixed tables, and finishes the tables that the
 * record builders fill. DataDefaultSet replaces the whole header but carries the current entity
 * counts into it. AddEntVten appends to the virtual-point table, which must be sized first.
 * AddEntPost cuts the entity tables and the header counts to the records that were filled.
 */
#include "dos/dos_builders.h"
#include "dos/dos_reader.h"
#include "dos/jwc_data.h"

#include "common/paper_sizes.h"

namespace {

constexpr int kVtens = 101, kGroups = 16, kLayers = 256;
constexpr int kDrawWidth = 518;

// Pen, width, height and spacing in 0.1 mm of text types 1..10; types 0 and 11 are empty.
const QVector<TEntJwcMojiType> kJwcMojiTypes = {
    {0, 0, 0, 0},    {1, 20, 20, 0},  {1, 25, 25, 0},    {2, 30, 30, 5},
    {2, 40, 40, 5},  {3, 50, 50, 5},  {3, 60, 60, 10},   {4, 70, 70, 10},
    {4, 80, 80, 10}, {5, 90, 90, 10}, {5, 100, 100, 10}, {0, 0, 0, 0},
};

} // namespace

void TJwcData::DataDefaultSet() {
    TEntJwcHeader h;
    // Character 22 of this identifier is 'f', which agrees with scaleF = true just below: the
    // group scales are written as floats.
    h.jwID = QStringLiteral("jw_cad(c)data.......a.f.m...............");
    h.scaleF = true;
    // The new header replaces Enthd entirely, so the counts are copied over first to keep them.
    h.lineCount = Enthd.lineCount;
    h.arcCount = Enthd.arcCount;
    h.mojiCount = Enthd.mojiCount;
    h.tenCount = Enthd.tenCount;
    h.vtenCount = Enthd.vtenCount;
    h.curFno = 3, h.curMfno = 2, h.curMlcol = 2, h.curMpcol = 1;
    h.wLayScale = 1.0f;
    h.psize = 0, h.lcol = 2, h.ltyp = 1;
    h.lpitch1 = 5.0f, h.lpitch2 = 10.0f;
    h.penWidth = {0, 1, 2, 3, 4, 5, 6};
    h.gridX = h.gridY = 5.0f;
    h.drawWidth = kDrawWidth;
    h.mvDist = 0.5f;
    h.arLen = 3.0f, h.arAng = 15.0f;
    h.flgMconma = 1, h.mvKeta = 1;
    h.dlinDistB = 1000.0f;
    h.dlinDist = {0, 100, 200, 300, 400, 500};
    h.svScrnScl = 1.0f;
    h.sBufAdr1 = h.sBufAdr2 = 262144;
    h.subZm0S = h.subZm1S = h.subZm2S = h.subZm3S = h.subZm4S = 1.0f;
    h.hiIdo = 36.0f, h.hiHi = -23.45f, h.hiTaka = 1.5f;
    h.flg25Dm = -1;
    // The millimetres per drawing unit are the width of paper code 0 divided by the 518 units of
    // the drawing width.
    h.dataUnit = float(PaperSizeOrA0(h.psize).px / h.drawWidth);
    Enthd = h;

    // Entry 0 is never used; virtual points live in entries 1..100.
    EntVten = QVector<TEntJwcVten>(kVtens);
    EntMjtp = kJwcMojiTypes;
    EntLgrp.resize(kGroups);
    for (int g = 0; g < kGroups; ++g)
        EntLgrp[g] = {1.0f, 1, 1, std::uint8_t(g * 16), QString()};
    EntLay.fill({1, 1, QString()}, kLayers);
}

bool TJwcData::AddEntPost() {
    CutToFilled(*this);
    return true;
}

// The count from a file may be anything: nothing is written beyond the table.
bool TJwcData::AddEntVten(int lg, int ly, double px, double py) {
    int& n = Enthd.vtenCount;
    // The table is full at n = 100, since entries run 1..100. The size test also rejects a table
    // that DataDefaultSet or a read has not sized, so a bad count can never write out of bounds.
    if (n < 0 || n >= kVtens - 1 || n + 1 >= EntVten.size()) return false;
    ++n;
    // The count is raised first because entry 0 is unused: with n = 0 the first point lands in
    // entry 1.
    EntVten[n] = {float(px), float(py), DosLayer(lg, ly)};
    return true;
}
