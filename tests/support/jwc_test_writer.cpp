/*
 * Serialises a JWC drawing or a JWK symbol into the byte layout their readers take. Each file
 * starts with an identity block: jwID, two comments and zero bytes. Then come the header blocks as
 * comma-separated text, each in a 200-byte field, and after them the fixed tables and the entity
 * records. File and JwkFile first recount a copy of the header from the document's tables and lay
 * out the text pool, because every text record stores an address into that pool. Coordinates pass
 * through Stored, so that the reader's scaling by dataUnit gives back the millimetres held.
 */
#include "support/jwc_test_writer.h"

#include "common/byte_fields.h"

#include <QtEndian>

#include <cstring>

namespace {

// Nine significant digits, enough for any float to read back unchanged: 0.1f is written as
// 0.100000001.
QString Num(double v) {
    return QString::number(v, 'g', 9);
}

// Four upper-case hex digits of segment, a colon, then four of offset: 100 gives 0006:0004.
QString Address(int linear) {
    return QStringLiteral("%1:%2")
        .arg(linear / 16, 4, 16, QLatin1Char('0'))
        .arg(linear % 16, 4, 16, QLatin1Char('0'))
        .toUpper();
}

// The buffer is NUL-filled first, so any byte StrToSjisZ does not write stays zero.
QByteArray Field(const QString& s, int n) {
    QByteArray b(n, '\0');
    StrToSjisZ(b.data(), s, n);
    return b;
}

// Copies v's bytes in the machine's own byte order, with no conversion.
template <class T>
void Put(QByteArray& out, T v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.append(b, sizeof v);
}

// The stored coordinate: the reader multiplies by unit.
float Stored(float mm, double unit) {
    // With unit 0.5, 10 mm is stored as 20, and the reader turns it back into 10.
    return float(double(mm) / unit);
}

// Four floats, then six one-byte fields.
void PutLine(QByteArray& out, const TEntJwcLine& e, double unit) {
    for (float v : {e.x1, e.y1, e.x2, e.y2})
        Put(out, Stored(v, unit));
    for (std::uint8_t b : {e.typ, e.col, e.lay, e.flg1, e.flg2, e.flg3})
        out.append(char(b));
}

void PutArc(QByteArray& out, const TEntJwcArc2& e, double unit) {
    for (float v : {e.x, e.y, e.r})
        Put(out, Stored(v, unit));
    // h goes out in ten-thousandths as 16 bits, so 0.75 becomes 7500.
    Put(out, std::uint16_t(qRound(e.h * 10000.0)));
    // The three angles are 16.16 fixed point, so 0.5 becomes 32768.
    for (float v : {e.st, e.et, e.tt})
        Put(out, std::int32_t(qRound(v * 65536.0)));
    for (std::uint8_t b : {e.typ, e.col, e.lay, e.flg1, e.flg2, e.flg3})
        out.append(char(b));
}

// The two address words: offset and segment of a drawing, position and 0 of a symbol.
void PutMoji(QByteArray& out, const TEntJwcMoji2& e, double unit, std::uint16_t word16,
             std::uint16_t word18) {
    for (float v : {e.x1, e.y1, e.x2, e.y2})
        Put(out, Stored(v, unit));
    Put(out, word16);
    Put(out, word18);
    for (std::uint8_t b : {e.no, e.lay, e.flg1, e.flg2})
        out.append(char(b));
}

void PutTen(QByteArray& out, const TEntJwcTen& e, double unit) {
    for (float v : {e.x, e.y})
        Put(out, Stored(v, unit));
    for (std::uint8_t b : {e.lay, e.col, e.flg1, e.flg2})
        out.append(char(b));
}

// The pool of the texts' strings (empty ones take none) and each text's offset in it.
QByteArray Pool(const QVector<TEntJwcMoji2>& texts, QVector<int>& offsets) {
    // An offset is taken before its string is appended, so an empty text shares the offset of the
    // next one. Texts "ab", "" and "c" give offsets 0, 3 and 3 and a 5-byte pool.
    QByteArray pool;
    for (const TEntJwcMoji2& m : texts) {
        offsets << int(pool.size());
        if (!m.s.isEmpty()) pool += StrToSjis(m.s) + '\0';
    }
    return pool;
}

// 40 + 32 + 32 + 96 = 200 bytes.
QByteArray IdentBlock(const QString& jwID, const QString& comment1, const QString& comment2) {
    return Field(jwID, 40) + Field(comment1, 32) + Field(comment2, 32) + QByteArray(96, '\0');
}

} // namespace

