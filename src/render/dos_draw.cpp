/*
 * Draws the DOS-era drawings and symbols through the surface of a draw context. A renderer's
 * GLDrawALL opens a pass that reads the display mode and the auxiliary-line switch from the
 * attribute table. It then walks lines, arcs, texts and points in table order through DrawTable,
 * which skips records on hidden layers and stops once the render is cancelled. Each shown record
 * goes to the renderer's own GLDraw method, which builds a TDosDrawer with divisor 1 for a drawing
 * or the symbol's scale for a symbol. A drawing then adds its virtual points; a symbol marks its
 * origin last.
 */
#include "render/dos_renderer.h"
#include "render/jww_renderer.h"

#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"
#include "render/draw_cancel.h"
#include "render/point_marker.h"
#include "render/text_draw.h"

#include <cmath>
#include <numbers>

namespace {

// Line type whose lines and arcs a pass skips while the table's auxiliary display is off.
constexpr int kAuxiliaryType = 9;
// Layer state under which none of a layer's records are drawn.
constexpr int kHiddenState = 3;
constexpr int kVerticalWriting = 0x20; // in flg1 of a text
// Tolerance below which a reduced sweep counts as none or as a whole turn.
constexpr double kFull = 1e-14;
const QString kMojiFont = QStringLiteral("ＭＳ ゴシック");

double Rad(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Draws records whose stored coordinates are div times drawing millimetres (1 in a drawing).
class TDosDrawer {
public:
    TDosDrawer(const TDrawContext& ctx, double div) : ctx(ctx), g(ctx.g), div(div) {}

    void Line(bool dispmode, Cardinal dcol, const TEntJwcLine& e) const {
        SetLinePen(dispmode, dcol, e.lay, e.col, e.typ);
        const double x1 = e.x1 / div, y1 = e.y1 / div, x2 = e.x2 / div, y2 = e.y2 / div;
        if (dispmode)
            g.GLLineDT(e.lay, e.typ, x1, y1, x2, y2);
        else
            g.GLLine(x1, y1, x2, y2);
    }

    // The sweep is brought into [0, 360]; none or a whole turn is a full ellipse.
    void Arc(bool dispmode, Cardinal dcol, const TEntJwcArc2& e) const {
        SetLinePen(dispmode, dcol, e.lay, e.col, e.typ);
        // fmod keeps the sign of the difference, so a negative result is raised by 360: st 300, et
        // 30 gives -270, then 90 degrees.
        double d = std::fmod(double(e.et) - double(e.st), 360.0);
        if (d < 0) d += 360;
        const bool full = std::fabs(d) < kFull || std::fabs(d - 360) < kFull;
        const double x = e.x / div, y = e.y / div, r = e.r / div;
        const double a = Rad(e.tt), sa = Rad(e.st), da = Rad(d);
        // The display-mode call has no full-ellipse form, so a full arc is passed as start 0 and
        // sweep 2π.
        if (dispmode)
            g.GLEllipseArcDT(e.lay, e.typ, x, y, r, e.h, a, full ? 0.0 : sa,
                             full ? 2 * std::numbers::pi : da);
        else if (full)
            g.GLEllipse(x, y, r, e.h, a);
        else
            g.GLEllipseArc(x, y, r, e.h, a, sa, da);
    }

    // Type sizes are in 0.1 mm and are not divided; vertical writing exchanges width and height
    // and names the font with a leading "@".
    // The scale variables show groupScale.
    void Moji(Cardinal dcol, const TEntJwcMoji2& e, const TEntJwcMojiType& t,
              double groupScale) const {
        g.GLPenSet(e.lay, t.penNo, 1, 0.0, dcol);
        // Example: a stored height of 35 becomes 3.5 mm, whatever div is.
        double h = t.height * 0.1, w = t.width * 0.1;
        const double sp = t.dist * 0.1;
        QString font = kMojiFont;
        if (e.flg1 & kVerticalWriting) {
            std::swap(h, w);
            font.prepend(u'@');
        }
        // Only the base-line points are divided by div; h, w and sp keep their millimetre values.
        GLAText3(g, {ctx.info, ctx.refVars, groupScale}, e.x1 / div, e.y1 / div, e.x2 / div,
                 e.y2 / div, h, w, sp, 0, font, e.s);
    }

    void Ten(Cardinal dcol, const TEntJwcTen& e) const {
        GLTenMarker(g, e.x / div, e.y / div, 0, 0, 0.0, 1.0, e.lay, e.col, 0, dcol);
    }

private:
    void SetLinePen(bool dispmode, Cardinal dcol, int lay, int col, int typ) const {
        // The width is the attribute table's width for the record's colour number, not a value
        // stored in the record.
        if (dispmode) g.GLSetDT();
        g.GLPenSet(lay, col, typ, g.GraAtt->GetAttrColwid(col), dcol);
    }

    const TDrawContext& ctx;
    TGraph2& g;
    double div;
};

struct TDrawPass {
    const TGraph2& g;
    bool dispmode;
    bool auxiliary; // lines and arcs of the auxiliary type are drawn

    // Only state 3 hides a layer; every other state draws.
    bool Shown(int lay) const { return g.GraAtt->GetAttrLayerState(lay) != kHiddenState; }
    template <class Line>
    bool LineShown(const Line& e) const {
        // A line or arc needs a shown layer and, unless auxiliary lines are on, a line type other
        // than 9.
        return Shown(e.lay) && (auxiliary || e.typ != kAuxiliaryType);
    }
};

TDrawPass BeginPass(TGraph2& g) {
    // The auxiliary switch counts as on for any nonzero value.
    const TDrawPass pass{g, g.GraAtt->GetDisplayMode(), g.GraAtt->GetDispHojo() != 0};
    if (pass.dispmode) g.GLSetDT();
    return pass;
}

// draw(e) for every record e of the table that is shown, in table order, until the render is
// cancelled.
template <class Table, class ShownFn, class DrawFn>
void DrawTable(const TGraph2& g, const Table& table, ShownFn shown, DrawFn draw) {
    int i = 0;
    for (const auto& e : table) {
        // The index counts hidden records too, so the cancel check falls at records 0, 4096, 8192…
        // of the table.
        if (CancelledAt(g, i++)) return;
        if (shown(e)) draw(e);
    }
}

// Lines, arcs, texts and points of a document, in table order.
template <class Doc, class Renderer>
void DrawRecords(const Doc& doc, Renderer& r, const TDrawPass& pass) {
    const auto lineShown = [&pass](const auto& e) { return pass.LineShown(e); };
    const auto shown = [&pass](const auto& e) { return pass.Shown(e.lay); };
    // Every record is drawn with dcol 0, keeping the attribute colours.
    DrawTable(pass.g, doc.Lines(), lineShown,
              [&](const TEntJwcLine& e) { r.GLDrawLine(pass.dispmode, 0, e); });
    DrawTable(pass.g, doc.Arcs(), lineShown,
              [&](const TEntJwcArc2& e) { r.GLDrawArc(pass.dispmode, 0, e); });
    DrawTable(pass.g, doc.Texts(), shown,
              [&](const TEntJwcMoji2& e) { r.GLDrawMoji(pass.dispmode, 0, e); });
    DrawTable(pass.g, doc.Points(), shown,
              [&](const TEntJwcTen& e) { r.GLDrawTen(pass.dispmode, 0, e); });
}

} // namespace

void TJwcRenderer::GLDrawALL() {
    // Without an attribute table nothing is drawn, since pass setup and pens both read it.
    if (!ctx.g.GraAtt) return;
    const TDrawPass pass = BeginPass(ctx.g);
    DrawRecords(doc, *this, pass);
    // Virtual points come after all records and are filtered by layer only.
    DrawTable(
        ctx.g, doc.VirtualPoints(), [&pass](const TEntJwcVten& e) { return pass.Shown(e.lay); },
        [&](const TEntJwcVten& e) { GLDrawVten(pass.dispmode, 0, e); });
}

void TJwcRenderer::GLDrawLine(bool dispmode, Cardinal dcol, const TEntJwcLine& e) {
    TDosDrawer(ctx, 1).Line(dispmode, dcol, e);
}

void TJwcRenderer::GLDrawArc(bool dispmode, Cardinal dcol, const TEntJwcArc2& e) {
    TDosDrawer(ctx, 1).Arc(dispmode, dcol, e);
}

void TJwcRenderer::GLDrawMoji(bool /*dispmode*/, Cardinal dcol, const TEntJwcMoji2& e) {
    // The layer byte holds group times 16 plus layer, so e.lay 37 takes the scale of group 2.
    TDosDrawer(ctx, 1).Moji(dcol, e, doc.MojiType(e.no), doc.GroupScale(e.lay / 16));
}

void TJwcRenderer::GLDrawTen(bool /*dispmode*/, Cardinal dcol, const TEntJwcTen& e) {
    TDosDrawer(ctx, 1).Ten(dcol, e);
}

void TJwcRenderer::GLDrawVten(bool /*dispmode*/, Cardinal dcol, const TEntJwcVten& e) {
    // Virtual point coordinates are passed as stored, with no divisor, on layer -1 with pen 2.
    GLTenMarker(ctx.g, e.x, e.y, 1, 0, 0.0, 1.0, -1, 2, 0, dcol);
}

void TJwkRenderer::GLDrawALL() {
    if (!ctx.g.GraAtt) return;
    DrawRecords(doc, *this, BeginPass(ctx.g));
    // The base-point mark at (0, 0) is drawn after every record, so it lies on top.
    GLDrawBasePoint(ctx.g, 0, 0);
}

void TJwkRenderer::GLDrawLine(bool dispmode, Cardinal dcol, const TEntJwcLine& e) {
    // Every symbol record is divided by the header's scale before it reaches the surface.
    TDosDrawer(ctx, doc.Enthd.scale).Line(dispmode, dcol, e);
}

void TJwkRenderer::GLDrawArc(bool dispmode, Cardinal dcol, const TEntJwcArc2& e) {
    TDosDrawer(ctx, doc.Enthd.scale).Arc(dispmode, dcol, e);
}

// A symbol's texts show no group scale.
void TJwkRenderer::GLDrawMoji(bool /*dispmode*/, Cardinal dcol, const TEntJwcMoji2& e) {
    TDosDrawer(ctx, doc.Enthd.scale).Moji(dcol, e, doc.MojiType(e.no), 1.0);
}

void TJwkRenderer::GLDrawTen(bool /*dispmode*/, Cardinal dcol, const TEntJwcTen& e) {
    TDosDrawer(ctx, doc.Enthd.scale).Ten(dcol, e);
}
