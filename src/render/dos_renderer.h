#pragma once

#include "common/basic_types.h"
#include "dos/dos_extents.h"
#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "render/draw_context.h"

// How the DOS-era documents draw through the surface of a draw context with the pens of its
// attribute table:
// lines, arcs, texts and points in table order (a drawing adds its virtual points), each skipped
// on a hidden layer and, while auxiliary lines are hidden, a line or arc of line type 9. dispmode
// is the table's display mode; dcol 0 keeps the attribute colours, any other ARGB value replaces
// them. Only the records a read filled are drawn.

class TJwcRenderer {
public:
    TJwcRenderer(const TJwcData& doc, const TDrawContext& ctx) : doc(doc), ctx(ctx) {}

    void GLDrawALL();

    void GLDrawLine(bool dispmode, Cardinal dcol, const TEntJwcLine& e);
    void GLDrawArc(bool dispmode, Cardinal dcol, const TEntJwcArc2& e);
    // The text scale variables show the scale of the text's layer group.
    void GLDrawMoji(bool dispmode, Cardinal dcol, const TEntJwcMoji2& e);
    void GLDrawTen(bool dispmode, Cardinal dcol, const TEntJwcTen& e);
    // A temporary-point marker of pen 2.
    void GLDrawVten(bool dispmode, Cardinal dcol, const TEntJwcVten& e);

private:
    const TJwcData& doc;
    TDrawContext ctx;
};

// A symbol draws its stored coordinates divided by its scale (text sizes stay) and then marks its
// origin as a figure's base point is marked.
class TJwkRenderer {
public:
    TJwkRenderer(const TJwkData& doc, const TDrawContext& ctx) : doc(doc), ctx(ctx) {}

    void GLDrawALL();

    void GLDrawLine(bool dispmode, Cardinal dcol, const TEntJwcLine& e);
    void GLDrawArc(bool dispmode, Cardinal dcol, const TEntJwcArc2& e);
    void GLDrawMoji(bool dispmode, Cardinal dcol, const TEntJwcMoji2& e);
    void GLDrawTen(bool dispmode, Cardinal dcol, const TEntJwcTen& e);

private:
    const TJwkData& doc;
    TDrawContext ctx;
};
