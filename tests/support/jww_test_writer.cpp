/*
 * Writes JWW and JWS bytes into out through chained calls, multi-byte values little-endian. It
 * also fills a document with standard pen, line-type and text-size tables. Header writes the fixed
 * header, adding or dropping fields at version thresholds of ver. The entity calls then write a
 * class tag and a record whose layout also depends on ver. The first object of a class writes the
 * class name; later ones refer to it by an index. classes and running count every class and object
 * written, so the order of calls decides the indexes. Strings are Shift JIS unless SetWide(true)
 * selects wide strings.
 */
#include "support/jww_test_writer.h"

#include "common/byte_fields.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace {

// An entry past the end is a default-constructed T, so a short table still gives the fixed number
// of entries each loop writes.
template <class T>
T At(const QVector<T>& table, int i) {
    return i < table.size() ? table[i] : T();
}

// Red sits in the low byte: ColorRef(0, 160, 0) is 0x00A000.
constexpr int ColorRef(int r, int g, int b) {
    return r | g << 8 | b << 16;
}

struct Pen {
    int color;   // COLORREF, screen and printer alike
    int width;   // 1/100 mm
    double tenR; // point radius, mm
};
// 0 is the background; 9 draws auxiliary lines.
constexpr Pen kPens[] = {
    {ColorRef(255, 255, 255), 0, 0},  {ColorRef(0, 160, 160), 13, 0.3},
    {ColorRef(0, 0, 0), 35, 0.3},     {ColorRef(0, 160, 0), 25, 0.3},
    {ColorRef(192, 128, 0), 18, 0.3}, {ColorRef(192, 0, 192), 25, 0.3},
    {ColorRef(0, 0, 255), 18, 0.3},   {ColorRef(0, 128, 128), 50, 0.4},
    {ColorRef(255, 0, 128), 18, 0.3}, {ColorRef(255, 128, 255), 13, 0.3},
};

// 32 dots, bit 31 first: set bits are dashes, clear ones gaps; the pitch is dots per bit.
struct Ltype {
    std::uint32_t bits;
    int pitch;
};
constexpr Ltype kLtypes[] = {
    {0xFFFFF000u, 4}, // 2 dashed
    {0xFFFFFF00u, 8}, // 3 long dashes
    {0xF0F0F0F0u, 3}, // 4 dotted
    {0xFFFFF0C0u, 5}, // 5 chain
    {0xFFFF18C0u, 5}, // 6 double chain
    {0xFFFFFF18u, 8}, // 7 long chain
    {0xFFF0F0F0u, 4}, // 8 dash and two dots
    {0xC0C0C0C0u, 3}, // 9 auxiliary dots
};
// 16..19: dashed, long dashes, chain and double chain at twice the pitch.
constexpr int kDoubleFrom[] = {0, 1, 3, 4};

// Set bits wave to the left of the line, clear ones to the right; the width is in dots.
struct RandomLine {
    std::uint32_t bits;
    int width;
    int pitch;
};
// Five entries, one for each of the five random lines Header writes.
constexpr RandomLine kRandomLines[] = {
    {0xE63AC72Du, 10, 3}, {0xE63AC72Du, 10, 6}, {0xCC3366CCu, 15, 4},
    {0xCC3366CCu, 15, 6}, {0xF0C3A50Fu, 20, 5},
};

// One size for each of the ten text types Header writes.
constexpr double kTextSizes[] = {2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 10};

} // namespace

// Replaces the tables, so that Header writes standard values in place of defaults.
void SetStandardTables(TJwwData& doc) {
    TEntJwwHeader& h = doc.Enthd;
    h.nZumen = 3;
    h.nMaxDrawWid = -101;
    doc.EntLgrp.fill({2, 0, 50.0, 0, QString()}, 16);
    doc.EntLay.fill({2, 0, QString()}, 256);

    doc.EntCol.clear();
    for (const Pen& p : kPens)
        doc.EntCol.append({p.color, p.width, p.color, p.width, p.tenR});
    // resize keeps an existing entry 0; the loop sets entries 1 to 256.
    doc.EntColS.resize(257);
    for (int i = 1; i < doc.EntColS.size(); ++i) {
        // Colours vary with i: i = 1 gives red 53, green 97 and blue 151.
        const int c = ColorRef(i * 53 % 256, i * 97 % 256, i * 151 % 256);
        doc.EntColS[i] = {c, 25, QString(), c, 25, 0.3};
    }

    doc.EntLtp1.clear();
    for (const Ltype& t : kLtypes)
        doc.EntLtp1.append({int(t.bits), 1, t.pitch, t.pitch});
    doc.EntLtp3.clear();
    for (int i : kDoubleFrom)
        doc.EntLtp3.append({int(kLtypes[i].bits), 1, 2 * kLtypes[i].pitch, 2 * kLtypes[i].pitch});
    doc.EntLtp2.clear();
    for (const RandomLine& r : kRandomLines)
        doc.EntLtp2.append({int(r.bits), r.width, r.pitch, r.width, r.pitch});
    // 33 entries, the count Header writes from version 420 on.
    doc.EntLtpS.resize(33);

    doc.EntMoj.clear();
    for (double s : kTextSizes)
        doc.EntMoj.append({s, s, 0, 2});
}

