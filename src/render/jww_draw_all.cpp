#include "jww/jww_data.h"

#include "common/globals.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"

#include <algorithm>

namespace {

constexpr int kGroups = 16;
constexpr int kLayersPerGroup = 16;
constexpr int kHiddenLayer = 3;
constexpr int kAuxiliary = 9; // pen colour and line type of auxiliary lines

// What marks an entity as auxiliary while auxiliary lines are hidden: its pen colour, and for
// lines and arcs also its line type.
enum class AuxBy { Pen, PenAndLineType };

bool Visible(TEntJwwAttr att, bool hojof, AuxBy aux) {
    // A damaged layer number names no layer: nothing of it is drawn.
    if (att.nGLayer >= kGroups || att.nLayer >= kLayersPerGroup) return false;
    if (GraAtt->GetAttrLayerState(att.nGLayer * kLayersPerGroup + att.nLayer) == kHiddenLayer)
        return false;
    if (!hojof) return true;
    if (att.nPenColor == kAuxiliary) return false;
    return aux == AuxBy::Pen || att.nPenStyle != kAuxiliary;
}

// One pass over an entity array, from index 0 upwards; counts beyond the array are ignored.
template <class Ent, class DrawFn>
void DrawPass(const QVector<Ent>& ents, int count, bool hojof, AuxBy aux, DrawFn draw) {
    const int n = std::clamp(count, 0, static_cast<int>(ents.size()));
    const Ent* e = ents.constData();
    for (int i = 0; i < n; ++i) {
        if (Visible(e[i].att, hojof, aux)) draw(e[i]);
    }
}

// The scale of a layer group; a damaged group number or scale (0, negative, NaN) counts as 1.
double GroupScale(const TJwwData& doc, int group) {
    if (group >= kGroups || group >= doc.EntLgrp.size()) return 1;
    const double s = doc.EntLgrp[group].adScale;
    return s > 0 ? s : 1;
}

// Every node of the block tree gives the texts inside it the scale of its layer group, even a
// node without a definition.
void WalkBlockTree(const TJwwData& doc) {
    const int n = std::clamp(doc.EntBlockTreeN, 0, static_cast<int>(doc.EntBlockTree.size()));
    for (int i = 0; i < n; ++i)
        CurGLayScale = GroupScale(doc, doc.EntBlockTree[i].att.nGLayer);
}

} // namespace

void TJwwData::GLDrawALL() {
    if (!Graph || !GraAtt) return;
    const bool dispmode = GraAtt->GetDisplayMode();
    if (dispmode) Graph->GLSetDT();
    const bool hojof = GraAtt->GetDispHojo() == 0;

    // One pass per kind; later passes paint over earlier ones: solids below lines and arcs,
    // points above them, the block contents above the drawing itself.
    DrawPass(EntSolid, EntSolidN, hojof, AuxBy::Pen,
             [&](const TEntJwwSolid& e) { GLDrawSolid(dispmode, 0, e); });
    DrawPass(EntLine, EntLineN, hojof, AuxBy::PenAndLineType,
             [&](const TEntJwwLine& e) { GLDrawLine(dispmode, 0, e); });
    DrawPass(EntEnko, EntEnkoN, hojof, AuxBy::PenAndLineType,
             [&](const TEntJwwEnko& e) { GLDrawEnko(dispmode, 0, e); });
    DrawPass(EntTen, EntTenN, hojof, AuxBy::Pen,
             [&](const TEntJwwTen& e) { GLDrawTen(dispmode, 0, e); });
    WalkBlockTree(*this);
}
