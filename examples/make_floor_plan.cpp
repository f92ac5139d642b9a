// Writes examples/floor_plan.jww, the sample drawing of the README: the plan of a small one-storey
// house on A3 at 1/50, with grid lines, walls, doors and windows, furniture and fixtures, eaves,
// the site with its hedge and trees (a block holding a nested block), survey points, auxiliary
// lines, a hidden draft layer, a neighbouring building on a reference layer, room names, grid
// labels, dimensions, and a title block with text variables and an embedded site photo beside the
// plan. Everything lies on the A3 sheet, which prints in black and white.
//
//     make_floor_plan OUT.jww
//
// The plan is laid out in real millimetres and stored in paper millimetres (divided by 50),
// through the drawing's own builders and writer.

#include "common/text_box.h"
#include "jww/jww_data.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <tuple>
#include <utility>

namespace {

constexpr double kScale = 50;
// The tree block is drawn at a crown of 650 in real millimetres; references scale it.
constexpr double kTreeRadius = 650;
// The definitions by their index, in the order they are made.
constexpr int kBranchBlock = 0, kTreeBlock = 1;
// The figure-origin flag the builders give a definition when none is asked for.
constexpr int kFigureOrigin = 4;
const QString kPhotoName = QStringLiteral("site_photo.bmp");
constexpr double kPi = std::numbers::pi;
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
constexpr double kHalfWall = 60; // walls are 120 thick
constexpr double kColumn = 150;

// Grid lines: four across, three up.
constexpr double X1 = -4550, X2 = -1820, X3 = 910, X4 = 4550;
constexpr double Y1 = -3640, Y2 = 0, Y3 = 3640;
// The site around the house.
constexpr double kSiteX1 = X1 - 2500, kSiteX2 = X4 + 2500;
constexpr double kSiteY1 = Y1 - 3500, kSiteY2 = Y3 + 2500;
// The title block's column beside the site, and its middle.
constexpr double kBlockX1 = 9300, kBlockX2 = 13100, kBlockMiddle = (kBlockX1 + kBlockX2) / 2;
// Where the whole layout (from the dimensions left of the site to the title block) is moved so
// that it lies in the middle of the sheet.
constexpr double kLayoutShiftX = -2900, kLayoutShiftY = 500;

double P(double realMm) {
    return realMm / kScale;
}

// Radians to the degrees the builders take.
double Deg(double rad) {
    return rad * 180 / kPi;
}

constexpr int ColorRef(int r, int g, int b) {
    return r | g << 8 | b << 16;
}

// The sample's pens 0..9, screen and printer alike: colour, width in 1/100 mm, point radius in
// mm. 0 is the background; 9 draws auxiliary lines.
struct Pen {
    int color, width;
    double tenR;
};
constexpr Pen kPens[] = {
    {ColorRef(255, 255, 255), 0, 0},  {ColorRef(0, 160, 160), 13, 0.3},
    {ColorRef(0, 0, 0), 35, 0.3},     {ColorRef(0, 160, 0), 25, 0.3},
    {ColorRef(192, 128, 0), 18, 0.3}, {ColorRef(192, 0, 192), 25, 0.3},
    {ColorRef(0, 0, 255), 18, 0.3},   {ColorRef(0, 128, 128), 50, 0.4},
    {ColorRef(255, 0, 128), 18, 0.3}, {ColorRef(255, 128, 255), 13, 0.3},
};

// Line types 2..9: 32 dots, bit 31 first, set bits dashes and clear ones gaps; the pitch is
// dots per bit.
struct Ltype {
    unsigned bits;
    int pitch;
};
constexpr Ltype kLtypes[] = {
    {0xFFFFF000u, 4}, {0xFFFFFF00u, 8}, {0xF0F0F0F0u, 3}, {0xFFFFF0C0u, 5},
    {0xFFFF18C0u, 5}, {0xFFFFFF18u, 8}, {0xFFF0F0F0u, 4}, {0xC0C0C0C0u, 3},
};
// Random lines 11..15: set bits wave to the left of the line, clear ones to the right; the
// width is in dots.
struct RandomLine {
    unsigned bits;
    int width, pitch;
};
constexpr RandomLine kRandomLines[] = {
    {0xE63AC72Du, 10, 3}, {0xE63AC72Du, 10, 6}, {0xCC3366CCu, 15, 4},
    {0xCC3366CCu, 15, 6}, {0xF0C3A50Fu, 20, 5},
};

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
    kFinishLay,
    kTextLay,
    kDimLay
};

