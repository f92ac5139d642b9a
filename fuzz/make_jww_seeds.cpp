#include "support/jww_record_builders.h"
#include "support/jww_test_writer.h"

#include <QDir>

#include <cstdio>

// Writes the seed corpus of the JWW harnesses: one small drawing per attribute width, dimension
// form and image section, each with every entity class, a block definition and a nested
// reference, and Japanese names.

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

JwwTestWriter Seed(int version) {
    TJwwData doc;
    doc.Enthd.strMemo = QStringLiteral("種\r\nseed");
    doc.EntLgrp.resize(16);
    doc.EntLay.resize(256);
    for (int g = 0; g < 16; ++g)
        doc.EntLgrp[g] = {2, 0, 100, 0, {}};
    doc.EntLgrp[0].aStrGLayName = QStringLiteral("一階");
    doc.EntLay[1].aStrLayName = QStringLiteral("壁");

    JwwTestWriter w(version);
    w.Header(doc).Count(9).Line(MakeLine(1)).Line(MakeLine(2)).Enko(MakeEnko(3));
    w.Ten(MakeTen(4, true)).Ten(MakeTen(5, false)).Moji(MakeMoji(6, QStringLiteral("文字 %ZS")));
    w.Sunpo(MakeSunpo(7)).Solid(MakeSolid(17, 10)).Block(MakeBlockRef(1, 50));
    // Definition 1 places definition 2, which holds a line and a text.
    w.Count(2).BlockDef(MakeDefFix(1), QStringLiteral("外"), 2).Line(MakeLine(19));
    w.Block(MakeBlockRef(2, 5));
    w.BlockDef(MakeDefFix(2), QStringLiteral("内"), 2).Line(MakeLine(20)).SetWide(true);
    w.Moji(MakeMoji(21, QStringLiteral("UTF-16 𠮷"))).SetWide(false);
    if (version >= 700) w.I32(1).Image(QStringLiteral("seed.bmp.gz"), JwwTestWriter::Gzip(Bmp()));
    return w;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_jww_seeds FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int version : {230, 351, 420, 700}) {
        const QString path = folder.filePath(QStringLiteral("seed_%1.jww").arg(version));
        if (!Seed(version).Save(path)) {
            std::fprintf(stderr, "make_jww_seeds: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