// Values follow the order in which the block holds them. penWidth is read at indices 1 to 6 only.
QString JwcTestWriter::Block2(const TEntJwcHeader& h) {
    QStringList v;
    for (int x : {h.lineCount, h.arcCount, h.mojiCount, h.tenCount, h.vtenCount, h.curFno,
                  h.curMfno, h.curMlcol, h.curMpcol})
        v << QString::number(x);
    v << Num(h.wLayScale);
    for (int x : {h.wLayNo, h.psize, h.lcol, h.ltyp})
        v << QString::number(x);
    for (float x : {h.plotOrgX, h.plotOrgY, h.lpitch1, h.lpitch2})
        v << Num(x);
    v << QString::number(h.drawtime);
    for (int k = 1; k <= 6; ++k)
        v << QString::number(h.penWidth[k]);
    for (float x : {h.gridX, h.gridY, h.gridOrgX, h.gridOrgY, h.gridScale})
        v << Num(x);
    v << QString::number(h.drawWidth) << QString::number(h.flgPthin);
    return v.join(u',');
}

// dlinDist is read at indices 1 to 5; dlinDistB comes just before them.
QString JwcTestWriter::Block3(const TEntJwcHeader& h) {
    QStringList v;
    for (float x : {h.mvDist, h.mtDist, h.arLen, h.arAng})
        v << Num(x);
    for (int x : {h.locMR, h.flgMconma, h.flgMzeros, h.typLside, h.mvUnit, h.mvKeta})
        v << QString::number(x);
    for (float x : {h.sOfsetXL, h.sOfsetXM, h.sOfsetXR, h.sOfsetYD, h.sOfsetYM, h.sOfsetYT})
        v << Num(x);
    for (int x : {h.s1len, h.sOrgXm, h.sOrgYm})
        v << QString::number(x);
    v << Num(h.dlinDistB);
    for (int k = 1; k <= 5; ++k)
        v << Num(h.dlinDist[k]);
    for (float x : {h.svScrnOX, h.svScrnOY, h.svScrnScl})
        v << Num(x);
    return v.join(u',');
}

// The two pool addresses come first, in segment:offset text, then the five sub-zoom triples, three
// floats and two flags.
QString JwcTestWriter::Block4(const TEntJwcHeader& h) {
    QStringList v{Address(h.sBufAdr1), Address(h.sBufAdr2)};
    for (float x : {h.subZm0X, h.subZm0Y, h.subZm0S, h.subZm1X, h.subZm1Y, h.subZm1S, h.subZm2X,
                    h.subZm2Y, h.subZm2S, h.subZm3X, h.subZm3Y, h.subZm3S, h.subZm4X, h.subZm4Y,
                    h.subZm4S, h.hiIdo, h.hiHi, h.hiTaka})
        v << Num(x);
    v << QString::number(h.flgHok) << QString::number(h.flg25Dm);
    return v.join(u',');
}

