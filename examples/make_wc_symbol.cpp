// Writes examples/wc_symbol.jwk, the sample symbol of the DOS-era format: a western-style toilet
// seen from above (tank, bowl, seat line) with its name, stored in real millimetres at the symbol
// scale 20; its origin is the back left corner of the tank. It is built and written through the
// symbol's own builders and writer.
//
//     make_wc_symbol OUT.jwk

#include "dos/jwk_data.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_wc_symbol OUT.jwk\n", stderr);
        return 2;
    }
    TJwkData d;
    d.DataDefaultSet();
    d.Enthd.comment1 = QStringLiteral("洋便器");
    d.Enthd.scale = 20;
    d.AddEntPre();
    // The tank, and the seat hinge hidden under it.
    d.AddEntLine(0, 0, 2, 1, 0, 0, 0, 440, 0);
    d.AddEntLine(0, 0, 2, 1, 0, 440, 0, 440, -200);
    d.AddEntLine(0, 0, 2, 1, 0, 440, -200, 0, -200);
    d.AddEntLine(0, 0, 2, 1, 0, 0, -200, 0, 0);
    d.AddEntLine(0, 0, 1, 2, 0, 60, -330, 380, -330);
    // The bowl: an ellipse 520 long and 380 wide, its long axis pointing away from the tank.
    d.AddEntArc(0, 0, 2, 1, 0, 220, -460, 260, 0.73, 0, 0, 90);
    d.AddEntArc(0, 0, 1, 1, 0, 220, -480, 190, 0.7, 0, 0, 90);
    d.AddEntTen(0, 0, 1, 0, 220, -100);
    d.AddEntMoji(0, 0, 2, 0, -40, -860, 440, -860, QStringLiteral("洋便器"));
    d.AddEntPost();
    if (!d.FileOut(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "make_wc_symbol: cannot write %s: %s\n", argv[1],
                     qPrintable(d.LastError));
        return 1;
    }
    return 0;
}
