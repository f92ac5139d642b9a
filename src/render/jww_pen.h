#pragma once

// Pen selection and layer-group scale shared by the JWW entity routines inside and outside
// blocks.

#include "jww/jww_records.h"

#include "common/colors.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"

#include <QVector>

namespace jww_pen {

constexpr int kOwnColourPen = 10; // a solid that carries its own colour
constexpr int kArcSolidStyle = 101;

inline int LayerIndex(TEntJwwAttr att) {
    return att.nGLayer * 16 + att.nLayer;
}

// The scale of a layer group, as the texts' scale variables show it; a damaged group number or
// scale (0, negative, NaN) counts as 1.
inline double GroupScale(const QVector<TEntJwwLayerGroup>& groups, int group) {
    constexpr int kGroups = 16;
    if (group < 0 || group >= kGroups || group >= groups.size()) return 1;
    const double s = groups[group].adScale;
    return s > 0 ? s : 1;
}

// While auxiliary lines are hidden, an entity in the auxiliary pen is left out, and a line or arc
// also when it has the auxiliary line type.
constexpr int kAuxiliary = 9;
inline bool IsAuxiliary(TEntJwwAttr att, bool byLineType) {
    return att.nPenColor == kAuxiliary || (byLineType && att.nPenStyle == kAuxiliary);
}

// Line width in millimetres: the entity's own, or its pen's.
inline double LineWidth(const TgraAttribute& pens, TEntJwwAttr att) {
    return att.nPenWidth != 0 ? att.nPenWidth * 0.01 : pens.GetAttrColwid(att.nPenColor);
}

// Every line and arc starts its line-type pattern afresh.
inline void SetLinePen(TGraph2& g, bool dispmode, Cardinal dcol, TEntJwwAttr att) {
    if (dispmode) g.GLSetDT();
    g.GLPenSet(LayerIndex(att), att.nPenColor, att.nPenStyle, LineWidth(*g.GraAtt, att), dcol);
}

// The colour of a solid of pen 10: its own, unless the layer state, a direct colour or the
// all-one colour replaces it.
inline Cardinal OwnSolidColour(const TgraAttribute& GraAtt, TEntJwwAttr att, Cardinal colorRef,
                               Cardinal dcol) {
    Cardinal c;
    switch (GraAtt.GetAttrLayerState(LayerIndex(att))) {
    case 2:
        c = GraAtt.GetGrayColor();
        break;
    case 3:
        c = GraAtt.GetBackColor();
        break;
    default:
        c = ColorRefArgb(colorRef);
        break;
    }
    if (dcol != 0) c = dcol;
    return GraAtt.GetAll1ColorState() ? GraAtt.GetAll1Color() : c;
}

// The pen of a solid: its own colour for pen 10, else its layer and pen.
inline void SetSolidPen(TGraph2& g, Cardinal dcol, TEntJwwAttr att, Cardinal colorRef) {
    if (att.nPenColor == kOwnColourPen)
        g.GPenSet(OwnSolidColour(*g.GraAtt, att, colorRef, dcol), 0, 1);
    else
        g.GLPenSet(LayerIndex(att), att.nPenColor, 1, 0.0, dcol);
}

} // namespace jww_pen
