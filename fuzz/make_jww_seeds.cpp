#include "support/jwc_test_writer.h"
#include "support/jww_record_builders.h"
#include "support/jww_test_writer.h"

#include <QDir>

#include <cstdio>

// Writes the seed corpus of the harnesses: one small drawing and one figure per attribute width,
// dimension form and (for drawings) image section, each with every entity class, a block
// definition and a nested reference, and Japanese names.

namespace {

// A 2 x 2 pixel 24-bit BMP.
QByteArray Bmp() {
    JwwTestWriter b;
    b.Raw("BM").I32(54 + 16).I32(0).I32(54);
    b.I32(40).I32(2).I32(2).U16(1).U16(24).I32(0).I32(16).I32(2835).I32(2835).I32(0).I32(0);
    for (int row = 0; row < 2; ++row)
        b.U8(0).U8(0).U8(255).U8(255).U8(255).U8(255).U16(0); // red, white, padding
    return b.Bytes();
}

// The entity list and the definitions, as drawings and figures store them alike.
void Objects(JwwTestWriter& w) {
    w.Count(9).Line(MakeLine(1)).Line(MakeLine(2)).Enko(MakeEnko(3));
    w.Ten(MakeTen(4, true)).Ten(MakeTen(5, false)).Moji(MakeMoji(6, QStringLiteral("文字 %ZS")));
    w.Sunpo(MakeSunpo(7)).Solid(MakeSolid(17, 10)).Block(MakeBlockRef(1, 50));
    // Definition 1 places definition 2, which holds a line and a text.
    w.Count(2).BlockDef(MakeDefFix(1), QStringLiteral("外"), 2).Line(MakeLine(19));
    w.Block(MakeBlockRef(2, 5));
    w.BlockDef(MakeDefFix(2), QStringLiteral("内"), 2).Line(MakeLine(20)).SetWide(true);
    w.Moji(MakeMoji(21, QStringLiteral("UTF-16 𠮷"))).SetWide(false);
}

JwwTestWriter Drawing(int version) {
    TJwwData doc;
    doc.Enthd.strMemo = QStringLiteral("種\r\nseed");
    doc.EntLgrp.resize(16);
    doc.EntLay.resize(256);
    for (int g = 0; g < 16; ++g)
        doc.EntLgrp[g] = {2, 0, 100, 0, {}};
    doc.EntLgrp[0].aStrGLayName = QStringLiteral("一階");
    doc.EntLay[1].aStrLayName = QStringLiteral("壁");

    JwwTestWriter w(version);
    w.Header(doc);
    Objects(w);
    if (version >= 700) w.I32(1).Image(QStringLiteral("seed.bmp.gz"), JwwTestWriter::Gzip(Bmp()));
    return w;
}

JwwTestWriter Figure(int version) {
    TJwsData doc;
    doc.Enthd.BasePoint_x = 10;
    doc.Enthd.BasePoint_y = -5;
    doc.Enthd.Mx2 = doc.Enthd.My2 = 100;
    doc.EntLgrp.resize(16);
    for (TEntJwwLayerGroup& g : doc.EntLgrp)
        g.adScale = 50;
    JwwTestWriter w(version);
    w.Header(doc);
    Objects(w);
    return w;
}

// A DOS-era drawing with every table, each record kind and a text in the string pool; with the
// group scales as Single or as Word.
QByteArray DosDrawing(bool singleScales) {
    TJwcData d;
    d.Enthd.jwID = singleScales ? QStringLiteral("jw_cad(c)data.......a.f.m...............")
                                : QStringLiteral("jw_cad(c)data.......a.i.m...............");
    d.Enthd.scaleF = singleScales;
    d.Enthd.comment1 = QStringLiteral("種");
    d.Enthd.psize = 3;
    d.Enthd.drawWidth = 420;
    d.Enthd.vtenCount = 1;
    d.EntVten.resize(101);
    d.EntVten[1] = {10, 20, 0x12};
    d.EntMjtp.resize(12);
    d.EntMjtp[3] = {2, 30, 35, 5};
    d.EntLgrp.resize(16);
    for (TEntJwcLayerGroup& g : d.EntLgrp)
        g = {50, 1, 1, 0, QStringLiteral("一階")};
    d.EntLay.resize(256);
    d.EntLine = {{1, 2, 3, 4, 1, 2, 0x25, 0, 0, 0}};
    d.EntArc = {{10, 10, 5, 0.5f, 350, 10, 30, 1, 4, 0x10, 0, 0, 0}};
    d.EntMoji = {{0, 0, 20, 0, 0, 3, 0x25, 0x20, 0, QStringLiteral("寝室")}};
    d.EntTen = {{30, 40, 0x03, 2, 0, 0}};
    return JwcTestWriter::File(d);
}

// A DOS-era symbol at scale 2 with each record kind and a text in the string pool.
QByteArray DosSymbol() {
    TJwkData d;
    d.Enthd.jwID = QStringLiteral("jw_cad(c)sym...........................");
    d.Enthd.scale = 2;
    d.EntLine = {{0, 0, 100, 0, 1, 2, 0x10, 0, 0, 0}};
    d.EntArc = {{50, 50, 20, 1, 0, 90, 0, 1, 3, 0, 0, 0, 0}};
    d.EntTen = {{50, 50, 0, 4, 0, 0}};
    d.EntMoji = {{0, -10, 40, -10, 0, 2, 0, 0x20, 0, QStringLiteral("洋便器")}};
    return JwcTestWriter::JwkFile(d);
}

bool Save(const JwwTestWriter& w, const QDir& folder, const QString& name) {
    if (!QDir().mkpath(folder.path()) || !w.Save(folder.filePath(name))) {
        std::fprintf(stderr, "make_jww_seeds: cannot write %s\n",
                     qPrintable(folder.filePath(name)));
        return false;
    }
    return true;
}

} // namespace

// Writes CORPUS/jww/seed_VERSION.jww, CORPUS/jws/seed_VERSION.jws, CORPUS/jwc/seed_*.jwc and
// CORPUS/jwk/seed.jwk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_jww_seeds CORPUS\n", stderr);
        return 2;
    }
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    for (int version : {230, 351, 420, 700}) {
        const QString name = QStringLiteral("seed_%1.").arg(version);
        if (!Save(Drawing(version), corpus.filePath(QStringLiteral("jww")), name + "jww") ||
            !Save(Figure(version), corpus.filePath(QStringLiteral("jws")), name + "jws"))
            return 1;
    }
    for (bool single : {true, false}) {
        const QString name =
            single ? QStringLiteral("seed_single.jwc") : QStringLiteral("seed_word.jwc");
        if (!Save(JwwTestWriter().Raw(DosDrawing(single)), corpus.filePath(QStringLiteral("jwc")),
                  name))
            return 1;
    }
    if (!Save(JwwTestWriter().Raw(DosSymbol()), corpus.filePath(QStringLiteral("jwk")),
              QStringLiteral("seed.jwk")))
        return 1;
    return 0;
}
