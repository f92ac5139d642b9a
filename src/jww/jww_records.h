#pragma once

// Records of a Jw_cad drawing, shared by the JWW and JWS documents, the renderers and the export.
//
// Field names keep Jw_cad's Japanese romanisations: Sen line, Enko arc (circle, ellipse), Ten
// point, Moji text, Sunpo dimension, Zahyo coordinate, Kijun base, Bairitsu scale factor, Hankei
// radius, Kaku angle (Kaishi start, Enko swept, Katamuki tilt, Kaiten rotation), Henpei flatness,
// Kankaku gap, Kariten temporary point, Zenen whole circle, Shu type, Lay layer, GLay layer group.
// Prefixes: n integer, d double, rad angle in radians, deg in degrees, str string, a/aan array.
//
// The packed records below are byte-for-byte their file form, so one read fills a record's fixed
// part. Never bind a reference or pointer to a member of a packed record: it may be misaligned.
// Copy the field into a local instead.

#include "common/basic_types.h"

#include <QString>
#include <QVector>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#pragma pack(push, 1)

// The attribute that begins every entity, block definition and block-tree node.
struct TEntJwwAttr {
    Cardinal lGroup = 0;         // curve/group number shared by entities that belong together
    std::uint8_t nPenStyle = 0;  // line type 1..9, 11..19, 31..62; 100 on a point: marker follows
    std::uint16_t nPenColor = 0; // pen 1..9, 10 solid with its own colour, 101..356 extended
    std::uint16_t nPenWidth = 0; // 1/100 mm, 0 = the pen's width
    std::uint16_t nLayer = 0;    // 0..15 within the group
    std::uint16_t nGLayer = 0;   // layer group 0..15
    std::uint16_t sFlg = 0;
};
static_assert(sizeof(TEntJwwAttr) == 15);

struct TEntJwwLine {
    TEntJwwAttr att;
    double start_x = 0, start_y = 0, end_x = 0, end_y = 0;
};
static_assert(sizeof(TEntJwwLine) == 47);

struct TEntJwwEnko {
    TEntJwwAttr att;
    double start_x = 0, start_y = 0; // centre
    double dHankei = 0;
    double radKaishiKaku = 0, radEnkoKaku = 0, radKatamukiKaku = 0;
    double dHenpeiRitsu = 0; // minor/major axis, 1 for a circle
    Cardinal bZenEnFlg = 0;  // non-zero for a whole circle or ellipse
};
static_assert(sizeof(TEntJwwEnko) == 75);

// A point. The file stores the marker tail (nCode, radKaitenKaku, dBairitsu) only when
// att.nPenStyle is 100; the record always has it.
struct TEntJwwTen {
    TEntJwwAttr att;
    double start_x = 0, start_y = 0;
    Cardinal bKariten = 0;
    Cardinal nCode = 0;
    double radKaitenKaku = 0;
    double dBairitsu = 0;
};
inline constexpr std::size_t kTenFixedSize = offsetof(TEntJwwTen, nCode);
static_assert(kTenFixedSize == 35 && sizeof(TEntJwwTen) == 55);

// The fixed part of a text; TEntJwwMoji adds its two strings.
struct TEntJwwMojiFix {
    TEntJwwAttr att;
    double start_x = 0, start_y = 0, end_x = 0, end_y = 0; // base line
    Cardinal nMojiShu = 0; // mod 10000: text type 1..10, 0 free size; above: flags, kept
    double dSizeX = 0, dSizeY = 0, dKankaku = 0;
    double degKakudo = 0;
};
static_assert(sizeof(TEntJwwMojiFix) == 83);

// A solid. The file stores Color only when att.nPenColor is 10. With nPenStyle 101 and above
// the solid is arc-shaped: start = centre, end_x radius, end_y flatness, DPoint2_x tilt,
// DPoint2_y start angle, DPoint3_x swept angle, DPoint3_y shape parameter.
struct TEntJwwSolid {
    TEntJwwAttr att;
    double start_x = 0, start_y = 0, end_x = 0, end_y = 0;
    double DPoint2_x = 0, DPoint2_y = 0, DPoint3_x = 0, DPoint3_y = 0;
    Cardinal Color = 0; // COLORREF 0x00BBGGRR
};
inline constexpr std::size_t kSolidFixedSize = offsetof(TEntJwwSolid, Color);
static_assert(kSolidFixedSize == 79 && sizeof(TEntJwwSolid) == 83);

