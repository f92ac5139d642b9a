// Writes examples/floor_plan.jww, the sample drawing of the README: the plan of a small one-storey
// house on A3 at 1/50, with grid lines, walls, doors and windows, furniture and fixtures, eaves,
// the site with its hedge and trees, survey points, auxiliary lines, a hidden draft layer and a
// neighbouring building on a reference layer.
//
//     make_floor_plan OUT.jww
//
// The plan is laid out in real millimetres and stored in paper millimetres (divided by 50).

#include "jww_test_writer.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <tuple>
#include <utility>

namespace {

constexpr double kScale = 50;
constexpr double kPi = std::numbers::pi;
constexpr double kHalfWall = 60; // walls are 120 thick
constexpr double kColumn = 150;

// Grid lines: four across, three up.
constexpr double X1 = -4550, X2 = -1820, X3 = 910, X4 = 4550;
constexpr double Y1 = -3640, Y2 = 0, Y3 = 3640;
// The site around the house.
constexpr double kSiteX1 = X1 - 2500, kSiteX2 = X4 + 2500;
constexpr double kSiteY1 = Y1 - 3500, kSiteY2 = Y3 + 2500;

double P(double realMm) {
    return realMm / kScale;
}

constexpr int ColorRef(int r, int g, int b) {
    return r | g << 8 | b << 16;
}

// Layers of group 0: state 2 shown, 1 reference only (grey), 0 hidden.
struct LayerRow {
    const char* name;
    int state;
};
constexpr LayerRow kLayers[] = {
    {"通り芯", 2}, {"壁", 2},     {"建具", 2},   {"家具", 2},   {"設備", 2},     {"軒線", 2},
    {"外構", 2},   {"基準点", 2}, {"補助線", 2}, {"下書き", 0}, {"隣地建物", 1}, {"仕上げ", 2},
};
enum Layer {
    kGridLay,
    kWallLay,
    kOpeningLay,
    kFurnitureLay,
    kFixtureLay,
    kEavesLay,
    kSiteLay,
    kPointLay,
    kAuxLay,
    kDraftLay,
    kNeighbourLay,
    kFinishLay
};

// Layer, pen and line type of a kind of entity. Pen 10 fills with a solid's own colour; line
// type 100 marks a point with a marker.
struct Style {
    Layer layer;
    int pen;
    int ltype;
};
constexpr Style kGrid{kGridLay, 1, 5};
constexpr Style kGridBubble{kGridLay, 1, 1};
constexpr Style kWall{kWallLay, 10, 1};
constexpr Style kColumnStyle{kWallLay, 2, 1};
constexpr Style kOpening{kOpeningLay, 5, 1};
constexpr Style kStep{kOpeningLay, 2, 1};
constexpr Style kFurniture{kFurnitureLay, 4, 1};
constexpr Style kFixture{kFixtureLay, 6, 1};
constexpr Style kCabinet{kFixtureLay, 6, 2};
constexpr Style kEaves{kEavesLay, 8, 3};
constexpr Style kBoundary{kSiteLay, 7, 6};
constexpr Style kHedge{kSiteLay, 3, 13};
constexpr Style kPlanting{kSiteLay, 3, 1};
constexpr Style kPaving{kSiteLay, 2, 1};
constexpr Style kPlainPoint{kPointLay, 2, 1};
constexpr Style kMarker{kPointLay, 2, 100};
constexpr Style kAux{kAuxLay, 9, 9};
constexpr Style kDraft{kDraftLay, 2, 1};
constexpr Style kNeighbour{kNeighbourLay, 2, 1};
constexpr Style kFinish{kFinishLay, 10, 1};

TEntJwwAttr Attr(Style s) {
    TEntJwwAttr a;
    a.nPenStyle = std::uint8_t(s.ltype);
    a.nPenColor = std::uint16_t(s.pen);
    a.nLayer = std::uint16_t(s.layer);
    return a;
}

// An opening in a wall: from..to along the wall's axis.
using Span = std::pair<double, double>;

// The entities of the plan by kind, in real millimetres until written.
struct Plan {
    QVector<TEntJwwLine> lines;
    QVector<TEntJwwEnko> arcs;
    QVector<TEntJwwTen> points;
    QVector<TEntJwwSolid> solids;