// Line type, pen and layer of a kind of entity. Pen 10 fills with a solid's own colour. Points
// take their marker from the point, not from the line type.
struct Style {
    int ltype = 1;
    int pen = 0;
    int layer = 0;
};
constexpr Style kGrid{.ltype = 5, .pen = 1, .layer = kGridLay};
constexpr Style kGridBubble{.ltype = 1, .pen = 1, .layer = kGridLay};
constexpr Style kWall{.ltype = 1, .pen = 10, .layer = kWallLay};
constexpr Style kColumnStyle{.ltype = 1, .pen = 2, .layer = kWallLay};
constexpr Style kOpening{.ltype = 1, .pen = 5, .layer = kOpeningLay};
constexpr Style kStep{.ltype = 1, .pen = 2, .layer = kOpeningLay};
constexpr Style kFurniture{.ltype = 1, .pen = 4, .layer = kFurnitureLay};
constexpr Style kFixture{.ltype = 1, .pen = 6, .layer = kFixtureLay};
constexpr Style kCabinet{.ltype = 2, .pen = 6, .layer = kFixtureLay};
constexpr Style kEaves{.ltype = 3, .pen = 8, .layer = kEavesLay};
constexpr Style kBoundary{.ltype = 6, .pen = 7, .layer = kSiteLay};
constexpr Style kHedge{.ltype = 13, .pen = 3, .layer = kSiteLay};
constexpr Style kPlanting{.ltype = 1, .pen = 3, .layer = kSiteLay};
constexpr Style kPaving{.ltype = 1, .pen = 2, .layer = kSiteLay};
constexpr Style kSurvey{.ltype = 1, .pen = 2, .layer = kPointLay};
constexpr Style kAux{.ltype = 9, .pen = 9, .layer = kAuxLay};
constexpr Style kDraft{.ltype = 1, .pen = 2, .layer = kDraftLay};
constexpr Style kNeighbour{.ltype = 1, .pen = 2, .layer = kNeighbourLay};
constexpr Style kFinish{.ltype = 1, .pen = 10, .layer = kFinishLay};
constexpr Style kLabel{.ltype = 1, .pen = 2, .layer = kTextLay};
constexpr Style kTitle{.ltype = 1, .pen = 1, .layer = kTextLay};
constexpr Style kDimension{.ltype = 1, .pen = 1, .layer = kDimLay};

// An opening in a wall: from..to along the wall's axis.
using Span = std::pair<double, double>;

// Adds the plan's entities to the drawing, taking real millimetres and degrees.
struct Plan {
    TJwwData& d;

    void Line(Style s, double x1, double y1, double x2, double y2) {
        d.AddEntLine(0, 0, s.layer, s.pen, s.ltype, 0, 0, P(x1), P(y1), P(x2), P(y2));
    }
    void Rect(Style s, double x1, double y1, double x2, double y2) {
        Line(s, x1, y1, x2, y1);
        Line(s, x2, y1, x2, y2);
        Line(s, x2, y2, x1, y2);
        Line(s, x1, y2, x1, y1);
    }
    // r along the tilt, r * flat across it.
    void Ellipse(Style s, double cx, double cy, double r, double flat, double tilt, double start,
                 double sweep, bool whole) {
        constexpr int kWhole = 0x08;
        d.AddEntArc(0, 0, s.layer, s.pen, s.ltype, 0, whole ? kWhole : 0, P(cx), P(cy), P(r), flat,
                    start, sweep, tilt);
    }
    void Arc(Style s, double cx, double cy, double r, double start, double sweep) {
        Ellipse(s, cx, cy, r, 1, 0, start, sweep, false);
    }
    void Circle(Style s, double cx, double cy, double r) {
        Ellipse(s, cx, cy, r, 1, 0, 0, 0, true);
    }
    // code 0 is a plain point, others a marker of that shape.
    void Point(Style s, double x, double y, int code = 0, double angle = 0, double size = 1) {
        d.AddEntTen(0, 0, s.layer, s.pen, code, 0, 0, P(x), P(y), angle, size);
    }
    void Quad(Style s, double x1, double y1, double x2, double y2, int color = 0) {
        d.AddEntSolid(0, 0, s.layer, s.pen, s.ltype, 0, 0, color, P(x1), P(y1), P(x2), P(y1), P(x2),
                      P(y2), P(x1), P(y2));
    }
    // A text of type ms on the base line from (x1, y1) to (x2, y2) in paper millimetres.
    void Text(Style s, int fl, int ms, double x1, double y1, double x2, double y2, double size,
              double angle, const QString& str) {
        d.AddEntMoji(0, 0, s.layer, s.pen, 1, 0, fl, ms, x1, y1, x2, y2, size, size, 0, angle,
                     kGothic, str);
    }
};