// A block reference; nNumber names the definition.
struct TEntJwwBlock {
    TEntJwwAttr att;
    double DPKijunTen_x = 0, DPKijunTen_y = 0; // insertion point
    double dBairitsuX = 0, dBairitsuY = 0;
    double radKaitenKaku = 0;
    Cardinal nNumber = 0;
};
static_assert(sizeof(TEntJwwBlock) == 59);

// The fixed part of a block definition; TEntJwwBlockDef adds the name and the contents.
struct TEntJwwBlockDefFix {
    TEntJwwAttr att;
    Cardinal nNumber = 0;
    Cardinal bRefferd = 0;
    Cardinal dtime = 0;
};
static_assert(sizeof(TEntJwwBlockDefFix) == 27);

#pragma pack(pop)

struct TEntJwwMoji : TEntJwwMojiFix {
    QString strFontName;
    QString str;
};

// A dimension: its line, value text, extension lines, end marks and measured points.
struct TEntJwwSunpo {
    TEntJwwAttr att;
    TEntJwwLine Sen;
    TEntJwwMoji Moji;
    std::uint16_t bSxfMode = 0;
    TEntJwwLine Ho1, Ho2;
    TEntJwwTen Te1, Te2;
    TEntJwwTen Kt1, Kt2;
};

// An attribute's pen outside 1..10 and 101..356 becomes pen 1.
inline void CheckPenColor(TEntJwwAttr& att) {
    const int c = att.nPenColor;
    if (!((c >= 1 && c <= 10) || (c >= 101 && c <= 356))) att.nPenColor = 1;
}

// The same, and a line type outside 1..9, 11..19 and 31..62 becomes type 1.
inline void CheckPenColorStyle(TEntJwwAttr& att) {
    CheckPenColor(att);
    const int t = att.nPenStyle;
    if (!((t >= 1 && t <= 9) || (t >= 11 && t <= 19) || (t >= 31 && t <= 62))) att.nPenStyle = 1;
}

// Entity type codes of TEntJwwNo.
enum : int {
    kJwwLine = 1,
    kJwwEnko = 2,
    kJwwTen = 3,
    kJwwMoji = 4,
    kJwwSunpo = 5,
    kJwwSolid = 6,
    kJwwBlock = 7,
};

// One entry of the drawing order: the kind and the 0-based index into that kind's array.
struct TEntJwwNo {
    int EntType = 0;
    int EntNo = 0;
};

// A block definition. Counts are authoritative; the arrays may be longer while reading.
struct TEntJwwBlockDef : TEntJwwBlockDefFix {
    QString strName;
    int N = 0;
    QVector<TEntJwwNo> mNo;
    int mLineN = 0, mEnkoN = 0, mTenN = 0, mMojiN = 0, mSunpoN = 0, mSolidN = 0, mBlockN = 0;
    QVector<TEntJwwLine> mLine;
    QVector<TEntJwwEnko> mEnko;
    QVector<TEntJwwTen> mTen;
    QVector<TEntJwwMoji> mMoji;
    QVector<TEntJwwSunpo> mSunpo;
    QVector<TEntJwwSolid> mSolid;
    QVector<TEntJwwBlock> mBlock;
    bool ref_flag = false; // reached from the drawing (MakeBlockTree)
    int ref_no = -1;       // running number among the referenced definitions
};

// One placed instance of the flattened block tree. (x, y) is the insertion point in drawing
// coordinates; r1..r4 map block-local offsets (u, v) to x + r1*u + r2*v, y + r3*u + r4*v.
struct TEntJwwBlockTree {
    TEntJwwAttr att;
    int level = 0;
    int parent = -1;
    Cardinal no = 0; // the referenced nNumber
    int defno = -1;  // index of the definition, -1 when none has that number
    QString name;
    double x = 0, y = 0;
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
};

// ---- tables ----

// Layer states of both tables: 0 hidden, 1 display only (grey), 2 and 3 drawn normally.
struct TEntJwwLayerGroup {
    int anGLay = 0;
    int anWriteLay = 0;
    double adScale = 0; // scale denominator of the group
    int anGLayProtect = 0;
    QString aStrGLayName;
};

