/*
 * Builds entity records for tests in two ways. The seeded builders derive every field from one
 * integer through SeededAttr, so neighbouring records differ byte for byte. The geometric builders
 * set only coordinates and sizes, taking the attribute from the caller or leaving it default.
 * MakeSunpo assembles its parts from the seeded line, text and point builders, using consecutive
 * seeds.
 */
#include "support/jww_record_builders.h"

#include "common/text_box.h"

#include <cstdint>

namespace {

// A function rather than a constant, so that records built during static initialisation get it too.
QString Gothic() {
    return QStringLiteral("ＭＳ ゴシック");
}

} // namespace

// Each field is narrowed to its record field's width; a pen above 65535 or a line type above 255
// keeps only its low bits.
TEntJwwAttr MakeAttr(const AttrFields& s) {
    TEntJwwAttr a;
    a.lGroup = s.curve;
    a.nPenStyle = std::uint8_t(s.ltype);
    a.nPenColor = std::uint16_t(s.pen);
    a.nPenWidth = std::uint16_t(s.width);
    a.nLayer = std::uint16_t(s.layer);
    a.nGLayer = std::uint16_t(s.group);
    a.sFlg = std::uint16_t(s.flags);
    return a;
}

// For seed 20: curve 120, width 30, layer 4, group 1 and flags 0x34.
TEntJwwAttr SeededAttr(int seed, int ltype, int pen) {
    return MakeAttr({.curve = Cardinal(100 + seed),
                     .ltype = ltype,
                     .pen = pen,
                     .width = 10 + seed,
                     .layer = seed % 16,
                     .group = seed / 16 % 16,
                     .flags = 0x20 + seed});
}

TEntJwwLine MakeLine(int seed) {
    // For seed 3, the line runs from (3, 3.5) to (13, -3).
    return MakeLine(SeededAttr(seed), seed, seed + 0.5, seed + 10, -seed);
}

// Radius and angles are fixed; only the attribute and the centre vary with the seed.
TEntJwwEnko MakeEnko(int seed) {
    TEntJwwEnko r;
    r.att = SeededAttr(seed);
    r.start_x = seed;
    r.start_y = -seed;
    r.dHankei = 5;
    r.radKaishiKaku = 0.5;
    r.radEnkoKaku = 1.5;
    r.radKatamukiKaku = 0.25;
    r.dHenpeiRitsu = 0.75;
    r.bZenEnFlg = 1;
    return r;
}

// Without a marker, nCode, radKaitenKaku and dBairitsu keep their defaults. JwwTestWriter::Ten
// writes those fields only for line type 100.
TEntJwwTen MakeTen(int seed, bool marker) {
    TEntJwwTen r;
    r.att = SeededAttr(seed, marker ? 100 : 1);
    r.start_x = seed;
    r.start_y = 2 * seed;
    r.bKariten = 1;
    if (marker) {
        r.nCode = 5;
        r.radKaitenKaku = 0.25;
        r.dBairitsu = 3.5;
    }
    return r;
}

TEntJwwMoji MakeMoji(int seed, const QString& s) {
    TEntJwwMoji r;
    r.att = SeededAttr(seed);
    r.start_x = seed;
    r.start_y = 1;
    r.end_x = seed + 20;
    r.end_y = 1;
    r.nMojiShu = 10003;
    r.dSizeX = 2.5;
    r.dSizeY = 3.5;
    r.dKankaku = 0.5;
    r.degKakudo = 30;
    r.strFontName = Gothic();
    r.str = s;
    return r;
}

TEntJwwSunpo MakeSunpo(int seed) {
    TEntJwwSunpo r;
    r.att = SeededAttr(seed);
    r.Sen = MakeLine(seed + 1);
    r.Moji = MakeMoji(seed + 2, QStringLiteral("1,500"));
    r.bSxfMode = 3;
    r.Ho1 = MakeLine(seed + 3);
    r.Ho2 = MakeLine(seed + 4);
    r.Te1 = MakeTen(seed + 5, true);
    r.Te2 = MakeTen(seed + 6, false);
    r.Kt1 = MakeTen(seed + 7, true);
    r.Kt2 = MakeTen(seed + 8, false);
    return r;
}