// Text sizes are paper millimetres.
struct TextLook {
    double size;
    int kind; // 0 plain, 20000 bold
    bool vertical = false;
};
constexpr TextLook kRoomName{3.5, 0};
constexpr TextLook kGridLabel{3, 0};
constexpr TextLook kDimText{2.5, 0};
constexpr TextLook kTitleText{6, 20000};
constexpr TextLook kNote{3, 0};
constexpr TextLook kVerticalNote{3.5, 0, true};

// A text centred on the real point (x, y): horizontal texts run to the right, vertical ones
// downwards.
void Text(Plan& p, Style s, TextLook look, double x, double y, const QString& str) {
    constexpr int kVerticalWriting = 0x04;
    const double len = SjisMojiWidth(str, look.size, 0);
    const double x0 = look.vertical ? P(x) - look.size / 2 : P(x) - len / 2;
    const double y0 = look.vertical ? P(y) + len / 2 : P(y) - look.size / 2;
    if (look.vertical)
        p.Text(s, kVerticalWriting, look.kind, x0, y0, x0, y0 - len, look.size, -90, str);
    else
        p.Text(s, 0, look.kind, x0, y0, x0 + len, y0, look.size, 0, str);
}

constexpr int kWallColor = ColorRef(80, 80, 80);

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

// A hinged door: closed it points from the hinge at `closed` degrees along the wall, open it is
// turned a quarter towards `turn` (+1 counter-clockwise, -1 clockwise).
void Door(Plan& p, double hx, double hy, double width, double closed, int turn) {
    const double open = closed + turn * 90;
    const double rad = open / 180 * kPi;
    p.Line(kOpening, hx, hy, hx + width * std::cos(rad), hy + width * std::sin(rad));
    p.Arc(kOpening, hx, hy, width, turn > 0 ? closed : open, 90);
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
    Door(p, X3, -600, 800, -90, -1);                               // hall to living room
    Door(p, 2730, -1400, 800, 90, -1);                             // hall to washroom
    Door(p, 1900, Y2, 800, 180, -1);                               // hall to bedroom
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
    p.Ellipse(kFixture, 4025, -2750, 700, 0.5, 90, 0, 0, true);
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
    // Trees: the tree block, scaled to each crown, turned (in radians), one mirrored.
    for (const auto& [x, y, r, turn] :
         {std::tuple{5800.0, -5100.0, 650.0, 0.0}, std::tuple{-5900.0, -6000.0, 750.0, 0.5},
          std::tuple{5850.0, 4840.0, -600.0, 1.0}}) {
        const Style s = kPlanting;
        p.d.AddEntBlock(0, 0, s.layer, s.pen, s.ltype, 0, 0, kTreeBlock, P(x), P(y),
                        r / kTreeRadius, std::abs(r) / kTreeRadius, Deg(turn));
    }
    // Stepping stones from the gate to the porch.
    for (int i = 0; i < 4; ++i)
        p.Circle(kPaving, 1500, kSiteY1 + 540 + i * 600, 220);
}