// Through a temporary file, so that a failed write leaves an existing file as it was.
bool JwwTestWriter::Save(const QString& path) const {
    // False when opening, a full write or the commit fails.
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size() && f.commit();
}

JwwTestWriter& JwwTestWriter::SetWide(bool on) {
    wide = on;
    return *this;
}

JwwTestWriter& JwwTestWriter::U8(int v) {
    out.append(char(v));
    return *this;
}

JwwTestWriter& JwwTestWriter::U16(int v) {
    char b[2];
    qToLittleEndian<quint16>(quint16(v), b);
    out.append(b, 2);
    return *this;
}

JwwTestWriter& JwwTestWriter::U32(std::uint32_t v) {
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
    return *this;
}

JwwTestWriter& JwwTestWriter::I32(int v) {
    return U32(std::uint32_t(v));
}

JwwTestWriter& JwwTestWriter::F64(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian<quint64>(bits, b);
    out.append(b, 8);
    return *this;
}

JwwTestWriter& JwwTestWriter::Raw(const QByteArray& bytes) {
    out.append(bytes);
    return *this;
}

JwwTestWriter& JwwTestWriter::Zeros(int n) {
    out.append(QByteArray(n, '\0'));
    return *this;
}

// Below 0xFFFF, and unless escape is set, a 16-bit count. Otherwise 0xFFFF and then 32 bits, so
// 70000 becomes FF FF 70 11 01 00.
JwwTestWriter& JwwTestWriter::Count(std::uint32_t n, bool escape) {
    if (n < 0xFFFF && !escape) return U16(int(n));
    return U16(0xFFFF).U32(n);
}

JwwTestWriter& JwwTestWriter::Str(const QString& s) {
    return wide ? WideStr(s) : Str8(StrToSjis(s));
}

// A length byte, or FF and a 16-bit length for 255 bytes or more: a 300-byte string starts FF 2C
// 01.
JwwTestWriter& JwwTestWriter::Str8(const QByteArray& sjis) {
    if (sjis.size() < 0xFF)
        U8(int(sjis.size()));
    else
        U8(0xFF).U16(int(sjis.size()));
    return Raw(sjis);
}

// FF, then 0xFFFE as FE FF, precedes the length. The length counts UTF-16 units, not bytes.
JwwTestWriter& JwwTestWriter::WideStr(const QString& s) {
    U8(0xFF).U16(0xFFFE);
    if (s.size() < 0xFF)
        U8(int(s.size()));
    else
        U8(0xFF).U16(int(s.size()));
    return Raw(StrToWide(s));
}

JwwTestWriter& JwwTestWriter::Header(const TJwsData& d) {
    const TEntJwsHeader& h = d.Enthd;
    // The 7-byte tag plus 193 zeros fill 200 bytes before the version.
    Raw("JwsData").Zeros(193).I32(ver).F64(h.BasePoint_x).F64(h.BasePoint_y);
    for (int g = 0; g < 16; ++g)
        F64(At(d.EntLgrp, g).adScale);
    I32(h.dmy01).I32(h.dmy02).I32(h.dmy03).I32(h.dmy04).I32(h.dmy05).I32(h.dmy06);
    F64(h.dmy11).F64(h.dmy12).F64(h.dmy13).F64(h.dmy14).F64(h.dmy15).F64(h.dmy16);
    return F64(h.Mx1).F64(h.My1).F64(h.Mx2).F64(h.My2);
}

