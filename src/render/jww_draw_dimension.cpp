#include "render/jww_pen.h"
#include "render/jww_renderer.h"

#include "common/block_transform.h"

// A dimension is drawn part by part with the routines of the simple entities, each part with
// its own attributes; the dimension's own attributes only decide whether it is drawn at all.

namespace {

using namespace jww_pen;

constexpr int kMeasuredText = 0x2; // in the text's nPenWidth: the text is the measured length

bool Shown(bool hojof, TEntJwwAttr att, bool isLine) {
    return !hojof || !IsAuxiliary(att, isLine);
}

// The extension lines and end points of an SXF dimension, then the dimension line. The points
// at the measured places are never drawn.
template <class LineFn, class TenFn>
void DrawSunpoLines(const TEntJwwSunpo& e, bool hojof, LineFn line, TenFn ten) {
    if (e.bSxfMode != 0) {
        for (const TEntJwwLine* l : {&e.Ho1, &e.Ho2})
            if (Shown(hojof, l->att, true)) line(*l);
        for (const TEntJwwTen* t : {&e.Te1, &e.Te2})
            if (Shown(hojof, t->att, false)) ten(*t);
    }
    if (Shown(hojof, e.Sen.att, true)) line(e.Sen);
}

} // namespace

void TJwwRenderer::GLDrawSunpo(bool dispmode, bool hojof, Cardinal dcol, const TEntJwwSunpo& e) {
    DrawSunpoLines(
        e, hojof, [&](const TEntJwwLine& l) { GLDrawLine(dispmode, dcol, l); },
        [&](const TEntJwwTen& t) { GLDrawTen(dispmode, dcol, t); });
    if (Shown(hojof, e.Moji.att, false)) GLDrawMoji(dispmode, dcol, e.Moji);
}

// In a block that scales, turns or mirrors, a text that shows the measured length shows the
// length its dimension line has there.
void TJwwRenderer::GLDrawSunpo2(bool dispmode, bool hojof, Cardinal dcol, const TEntJwwSunpo& e,
                                const TBlockArgs& b) {
    DrawSunpoLines(
        e, hojof, [&](const TEntJwwLine& l) { GLDrawLine2(dispmode, dcol, l, b); },
        [&](const TEntJwwTen& t) { GLDrawTen2(dispmode, dcol, t, b); });
    const TEntJwwMoji& m = e.Moji;
    if (!Shown(hojof, m.att, false)) return;
    // Without a turn, mirror or stretch the stored text is still the length.
    if (b.IsIdentity() || !(m.att.nPenWidth & kMeasuredText)) {
        GLDrawMoji2(dispmode, dcol, m, b);
        return;
    }
    const QString sm =
        BlkSunpoText(e.Sen.start_x, e.Sen.start_y, e.Sen.end_x, e.Sen.end_y, m.att.nPenWidth,
                     m.att.sFlg, GroupScale(doc.EntLgrp, e.Sen.att.nGLayer), b.Divisor(), b.bx,
                     b.by, b.b1, b.b2, b.b3, b.b4);
    GLDrawMoji3(dispmode, dcol, sm, m, b);
}
