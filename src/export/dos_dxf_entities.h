#pragma once

#include "dos/jwc_records.h"
#include "dxf/dxf_export_settings.h"
#include "dxf/dxf_model.h"

#include <QString>
#include <QVector>

#include <array>
#include <span>

class TJwDosData;

// The text types of a DOS-era document as its DXF export uses them. A type outside 1..10 is
// taken as type 10, as the documents' builders take it, so that no table is read past its end
// and every text has a style; a zero width or height is the default type's, so that every text
// and style has a size.
class TDosMojiTypes {
public:
    TDosMojiTypes(const TJwDosData& doc, const QVector<TEntJwcMojiType>& defaults);

    static int TypeOf(int no) { return no >= kFirst && no <= kLast ? no : kLast; }
    const TEntJwcMojiType& Of(int no) const { return types_[std::size_t(TypeOf(no))]; }

    static constexpr int kFirst = 1, kLast = 10;

private:
    std::array<TEntJwcMojiType, kLast + 1> types_{};
};

// Where an entity goes and how its numbers scale: coordinates and radii become c * sc + d,
// text, image and point sizes are multiplied by size.
struct TDosDxfPlace {
    int sp = 0;
    double sc = 1, dx = 0, dy = 0;
    double size = 1;

    double X(double x) const { return x * sc + dx; }
    double Y(double y) const { return y * sc + dy; }
};

// The placement of a drawing's layer groups, or of a symbol.
class TDosDxfPlacer {
public:
    // Each layer group at the scale and offset SetLgp gave it in m.deLgp; in space mode 1 the
    // reference group goes to paper space and the points of the others widen their viewports.
    static TDosDxfPlacer Drawing(TDXFmodel& m, int baseGroup) {
        return TDosDxfPlacer(m, false, 1, baseGroup);
    }
    // Model space, coordinates as stored, sizes times pb.
    static TDosDxfPlacer Symbol(TDXFmodel& m, double pb) { return TDosDxfPlacer(m, true, pb, -1); }

    // The place of an entity of layer byte lay. box(add) hands the entity's points, in document
    // coordinates, to add(x, y); it is called only when they widen a viewport.
    template <class Box>
    TDosDxfPlace Place(int lay, Box box) const {
        if (symbol_) return {0, 1, 0, 0, pb_};
        const int g = lay / 16;
        const TDXF_LGroup lg = g < m_.deLgp.size() ? m_.deLgp[g] : TDXF_LGroup{0, 1, 0, 0};
        TDosDxfPlace p{0, lg.sc, lg.dx, lg.dy, lg.sc};
        if (m_.Spa == 1) {
            box([this, &lg](double x, double y) { m_.SetVPortMinMax(lg.n, x, y); });
            if (g == base_) p.sp = 1;
        }
        return p;
    }

private:
    TDosDxfPlacer(TDXFmodel& m, bool symbol, double pb, int base)
        : m_(m), symbol_(symbol), pb_(pb), base_(base) {}

    TDXFmodel& m_;
    bool symbol_;
    double pb_;
    int base_;
};

// Converts the entities of doc into m: images, lines (joined into polylines as the settings
// say), arcs, texts, points, then the virtual points vtens as circles on "HOJO". Image files go
// beside FName. Entities that would carry a number that is not finite are left out.
void DosDxfEntities(TDXFmodel& m, const TJwDosData& doc, std::span<const TEntJwcVten> vtens,
                    const TDosDxfPlacer& placer, const TDosMojiTypes& types,
                    const TDxfExportSettings& s, const QString& FName);
