#include "support/jwc_test_writer.h"

#include "common/byte_fields.h"

#include <QtEndian>

#include <cstring>

namespace {

QString Num(double v) {
    return QString::number(v, 'g', 9);
}

QString Address(int linear) {
    return QStringLiteral("%1:%2")
        .arg(linear / 16, 4, 16, QLatin1Char('0'))
        .arg(linear % 16, 4, 16, QLatin1Char('0'))
        .toUpper();
}

QByteArray Field(const QString& s, int n) {
    QByteArray b(n, '\0');
    StrToSjisZ(b.data(), s, n);
    return b;
}

template <class T>
void Put(QByteArray& out, T v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.append(b, sizeof v);
}

// The stored coordinate: the reader multiplies by dataUnit.
float Stored(float mm, const TEntJwcHeader& h) {
    return float(double(mm) / double(h.dataUnit));
}

} // namespace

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

QString JwcTestWriter::Block4(const TEntJwcHeader& h) {
    QStringList v{Address(h.sBufAdr1), Address(h.sBufAdr2)};
    for (float x : {h.subZm0X, h.subZm0Y, h.subZm0S, h.subZm1X, h.subZm1Y, h.subZm1S, h.subZm2X,
                    h.subZm2Y, h.subZm2S, h.subZm3X, h.subZm3Y, h.subZm3S, h.subZm4X, h.subZm4Y,
                    h.subZm4S, h.hiIdo, h.hiHi, h.hiTaka})
        v << Num(x);
    v << QString::number(h.flgHok) << QString::number(h.flg25Dm);
    return v.join(u',');
}

QByteArray JwcTestWriter::File(const TJwcData& doc, const QStringList& blocks) {
    TEntJwcHeader h = doc.Enthd;
    h.lineCount = int(doc.EntLine.size());
    h.arcCount = int(doc.EntArc.size());
    h.mojiCount = int(doc.EntMoji.size());
    h.tenCount = int(doc.EntTen.size());
    QByteArray pool;
    QVector<int> addresses;
    for (const TEntJwcMoji2& m : doc.EntMoji) {
        addresses << h.sBufAdr1 + int(pool.size());
        if (!m.s.isEmpty()) pool += StrToSjis(m.s) + '\0';
    }
    h.sBufAdr2 = h.sBufAdr1 + int(pool.size());

    QByteArray out = Field(h.jwID, 40) + Field(h.comment1, 32) + Field(h.comment2, 32);
    out += QByteArray(96, '\0');
    const QStringList texts{Block2(h), Block3(h), Block4(h)};
    for (int b = 0; b < 3; ++b)
        out += Field(b < blocks.size() ? blocks[b] : texts[b], 200);

    for (int k = 0; k < 101; ++k)
        Put(out, Stored(k < doc.EntVten.size() ? doc.EntVten[k].x : 0, h));
    for (int k = 0; k < 101; ++k)
        Put(out, Stored(k < doc.EntVten.size() ? doc.EntVten[k].y : 0, h));
    for (int k = 0; k < 101; ++k)
        out.append(char(k < doc.EntVten.size() ? doc.EntVten[k].lay : 0));
    const auto mojiType = [&](int k) {
        return k < doc.EntMjtp.size() ? doc.EntMjtp[k] : TEntJwcMojiType();
    };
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
    for (int g = 0; g < 16; ++g) {
        if (h.scaleF)
            Put(out, group(g).scale);
        else
            Put(out, std::uint16_t(group(g).scale));
    }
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

    for (const TEntJwcLine& e : doc.EntLine) {
        for (float v : {e.x1, e.y1, e.x2, e.y2})
            Put(out, Stored(v, h));
        for (std::uint8_t b : {e.typ, e.col, e.lay, e.flg1, e.flg2, e.flg3})
            out.append(char(b));
    }
    for (const TEntJwcArc2& e : doc.EntArc) {
        for (float v : {e.x, e.y, e.r})
            Put(out, Stored(v, h));
        Put(out, std::uint16_t(qRound(e.h * 10000.0)));
        for (float v : {e.st, e.et, e.tt})
            Put(out, std::int32_t(qRound(v * 65536.0)));
        for (std::uint8_t b : {e.typ, e.col, e.lay, e.flg1, e.flg2, e.flg3})
            out.append(char(b));
    }
    for (int i = 0; i < doc.EntMoji.size(); ++i) {
        const TEntJwcMoji2& e = doc.EntMoji[i];
        for (float v : {e.x1, e.y1, e.x2, e.y2})
            Put(out, Stored(v, h));
        Put(out, std::uint16_t(addresses[i] % 16));
        Put(out, std::uint16_t(addresses[i] / 16));
        for (std::uint8_t b : {e.no, e.lay, e.flg1, e.flg2})
            out.append(char(b));
    }
    out += pool;
    for (const TEntJwcTen& e : doc.EntTen) {
        for (float v : {e.x, e.y})
            Put(out, Stored(v, h));
        for (std::uint8_t b : {e.lay, e.col, e.flg1, e.flg2})
            out.append(char(b));
    }
    for (int l = 0; l < 256; ++l)
        out += Field(layer(l).name, 8);
    for (int g = 0; g < 16; ++g)
        out += Field(group(g).name, 16);
    return out;
}
