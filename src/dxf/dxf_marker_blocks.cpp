/*
 * Builds the block definitions that draw point markers and resolves which of them a point entity
 * uses. Each marker is described as a list of Part values and turned into model entities owned by
 * the new block by AddParts. AddPointBlock and AddMarkerBlocks add the definitions to the model.
 * TDxfPointBlocks looks them up by name once, when it is built, so the blocks must be in the model
 * before the writer that owns one is constructed.
 */
#include "dxf/dxf_marker_blocks.h"

#include "dxf/dxf_model.h"

#include <QList>
#include <QString>

#include <cmath>
#include <numbers>

namespace {

struct Pt {
    double x, y;
};

Pt Polar(double deg, double d) {
    // Converts degrees to radians and returns the point at distance d, so Polar(90, 1) is about
    // (0, 1).
    const double a = deg * std::numbers::pi / 180;
    return {d * std::cos(a), d * std::sin(a)};
}

// One entity of a marker: a line p0-p1, a circle about p0, an arc about p0, a solid of three
// or four corners, or a closed polyline through p0 and p1 whose segments are half circles.
struct Part {
    enum Kind { Line, Circle, Arc, Solid3, Solid4, HalfCirclePLine } kind;
    QList<Pt> p;
    double r = 0, sa = 0, da = 0;
    int col = -1; // by block unless a marker names a colour
};

using Parts = QList<Part>;

// The closed outline of a polygon as lines.
Parts Outline(const QList<Pt>& corners) {
    Parts out;
    // The modulo closes the outline from the last corner back to the first, so four corners give
    // four lines and an empty list gives none.
    for (qsizetype i = 0; i < corners.size(); ++i)
        out.append({Part::Line, {corners[i], corners[(i + 1) % corners.size()]}});
    return out;
}

Part Circle(double r) {
    return {Part::Circle, {{0, 0}}, r};
}

// In space 0 and layer 0, line type and width by block.
void AddParts(TDXFmodel& m, int bn, const Parts& parts) {
    // Each part becomes an entity owned by block bn on layer 0, with the part's colour, or -1 when
    // none was set.
    for (const Part& e : parts) {
        const QList<Pt>& p = e.p;
        switch (e.kind) {
        case Part::Line:
            m.AddLine(TDxfOwner::Block(bn), 0, e.col, -1, -1, p[0].x, p[0].y, p[1].x, p[1].y);
            break;
        case Part::Circle:
            // A full circle is an arc whose two angle arguments are 0; a Part::Arc passes its own
            // sa and da instead.
            m.AddArc(TDxfOwner::Block(bn), 0, e.col, -1, -1, p[0].x, p[0].y, e.r, 1, 0, 0, 0);
            break;
        case Part::Arc:
            m.AddArc(TDxfOwner::Block(bn), 0, e.col, -1, -1, p[0].x, p[0].y, e.r, 1, e.sa, e.da, 0);
            break;
        case Part::Solid3:
            m.AddSolid3(TDxfOwner::Block(bn), 0, e.col, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x,
                        p[2].y);
            break;
        case Part::Solid4:
            m.AddSolid4(TDxfOwner::Block(bn), 0, e.col, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x,
                        p[2].y, p[3].x, p[3].y);
            break;
        case Part::HalfCirclePLine: {
            // Both vertices carry pi as their third value, and the polyline is closed, so the two
            // segments run from p0 to p1 and back.
            const QList<TDXF_PLinePoint> v = {{p[0].x, p[0].y, std::numbers::pi},
                                              {p[1].x, p[1].y, std::numbers::pi}};
            m.AddPLine(TDxfOwner::Block(bn), 0, e.col, -1, -1, 1.25, 1.25, true, 2, v);
            break;
        }
        }
    }
}

Parts PointBlockParts(int tentyp, double r) {
    // Case 2 draws two circles of radius r and r/2, case 3 a circle with a cross, case 4 a diamond
    // outline and case 5 a filled diamond. AddPointBlock only calls with 2 to 6, so the default
    // only serves 6.
    switch (tentyp) {
    case 2:
        return {Circle(r), Circle(r / 2)};
    case 3:
        return {Circle(r), {Part::Line, {{-r, 0}, {r, 0}}}, {Part::Line, {{0, r}, {0, -r}}}};
    case 4:
        return Outline({{r, 0}, {0, r}, {-r, 0}, {0, -r}});
    case 5:
        return {{Part::Solid4, {{r, 0}, {0, r}, {-r, 0}, {0, -r}}}};
    default: { // 6: four quarter fans
        Parts out;
        for (double q : {0.0, 90.0, 180.0, 270.0})
            out.append({Part::Solid4, {{0, 0}, Polar(q, r), Polar(q + 45, r), Polar(q + 90, r)}});
        return out;
    }
    }
}

struct MarkerBlock {
    const char* name;
    Parts parts;
};

QList<MarkerBlock> MarkerTable() {
    // Every marker is sized from this unit; the arrows reach back to x = -7.5.
    constexpr double u = 1.25; // the markers' unit
    const Parts square = Outline({{-u, -u}, {u, -u}, {u, u}, {-u, u}});
    const Part arrowSolid{Part::Solid3, {{0, 0}, {-7.5, u}, {-7.5, -u}}};
    const Part squareSolid{Part::Solid4, {{-u, -u}, {u, -u}, {u, u}, {-u, u}}};
    const Part bar{Part::HalfCirclePLine, {{-u / 2, 0}, {u / 2, 0}}};
    const Parts arrowOutline = Outline({{0, 0}, {-7.5, u}, {-7.5, -u}});
    // Works on a copy, so the shared part keeps col -1 and only this use gets the colour.
    const auto coloured = [](Part p, int col) {
        p.col = col;
        return p;
    };
    // Centres at (±ar, 0) with radius ar put both arcs on circles that pass through the origin.
    const double ar = u * std::numbers::sqrt2;
    // Negative point codes use the "_TRANS_TMARKER_n" names and positive ones "_TRANS_TMARKERn",
    // the same spelling TDxfPointBlocks looks up.
    return {
        {"_TRANS_TMARKER_1",
         {{Part::Line, {{0, u}, {0, -u}}},
          {Part::Line, {Polar(30, u), Polar(210, u)}},
          {Part::Line, {Polar(150, u), Polar(330, u)}}}},
        {"_TRANS_TMARKER_2", {Circle(u)}},
        {"_TRANS_TMARKER_4", {{Part::Line, {{0, u}, {0, -u}}}, {Part::Line, {{-u, 0}, {u, 0}}}}},
        {"_TRANS_TMARKER_5", square},
        {"_TRANS_TMARKER_6",
         Outline({Polar(90, 5.0 / 3), Polar(210, 5.0 / 3), Polar(330, 5.0 / 3)})},
        {"_TRANS_TMARKER_7",
         {{Part::Line, {Polar(45, u), Polar(225, u)}},
          {Part::Line, {Polar(135, u), Polar(315, u)}}}},
        {"_TRANS_TMARKER1", Parts{coloured(arrowSolid, 255)} + arrowOutline},
        {"_TRANS_TMARKER2", Parts{coloured(squareSolid, 255)} + square},
        {"_TRANS_TMARKER3", {coloured(bar, 255), Circle(u)}},
        {"_TRANS_TMARKER4", {Circle(u)}},
        {"_TRANS_TMARKER5", {squareSolid}},
        {"_TRANS_TMARKER6", {arrowSolid}},
        {"_TRANS_TMARKER7", {bar}},
        {"_TRANS_TMARKER8",
         {{Part::Arc, {{ar, 0}}, ar, 90, 90}, {Part::Arc, {{-ar, 0}}, ar, 270, 90}}},
        {"_TRANS_TMARKER9",
         {{Part::Line, {{0, 0}, {-7.5, u}}}, {Part::Line, {{0, 0}, {-7.5, -u}}}}},
        {"_TRANS_TMARKER10", {{Part::Line, {Polar(45, 2.5), Polar(225, 2.5)}}}},
        {"_TRANS_TMARKER11", arrowOutline},
    };
}

} // namespace