void GridLines(Plan& p) {
    constexpr double kReach = 1500, kBubble = 300;
    int n = 1;
    for (double x : {X1, X2, X3, X4}) {
        p.Line(kGrid, x, Y1 - kReach, x, Y3 + kReach);
        p.Circle(kGridBubble, x, Y1 - kReach - kBubble, kBubble);
        Text(p, kLabel, kGridLabel, x, Y1 - kReach - kBubble, QStringLiteral("X%1").arg(n++));
    }
    n = 1;
    for (double y : {Y1, Y2, Y3}) {
        p.Line(kGrid, X1 - kReach, y, X4 + kReach, y);
        p.Circle(kGridBubble, X1 - kReach - kBubble, y, kBubble);
        Text(p, kLabel, kGridLabel, X1 - kReach - kBubble, y, QStringLiteral("Y%1").arg(n++));
    }
}

void RoomNames(Plan& p) {
    const struct {
        double x, y;
        const char* name;
    } rooms[] = {
        {-2600, -2200, "リビング"}, {-700, 1200, "ダイニング・キッチン"},
        {-3300, 1500, "和室"},      {2650, 2400, "寝室"},
        {3650, -1400, "洗面所"},    {3200, -2550, "浴室"},
        {1500, -2500, "玄関"},      {1800, -900, "ホール"},
    };
    for (const auto& r : rooms)
        Text(p, kLabel, kRoomName, r.x, r.y, QString::fromUtf8(r.name));
    // The boundary note runs down the east side of the site.
    Text(p, kLabel, kVerticalNote, kSiteX2 + 300, 0, QStringLiteral("隣地境界線（東側）"));
}

// A dimension between two real points on a line parallel to them at offset off (to the left of
// the direction from a to b), in SXF form: extension lines from the points, plain end points on
// the dimension line, the measured length as its text.
void Dimension(Plan& p, double ax, double ay, double bx, double by, double off) {
    const double len = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / len, uy = (by - ay) / len; // along
    const double nx = -uy, ny = ux;                          // towards the dimension line
    const double a2x = ax + off * nx, a2y = ay + off * ny;
    const double b2x = bx + off * nx, b2y = by + off * ny;
    const double gap = 150;   // extension lines stop short of the measured points
    const double reach = 100; // and run a little past the dimension line
    // The text stands just clear of the dimension line, along it, its middle over the line's.
    const double lift = 150;
    const QString value = QString::number(std::lround(len));
    const double size = kDimText.size;
    const double tlen = SjisMojiWidth(value, size, 0);
    const double angle = std::atan2(uy, ux);
    const double fx = P((a2x + b2x) / 2 + lift * nx) - tlen / 2 * std::cos(angle);
    const double fy = P((a2y + b2y) / 2 + lift * ny) - tlen / 2 * std::sin(angle);
    constexpr int kMeasured = 0x0002; // as the text's width: the text is the measured length
    constexpr int kOn = 1;            // a part that is there, end marks pointing outwards
    constexpr int kNoMarker = 0;
    const Style s = kDimension;
    p.d.AddEntSunpo(0, 0, s.layer, s.pen, s.ltype, 0, 0, P(a2x), P(a2y), P(b2x), P(b2y), s.pen, 1,
                    kMeasured, 0, kDimText.kind, fx, fy, fx + tlen * std::cos(angle),
                    fy + tlen * std::sin(angle), size, size, 0, Deg(angle), kGothic, value,
                    // extension lines
                    kOn, s.pen, s.ltype, 0, 0, P(ax + gap * nx), P(ay + gap * ny),
                    P(a2x + reach * nx), P(a2y + reach * ny), kOn, s.pen, s.ltype, 0, 0,
                    P(bx + gap * nx), P(by + gap * ny), P(b2x + reach * nx), P(b2y + reach * ny),
                    // end points
                    kOn, s.pen, kNoMarker, 0, 0, 1, kOn, s.pen, kNoMarker, 0, 0, 1,
                    // measured points
                    kOn, s.pen, kNoMarker, 0, 0, P(ax), P(ay), 1, kOn, s.pen, kNoMarker, 0, 0,
                    P(bx), P(by), 1);
}

