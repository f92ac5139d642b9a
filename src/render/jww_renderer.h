#pragma once

#include "common/basic_types.h"
#include "common/block_transform.h"
#include "jww/jww_contents.h"
#include "jww/jww_data.h"
#include "render/draw_context.h"
#include "render/image_draw.h"
#include "render/text_variables.h"

class TGraph2;
class TIndexHits;
class TJwwEntityIndex;

// Draws a document's contents through the surface of ctx with the pens of its attribute table.
// dispmode is the table's display mode; dcol 0 keeps the attribute colours, any other ARGB value
// replaces them. The routines ending in 2 draw an element of a block definition through the
// block arguments b.
class TJwwRenderer {
public:
    TJwwRenderer(const TJwwContents& contents, const TDrawContext& ctx);

    // Every entity of the drawing, kind by kind, then the contents of every block-tree node; with
    // the contents' index, only those that may reach what the surface paints, in the same order.
    void GLDrawALL(const TJwwEntityIndex* index = nullptr);

    void GLDrawLine(bool dispmode, Cardinal dcol, TEntJwwLine e);
    void GLDrawEnko(bool dispmode, Cardinal dcol, TEntJwwEnko e);
    void GLDrawTen(bool dispmode, Cardinal dcol, TEntJwwTen e);
    void GLDrawSolid(bool dispmode, Cardinal dcol, TEntJwwSolid e);
    // Texts whose string begins "^@BM" with a comma are pictures: GLDrawImage draws them,
    // GLDrawMoji skips them.
    void GLDrawImage(bool dispmode, Cardinal dcol, const TEntJwwMoji& e);
    void GLDrawMoji(bool dispmode, Cardinal dcol, const TEntJwwMoji& e);
    // hojof: auxiliary parts (pen 9, for lines also line type 9) are left out.
    void GLDrawSunpo(bool dispmode, bool hojof, Cardinal dcol, const TEntJwwSunpo& e);

    void GLDrawLine2(bool dispmode, Cardinal dcol, TEntJwwLine e, const TBlockArgs& b);
    void GLDrawEnko2(bool dispmode, Cardinal dcol, TEntJwwEnko e, const TBlockArgs& b);
    void GLDrawTen2(bool dispmode, Cardinal dcol, TEntJwwTen e, const TBlockArgs& b);
    void GLDrawSolid2(bool dispmode, Cardinal dcol, TEntJwwSolid e, const TBlockArgs& b);
    void GLDrawImage2(bool dispmode, Cardinal dcol, const TEntJwwMoji& e, const TBlockArgs& b);
    void GLDrawMoji2(bool dispmode, Cardinal dcol, const TEntJwwMoji& e, const TBlockArgs& b);
    // The text e with the string sm, re-centred on its base line (re-measured dimensions).
    void GLDrawMoji3(bool dispmode, Cardinal dcol, const QString& sm, const TEntJwwMoji& e,
                     const TBlockArgs& b);
    void GLDrawSunpo2(bool dispmode, bool hojof, Cardinal dcol, const TEntJwwSunpo& e,
                      const TBlockArgs& b);

private:
    // Which entities of each pass to draw: every one, or those the index found (into hits).
    struct TSelection {
        const TJwwEntityIndex* index = nullptr;
        TIndexHits* hits = nullptr;
    };
    void DrawStack(const TJwwConstEntityList& list, bool dispmode, bool hojof, const TBlockArgs* b,
                   const TSelection& selection);
    void DrawBlockTree(bool dispmode, bool hojof, const TSelection& selection);
    void DrawNode(const TEntJwwBlockTree& node, bool dispmode, bool hojof);
    TTextVarSources TextVars() const { return {ctx.info, ctx.refVars, CurGLayScale}; }
    TPictureSource Pictures() const;

    TJwwContents doc;
    TDrawContext ctx;
    TGraph2& g;
    // The scale of the layer group whose texts are being drawn, for their scale variables: a
    // text's own group, or inside a block the group of the block-tree node.
    double CurGLayScale = 1;
};

// The red circle of 5 pixels radius that marks a figure's base point on g, when its attribute
// table shows base points; it ignores layer states and the all-one-colour setting.
void GLDrawBasePoint(TGraph2& g, double x, double y);
