#include "jww/jww_data.h"
#include "render/jww_pen.h"

#include "common/globals.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"

#include <algorithm>

namespace {

constexpr int kGroups = 16;
constexpr int kLayersPerGroup = 16;
constexpr int kHiddenLayer = 3;

// What marks an entity as auxiliary while auxiliary lines are hidden: its pen colour, and for
// lines and arcs also its line type. A dimension is never auxiliary as a whole: its parts are
// tested one by one as they are drawn.
enum class AuxBy { Pen, PenAndLineType, Parts };

bool Visible(TEntJwwAttr att, bool hojof, AuxBy aux) {
    // A damaged layer number names no layer: nothing of it is drawn.
    if (att.nGLayer >= kGroups || att.nLayer >= kLayersPerGroup) return false;
    if (GraAtt->GetAttrLayerState(att.nGLayer * kLayersPerGroup + att.nLayer) == kHiddenLayer)
        return false;
    if (!hojof || aux == AuxBy::Parts) return true;
    return !jww_pen::IsAuxiliary(att, aux == AuxBy::PenAndLineType);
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

// The definition a node draws, or none for a damaged or unmatched definition number.
const TEntJwwBlockDef* NodeDef(const TJwwData& doc, const TEntJwwBlockTree& node) {
    const int n = std::min(doc.EntBlockDefN, static_cast<int>(doc.EntBlockDef.size()));
    if (node.defno < 0 || node.defno >= n) return nullptr;
    return doc.EntBlockDef.constData() + node.defno;
}

// A definition's elements through the node's accumulated transform, in the stacking order of
// the drawing itself; each element is tested on its own layer and pen, never the node's.
void DrawBlockContents(TJwwData& doc, const TEntJwwBlockDef& def, const TEntJwwBlockTree& node,
                       bool dispmode, bool hojof) {
    const bool lf = (node.att.nPenStyle & 0x40) != 0;
    const double sc = 1.0;
    const double bx = node.x, by = node.y, b1 = node.r1, b2 = node.r2, b3 = node.r3, b4 = node.r4;
    DrawPass(def.mMoji, def.mMojiN, hojof, AuxBy::Pen, [&](const TEntJwwMoji& e) {
        doc.GLDrawImage2(dispmode, 0, e, lf, sc, bx, by, b1, b2, b3, b4);
    });
    DrawPass(def.mSolid, def.mSolidN, hojof, AuxBy::Pen, [&](const TEntJwwSolid& e) {
        doc.GLDrawSolid2(dispmode, 0, e, lf, sc, bx, by, b1, b2, b3, b4);
    });
    DrawPass(def.mLine, def.mLineN, hojof, AuxBy::PenAndLineType, [&](const TEntJwwLine& e) {
        doc.GLDrawLine2(dispmode, 0, e, lf, sc, bx, by, b1, b2, b3, b4);
    });
    DrawPass(def.mEnko, def.mEnkoN, hojof, AuxBy::PenAndLineType, [&](const TEntJwwEnko& e) {
        doc.GLDrawEnko2(dispmode, 0, e, lf, sc, bx, by, b1, b2, b3, b4);
    });
    DrawPass(def.mTen, def.mTenN, hojof, AuxBy::Pen, [&](const TEntJwwTen& e) {
        doc.GLDrawTen2(dispmode, 0, e, lf, sc, bx, by, b1, b2, b3, b4);
    });
    DrawPass(def.mMoji, def.mMojiN, hojof, AuxBy::Pen, [&](const TEntJwwMoji& e) {
        doc.GLDrawMoji2(dispmode, 0, e, lf, sc, bx, by, b1, b2, b3, b4);
    });
    DrawPass(def.mSunpo, def.mSunpoN, hojof, AuxBy::Parts, [&](const TEntJwwSunpo& e) {
        doc.GLDrawSunpo2(dispmode, hojof, 0, e, lf, sc, bx, by, b1, b2, b3, b4);
    });
}

// Every node of the block tree gives the texts inside it the scale of its layer group, even a
// node without a definition.
void DrawBlockTree(TJwwData& doc, bool dispmode, bool hojof) {
    const int n = std::clamp(doc.EntBlockTreeN, 0, static_cast<int>(doc.EntBlockTree.size()));
    const TEntJwwBlockTree* nodes = doc.EntBlockTree.constData();
    for (int i = 0; i < n; ++i) {
        const TEntJwwBlockTree& node = nodes[i];
        CurGLayScale = jww_pen::GroupScale(doc.EntLgrp, node.att.nGLayer);
        if (const TEntJwwBlockDef* def = NodeDef(doc, node))
            DrawBlockContents(doc, *def, node, dispmode, hojof);
    }
}

} // namespace

void TJwwData::GLDrawALL() {
    if (!Graph || !GraAtt) return;
    const bool dispmode = GraAtt->GetDisplayMode();
    if (dispmode) Graph->GLSetDT();
    const bool hojof = GraAtt->GetDispHojo() == 0;

    // One pass per kind; later passes paint over earlier ones: pictures at the bottom, solids
    // below lines and arcs, points, texts and dimensions above them, the block contents above
    // the drawing itself.
    DrawPass(EntMoji, EntMojiN, hojof, AuxBy::Pen,
             [&](const TEntJwwMoji& e) { GLDrawImage(dispmode, 0, e); });
    DrawPass(EntSolid, EntSolidN, hojof, AuxBy::Pen,
             [&](const TEntJwwSolid& e) { GLDrawSolid(dispmode, 0, e); });
    DrawPass(EntLine, EntLineN, hojof, AuxBy::PenAndLineType,
             [&](const TEntJwwLine& e) { GLDrawLine(dispmode, 0, e); });
    DrawPass(EntEnko, EntEnkoN, hojof, AuxBy::PenAndLineType,
             [&](const TEntJwwEnko& e) { GLDrawEnko(dispmode, 0, e); });
    DrawPass(EntTen, EntTenN, hojof, AuxBy::Pen,
             [&](const TEntJwwTen& e) { GLDrawTen(dispmode, 0, e); });
    DrawPass(EntMoji, EntMojiN, hojof, AuxBy::Pen,
             [&](const TEntJwwMoji& e) { GLDrawMoji(dispmode, 0, e); });
    DrawPass(EntSunpo, EntSunpoN, hojof, AuxBy::Parts,
             [&](const TEntJwwSunpo& e) { GLDrawSunpo(dispmode, hojof, 0, e); });
    DrawBlockTree(*this, dispmode, hojof);
}