void Dimensions(Plan& p) {
    constexpr double kOff = 2400;
    const double xs[] = {X1, X2, X3, X4};
    for (int i = 0; i + 1 < 4; ++i)
        Dimension(p, xs[i], Y1, xs[i + 1], Y1, -kOff);
    Dimension(p, X1, Y1, X4, Y1, -kOff - 700);
    // The west side reads upwards, the dimension line to the left of it.
    Dimension(p, X1, Y1, X1, Y2, kOff);
    Dimension(p, X1, Y2, X1, Y3, kOff);
}

// The title block beside the site: the site photo, the title, the scale, and the file's name
// and date as text variables, in a frame.
void Title(Plan& p) {
    p.Rect(kTitle, kBlockX1, -5400, kBlockX2, -300);
    // The picture, 45 x 30 paper millimetres, stands on its text's base line; the text itself
    // has no size.
    const double width = 45;
    const double px = P(kBlockMiddle) - width / 2, py = P(-2100);
    p.Text(kTitle, 0, 0, px, py, px + width, py, 0, 0,
           QStringLiteral("^@BM%temp%") + kPhotoName + QStringLiteral(",45,30"));
    Text(p, kTitle, kTitleText, kBlockMiddle, -2700, QStringLiteral("平屋の住宅　平面図"));
    Text(p, kTitle, kNote, kBlockMiddle, -3500, QStringLiteral("S=1/50"));
    Text(p, kTitle, kNote, kBlockMiddle - 1000, -4200, QStringLiteral("%f"));
    Text(p, kTitle, kNote, kBlockMiddle - 1000, -4900, QStringLiteral("=f"));
}

void Points(Plan& p) {
    // Survey points at the corners of the site, the bench mark and the ground-level point at the
    // porch; plain points at the corners of the eaves.
    for (double x : {kSiteX1, kSiteX2})
        for (double y : {kSiteY1, kSiteY2}) {
            p.Point(kSurvey, x, y, 3, 0, 1.5);
            p.Point(kSurvey, x < 0 ? X1 - 600 : X4 + 600, y < 0 ? Y1 - 600 : Y3 + 600);
        }
    p.Point(kSurvey, -3500, -6300, 6, 90, 1.5);
    p.Point(kSurvey, 1500, Y1 - 250, 5);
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

// The tree: crown and trunk, and a branch block turned to the four quarters.
void BlockDefinitions(TJwwData& d) {
    const Style s = kPlanting;
    const auto def = [&](const char* name) {
        d.AddBlkDef(0, 0, s.layer, s.pen, s.ltype, 0, 0, kFigureOrigin, QString::fromUtf8(name));
    };
    const auto line = [&](int bdn, double x1, double y1, double x2, double y2) {
        d.AddBlkLine(bdn, 0, 0, s.layer, s.pen, s.ltype, 0, 0, P(x1), P(y1), P(x2), P(y2));
    };
    const auto circle = [&](int bdn, double r) {
        constexpr int kWhole = 0x08;
        d.AddBlkArc(bdn, 0, 0, s.layer, s.pen, s.ltype, 0, kWhole, 0, 0, P(r), 1, 0, 0, 0);
    };
    def("枝");
    line(kBranchBlock, 120, 0, 520, 0);
    line(kBranchBlock, 350, 0, 470, 110);
    line(kBranchBlock, 350, 0, 470, -110);
    def("樹木");
    circle(kTreeBlock, kTreeRadius);
    circle(kTreeBlock, 120);
    for (int i = 0; i < 4; ++i)
        d.AddBlkBlock(kTreeBlock, 0, 0, s.layer, s.pen, s.ltype, 0, 0, kBranchBlock, 0, 0, 1, 1,
                      45 + 90 * i);
    d.AddBlkDefPost(kBranchBlock);
    d.AddBlkDefPost(kTreeBlock);
}

void Put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF)).append(char(v >> 8 & 0xFF));
}
void Put32(QByteArray& b, int v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16 & 0xFFFF);
}