void AddPointBlock(TDXFmodel& m) {
    // Only tentyp 2 to 6 gets a point block. tenidx keeps AddBlockDef's result, and a negative one
    // adds no parts.
    if (m.tentyp < 2 || m.tentyp > 6) return;
    m.tenidx = m.AddBlockDef(QStringLiteral("_TRANS_TEN"), -1);
    if (m.tenidx < 0) return;
    AddParts(m, m.tenidx, PointBlockParts(m.tentyp, m.tenrad));
}

void AddMarkerBlocks(TDXFmodel& m) {
    for (const MarkerBlock& b : MarkerTable()) {
        // A definition AddBlockDef refuses, with a negative index, gets no parts.
        const int bn = m.AddBlockDef(QString::fromLatin1(b.name), -1);
        if (bn >= 0) AddParts(m, bn, b.parts);
    }
}

TDxfPointBlocks::TDxfPointBlocks(const TDXFmodel& m)
    : asBlock_(m.tentyp != 0 && m.tentyp != 1), pointBlock_(m.tenidx) {
    // markers_ is indexed by cod + 7, so -7 maps to slot 0 and 11 to slot 18. The slots for -3 and
    // 0 are never filled because those codes have no marker.
    for (int cod = -7; cod <= 11; ++cod) {
        if (cod == -3 || cod == 0) continue;
        const QString name = cod < 0 ? QStringLiteral("_TRANS_TMARKER_%1").arg(-cod)
                                     : QStringLiteral("_TRANS_TMARKER%1").arg(cod);
        markers_[size_t(cod + 7)] = m.GetBlockIdx(name);
    }
}

int TDxfPointBlocks::Of(const TDXF_Ten& e) const {
    // Codes -3 and 0, and codes outside -7..11, fall back to the point block, or to kNotABlock
    // when points are not drawn as blocks; cod 1 reads markers_[8].
    if (e.cod >= -7 && e.cod <= 11 && e.cod != -3 && e.cod != 0) return markers_[size_t(e.cod + 7)];
    return asBlock_ ? pointBlock_ : kNotABlock;
}
