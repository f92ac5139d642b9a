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

bool Save(const JwwTestWriter& w, const QDir& folder, const QString& name) {
    if (!QDir().mkpath(folder.path()) || !w.Save(folder.filePath(name))) {
        std::fprintf(stderr, "make_jww_seeds: cannot write %s\n",
                     qPrintable(folder.filePath(name)));
        return false;
    }
    return true;
}

} // namespace

// Writes CORPUS/jww/seed_VERSION.jww and CORPUS/jws/seed_VERSION.jws.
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
    return 0;
}
