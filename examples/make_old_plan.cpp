// Writes examples/old_house.jwc, the sample drawing of the DOS-era format: the plan of a small
// one-storey house on A3 at 1/100, with walls, a partition, doors, windows, a bathtub, eaves,
// grid lines on an auxiliary layer, room names (one written vertically), a title, survey points
// and a virtual point, on named layers of two groups.
//
//     make_old_plan OUT.jwc
//
// The plan is laid out in real millimetres and stored in paper millimetres (divided by 100),
// placed on the paper from (150, 100).

#include "common/text_box.h"
#include "support/jwc_test_writer.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

constexpr double kScale = 100;
constexpr double kOriginX = 150, kOriginY = 100;
constexpr std::uint8_t kWalls = 0x00, kFittings = 0x01, kTexts = 0x02, kGrid = 0x03;
constexpr std::uint8_t kSite = 0x10;
constexpr std::uint8_t kSolid = 1, kDashed = 2, kAuxiliary = 9;
constexpr std::uint8_t kVertical = 0x20;

float X(double realMm) {
    return float(kOriginX + realMm / kScale);
}

float Y(double realMm) {
    return float(kOriginY + realMm / kScale);
}

TEntJwcLine Line(double x1, double y1, double x2, double y2, std::uint8_t lay, std::uint8_t pen = 2,
                 std::uint8_t type = kSolid) {
    return {X(x1), Y(y1), X(x2), Y(y2), type, pen, lay, 0, 0, 0};
}

// A text of type no whose base line starts at (x, y) and is as long as its characters.
TEntJwcMoji2 Text(const TJwcData& d, double x, double y, const QString& s, std::uint8_t no,
                  std::uint8_t flags = 0) {
    const TEntJwcMojiType& t = d.EntMjtp[no];
    const double length = SjisMojiWidth(s, t.width * 0.1, t.dist * 0.1);
    const float x1 = X(x), y1 = Y(y);
    const bool vertical = flags & kVertical;
    return {x1,
            y1,
            vertical ? x1 : float(x1 + length),
            vertical ? float(y1 - length) : y1,
            0,
            no,
            kTexts,
            flags,
            0,
            s};
}

void Tables(TJwcData& d) {
    TEntJwcHeader& h = d.Enthd;
    h.jwID = QStringLiteral("jw_cad(c)data.......a.f.m...............");
    h.comment1 = QStringLiteral("木造平屋 平面図");
    h.comment2 = QStringLiteral("S=1/100");
    h.psize = 3; // A3
    h.drawWidth = 518;
    h.dataUnit = float(420.0 / 518);
    h.penWidth = {0, 1, 2, 3, 4, 5, 6};
    h.sBufAdr1 = h.sBufAdr2 = 0x40000;
    d.EntVten.resize(101);
    d.EntMjtp = {{0, 0, 0, 0},    {1, 20, 20, 0},  {1, 25, 25, 0},    {2, 30, 30, 5},
                 {2, 40, 40, 5},  {3, 50, 50, 5},  {3, 60, 60, 10},   {4, 70, 70, 10},
                 {4, 80, 80, 10}, {5, 90, 90, 10}, {5, 100, 100, 10}, {0, 0, 0, 0}};
    d.EntLgrp.resize(16);
    d.EntLay.resize(256);
    for (int g = 0; g < 16; ++g)
        d.EntLgrp[g] = {float(kScale), 1, 1, std::uint8_t(g * 16), QString()};
    for (TEntJwcLayer& l : d.EntLay)
        l = {1, 1, QString()};
    d.EntLgrp[0].name = QStringLiteral("平面図");
    d.EntLgrp[1].name = QStringLiteral("敷地");
    d.EntLay[kWalls].name = QStringLiteral("壁");
    d.EntLay[kFittings].name = QStringLiteral("建具");
    d.EntLay[kTexts].name = QStringLiteral("文字");
    d.EntLay[kGrid].name = QStringLiteral("通り芯");
    d.EntLay[kGrid].srchF = 0; // a reference layer: shown grey
    d.EntLay[kSite].name = QStringLiteral("境界");
}

void Plan(TJwcData& d) {
    // The outer walls, 9100 x 7280, and the partition between living room and bedrooms.
    d.EntLine = {
        Line(0, 0, 9100, 0, kWalls, 3),
        Line(9100, 0, 9100, 7280, kWalls, 3),
        Line(9100, 7280, 0, 7280, kWalls, 3),
        Line(0, 7280, 0, 0, kWalls, 3),
        Line(5460, 0, 5460, 7280, kWalls),
        Line(0, 3640, 5460, 3640, kWalls),
        Line(5460, 3640, 9100, 3640, kWalls),
        // Windows on the south wall: a frame line outside the wall line.
        Line(1000, -100, 3500, -100, kFittings, 1),
        Line(6200, -100, 8400, -100, kFittings, 1),
        // The entrance door leaf, and the eaves 600 out, dashed.
        Line(9100, 4600, 9900, 4600, kFittings, 1),
        Line(-600, -600, 9700, -600, kWalls, 1, kDashed),
        Line(9700, -600, 9700, 7880, kWalls, 1, kDashed),
        Line(9700, 7880, -600, 7880, kWalls, 1, kDashed),
        Line(-600, 7880, -600, -600, kWalls, 1, kDashed),
        // Grid lines on the auxiliary layer.
        Line(0, -1500, 0, 8800, kGrid, 1, kAuxiliary),
        Line(9100, -1500, 9100, 8800, kGrid, 1, kAuxiliary),
        Line(-1500, 0, 10600, 0, kGrid, 1, kAuxiliary),
        // The site boundary.
        Line(-2000, -2500, 11600, -2500, kSite, 4),
        Line(11600, -2500, 11600, 9800, kSite, 4),
        Line(11600, 9800, -2000, 9800, kSite, 4),
        Line(-2000, 9800, -2000, -2500, kSite, 4),
    };
    // The door swing, the bedroom doors and the bathtub (an ellipse).
    const float r = float(800 / kScale);
    d.EntArc = {
        {X(9100), Y(4600), r, 1, 0, 90, 0, kSolid, 1, kFittings, 0, 0, 0},
        {X(5460), Y(3640), r, 1, 180, 270, 0, kSolid, 1, kFittings, 0, 0, 0},
        {X(7600), Y(5900), float(700 / kScale), 0.55f, 0, 0, 0, kSolid, 2, kFittings, 0, 0, 0},
    };
    d.EntMoji = {
        Text(d, 1800, 1600, QStringLiteral("居間"), 4),
        Text(d, 6600, 1600, QStringLiteral("寝室"), 4),
        Text(d, 1800, 5300, QStringLiteral("台所"), 4),
        Text(d, 7100, 4600, QStringLiteral("浴室"), 3),
        Text(d, 5100, 6800, QStringLiteral("廊下"), 3, kVertical),
        Text(d, 0, -4200, QStringLiteral("平面図　S=1/100"), 6),
    };
    // Survey points at the site corners.
    d.EntTen = {{X(-2000), Y(-2500), kSite, 1, 0, 0}, {X(11600), Y(9800), kSite, 1, 0, 0}};
    d.Enthd.vtenCount = 1;
    d.EntVten[1] = {X(0), Y(0), kWalls};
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
    QSaveFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::WriteOnly) || f.write(JwcTestWriter::File(d)) < 0 || !f.commit()) {
        std::fprintf(stderr, "make_old_plan: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
