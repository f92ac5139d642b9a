#include "render/jww_pen.h"
#include "render/jww_renderer.h"

#include "common/file_utils.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"
#include "render/draw_cancel.h"
#include "render/entity_index.h"

#include <algorithm>

namespace {

constexpr int kGroups = 16;
constexpr int kLayersPerGroup = 16;
constexpr int kHiddenLayer = 3;

// What marks an entity as auxiliary while auxiliary lines are hidden: its pen colour, and for
// lines and arcs also its line type. A dimension is never auxiliary as a whole: its parts are
// tested one by one as they are drawn.
enum class AuxBy { Pen, PenAndLineType, Parts };

bool Visible(const TgraAttribute& GraAtt, TEntJwwAttr att, bool hojof, AuxBy aux) {
    // A damaged layer number names no layer: nothing of it is drawn.
    if (att.nGLayer >= kGroups || att.nLayer >= kLayersPerGroup) return false;
    if (GraAtt.GetAttrLayerState(att.nGLayer * kLayersPerGroup + att.nLayer) == kHiddenLayer)
        return false;
    if (!hojof || aux == AuxBy::Parts) return true;
    return !jww_pen::IsAuxiliary(att, aux == AuxBy::PenAndLineType);
}

// One pass over a kind's entities, from index 0 upwards (only those in hits, when given), until
// the render is cancelled.
template <class Ent, class DrawFn>
void DrawPass(const TGraph2& g, const TJwwConstEntityList& list, bool hojof, AuxBy aux,
              const TIndexHits* hits, DrawFn draw) {
    const auto& kind = list.Kind<Ent>();
    const int n = kind.Size();
    const Ent* e = kind.a->data();
    int walked = 0;
    const auto one = [&](int i) {
        if (CancelledAt(g, walked++)) return false;
        if (Visible(*g.GraAtt, e[i].att, hojof, aux)) draw(e[i]);
        return true;
    };
    if (hits) {
        hits->ForEach(one);
        return;
    }
    for (int i = 0; i < n; ++i)
        if (!one(i)) return;
}

} // namespace

// The seven passes in stacking order: pictures at the bottom, solids below lines and arcs,
// points, texts and dimensions above them. Block contents (b set) go through the block; each
// element is tested on its own layer and pen, never the block reference's.
void TJwwRenderer::DrawStack(const TJwwConstEntityList& list, bool dispmode, bool hojof,
                             const TBlockArgs* b, const TSelection& selection) {
    const TJwwEntityIndex* index = selection.index;
    const TDrawBox area = index ? AreaOfSurface(g) : TDrawBox::Everywhere();
    const auto found = [&](TGridIndex TJwwEntityIndex::*grid) -> const TIndexHits* {
        if (!index) return nullptr;
        (index->*grid).Query(area, *selection.hits);
        return selection.hits;
    };
    const TIndexHits* pictures = nullptr;
    if (index) {
        selection.hits->Reset(list.Kind<TEntJwwMoji>().Size(), false);
        for (const int i : index->pictures)
            selection.hits->Mark(i);
        pictures = selection.hits;
    }
    DrawPass<TEntJwwMoji>(g, list, hojof, AuxBy::Pen, pictures, [&](const TEntJwwMoji& e) {
        b ? GLDrawImage2(dispmode, 0, e, *b) : GLDrawImage(dispmode, 0, e);
    });
    DrawPass<TEntJwwSolid>(g, list, hojof, AuxBy::Pen, found(&TJwwEntityIndex::solids),
                           [&](const TEntJwwSolid& e) {
                               b ? GLDrawSolid2(dispmode, 0, e, *b) : GLDrawSolid(dispmode, 0, e);
                           });
    DrawPass<TEntJwwLine>(g, list, hojof, AuxBy::PenAndLineType, found(&TJwwEntityIndex::lines),
                          [&](const TEntJwwLine& e) {
                              b ? GLDrawLine2(dispmode, 0, e, *b) : GLDrawLine(dispmode, 0, e);
                          });
    DrawPass<TEntJwwEnko>(g, list, hojof, AuxBy::PenAndLineType, found(&TJwwEntityIndex::arcs),
                          [&](const TEntJwwEnko& e) {
                              b ? GLDrawEnko2(dispmode, 0, e, *b) : GLDrawEnko(dispmode, 0, e);
                          });
    DrawPass<TEntJwwTen>(g, list, hojof, AuxBy::Pen, found(&TJwwEntityIndex::points),
                         [&](const TEntJwwTen& e) {
                             b ? GLDrawTen2(dispmode, 0, e, *b) : GLDrawTen(dispmode, 0, e);
                         });
    DrawPass<TEntJwwMoji>(g, list, hojof, AuxBy::Pen, found(&TJwwEntityIndex::texts),
                          [&](const TEntJwwMoji& e) {
                              b ? GLDrawMoji2(dispmode, 0, e, *b) : GLDrawMoji(dispmode, 0, e);
                          });
    DrawPass<TEntJwwSunpo>(g, list, hojof, AuxBy::Parts, found(&TJwwEntityIndex::dimensions),
                           [&](const TEntJwwSunpo& e) {
                               b ? GLDrawSunpo2(dispmode, hojof, 0, e, *b)
                                 : GLDrawSunpo(dispmode, hojof, 0, e);
                           });
}

// Every node of the block tree gives the texts inside it the scale of its layer group, even a
// node without a definition (a node passed over sets nothing that a later one does not set
// again).
void TJwwRenderer::DrawNode(const TEntJwwBlockTree& node, bool dispmode, bool hojof) {
    CurGLayScale = jww_pen::GroupScale(doc.EntLgrp, node.att.nGLayer);
    const TEntJwwBlockDef* def = doc.DefinitionOf(node);
    if (!def) return;
    // The node's accumulated transform; bit 0x40 of its line type keeps the texts' own scale.
    const TBlockArgs b{
        (node.att.nPenStyle & 0x40) != 0, 1.0, node.x, node.y, node.r1, node.r2, node.r3, node.r4};
    DrawStack(EntitiesOf(*def), dispmode, hojof, &b, {});
}

void TJwwRenderer::DrawBlockTree(bool dispmode, bool hojof, const TSelection& selection) {
    const int n = doc.TreeSize();
    int walked = 0;
    const auto one = [&](int i) {
        if (CancelledAt(g, walked++)) return false;
        DrawNode(doc.EntBlockTree[i], dispmode, hojof);
        return true;
    };
    if (!selection.index) {
        for (int i = 0; i < n; ++i)
            if (!one(i)) return;
        return;
    }
    selection.index->nodes.Query(AreaOfSurface(g), *selection.hits);
    selection.hits->ForEach(one);
}

TJwwRenderer::TJwwRenderer(const TJwwContents& contents, const TDrawContext& ctx)
    : doc(contents), ctx(ctx), g(ctx.g) {}

TPictureSource TJwwRenderer::Pictures() const {
    return {DirOf(ctx.info.CurFileName), ctx.pictures};
}

void TJwwRenderer::GLDrawALL(const TJwwEntityIndex* index) {
    if (!g.GraAtt) return;
    const bool dispmode = g.GraAtt->GetDisplayMode();
    if (dispmode) g.GLSetDT();
    const bool hojof = g.GraAtt->GetDispHojo() == 0;

    TIndexHits hits;
    const TSelection selection{index, &hits};
    // The block contents paint over the drawing itself.
    DrawStack(doc.entities, dispmode, hojof, nullptr, selection);
    DrawBlockTree(dispmode, hojof, selection);
}
