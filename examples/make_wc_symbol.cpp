// Writes examples/wc_symbol.jwk, the sample symbol of the DOS-era format: a western-style toilet
// seen from above (tank, bowl, seat line) with its name, stored in real millimetres at the symbol
// scale 20; its origin is the back left corner of the tank.
//
//     make_wc_symbol OUT.jwk

#include "support/jwc_test_writer.h"

#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_wc_symbol OUT.jwk\n", stderr);
        return 2;
    }
    TJwkData d;
    d.Enthd.jwID = QStringLiteral("jw_cad(c)sym...........................");
    d.Enthd.comment1 = QStringLiteral("洋便器");
    d.Enthd.scale = 20;
    d.Enthd.dispScale = 1;
    d.EntLine = {
        {0, 0, 440, 0, 1, 2, 0, 0, 0, 0},        {440, 0, 440, -200, 1, 2, 0, 0, 0, 0},
        {440, -200, 0, -200, 1, 2, 0, 0, 0, 0},  {0, -200, 0, 0, 1, 2, 0, 0, 0, 0},
        {60, -330, 380, -330, 2, 1, 0, 0, 0, 0}, // the seat hinge, hidden
    };
    // The bowl: an ellipse 520 long and 380 wide, its long axis pointing away from the tank.
    d.EntArc = {{220, -460, 260, 0.73f, 0, 0, 90, 1, 2, 0, 0, 0, 0},
                {220, -480, 190, 0.7f, 0, 0, 90, 1, 1, 0, 0, 0, 0}};
    d.EntTen = {{220, -100, 0, 1, 0, 0}};
    d.EntMoji = {{-40, -860, 440, -860, 0, 2, 0, 0, 0, QStringLiteral("洋便器")}};
    QSaveFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::WriteOnly) || f.write(JwcTestWriter::JwkFile(d)) < 0 || !f.commit()) {
        std::fprintf(stderr, "make_wc_symbol: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