    void Line(Style s, double x1, double y1, double x2, double y2) {
        lines.append({Attr(s), P(x1), P(y1), P(x2), P(y2)});
    }
    void Rect(Style s, double x1, double y1, double x2, double y2) {
        Line(s, x1, y1, x2, y1);
        Line(s, x2, y1, x2, y2);
        Line(s, x2, y2, x1, y2);
        Line(s, x1, y2, x1, y1);
    }
    // r along the tilt, r * flat across it; angles in radians.
    void Ellipse(Style s, double cx, double cy, double r, double flat, double tilt, double start,
                 double sweep, bool whole) {
        arcs.append({Attr(s), P(cx), P(cy), P(r), start, sweep, tilt, flat, Cardinal(whole)});
    }
    void Arc(Style s, double cx, double cy, double r, double start, double sweep) {
        Ellipse(s, cx, cy, r, 1, 0, start, sweep, false);
    }
    void Circle(Style s, double cx, double cy, double r) {
        Ellipse(s, cx, cy, r, 1, 0, 0, 0, true);
    }
    void Point(Style s, double x, double y, int code = 0, double angle = 0, double size = 1) {
        points.append({Attr(s), P(x), P(y), 0, Cardinal(code), angle, size});
    }
    void Quad(Style s, double x1, double y1, double x2, double y2, Cardinal color = 0) {
        solids.append({Attr(s), P(x1), P(y1), P(x2), P(y1), P(x2), P(y2), P(x1), P(y2), color});
    }
};

const Cardinal kWallColor = ColorRef(80, 80, 80);

// An axis-parallel wall on its centre line, filled between its openings; its ends reach half a
// wall beyond the centre line, so that corners and crossings close.
void Wall(Plan& p, double x1, double y1, double x2, double y2, std::initializer_list<Span> gaps) {
    const bool across = y1 == y2; // runs along x
    double from = (across ? x1 : y1) - kHalfWall;
    const double end = (across ? x2 : y2) + kHalfWall;
    const double c = across ? y1 : x1;
    const auto piece = [&](double a, double b) {
        if (across)
            p.Quad(kWall, a, c - kHalfWall, b, c + kHalfWall, kWallColor);
        else
            p.Quad(kWall, c - kHalfWall, a, c + kHalfWall, b, kWallColor);
    };
    for (const Span& g : gaps) {
        piece(from, g.first);
        from = g.second;
    }
    piece(from, end);
}

// A sliding window or screen in an opening from a to b on a wall: two sashes, each a little
// past the middle, on either side of the centre line.
void Sashes(Plan& p, bool across, double c, Span s) {
    const double mid = (s.first + s.second) / 2;
    const double off = 30, lap = 80;
    if (across) {
        p.Line(kOpening, s.first, c + off, mid + lap, c + off);
        p.Line(kOpening, mid - lap, c - off, s.second, c - off);
    } else {
        p.Line(kOpening, c + off, s.first, c + off, mid + lap);
        p.Line(kOpening, c - off, mid - lap, c - off, s.second);
    }
}

// A hinged door: closed it points from the hinge at angle `closed` along the wall, open it is
// turned a quarter towards `turn` (+1 counter-clockwise, -1 clockwise).
void Door(Plan& p, double hx, double hy, double width, double closed, int turn) {
    const double open = closed + turn * kPi / 2;
    p.Line(kOpening, hx, hy, hx + width * std::cos(open), hy + width * std::sin(open));
    p.Arc(kOpening, hx, hy, width, turn > 0 ? closed : open, kPi / 2);
}

void Walls(Plan& p) {
    Wall(p, X1, Y1, X4, Y1, {{-4000, -2400}, {-1800, 0}, {1100, 1900}});
    Wall(p, X1, Y3, X4, Y3, {{-3900, -2500}, {1600, 3300}});
    Wall(p, X1, Y1, X1, Y3, {{-2800, -1200}, {1700, 2900}});
    Wall(p, X4, Y1, X4, Y3, {{-3100, -2300}, {-1300, -600}, {1000, 2600}});
    Wall(p, X3, Y1, X3, Y3, {{-1400, -600}});
    Wall(p, X3, Y2, X4, Y2, {{1100, 1900}});
    Wall(p, 2730, Y1, 2730, Y2, {{-1400, -600}});
    Wall(p, 2730, -1820, X4, -1820, {{3100, 3900}});
    Wall(p, X1, 910, X2, 910, {{-3400, -2000}});
    Wall(p, X2, 910, X2, Y3, {});
    constexpr std::pair<double, double> kColumns[] = {
        {X1, Y1}, {X1, 910}, {X1, Y3}, {X2, 910}, {X2, Y3},   {X3, Y1},   {X3, Y2},
        {X3, Y3}, {X4, Y1},  {X4, Y2}, {X4, Y3},  {2730, Y1}, {2730, Y2}, {X4, -1820},
    };
    for (const auto& [x, y] : kColumns)
        p.Quad(kColumnStyle, x - kColumn / 2, y - kColumn / 2, x + kColumn / 2, y + kColumn / 2);
}

void Openings(Plan& p) {
    for (Span s : {Span{-4000, -2400}, Span{-1800, 0}})
        Sashes(p, true, Y1, s);
    Sashes(p, true, Y3, {-3900, -2500});
    Sashes(p, true, Y3, {1600, 3300});
    Sashes(p, false, X1, {-2800, -1200});
    Sashes(p, false, X1, {1700, 2900});
    for (Span s : {Span{-3100, -2300}, Span{-1300, -600}, Span{1000, 2600}})
        Sashes(p, false, X4, s);
    Sashes(p, true, 910, {-3400, -2000}); // sliding screens of the tatami room
    Sashes(p, true, -1820, {3100, 3900}); // sliding bath door

    Door(p, 1100, Y1, 800, 0, 1);                                  // front door, opening inwards
    Door(p, X3, -600, 800, -kPi / 2, -1);                          // hall to living room
    Door(p, 2730, -1400, 800, kPi / 2, -1);                        // hall to washroom
    Door(p, 1900, Y2, 800, kPi, -1);                               // hall to bedroom
    p.Line(kStep, X3 + kHalfWall, -1820, 2730 - kHalfWall, -1820); // the step up from the entrance
}

void Furniture(Plan& p) {
    // Living room: sofa, coffee table, television board.
    p.Rect(kFurniture, -4350, -2600, -3550, -600);
    p.Line(kFurniture, -4150, -2600, -4150, -600);
    p.Circle(kFurniture, -2900, -1600, 450);
    p.Rect(kFurniture, 400, -3000, 800, -1800);
    // Dining table and four chairs.
    p.Rect(kFurniture, -1200, 1900, 0, 2700);
    for (double x : {-900.0, -300.0})
        for (double y : {1450.0, 3150.0})
            p.Rect(kFurniture, x - 225, y - 225, x + 225, y + 225);
    // Bedroom: two beds with pillows, a wardrobe.
    for (double x : {1500.0, 2700.0}) {
        p.Rect(kFurniture, x, 1400, x + 1000, 3450);
        p.Rect(kFurniture, x + 150, 3000, x + 850, 3350);
    }
    p.Rect(kFurniture, 2100, 100, 4400, 700);
    p.Line(kFurniture, 2100, 100, 4400, 700);
    // Tatami room: a low table.
    p.Rect(kFurniture, -3800, 1900, -2600, 2650);
}

void Fixtures(Plan& p) {
    // Kitchen counter along the hall wall, its sink and three burners; the wall cupboards above
    // it are dashed.
    p.Rect(kFixture, 250, 1000, 850, 3550);
    p.Rect(kFixture, 330, 1400, 780, 2100);
    for (double y : {2550.0, 2850.0, 3200.0})
        p.Circle(kFixture, 550, y, 110);
    p.Rect(kCabinet, 500, 1000, 850, 3550);
    // Bath tub with its oval inside; wash basin and washing machine.
    p.Rect(kFixture, 3600, -3550, 4450, -1950);
    p.Ellipse(kFixture, 4025, -2750, 700, 0.5, kPi / 2, 0, 0, true);
    p.Rect(kFixture, 2900, -560, 3600, -60);
    p.Ellipse(kFixture, 3250, -310, 220, 0.7, 0, 0, 0, true);
    p.Rect(kFixture, 3850, -950, 4450, -350);
    p.Circle(kFixture, 4150, -650, 250);
}

void Site(Plan& p) {
    // Eaves 600 beyond the outer walls.
    p.Rect(kEaves, X1 - 600, Y1 - 600, X4 + 600, Y3 + 600);
    p.Rect(kBoundary, kSiteX1, kSiteY1, kSiteX2, kSiteY2);
    // Hedge along the north and east sides of the site.
    p.Line(kHedge, kSiteX1 + 400, kSiteY2 - 400, kSiteX2 - 400, kSiteY2 - 400);
    p.Line(kHedge, kSiteX2 - 400, kSiteY2 - 400, kSiteX2 - 400, kSiteY1 + 400);
    // Trees, each a trunk and a crown.
    for (const auto& [x, y, r] :
         {std::tuple{5800.0, -5100.0, 650.0}, std::tuple{-5900.0, -6000.0, 750.0},
          std::tuple{5850.0, 4840.0, 600.0}}) {
        p.Circle(kPlanting, x, y, r);
        p.Circle(kPlanting, x, y, 120);
    }
    // Stepping stones from the gate to the porch.
    for (int i = 0; i < 4; ++i)
        p.Circle(kPaving, 1500, kSiteY1 + 540 + i * 600, 220);
}

void GridLines(Plan& p) {
    constexpr double kReach = 1500, kBubble = 300;
    for (double x : {X1, X2, X3, X4}) {
        p.Line(kGrid, x, Y1 - kReach, x, Y3 + kReach);
        p.Circle(kGridBubble, x, Y1 - kReach - kBubble, kBubble);
    }
    for (double y : {Y1, Y2, Y3}) {
        p.Line(kGrid, X1 - kReach, y, X4 + kReach, y);
        p.Circle(kGridBubble, X1 - kReach - kBubble, y, kBubble);
    }
}

void Points(Plan& p) {
    // Survey points at the corners of the site, the bench mark and the ground-level point at the
    // porch; plain points at the corners of the eaves.
    for (double x : {kSiteX1, kSiteX2})
        for (double y : {kSiteY1, kSiteY2}) {
            p.Point(kMarker, x, y, 3, 0, 1.5);
            p.Point(kPlainPoint, x < 0 ? X1 - 600 : X4 + 600, y < 0 ? Y1 - 600 : Y3 + 600);
        }
    p.Point(kMarker, -3500, -6300, 6, kPi / 2, 1.5);
    p.Point(kMarker, 1500, Y1 - 250, 5);
}

void Others(Plan& p) {
    // Floors: the porch and the bath.
    p.Quad(kFinish, 900, Y1 - 900, 2100, Y1, ColorRef(236, 224, 196));
    p.Quad(kFinish, 2730, Y1, X4, -1820, ColorRef(206, 228, 250));
    // Auxiliary lines the plan was set out with.
    p.Line(kAux, 2730, kSiteY1, 2730, kSiteY2);
    p.Line(kAux, kSiteX1, 910, kSiteX2, 910);
    p.Line(kAux, kSiteX1, kSiteY1, X1, Y1);
    // A first sketch on the hidden layer, crossing the whole house.
    p.Line(kDraft, X1, Y1, X4, Y3);
    p.Line(kDraft, X1, Y3, X4, Y1);
    // The corner of the neighbour's house beyond the east boundary.
    p.Line(kNeighbour, kSiteX2 + 600, kSiteY1 + 1500, kSiteX2 + 1500, kSiteY1 + 1500);
    p.Line(kNeighbour, kSiteX2 + 600, kSiteY1 + 1500, kSiteX2 + 600, kSiteY2 - 1500);
    p.Line(kNeighbour, kSiteX2 + 600, kSiteY2 - 1500, kSiteX2 + 1500, kSiteY2 - 1500);
}

TJwwData Header() {
    TJwwData doc;
    SetStandardTables(doc);
    doc.Enthd.strMemo = QStringLiteral("サンプル図面：平屋の住宅 平面図 S=1/50");
    doc.EntLgrp[0].aStrGLayName = QStringLiteral("平面図");
    for (int i = 0; i < int(std::size(kLayers)); ++i) {
        doc.EntLay[i].aStrLayName = QString::fromUtf8(kLayers[i].name);
        doc.EntLay[i].aanLay = kLayers[i].state;
    }
    return doc;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_floor_plan OUT.jww\n", stderr);
        return 2;
    }
    Plan p;
    Others(p);
    Walls(p);
    Openings(p);
    Furniture(p);
    Fixtures(p);
    Site(p);
    GridLines(p);
    Points(p);

    JwwTestWriter w(700);
    w.Header(Header());
    w.Count(std::uint32_t(p.solids.size() + p.lines.size() + p.arcs.size() + p.points.size()));
    for (const TEntJwwSolid& e : p.solids)
        w.Solid(e);
    for (const TEntJwwLine& e : p.lines)
        w.Line(e);
    for (const TEntJwwEnko& e : p.arcs)
        w.Enko(e);
    for (const TEntJwwTen& e : p.points)
        w.Ten(e);
    w.Count(0).I32(0); // no block definitions, no images
    if (!w.Save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "make_floor_plan: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