// JwwTestWriter::Solid writes Color only when the pen is 10.
TEntJwwSolid MakeSolid(int seed, int pen) {
    TEntJwwSolid r;
    r.att = SeededAttr(seed, 1, pen);
    r.start_x = 1, r.start_y = 2, r.end_x = 3, r.end_y = 4;
    r.DPoint2_x = 5, r.DPoint2_y = 6, r.DPoint3_x = 7, r.DPoint3_y = 8;
    r.Color = 0x00336699;
    return r;
}

TEntJwwBlock MakeBlockRef(Cardinal number, double x, double y) {
    TEntJwwBlock r;
    r.att = SeededAttr(int(number));
    r.DPKijunTen_x = x;
    r.DPKijunTen_y = y;
    r.dBairitsuX = 1;
    r.dBairitsuY = 1;
    r.nNumber = number;
    return r;
}

TEntJwwBlockDefFix MakeDefFix(Cardinal number, Cardinal dtime) {
    TEntJwwBlockDefFix d;
    d.att = SeededAttr(int(number) + 40);
    d.nNumber = number;
    d.bRefferd = 1;
    d.dtime = dtime;
    return d;
}

TEntJwwLine MakeLine(TEntJwwAttr a, double x1, double y1, double x2, double y2) {
    return {a, x1, y1, x2, y2};
}

// Aggregate order is attribute, then start (x1, y1), end (x2, y1), DPoint2 (x2, y2), DPoint3 (x1,
// y2), then color.
TEntJwwSolid MakeQuad(TEntJwwAttr a, double x1, double y1, double x2, double y2, Cardinal color) {
    return {a, x1, y1, x2, y1, x2, y2, x1, y2, color};
}

// end_x adds the width SjisMojiWidth gives for s at this size. The attribute is the caller's;
// nMojiShu and the other fields keep their defaults.
TEntJwwMoji MakeText(TEntJwwAttr a, double x, double y, const QString& s, double size) {
    TEntJwwMoji t;
    t.att = a;
    t.start_x = x;
    t.start_y = y;
    t.end_x = x + SjisMojiWidth(s, size, 0);
    t.end_y = y;
    t.dSizeX = t.dSizeY = size;
    t.strFontName = Gothic();
    t.str = s;
    return t;
}

// The attribute stays default-constructed.
TEntJwwEnko MakeArc(double cx, double cy, double r, double t0, double dt, bool whole) {
    TEntJwwEnko e;
    e.start_x = cx;
    e.start_y = cy;
    e.dHankei = r;
    e.radKaishiKaku = t0;
    e.radEnkoKaku = dt;
    e.dHenpeiRitsu = 1;
    e.bZenEnFlg = whole ? 1 : 0;
    return e;
}

TEntJwwTen MakePoint(double x, double y) {
    TEntJwwTen e;
    e.start_x = x;
    e.start_y = y;
    e.dBairitsu = 1;
    return e;
}

TEntJwwMoji MakeTextLine(double x1, double y1, double x2, double y2, const QString& s) {
    TEntJwwMoji e;
    e.start_x = x1;
    e.start_y = y1;
    e.end_x = x2;
    e.end_y = y2;
    e.dSizeX = 2.5;
    e.dSizeY = 3;
    e.str = s;
    return e;
}

// The arc's values travel in the point fields: centre in start, r in end_x, 1 in end_y, t0 in
// DPoint2_y, dt in DPoint3_x and zf in DPoint3_y. DPoint2_x and every attribute field except
// nPenStyle keep their defaults.
TEntJwwSolid MakeArcSolid(int style, double cx, double cy, double r, double t0, double dt,
                          double zf) {
    TEntJwwSolid e;
    e.att.nPenStyle = std::uint8_t(style);
    e.start_x = cx;
    e.start_y = cy;
    e.end_x = r;
    e.end_y = 1;
    e.DPoint2_y = t0;
    e.DPoint3_x = dt;
    e.DPoint3_y = zf;
    return e;
}