// The group's scale denominator as the attribute table takes it: a damaged one (0, negative, NaN,
// infinite) counts as 1.
inline double UsableScale(const TEntJwwLayerGroup& g) {
    return g.adScale > 0 && g.adScale < std::numeric_limits<double>::infinity() ? g.adScale : 1;
}

struct TEntJwwLayer {
    int aanLay = 0;
    int aanLayProtect = 0;
    QString aStrLayName;
};

struct TEntJwwColorNo {
    int aPenColor = 0;
    int anPenWidth = 0;
    int aPrtPenColor = 0;
    int anPrtPenWidth = 0;
    double adPrtTenHankei = 0;
};

// alLType is a 32-bit dash pattern, most significant bit first.
struct TEntJwwLineTypeNo {
    int alLType = 0;
    int anTokushuSenUintDot = 0;
    int anTokushuSenPich = 0;
    int anPrtTokushuSenPich = 0;
};

struct TEntJwwRandomLineNo {
    int alLType = 0;
    int anRandSenWide = 0;
    int anTokushuSenPich = 0;
    int anPrtRandSenWide = 0;
    int anPrtTokushuSenPich = 0;
};

struct TEntJwwColorExNo {
    int aPenColor = 0;
    int anPenWidth = 0;
    QString astrUDColorName;
    int aPrtPenColor = 0;
    int anPrtPenWidth = 0;
    double adPrtTenHankei = 0;
};

// aadUDLTypePitch keeps the file's numbering 1..10 (entry 0 unused): alternating dash and gap.
struct TEntJwwLineTypeExNo {
    int alLType = 0;
    int anTokushuSenUintDot = 0;
    int anTokushuSenPich = 0;
    int anPrtTokushuSenPich = 0;
    QString astrUDLTypeName;
    int anUDLTypeSegment = 0;
    std::array<double, 11> aadUDLTypePitch{};
};

struct TEntJwwMojiType {
    double adMojiX = 0, adMojiY = 0, adMojiD = 0; // width, height, gap
    int anMojiCol = 0;
};

// An image file stored in the drawing. exf is a work flag of the writer.
struct TBindImageType {
    QString Fname;
    int Fsize = 0;
    bool exf = false;
};

// ---- work records of the DXF export (dimension rebuilding) ----

struct TGroupAttrField {
    int no = 0, bn = 0, lg = 0, dn = 0, nm = 0;
    QVector<int> id;
};

struct TGroupAttrDimDia {
    int idl = 0, ide1 = 0, ide2 = 0, ida1 = 0, ida2 = 0, ida3 = 0, ida4 = 0, idm = 0;
    TEntJwwMoji mj;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0, ar = 0, ar2 = 0;
    int ar1c = 0, ar1d = 0, ar2c = 0, ar2d = 0;
};

struct TGroupAttrDimCrv {
    int idc = 0, ide1 = 0, ide2 = 0, idh1 = 0, idh2 = 0;
    int ida1 = 0, ida2 = 0, ida3 = 0, ida4 = 0, idm = 0;
    TEntJwwMoji mj;
    double x = 0, y = 0, r = 0, sa = 0, ea = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, ae1 = 0, ae2 = 0;
    double h1x1 = 0, h1y1 = 0, h1x2 = 0, h1y2 = 0, h2x1 = 0, h2y1 = 0, h2x2 = 0, h2y2 = 0;
    double ar = 0, ar2 = 0;
    int ar1c = 0, ar1d = 0, ar2c = 0, ar2d = 0;
};

struct TGroupAttrDimLin {
    int idl = 0, ide1 = 0, ide2 = 0, idh1 = 0, idh2 = 0;
    int ida1 = 0, ida2 = 0, ida3 = 0, ida4 = 0, idm = 0;
    TEntJwwMoji mj;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    double h1x1 = 0, h1y1 = 0, h1x2 = 0, h1y2 = 0, h2x1 = 0, h2y1 = 0, h2x2 = 0, h2y2 = 0;
    double ar = 0, ar2 = 0;
    int ar1c = 0, ar1d = 0, ar2c = 0, ar2d = 0;
};