// Works on a copy of the header, so doc is not changed. The counts written are the sizes of the
// tables, whatever Enthd held.
QByteArray JwcTestWriter::File(const TJwcData& doc, const QStringList& blocks) {
    TEntJwcHeader h = doc.Enthd;
    h.lineCount = int(doc.EntLine.size());
    h.arcCount = int(doc.EntArc.size());
    h.mojiCount = int(doc.EntMoji.size());
    h.tenCount = int(doc.EntTen.size());
    QVector<int> offsets;
    const QByteArray pool = Pool(doc.EntMoji, offsets);
    // sBufAdr2 marks the pool's end: sBufAdr1 100 and a 5-byte pool give 105.
    h.sBufAdr2 = h.sBufAdr1 + int(pool.size());
    const double unit = h.dataUnit;

    QByteArray out = IdentBlock(h.jwID, h.comment1, h.comment2);
    const QStringList texts{Block2(h), Block3(h), Block4(h)};
    // A missing entry in blocks falls back to the generated text, so blocks {x} replaces block 2
    // alone.
    for (int b = 0; b < 3; ++b)
        out += Field(b < blocks.size() ? blocks[b] : texts[b], 200);

    // Exactly 101 virtual points go out whatever the table holds: all x values, then all y values,
    // then all layer bytes. Missing entries take 0, and entries past 101 are dropped.
    for (int k = 0; k < 101; ++k)
        Put(out, Stored(k < doc.EntVten.size() ? doc.EntVten[k].x : 0, unit));
    for (int k = 0; k < 101; ++k)
        Put(out, Stored(k < doc.EntVten.size() ? doc.EntVten[k].y : 0, unit));
    for (int k = 0; k < 101; ++k)
        out.append(char(k < doc.EntVten.size() ? doc.EntVten[k].lay : 0));
    const auto mojiType = [&](int k) {
        return k < doc.EntMjtp.size() ? doc.EntMjtp[k] : TEntJwcMojiType();
    };
    // Eleven text types, field by field: all penNo values, then all widths, heights and distances.
    // Missing entries are default-constructed.
    for (std::uint16_t TEntJwcMojiType::*f : {&TEntJwcMojiType::penNo, &TEntJwcMojiType::width,
                                              &TEntJwcMojiType::height, &TEntJwcMojiType::dist})
        for (int k = 0; k < 11; ++k)
            Put(out, mojiType(k).*f);
    const auto group = [&](int g) {
        return g < doc.EntLgrp.size() ? doc.EntLgrp[g] : TEntJwcLayerGroup();
    };
    const auto layer = [&](int l) {
        return l < doc.EntLay.size() ? doc.EntLay[l] : TEntJwcLayer();
    };
    // With scaleF set, the scale takes the size of its own field; otherwise it takes two bytes.
    // The length of this table, and the position of all that follows, therefore depends on scaleF.
    for (int g = 0; g < 16; ++g) {
        if (h.scaleF)
            Put(out, group(g).scale);
        else
            Put(out, std::uint16_t(group(g).scale));
    }
    // One byte each: the search flags of the 16 groups, then of the 256 layers, then the display
    // flags in the same order, then each group's write layer.
    for (int g = 0; g < 16; ++g)
        out.append(char(group(g).srchF));
    for (int l = 0; l < 256; ++l)
        out.append(char(layer(l).srchF));
    for (int g = 0; g < 16; ++g)
        out.append(char(group(g).dispF));
    for (int l = 0; l < 256; ++l)
        out.append(char(layer(l).dispF));
    for (int g = 0; g < 16; ++g)
        out.append(char(group(g).w_lay));

    for (const TEntJwcLine& e : doc.EntLine)
        PutLine(out, e, unit);
    for (const TEntJwcArc2& e : doc.EntArc)
        PutArc(out, e, unit);
    // Each address is the pool offset plus sBufAdr1, split into an offset word (address % 16) and
    // a segment word (address / 16). Address 100 gives offset 4 and segment 6.
    for (int i = 0; i < doc.EntMoji.size(); ++i) {
        const int address = h.sBufAdr1 + offsets[i];
        PutMoji(out, doc.EntMoji[i], unit, std::uint16_t(address % 16),
                std::uint16_t(address / 16));
    }
    // The pool follows the last text record and comes before the points.
    out += pool;
    for (const TEntJwcTen& e : doc.EntTen)
        PutTen(out, e, unit);
    // Names in fixed NUL-padded fields: 8 bytes per layer, 16 per group.
    for (int l = 0; l < 256; ++l)
        out += Field(layer(l).name, 8);
    for (int g = 0; g < 16; ++g)
        out += Field(group(g).name, 16);
    return out;
}

// The counts run lines, arcs, points, texts; JWC block 2 puts texts before points.
QString JwcTestWriter::JwkBlock2(const TEntJwkHeader& h) {
    return QStringList{QString::number(h.lineCount),
                       QString::number(h.arcCount),
                       QString::number(h.tenCount),
                       QString::number(h.mojiCount),
                       Num(h.org_x),
                       Num(h.org_y),
                       Num(h.dispScale),
                       QString::number(h.strSpace),
                       Num(h.scale)}
        .join(u',');
}

// Sets the counts and strSpace from the tables on a copy of the header, then writes the identity
// block, block 2 and the records with unit 1.
QByteArray JwcTestWriter::JwkFile(const TJwkData& doc, const QString& block2) {
    TEntJwkHeader h = doc.Enthd;
    h.lineCount = int(doc.EntLine.size());
    h.arcCount = int(doc.EntArc.size());
    h.tenCount = int(doc.EntTen.size());
    h.mojiCount = int(doc.EntMoji.size());
    QVector<int> offsets;
    const QByteArray pool = Pool(doc.EntMoji, offsets);
    h.strSpace = int(pool.size());

    QByteArray out = IdentBlock(h.jwID, h.comment1, h.comment2);
    // Only a null block2 selects the generated text. An empty but non-null string is written as an
    // empty block.
    out += Field(block2.isNull() ? JwkBlock2(h) : block2, 200);
    for (const TEntJwcLine& e : doc.EntLine)
        PutLine(out, e, 1);
    for (const TEntJwcArc2& e : doc.EntArc)
        PutArc(out, e, 1);
    // Unlike File, points come before texts here, and the pool is the last thing in the file.
    for (const TEntJwcTen& e : doc.EntTen)
        PutTen(out, e, 1);
    for (int i = 0; i < doc.EntMoji.size(); ++i)
        PutMoji(out, doc.EntMoji[i], 1, std::uint16_t(offsets[i]), 0);
    return out + pool;
}
