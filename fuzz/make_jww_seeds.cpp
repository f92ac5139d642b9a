#include "support/jww_record_builders.h"
#include "support/jww_test_writer.h"

#include <QDir>

#include <cstdio>

// Writes the seed corpus of the JWW harnesses: one small drawing per attribute width, dimension
// form and image section, each with every entity class, a block definition and a nested
// reference, and Japanese names.

namespace {

// Curve, width, layer and group from the seed; widths of 0 (the pen's), 0.25 and 0.5 mm.
TEntJwwAttr Attr(int seed, int ltype = 1, int pen = 2) {
    return MakeAttr({.curve = Cardinal(seed),
                     .ltype = ltype,
                     .pen = pen,
                     .width = seed % 3 * 25,
                     .layer = seed % 16,
                     .group = seed % 4});
}

TEntJwwLine Line(int seed) {
    return MakeLine(Attr(seed, 1 + seed % 9), seed, -seed, seed * 10.5, 100);
}

TEntJwwEnko Enko(int seed) {
    TEntJwwEnko r;
    r.att = Attr(seed);
    r.start_x = seed;
    r.dHankei = 25;
    r.radKaishiKaku = 0.5;
    r.radEnkoKaku = 2;
    r.dHenpeiRitsu = 0.5;
    return r;
}

TEntJwwTen Ten(int seed, bool marker) {
    TEntJwwTen r;
    r.att = Attr(seed, marker ? 100 : 1);
    r.start_x = seed;
    r.start_y = seed;
    r.nCode = marker ? 3 : 0;
    r.radKaitenKaku = 0.25;
    r.dBairitsu = 1;
    return r;
}

TEntJwwMoji Moji(int seed, const QString& s) {
    TEntJwwMoji r;
    r.att = Attr(seed);
    r.end_x = 40;
    r.nMojiShu = 2;
    r.dSizeX = r.dSizeY = 3.5;
    r.dKankaku = 0.5;
    r.strFontName = QStringLiteral("ＭＳ ゴシック");
    r.str = s;
    return r;
}

TEntJwwSunpo Sunpo(int seed) {
    TEntJwwSunpo r;
    r.att = Attr(seed);
    r.Sen = Line(seed);
    r.Moji = Moji(seed, QStringLiteral("1,050"));
    r.bSxfMode = 2;
    r.Ho1 = Line(seed + 1);
    r.Ho2 = Line(seed + 2);
    r.Te1 = Ten(seed, true);
    r.Te2 = Ten(seed, false);
    r.Kt1 = Ten(seed + 1, false);
    r.Kt2 = Ten(seed + 2, true);
    return r;
}

TEntJwwSolid Solid(int seed, int pen) {
    return MakeQuad(Attr(seed, 1, pen), 0, 0, 10, 10, 0x0000FF80);
}

TEntJwwBlock Block(Cardinal number, double x) {
    TEntJwwBlock r;
    r.att = Attr(int(number));
    r.DPKijunTen_x = x;
    r.dBairitsuX = r.dBairitsuY = 2;
    r.radKaitenKaku = 0.5;
    r.nNumber = number;
    return r;
}

TEntJwwBlockDefFix Def(Cardinal number) {
    TEntJwwBlockDefFix d;
    d.att = Attr(int(number));
    d.nNumber = number;
    d.dtime = number;
    return d;
}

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
    w.Header(doc).Count(9).Line(Line(1)).Line(Line(2)).Enko(Enko(3)).Ten(Ten(4, true));
    w.Ten(Ten(5, false)).Moji(Moji(6, QStringLiteral("文字 %ZS")));
    w.Sunpo(Sunpo(7)).Solid(Solid(8, 10)).Block(Block(1, 50));
    // Definition 1 places definition 2, which holds a line and a text.
    w.Count(2).BlockDef(Def(1), QStringLiteral("外"), 2).Line(Line(9)).Block(Block(2, 5));
    w.BlockDef(Def(2), QStringLiteral("内"), 2).Line(Line(10)).SetWide(true);
    w.Moji(Moji(11, QStringLiteral("UTF-16 𠮷"))).SetWide(false);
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