JwwTestWriter& JwwTestWriter::Header(const TJwwData& d) {
    const TEntJwwHeader& h = d.Enthd;
    // "JwwData." is 8 bytes; the memo then goes through Str, so its form follows SetWide.
    Raw("JwwData.").I32(ver).Str(h.strMemo).I32(h.nZumen).I32(h.nWriteGLay);
    for (int g = 0; g < 16; ++g) {
        const TEntJwwLayerGroup grp = At(d.EntLgrp, g);
        I32(grp.anGLay).I32(grp.anWriteLay).F64(grp.adScale).I32(grp.anGLayProtect);
        // The layer entries interleave with their group, indexed g * 16 + l, right after that
        // group's four values.
        for (int l = 0; l < 16; ++l) {
            const TEntJwwLayer lay = At(d.EntLay, g * 16 + l);
            I32(lay.aanLay).I32(lay.aanLayProtect);
        }
    }
    Zeros(56).I32(h.lnSunpou1).I32(h.lnSunpou2).I32(h.lnSunpou3).I32(h.lnSunpou4);
    I32(h.lnSunpou5).Zeros(4).I32(h.nMaxDrawWid);
    F64(h.DPPrtGenten_x).F64(h.DPPrtGenten_y).F64(h.dPrtBairitsu);
    I32(h.nPrtSet).I32(h.nMemoriMode);
    F64(h.dMemoriHyoujiMin).F64(h.dMemoriX).F64(h.dMemoriY);
    F64(h.DpMemoriKjTen_x).F64(h.DpMemoriKjTen_y);
    // All 256 layer names come first, then the 16 group names.
    for (int i = 0; i < 256; ++i)
        Str(At(d.EntLay, i).aStrLayName);
    for (int g = 0; g < 16; ++g)
        Str(At(d.EntLgrp, g).aStrGLayName);
    F64(h.dKageLevel).F64(h.dKageIdo).I32(h.nKage9_15JiFlg).F64(h.dKabeKageLevel);
    if (ver >= 300) F64(h.dTenkuuZuLevel).F64(h.dTenkuuZuEnkoR);
    I32(h.nMMTani3D);
    F64(h.dBairitsu).F64(h.DPGenten_x).F64(h.DPGenten_y);
    F64(h.dHanniBairitsu).F64(h.DPHanniGenten_x).F64(h.DPHanniGenten_y);
    // The test here is > 230, unlike the >= tests elsewhere, so version 230 takes the four-entry
    // form.
    if (ver > 230) {
        for (int i = 1; i <= 8; ++i) {
            F64(h.dZoomJumpBairitsu[i]).F64(h.DPZoomJumpGenten_x[i]);
            F64(h.DPZoomJumpGenten_y[i]).I32(h.nZoomJumpGLay[i]);
        }
        F64(h.dDm11).F64(h.dDm12).F64(h.dDm13).I32(h.lnDm1).F64(h.dDm21).F64(h.dDm22);
        F64(h.dMojiBG).I32(h.nMojiBG);
    } else {
        for (int i = 1; i <= 4; ++i)
            F64(h.dZoomJumpBairitsu[i]).F64(h.DPZoomJumpGenten_x[i]).F64(h.DPZoomJumpGenten_y[i]);
    }
    for (double v : h.adFukusenSuuchi)
        F64(v);
    F64(h.dRyougawaFukusenTomeDe);
    // Screen colour and width for all ten pens, then the printer values for all ten.
    for (int p = 0; p < 10; ++p)
        I32(At(d.EntCol, p).aPenColor).I32(At(d.EntCol, p).anPenWidth);
    for (int p = 0; p < 10; ++p) {
        const TEntJwwColorNo c = At(d.EntCol, p);
        I32(c.aPrtPenColor).I32(c.anPrtPenWidth).F64(c.adPrtTenHankei);
    }
    for (int t = 0; t < 8; ++t) {
        const TEntJwwLineTypeNo l = At(d.EntLtp1, t);
        I32(l.alLType).I32(l.anTokushuSenUintDot).I32(l.anTokushuSenPich);
        I32(l.anPrtTokushuSenPich);
    }
    for (int t = 0; t < 5; ++t) {
        const TEntJwwRandomLineNo l = At(d.EntLtp2, t);
        I32(l.alLType).I32(l.anRandSenWide).I32(l.anTokushuSenPich).I32(l.anPrtRandSenWide);
        I32(l.anPrtTokushuSenPich);
    }
    for (int t = 0; t < 4; ++t) {
        const TEntJwwLineTypeNo l = At(d.EntLtp3, t);
        I32(l.alLType).I32(l.anTokushuSenUintDot).I32(l.anTokushuSenPich);
        I32(l.anPrtTokushuSenPich);
    }
    I32(h.nDrawGamenTen).I32(h.nDrawPrtTen).I32(h.nBitMapFirstDraw).I32(h.nGyakuDraw);
    I32(h.nGyakuSearch).I32(h.nColorPrint).I32(h.nLayJunPrint).I32(h.nColJunPrint);
    I32(h.nPrtRenzoku).I32(h.nPrtKyoutsuuGray);
    // Two settings share one int: nPrtDpi 1 with nPrtDispOnlyNonDraw 0 gives 10.
    I32(h.nPrtDpi * 10 + h.nPrtDispOnlyNonDraw);
    if (ver >= 223) {
        I32(h.lnDrawTime).I32(h.nEyeInit);
        I32(h.dEye_H_Ichi_1).I32(h.dEye_H_Ichi_2).I32(h.dEye_H_Ichi_3);
        F64(h.dEye_Z_Ichi_1).F64(h.dEye_Y_Ichi_1).F64(h.dEye_Z_Ichi_2).F64(h.dEye_Y_Ichi_2);
        F64(h.dEye_V_Ichi_3);
    }
    if (ver >= 225) {
        F64(h.dSenNagasaSnpou).F64(h.dBoxSunpouX).F64(h.dBoxSunpouY).F64(h.dEnHankeiSnpou);
    }
    if (ver >= 230) I32(h.nSolidNinniColor).I32(h.SolidColor);
    if (ver >= 420) {
        // Indices run to 256 inclusive, so 257 colours go out; the line-type loops below likewise
        // write 33 entries, with pitches at indices 1 to 10.
        for (int c = 0; c <= 256; ++c)
            I32(At(d.EntColS, c).aPenColor).I32(At(d.EntColS, c).anPenWidth);
        for (int c = 0; c <= 256; ++c) {
            const TEntJwwColorExNo e = At(d.EntColS, c);
            Str(e.astrUDColorName).I32(e.aPrtPenColor).I32(e.anPrtPenWidth);
            F64(e.adPrtTenHankei);
        }
        for (int t = 0; t <= 32; ++t) {
            const TEntJwwLineTypeExNo l = At(d.EntLtpS, t);
            I32(l.alLType).I32(l.anTokushuSenUintDot).I32(l.anTokushuSenPich);
            I32(l.anPrtTokushuSenPich);
        }
        for (int t = 0; t <= 32; ++t) {
            const TEntJwwLineTypeExNo l = At(d.EntLtpS, t);
            Str(l.astrUDLTypeName).I32(l.anUDLTypeSegment);
            for (int k = 1; k <= 10; ++k)
                F64(l.aadUDLTypePitch[k]);
        }
    }
    // Ten text types, each three doubles and a colour.
    for (int k = 0; k < 10; ++k) {
        const TEntJwwMojiType m = At(d.EntMoj, k);
        F64(m.adMojiX).F64(m.adMojiY).F64(m.adMojiD).I32(m.anMojiCol);
    }
    F64(h.dMojiSizeX).F64(h.dMojiSizeY).F64(h.dMojiKankaku).I32(h.nMojiColor).I32(h.nMojiShu);
    F64(h.dMojiSeiriGyouKan).F64(h.dMojiSeiriSuu).I32(h.nMojiKijunZureOn);
    F64(h.adMojiKijunZureX0).F64(h.adMojiKijunZureX1).F64(h.adMojiKijunZureX2);
    return F64(h.adMojiKijunZureY0).F64(h.adMojiKijunZureY1).F64(h.adMojiKijunZureY2);
}

