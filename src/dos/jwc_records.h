#pragma once

// The records of the DOS-era documents: JWC drawings and JWK symbols. Coordinates are Single
// (4-byte float): millimetres in a drawing, the symbol's own units in a symbol; the layer byte
// `lay` is group * 16 + layer.

#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#pragma pack(push, 1)

struct TEntJwcLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t typ = 0; // line type
    std::uint8_t col = 0; // pen number
    std::uint8_t lay = 0;
    std::uint8_t flg1 = 0, flg2 = 0, flg3 = 0;
};
static_assert(sizeof(TEntJwcLine) == 22);

struct TEntJwcTen {
    float x = 0, y = 0;
    std::uint8_t lay = 0, col = 0, flg1 = 0, flg2 = 0;
};
static_assert(sizeof(TEntJwcTen) == 12);

#pragma pack(pop)

// A circle, arc, ellipse or elliptic arc: centre, radius, flatness (minor / major axis), start
// and end angle and tilt in degrees.
struct TEntJwcArc2 {
    float x = 0, y = 0, r = 0, h = 0, st = 0, et = 0, tt = 0;
    std::uint8_t typ = 0, col = 0, lay = 0, flg1 = 0, flg2 = 0, flg3 = 0;
};

// A text line from (x1, y1) to (x2, y2); p is the linear address of its string in the file's
// string pool, no its text type; flg1 bit 0x20 marks vertical writing.
struct TEntJwcMoji2 {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int p = 0;
    std::uint8_t no = 0, lay = 0, flg1 = 0, flg2 = 0;
    QString s;
};

// A virtual point (a reference point of the DOS program).
struct TEntJwcVten {
    float x = 0, y = 0;
    std::uint8_t lay = 0;
};

// Width, height and spacing in 0.1 mm.
struct TEntJwcMojiType {
    std::uint16_t penNo = 0, width = 0, height = 0, dist = 0;
};

// Only bit 0 of srchF and dispF counts; w_lay is the group's write layer as an absolute number.
struct TEntJwcLayerGroup {
    float scale = 0; // denominator, 1 for full size
    std::uint8_t srchF = 0, dispF = 0, w_lay = 0;
    QString name;
};

struct TEntJwcLayer {
    std::uint8_t srchF = 0, dispF = 0;
    QString name;
};

// The header: four text blocks of the file. The system uses scaleF, the five counts, psize,
// drawWidth, sBufAdr1, sBufAdr2, dataUnit and the comments; the rest is kept for writing back.
// Terms: Fno/Mfno current text types, pitch line-type pitches, Ofset/Org dimension offsets, Zm
// zoom slots, hi sun (hiIdo latitude).
struct TEntJwcHeader {
    QString jwID, comment1, comment2;
    bool scaleF = true; // layer-group scales stored as Single, else as Word
    int lineCount = 0, arcCount = 0, mojiCount = 0, tenCount = 0, vtenCount = 0;
    int curFno = 1, curMfno = 1, curMlcol = 1, curMpcol = 1;
    float wLayScale = 1.0f;
    int wLayNo = 0, psize = 3, lcol = 2, ltyp = 1;
    float plotOrgX = 0, plotOrgY = 0, lpitch1 = 5.0f, lpitch2 = 10.0f;
    int drawtime = 0;
    std::array<int, 7> penWidth{}; // pens 1..6 at their own index; entry 0 unused
    float gridX = 5.0f, gridY = 5.0f, gridOrgX = 0, gridOrgY = 0, gridScale = 0;
    int drawWidth = 518, flgPthin = 0;
    float mvDist = 0, mtDist = 0, arLen = 3.0f, arAng = 15.0f;
    int locMR = 0, flgMconma = 0, flgMzeros = 0, typLside = 0, mvUnit = 0, mvKeta = 1;
    float sOfsetXL = 0, sOfsetXM = 0, sOfsetXR = 0, sOfsetYD = 0, sOfsetYM = 0, sOfsetYT = 0;
    int s1len = 0, sOrgXm = 0, sOrgYm = 0;
    float dlinDistB = 100.0f;
    std::array<float, 6> dlinDist{0, 100, 100, 100, 100, 100}; // 1..5; entry 0 unused
    float svScrnOX = 0, svScrnOY = 0, svScrnScl = 1.0f;
    int sBufAdr1 = 393216, sBufAdr2 = 393216;
    float subZm0X = 0, subZm0Y = 0, subZm0S = 0, subZm1X = 0, subZm1Y = 0, subZm1S = 0;
    float subZm2X = 0, subZm2Y = 0, subZm2S = 0, subZm3X = 0, subZm3Y = 0, subZm3S = 0;
    float subZm4X = 0, subZm4Y = 0, subZm4S = 0;
    float hiIdo = 0, hiHi = 0, hiTaka = 0;
    int flgHok = 0, flg25Dm = 0;
    QStringList para; // scratch of the header reader
    float dataUnit = 1.0f;
};

// The header of a JWK symbol: two text blocks. scale is the divisor from stored units to drawing
// millimetres, never below 1e-14; strSpace the size of the string pool in bytes.
struct TEntJwkHeader {
    QString jwID, comment1, comment2;
    int lineCount = 0, arcCount = 0, tenCount = 0, mojiCount = 0;
    float org_x = 0, org_y = 0, dispScale = 1.0f;
    int strSpace = 0;
    float scale = 1.0f;
    QStringList para; // scratch of the header reader
};

// The records of a table that hold data: the first n, never past the table's end.
template <class T>
std::span<T> FilledPart(QVector<T>& table, int n) {
    return {table.data(), std::size_t(std::clamp<qsizetype>(n, 0, table.size()))};
}
template <class T>
std::span<const T> FilledPart(const QVector<T>& table, int n) {
    return {table.data(), std::size_t(std::clamp<qsizetype>(n, 0, table.size()))};
}