// A small 24-bit picture of the site: sky, a lawn and the house with its roof.
QByteArray SitePhoto() {
    constexpr int kW = 90, kH = 60;
    constexpr int kRow = (kW * 3 + 3) / 4 * 4;
    QByteArray b("BM");
    Put32(b, 54 + kRow * kH);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, kW);
    Put32(b, kH);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, kRow * kH);
    for (int i = 0; i < 4; ++i)
        Put32(b, i < 2 ? 2835 : 0);
    for (int y = 0; y < kH; ++y) { // bottom row first
        for (int x = 0; x < kW; ++x) {
            int r = 150 + y, g = 190 + y / 2, bl = 240; // sky
            if (y < 18) r = 90, g = 160, bl = 80;       // lawn
            const bool wall = x >= 25 && x < 65 && y >= 15 && y < 38;
            const bool roof = y >= 38 && y < 50 && std::abs(x - 45) < 26 - (y - 38) * 2;
            if (wall) r = 235, g = 225, bl = 200;
            if (roof) r = 120, g = 60, bl = 50;
            if (wall && x >= 40 && x < 50 && y < 30) r = 110, g = 80, bl = 50; // door
            b.append(char(bl)).append(char(g)).append(char(r));
        }
        b.append(QByteArray(kRow - kW * 3, '\0'));
    }
    return b;
}

// The default tables with the sample's pens and line types, its layers at 1/50 on A3.
void Tables(TJwwData& d) {
    d.DataDefaultSet();
    d.Enthd.strMemo = QStringLiteral("サンプル図面：平屋の住宅 平面図 S=1/50");
    d.Enthd.nZumen = 3;      // A3
    d.Enthd.nColorPrint = 0; // printed in black and white, as plans are
    for (TEntJwwLayerGroup& g : d.EntLgrp)
        g.adScale = kScale;
    d.EntLgrp[0].aStrGLayName = QStringLiteral("平面図");
    for (int i = 0; i < int(std::size(kLayers)); ++i) {
        d.EntLay[i].aStrLayName = QString::fromUtf8(kLayers[i].name);
        d.EntLay[i].aanLay = kLayers[i].state;
    }
    d.EntCol.clear();
    for (const Pen& p : kPens)
        d.EntCol.append({p.color, p.width, p.color, p.width, p.tenR});
    d.EntLtp1.clear();
    for (const Ltype& t : kLtypes)
        d.EntLtp1.append({int(t.bits), 1, t.pitch, t.pitch});
    d.EntLtp2.clear();
    for (const RandomLine& r : kRandomLines)
        d.EntLtp2.append({int(r.bits), r.width, r.pitch, r.width, r.pitch});
}

// The writer stores an image that a picture text names and that lies, packed, in the image
// folder.
bool AddPhoto(TJwwData& d, const QString& folder) {
    d.BindImageFolder = folder + u'/';
    QFile f(d.BindImageFolder + kPhotoName);
    const QByteArray photo = SitePhoto();
    if (!f.open(QIODevice::WriteOnly) || f.write(photo) != photo.size()) return false;
    f.close();
    d.BindImage = {{kPhotoName}};
    d.BindImageN = 1;
    d.BindImagePack();
    d.BindImageExp = true;
    return d.BindImage[0].Fname == kPhotoName + QStringLiteral(".gz");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_floor_plan OUT.jww\n", stderr);
        return 2;
    }
    TJwwData d;
    Tables(d);
    BlockDefinitions(d);
    Plan p{d};
    Others(p);
    Walls(p);
    Openings(p);
    Furniture(p);
    Fixtures(p);
    Site(p);
    GridLines(p);
    Points(p);
    RoomNames(p);
    Dimensions(p);
    Title(p);
    d.MoveEntALL(P(kLayoutShiftX), P(kLayoutShiftY));
    d.AddEntPost();

    const QTemporaryDir images;
    if (!images.isValid() || !AddPhoto(d, images.path())) {
        std::fputs("make_floor_plan: cannot pack the site photo\n", stderr);
        return 1;
    }
    if (!d.FileOut(QString::fromLocal8Bit(argv[1]), 700)) {
        std::fprintf(stderr, "make_floor_plan: cannot write %s: %s\n", argv[1],
                     qPrintable(d.LastError));
        return 1;
    }
    return 0;
}