// A zero from ClassIndex is taken to mean the class has not been written yet. Auto therefore
// writes a new-class tag the first time and a short reference after that. A new class writes
// 0xFFFF, 0, the name's length and the name. It records the index running held, then increments
// running.
JwwTestWriter& JwwTestWriter::ClassTag(const char* name, Tag tag) {
    const int known = ClassIndex(name);
    if (tag == Tag::Auto) tag = known ? Tag::Short : Tag::NewClass;
    if (tag != Tag::NewClass) return RefTag(std::uint32_t(known), tag == Tag::Long);
    const QByteArray n(name);
    U16(0xFFFF).U16(0).U16(int(n.size())).Raw(n);
    classes.insert(n, running++);
    return *this;
}

// Short form 0x8000 + index while the index is below 0x7FFF; otherwise 0x7FFF, then 0x80000000 +
// index in 32 bits. Index 5 gives 05 80.
JwwTestWriter& JwwTestWriter::RefTag(std::uint32_t index, bool longForm) {
    if (!longForm && index < 0x7FFF) return U16(int(0x8000 + index));
    return U16(0x7FFF).U32(0x80000000u + index);
}

JwwTestWriter& JwwTestWriter::Object(const char* name, Tag tag) {
    ClassTag(name, tag);
    // Counts the object itself; a new class has already been counted by ClassTag.
    ++running;
    return *this;
}

