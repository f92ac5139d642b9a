// Writes the sample figure examples/desk_set.jws: a desk with a drawer, two chairs placed as a
// block, a label, and its base point at the desk's lower left corner.
//
//     make_desk_figure examples/desk_set.jws

#include "support/jww_record_builders.h"
#include "support/jww_test_writer.h"

#include "common/text_box.h"

#include <cstdio>
#include <numbers>

namespace {

// Paper millimetres at 1:50, as the groups' scale says; real sizes in the comments.
constexpr double kScale = 50;
constexpr double kDeskW = 1400 / kScale;
constexpr double kDeskD = 700 / kScale;
constexpr double kChairR = 220 / kScale;
constexpr Cardinal kChair = 1;

const TEntJwwAttr kOutline = MakeAttr({.ltype = 1, .pen = 2});
const TEntJwwAttr kDetail = MakeAttr({.ltype = 1, .pen = 1});
const TEntJwwAttr kHidden = MakeAttr({.ltype = 2, .pen = 1});
const TEntJwwAttr kLabel = MakeAttr({.ltype = 1, .pen = 3});

void Rect(JwwTestWriter& w, TEntJwwAttr a, double x1, double y1, double x2, double y2) {
    w.Line(MakeLine(a, x1, y1, x2, y1)).Line(MakeLine(a, x2, y1, x2, y2));
    w.Line(MakeLine(a, x2, y2, x1, y2)).Line(MakeLine(a, x1, y2, x1, y1));
}

TEntJwwBlock Chair(double x, double y, double turn) {
    TEntJwwBlock b = MakeBlockRef(kChair, x, y);
    b.att = kDetail;
    b.radKaitenKaku = turn;
    return b;
}

TJwsData Header() {
    TJwsData d;
    d.Enthd.Mx1 = -2;
    d.Enthd.My1 = -2 * kChairR - 2;
    d.Enthd.Mx2 = kDeskW + 2;
    d.Enthd.My2 = kDeskD + 2 * kChairR + 2;
    d.EntLgrp.resize(16);
    for (TEntJwwLayerGroup& g : d.EntLgrp)
        g.adScale = kScale;
    return d;
}

// The label centred in the desk.
TEntJwwMoji Label() {
    const QString s = QStringLiteral("デスク W1400");
    constexpr double kSize = 2.5;
    const double x = (kDeskW - SjisMojiWidth(s, kSize, 0)) / 2;
    return MakeText(kLabel, x, kDeskD / 2 - kSize / 2, s, kSize);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_desk_figure OUT.jws\n", stderr);
        return 2;
    }
    JwwTestWriter w(700);
    w.Header(Header()).Count(4 + 2 + 1 + 2);
    Rect(w, kOutline, 0, 0, kDeskW, kDeskD);
    // The drawer under the top, seen through it.
    w.Line(MakeLine(kHidden, kDeskW - 500 / kScale, 0, kDeskW - 500 / kScale, kDeskD - 1));
    w.Line(MakeLine(kHidden, kDeskW - 500 / kScale, kDeskD - 1, kDeskW, kDeskD - 1));
    w.Moji(Label());
    w.Block(Chair(kDeskW / 3, -kChairR, 0));
    w.Block(Chair(2 * kDeskW / 3, kDeskD + kChairR, std::numbers::pi));

    // The chair: a seat and its back, drawn about its own base point.
    w.Count(1).BlockDef(MakeDefFix(kChair), QStringLiteral("椅子"), 2);
    TEntJwwEnko seat = MakeArc(0, 0, kChairR * 0.8, 0, 2 * std::numbers::pi, true);
    seat.att = kDetail;
    w.Enko(seat);
    w.Line(MakeLine(kOutline, -kChairR, -kChairR, kChairR, -kChairR));

    if (!w.Save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "make_desk_figure: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
