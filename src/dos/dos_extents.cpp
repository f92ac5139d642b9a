/*
 * Computes drawing extents by seeding a TExtentsBox and then passing every stored point of the
 * filled records through TDosPoints. The points are scaled by 1 for a drawing and by the header
 * scale for a symbol. A drawing adds its virtual points after the records. Resolve then turns the
 * box into extents.
 */
#include "dos/dos_extents.h"
#include "dos/jwc_data.h"
#include "dos/jwk_data.h"

#include "common/extents_box.h"

#include "common/geometry.h"

#include <cmath>
#include <numbers>

namespace {

// A text whose ends differ by at most this much on both axes counts as degenerate and adds
// nothing.
constexpr double kSame = 1e-12;
constexpr double kFull = 1e-14;
constexpr double kAxes[] = {0, 90, 180, 270};

double Rad(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// An angle brought into [0, 360).
double Turn(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360 : d;
}

bool Degenerate(const TEntJwcMoji2& e) {
    return std::fabs(e.x2 - e.x1) <= kSame && std::fabs(e.y2 - e.y1) <= kSame;
}

// The stored points of a document's records, divided by sc.
class TDosPoints {
public:
    TDosPoints(TExtentsBox& box, double sc) : box(box), sc(sc) {}

    void Add(const TEntJwcLine& e) const {
        box.Add(e.x1, e.y1, sc);
        box.Add(e.x2, e.y2, sc);
    }

    // A full arc by its four axis points; any other by its ends and the axis points it passes.
    void Add(const TEntJwcArc2& e) const {
        // c is the start angle in [0, 360) and d the sweep to the end angle. For example, st 350
        // and et 10 give c 350 and d 20. Axis 0 is then Turn(-350) = 10 <= 20, so it is added,
        // while 90 gives 100 and is not.
        const double c = Turn(e.st), d = Turn(e.et - c);
        // A sweep near 0, where the start equals the end, counts as a full arc, just as a sweep
        // near 360 does.
        if (std::fabs(d) < kFull || std::fabs(d - 360) < kFull) {
            for (double a : kAxes)
                AddArcPoint(e, Rad(a));
            return;
        }
        AddArcPoint(e, Rad(e.st));
        AddArcPoint(e, Rad(e.et));
        for (double a : kAxes)
            if (d >= Turn(a - c)) AddArcPoint(e, Rad(a));
    }

    void Add(const TEntJwcMoji2& e) const {
        if (Degenerate(e)) return;
        box.Add(e.x1, e.y1, sc);
        box.Add(e.x2, e.y2, sc);
    }

    void Add(const TEntJwcTen& e) const { box.Add(e.x, e.y, sc); }

    template <class Doc>
    void AddRecords(const Doc& doc) const {
        for (const TEntJwcLine& e : doc.Lines())
            Add(e);
        for (const TEntJwcArc2& e : doc.Arcs())
            Add(e);
        for (const TEntJwcMoji2& e : doc.Texts())
            Add(e);
        for (const TEntJwcTen& e : doc.Points())
            Add(e);
    }

private:
    void AddArcPoint(const TEntJwcArc2& e, double t) const {
        double x, y;
        // The tilt is passed in radians and t is the parameter angle on the ellipse of radius r
        // and flatness h.
        EllipsePt(e.x, e.y, e.r, e.h, Rad(e.tt), t, x, y);
        box.Add(x, y, sc);
    }

    TExtentsBox& box;
    double sc;
};

// The first of the drawing's points in the order lines, arcs, texts, points, virtual points; a
// degenerate first text gives none.
bool JwcSeed(const TJwcData& doc, double& x, double& y) {
    if (!doc.Lines().empty()) {
        x = doc.Lines()[0].x1;
        y = doc.Lines()[0].y1;
        return true;
    }
    if (!doc.Arcs().empty()) {
        x = doc.Arcs()[0].x;
        y = doc.Arcs()[0].y;
        return true;
    }
    if (!doc.Texts().empty()) {
        x = doc.Texts()[0].x1;
        y = doc.Texts()[0].y1;
        // A degenerate first text sets x and y but gives no seed, and later texts are not tried.
        return !Degenerate(doc.Texts()[0]);
    }
    if (!doc.Points().empty()) {
        x = doc.Points()[0].x;
        y = doc.Points()[0].y;
        return true;
    }
    if (!doc.VirtualPoints().empty()) {
        x = doc.VirtualPoints()[0].x;
        y = doc.VirtualPoints()[0].y;
        return true;
    }
    return false;
}

} // namespace

TExtentsBox ExtentsOf(const TJwcData& doc) {
    TExtentsBox box;
    double x, y;
    // The seed point is also added again by AddRecords; seeding only fixes where the box begins.
    if (JwcSeed(doc, x, y)) box.Seed(x, y);
    TDosPoints(box, 1.0).AddRecords(doc);
    // Virtual points are added without a scale argument.
    for (const TEntJwcVten& v : doc.VirtualPoints())
        box.Add(v.x, v.y);
    return box;
}

TExtentsBox ExtentsOf(const TJwkData& doc) {
    TExtentsBox box;
    // A symbol's box always contains the origin.
    box.Seed(0, 0);
    TDosPoints(box, doc.Enthd.scale).AddRecords(doc);
    return box;
}

TExtents GetMinMaxZahyo(const TJwcData& doc) {
    return ExtentsOf(doc).Resolve();
}

TExtents GetMinMaxZahyo(const TJwkData& doc) {
    return ExtentsOf(doc).Resolve();
}