// Before the 15-byte attribute the two bytes of nPenWidth are not stored.
JwwTestWriter& JwwTestWriter::Fixed(const void* rec, std::size_t size) {
    const char* p = static_cast<const char*>(rec);
    if (ver >= 351) return Raw(QByteArray(p, qsizetype(size)));
    // Below version 351, bytes 7 and 8 are dropped, so a 40-byte record is written as 38.
    return Raw(QByteArray(p, 7)).Raw(QByteArray(p + 9, qsizetype(size - 9)));
}

JwwTestWriter& JwwTestWriter::TenRecord(const TEntJwwTen& r) {
    Fixed(&r, kTenFixedSize);
    // The bytes past kTenFixedSize are written raw, and only for line type 100.
    if (r.att.nPenStyle != 100) return *this;
    return Raw(QByteArray(reinterpret_cast<const char*>(&r) + kTenFixedSize,
                          qsizetype(sizeof r - kTenFixedSize)));
}

JwwTestWriter& JwwTestWriter::MojiRecord(const TEntJwwMoji& r) {
    // The fixed part is written through the TEntJwwMojiFix base; the font name and the text follow
    // as strings.
    return Fixed(static_cast<const TEntJwwMojiFix*>(&r), sizeof(TEntJwwMojiFix))
        .Str(r.strFontName)
        .Str(r.str);
}

JwwTestWriter& JwwTestWriter::Line(const TEntJwwLine& r, Tag tag) {
    return Object("CDataSen", tag).Fixed(&r, sizeof r);
}

JwwTestWriter& JwwTestWriter::Enko(const TEntJwwEnko& r, Tag tag) {
    return Object("CDataEnko", tag).Fixed(&r, sizeof r);
}

JwwTestWriter& JwwTestWriter::Ten(const TEntJwwTen& r, Tag tag) {
    return Object("CDataTen", tag).TenRecord(r);
}

JwwTestWriter& JwwTestWriter::Moji(const TEntJwwMoji& r, Tag tag) {
    return Object("CDataMoji", tag).MojiRecord(r);
}

JwwTestWriter& JwwTestWriter::Sunpo(const TEntJwwSunpo& r, Tag tag) {
    Object("CDataSunpou", tag).Fixed(&r.att, sizeof r.att).Fixed(&r.Sen, sizeof r.Sen);
    MojiRecord(r.Moji);
    // Before version 420 the record ends after its text. From 420 on, it adds the mode as 16 bits,
    // two lines and four points, none of them tagged.
    if (ver < 420) return *this;
    U16(r.bSxfMode).Fixed(&r.Ho1, sizeof r.Ho1).Fixed(&r.Ho2, sizeof r.Ho2);
    return TenRecord(r.Te1).TenRecord(r.Te2).TenRecord(r.Kt1).TenRecord(r.Kt2);
}

JwwTestWriter& JwwTestWriter::Solid(const TEntJwwSolid& r, Tag tag) {
    Object("CDataSolid", tag).Fixed(&r, kSolidFixedSize);
    // The colour is written only for pen 10.
    if (r.att.nPenColor != 10) return *this;
    return U32(r.Color);
}

JwwTestWriter& JwwTestWriter::Block(const TEntJwwBlock& r, Tag tag) {
    return Object("CDataBlock", tag).Fixed(&r, sizeof r);
}

JwwTestWriter& JwwTestWriter::BlockDef(const TEntJwwBlockDefFix& d, const QString& name,
                                       std::uint32_t n, Tag tag) {
    // Tagged by hand rather than through Object, under the class CDataList, with the same Auto
    // rule.
    const bool known = ClassIndex("CDataList") != 0;
    if (tag == Tag::NewClass || (tag == Tag::Auto && !known))
        ClassTag("CDataList", Tag::NewClass);
    else
        RefTag(std::uint32_t(ClassIndex("CDataList")), tag == Tag::Long);
    Fixed(&d, sizeof d);
    // A dtime of 0x80000000 or more adds 8 zero bytes after the fixed part.
    if (d.dtime >= 0x80000000u) Zeros(8);
    Str(name).Count(n);
    // Counts the object, as Object does.
    ++running;
    return *this;
}

JwwTestWriter& JwwTestWriter::Image(const QString& name, const QByteArray& data) {
    // Name, byte count in 32 bits, then the bytes.
    return Str(name).I32(int(data.size())).Raw(data);
}

QByteArray JwwTestWriter::Gzip(const QByteArray& data) {
    z_stream zs{};
    // Window bits 15 + 16 select a gzip wrapper. deflateBound sizes the buffer so that one deflate
    // with Z_FINISH can finish, and the result is then cut to total_out.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray gz(int(deflateBound(&zs, uLong(data.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(gz.data());
    zs.avail_out = uInt(gz.size());
    deflate(&zs, Z_FINISH);
    gz.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return gz;
}
