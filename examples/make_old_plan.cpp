// Writes examples/old_house.jwc, the sample drawing of the DOS-era format: the plan of a small
// one-storey house on A3 at 1/100, with walls, a partition, doors, windows, a bathtub, eaves,
// grid lines on an auxiliary layer, room names (one written vertically), a title, survey points
// and a virtual point, on named layers of two groups.
//
//     make_old_plan OUT.jwc
//
// The plan is laid out in real millimetres and stored in paper millimetres (divided by 100),
// placed on the paper from (150, 100), through the drawing's own builders and writer.

#include "common/text_box.h"
#include "dos/jwc_data.h"

#include <cstdio>

namespace {

constexpr double kScale = 100;
constexpr double kOriginX = 150, kOriginY = 100;
// Group and layer of each kind of thing.
struct Layer {
    int group, layer;
};
constexpr Layer kWalls{0, 0}, kFittings{0, 1}, kTexts{0, 2}, kGrid{0, 3}, kSite{1, 0};
constexpr int kSolid = 1, kDashed = 2, kAuxiliary = 9;
constexpr int kVertical = 0x04; // the builder's flag for vertical writing

double X(double realMm) {
    return kOriginX + realMm / kScale;
}

double Y(double realMm) {
    return kOriginY + realMm / kScale;
}

void Line(TJwcData& d, double x1, double y1, double x2, double y2, Layer at, int pen = 2,
          int type = kSolid) {
    d.AddEntLine(at.group, at.layer, pen, type, 0, X(x1), Y(y1), X(x2), Y(y2));
}

// A text of type no whose base line starts at (x, y) and is as long as its characters.
void Text(TJwcData& d, double x, double y, const QString& s, int no, int flags = 0) {
    const TEntJwcMojiType& t = d.EntMjtp[no];
    const double length = SjisMojiWidth(s, t.width * 0.1, t.dist * 0.1);
    const bool vertical = flags & kVertical;
    d.AddEntMoji(kTexts.group, kTexts.layer, no, flags, X(x), Y(y), vertical ? X(x) : X(x) + length,
                 vertical ? Y(y) - length : Y(y), s);
}

void Tables(TJwcData& d) {
    d.DataDefaultSet();
    TEntJwcHeader& h = d.Enthd;
    h.comment1 = QStringLiteral("木造平屋 平面図");
    h.comment2 = QStringLiteral("S=1/100");
    h.psize = 3; // A3
    h.dataUnit = float(420.0 / h.drawWidth);
    for (TEntJwcLayerGroup& g : d.EntLgrp)
        g.scale = float(kScale);
    d.EntLgrp[0].name = QStringLiteral("平面図");
    d.EntLgrp[1].name = QStringLiteral("敷地");
    d.EntLay[0x00].name = QStringLiteral("壁");
    d.EntLay[0x01].name = QStringLiteral("建具");
    d.EntLay[0x02].name = QStringLiteral("文字");
    d.EntLay[0x03].name = QStringLiteral("通り芯");
    d.EntLay[0x03].srchF = 0; // a reference layer: shown grey
    d.EntLay[0x10].name = QStringLiteral("境界");
}

void Plan(TJwcData& d) {
    d.AddEntPre();
    // The outer walls, 9100 x 7280, and the partition between living room and bedrooms.
    Line(d, 0, 0, 9100, 0, kWalls, 3);
    Line(d, 9100, 0, 9100, 7280, kWalls, 3);
    Line(d, 9100, 7280, 0, 7280, kWalls, 3);
    Line(d, 0, 7280, 0, 0, kWalls, 3);
    Line(d, 5460, 0, 5460, 7280, kWalls);
    Line(d, 0, 3640, 5460, 3640, kWalls);
    Line(d, 5460, 3640, 9100, 3640, kWalls);
    // Windows on the south wall: a frame line outside the wall line.
    Line(d, 1000, -100, 3500, -100, kFittings, 1);
    Line(d, 6200, -100, 8400, -100, kFittings, 1);
    // The entrance door leaf, and the eaves 600 out, dashed.
    Line(d, 9100, 4600, 9900, 4600, kFittings, 1);
    Line(d, -600, -600, 9700, -600, kWalls, 1, kDashed);
    Line(d, 9700, -600, 9700, 7880, kWalls, 1, kDashed);
    Line(d, 9700, 7880, -600, 7880, kWalls, 1, kDashed);
    Line(d, -600, 7880, -600, -600, kWalls, 1, kDashed);
    // Grid lines on the auxiliary layer.
    Line(d, 0, -1500, 0, 8800, kGrid, 1, kAuxiliary);
    Line(d, 9100, -1500, 9100, 8800, kGrid, 1, kAuxiliary);
    Line(d, -1500, 0, 10600, 0, kGrid, 1, kAuxiliary);
    // The site boundary.
    Line(d, -2000, -2500, 11600, -2500, kSite, 4);
    Line(d, 11600, -2500, 11600, 9800, kSite, 4);
    Line(d, 11600, 9800, -2000, 9800, kSite, 4);
    Line(d, -2000, 9800, -2000, -2500, kSite, 4);
    // The door swing, the bedroom doors and the bathtub (an ellipse).
    const Layer f = kFittings;
    d.AddEntArc(f.group, f.layer, 1, kSolid, 0, X(9100), Y(4600), 800 / kScale, 1, 0, 90, 0);
    d.AddEntArc(f.group, f.layer, 1, kSolid, 0, X(5460), Y(3640), 800 / kScale, 1, 180, 270, 0);
    d.AddEntArc(f.group, f.layer, 2, kSolid, 0, X(7600), Y(5900), 700 / kScale, 0.55, 0, 0, 0);
    Text(d, 1800, 1600, QStringLiteral("居間"), 4);
    Text(d, 6600, 1600, QStringLiteral("寝室"), 4);
    Text(d, 1800, 5300, QStringLiteral("台所"), 4);
    Text(d, 7100, 4600, QStringLiteral("浴室"), 3);
    Text(d, 5100, 6800, QStringLiteral("廊下"), 3, kVertical);
    Text(d, 0, -4200, QStringLiteral("平面図　S=1/100"), 6);
    // Survey points at the site corners, and the plan's origin as a virtual point.
    d.AddEntTen(kSite.group, kSite.layer, 1, 0, X(-2000), Y(-2500));
    d.AddEntTen(kSite.group, kSite.layer, 1, 0, X(11600), Y(9800));
    d.AddEntVten(kWalls.group, kWalls.layer, X(0), Y(0));
    d.AddEntPost();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_old_plan OUT.jwc\n", stderr);
        return 2;
    }
    TJwcData d;
    Tables(d);
    Plan(d);
    if (!d.FileOut(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "make_old_plan: cannot write %s: %s\n", argv[1],
                     qPrintable(d.LastError));
        return 1;
    }
    return 0;
}
