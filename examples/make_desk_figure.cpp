// Writes the sample figure examples/desk_set.jws: a desk with a drawer, two chairs placed as a
// block, a label, and its base point at the desk's lower left corner, through the figure's own
// builders and writer.
//
//     make_desk_figure OUT.jws

#include "common/text_box.h"
#include "jww/jws_data.h"

#include <cstdio>

namespace {

// Paper millimetres at 1:50, as the groups' scale says; real sizes in the comments.
constexpr double kScale = 50;
constexpr double kDeskW = 1400 / kScale;
constexpr double kDeskD = 700 / kScale;
constexpr double kChairR = 220 / kScale;
constexpr int kChair = 0; // the chair's definition index
// The figure-origin flag the builders give a definition when none is asked for.
constexpr int kFigureOrigin = 4;

// Line type and pen of a kind of line.
struct Style {
    int ltype, pen;
};
constexpr Style kOutline{1, 2}, kDetail{1, 1}, kHidden{2, 1}, kLabel{1, 3};

void Line(TJwsData& d, Style s, double x1, double y1, double x2, double y2) {
    d.AddEntLine(0, 0, 0, s.pen, s.ltype, 0, 0, x1, y1, x2, y2);
}

void Rect(TJwsData& d, Style s, double x1, double y1, double x2, double y2) {
    Line(d, s, x1, y1, x2, y1);
    Line(d, s, x2, y1, x2, y2);
    Line(d, s, x2, y2, x1, y2);
    Line(d, s, x1, y2, x1, y1);
}

// The chair placed at (x, y), turned by `turn` degrees.
void Chair(TJwsData& d, double x, double y, double turn) {
    d.AddEntBlock(0, 0, 0, kDetail.pen, kDetail.ltype, 0, 0, kChair, x, y, 1, 1, turn);
}

// The chair: a seat and its back, drawn about its own base point.
void ChairDefinition(TJwsData& d) {
    constexpr int kWhole = 0x08;
    d.AddBlkDef(0, 0, 0, kDetail.pen, kDetail.ltype, 0, 0, kFigureOrigin, QStringLiteral("椅子"));
    d.AddBlkArc(kChair, 0, 0, 0, kDetail.pen, kDetail.ltype, 0, kWhole, 0, 0, kChairR * 0.8, 1, 0,
                0, 0);
    d.AddBlkLine(kChair, 0, 0, 0, kOutline.pen, kOutline.ltype, 0, 0, -kChairR, -kChairR, kChairR,
                 -kChairR);
    d.AddBlkDefPost(kChair);
}

// The label centred in the desk.
void Label(TJwsData& d) {
    const QString s = QStringLiteral("デスク W1400");
    constexpr double kSize = 2.5;
    const double len = SjisMojiWidth(s, kSize, 0);
    const double x = (kDeskW - len) / 2, y = kDeskD / 2 - kSize / 2;
    d.AddEntMoji(0, 0, 0, kLabel.pen, 1, 0, 0, 0, x, y, x + len, y, kSize, kSize, 0, 0,
                 QStringLiteral("ＭＳ ゴシック"), s);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_desk_figure OUT.jws\n", stderr);
        return 2;
    }
    TJwsData d;
    d.DataDefaultSet();
    for (TEntJwwLayerGroup& g : d.EntLgrp)
        g.adScale = kScale;
    ChairDefinition(d);
    Rect(d, kOutline, 0, 0, kDeskW, kDeskD);
    // The drawer under the top, seen through it.
    Line(d, kHidden, kDeskW - 500 / kScale, 0, kDeskW - 500 / kScale, kDeskD - 1);
    Line(d, kHidden, kDeskW - 500 / kScale, kDeskD - 1, kDeskW, kDeskD - 1);
    Label(d);
    Chair(d, kDeskW / 3, -kChairR, 0);
    Chair(d, 2 * kDeskW / 3, kDeskD + kChairR, 180);
    d.AddEntPost();
    if (!d.FileOut(QString::fromLocal8Bit(argv[1]), 700)) {
        std::fprintf(stderr, "make_desk_figure: cannot write %s: %s\n", argv[1],
                     qPrintable(d.LastError));
        return 1;
    }
    return 0;
}
