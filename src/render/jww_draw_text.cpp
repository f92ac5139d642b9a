#include "render/jww_pen.h"
#include "render/jww_renderer.h"

#include "common/block_transform.h"
#include "common/image_text.h"
#include "graphics/tgraph2.h"
#include "render/text_draw.h"

#include <cmath>

namespace {

using namespace jww_pen;

constexpr int kVerticalWriting = 0x20; // in att.sFlg

// Style bits (1 bold, 2 italic) from the text type: 10000 italic, 20000 bold, 30000 both.
int StyleOf(Cardinal nMojiShu) {
    if (nMojiShu >= 30000) return 3;
    if (nMojiShu >= 20000) return 1;
    if (nMojiShu >= 10000) return 2;
    return 0;
}

// Character cell, style and font of a text. Vertical writing exchanges width and height and
// names the font with a leading "@".
struct MojiFace {
    double w, h;
    int Ftyp;
    QString font;
};

MojiFace FaceOf(const TEntJwwMoji& e) {
    const double sx = std::fabs(e.dSizeX), sy = std::fabs(e.dSizeY);
    const int style = StyleOf(e.nMojiShu);
    if (e.att.sFlg & kVerticalWriting) return {sy, sx, style, u'@' + e.strFontName};
    return {sx, sy, style, e.strFontName};
}

void SetTextPen(TGraph2& g, Cardinal dcol, TEntJwwAttr att) {
    g.GLPenSet(LayerIndex(att), att.nPenColor, 1, 0.0, dcol);
}

} // namespace

void TJwwRenderer::GLDrawMoji(bool /*dispmode*/, Cardinal dcol, const TEntJwwMoji& e) {
    // A text that describes a picture is drawn by the picture routines, never as text.
    if (IsBmText(e.str)) return;
    CurGLayScale = GroupScale(doc.EntLgrp, e.att.nGLayer);
    SetTextPen(g, dcol, e.att);
    const MojiFace f = FaceOf(e);
    GLAText3(g, TextVars(), e.start_x, e.start_y, e.end_x, e.end_y, f.h, f.w, e.dKankaku, f.Ftyp,
             f.font, e.str);
}

// Inside a block the scale variables show the reference's layer group, as the draw-all loop set
// it for the node; with lf set they show the text's own.
void TJwwRenderer::GLDrawMoji2(bool /*dispmode*/, Cardinal dcol, const TEntJwwMoji& e,
                               const TBlockArgs& b) {
    if (IsBmText(e.str)) return;
    if (b.lf) CurGLayScale = GroupScale(doc.EntLgrp, e.att.nGLayer);
    SetTextPen(g, dcol, e.att);
    const MojiFace f = FaceOf(e);
    const TBlkMojiResult r =
        BlkMoji(e.start_x, e.start_y, e.end_x, e.end_y, f.w, f.h, e.dKankaku,
                static_cast<int>(e.nMojiShu), b.Divisor(), b.bx, b.by, b.b1, b.b2, b.b3, b.b4);
    GLAText3(g, TextVars(), r.x1, r.y1, r.x2, r.y2, r.sy, r.sx, r.sp, f.Ftyp, f.font, e.str);
}

// The re-measured text of a dimension takes the rounded sizes and is centred where the stored
// text was, since its length differs from the stored one.
void TJwwRenderer::GLDrawMoji3(bool /*dispmode*/, Cardinal dcol, const QString& sm,
                               const TEntJwwMoji& e, const TBlockArgs& b) {
    if (IsBmText(sm)) return;
    if (b.lf) CurGLayScale = GroupScale(doc.EntLgrp, e.att.nGLayer);
    SetTextPen(g, dcol, e.att);
    const MojiFace f = FaceOf(e);
    const TBlkMojiResult r = BlkMojiBox(e.start_x, e.start_y, e.end_x, e.end_y, f.w, f.h,
                                        e.dKankaku, static_cast<int>(e.nMojiShu), b.Divisor(), b.bx,
                                        b.by, b.b1, b.b2, b.b3, b.b4, sm);
    GLAText3(g, TextVars(), r.x1, r.y1, r.x2, r.y2, r.rsy, r.rsx, r.rsp, f.Ftyp, f.font, sm);
}
