#pragma once

#include "common/extents_box.h"

#include "jww/jww_family_data.h"

#include <QString>
#include <QVector>

#include <algorithm>

// What the drawing routines and the extents read of a JWW drawing or a JWS figure: the entities,
// the block definitions and the block tree, the layer groups (their scales reach the texts) and
// the folder of the embedded pictures. It refers to the document's own fields.
struct TJwwContents {
    TJwwConstEntityList entities;
    const QVector<TEntJwwBlockDef>& EntBlockDef;
    int EntBlockDefN;
    const QVector<TEntJwwBlockTree>& EntBlockTree;
    int EntBlockTreeN;
    const QVector<TEntJwwLayerGroup>& EntLgrp;
    const QString& BindImageFolder;

    // The block-tree nodes that really exist.
    int TreeSize() const { return std::clamp(EntBlockTreeN, 0, int(EntBlockTree.size())); }
    // The definition a node draws, or none for a damaged or unmatched definition number.
    const TEntJwwBlockDef* DefinitionOf(const TEntJwwBlockTree& node) const {
        const int n = std::clamp(EntBlockDefN, 0, int(EntBlockDef.size()));
        return node.defno >= 0 && node.defno < n ? &EntBlockDef[node.defno] : nullptr;
    }
};

// Both document classes name these fields alike.
template <class Doc>
TJwwContents ContentsOf(const Doc& d) {
    return {EntitiesOf(d),   d.EntBlockDef, d.EntBlockDefN,   d.EntBlockTree,
            d.EntBlockTreeN, d.EntLgrp,     d.BindImageFolder};
}

// The drawing extents of the contents: the entities and the contents of every block-tree node.
// A drawing's box starts at its first entity; a figure's at its base point (seedX, seedY), which
// therefore always lies inside.
TExtents GetMinMaxZahyo(const TJwwContents& contents);
TExtents GetMinMaxZahyo(const TJwwContents& contents, double seedX, double seedY);
// The same box before it is resolved into extents, for those that gather more into it.
TExtentsBox ExtentsOf(const TJwwContents& contents);
TExtentsBox ExtentsOf(const TJwwContents& contents, double seedX, double seedY);
