/*
 * Reads the layer groups and layers of an open document into a TLayerTable, then turns that table
 * into the layer states of an attribute table. A visitor fills the table according to the
 * document's kind: JWC and JWW files supply names, states and write layers, figures supply group
 * names only, and symbols leave the defaults. FromFile or AllShown gives the visibility to combine
 * with the file's states. ApplyLayerVisibility writes the combined state of every layer into
 * TgraAttribute, and HideLayers can then force chosen layers hidden.
 */
#include "render/layer_table.h"

#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "graphics/gra_attribute.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"
#include "render/jw_document.h"

#include <algorithm>

namespace {

// The layer-state codes written into the attribute table: hidden 3, grey 2, normal 1.
constexpr int kHidden = 3, kGrey = 2, kNormal = 1;

// JWW states: 0 hidden, 1 display only, 2 and 3 editable.
TLayerState JwwState(int state) {
    // Any value other than 0 or 1, negative ones included, counts as editable.
    if (state == 0) return TLayerState::Hidden;
    if (state == 1) return TLayerState::DisplayOnly;
    return TLayerState::Editable;
}

// JWC flags: bit 0 of dispF shows, bit 0 of srchF lets the DOS program pick it.
TLayerState JwcState(int dispF, int srchF) {
    if (!(dispF & 1)) return TLayerState::Hidden;
    if (!(srchF & 1)) return TLayerState::DisplayOnly;
    return TLayerState::Editable;
}

// Each Visit overwrites only what its kind supplies; every other entry keeps the TLayerTable
// defaults.
class TLayerTableVisitor : public TJwDocumentVisitor {
public:
    void Visit(const TJwcData& doc) override {
        for (int g = 0; g < kLayerGroups && g < doc.EntLgrp.size(); ++g) {
            const TEntJwcLayerGroup& group = doc.EntLgrp[g];
            TLayerGroupEntry& entry = table.groups[g];
            entry.name = group.name;
            entry.state = JwcState(group.dispF, group.srchF);
            // w_lay is an absolute layer index, so it is kept only for its own group: w_lay 37
            // gives group 2 a writeLayer of 5, and group 1 ignores it.
            if (group.w_lay / kLayersPerGroup == g)
                entry.writeLayer = group.w_lay % kLayersPerGroup;
            for (int l = 0; l < kLayersPerGroup; ++l) {
                const int i = g * kLayersPerGroup + l;
                // A layer list shorter than 256 entries leaves the remaining layers with their
                // defaults.
                if (i >= doc.EntLay.size()) break;
                entry.layers[l] = {doc.EntLay[i].name,
                                   JwcState(doc.EntLay[i].dispF, doc.EntLay[i].srchF)};
            }
        }
        // wLayNo is also an absolute layer, so 37 gives writeGroup 2; an out-of-range value leaves
        // writeGroup at -1.
        if (doc.Enthd.wLayNo >= 0 && doc.Enthd.wLayNo < kLayerCount)
            table.writeGroup = doc.Enthd.wLayNo / kLayersPerGroup;
    }
    // Symbols have no layer table, so every layer stays editable and unnamed.
    void Visit(const TJwkData&) override {}
    void Visit(const TJwwData& doc) override {
        for (int g = 0; g < kLayerGroups && g < doc.EntLgrp.size(); ++g) {
            const TEntJwwLayerGroup& group = doc.EntLgrp[g];
            TLayerGroupEntry& entry = table.groups[g];
            entry.name = group.aStrGLayName;
            entry.state = JwwState(group.anGLay);
            if (group.anWriteLay >= 0 && group.anWriteLay < kLayersPerGroup)
                entry.writeLayer = group.anWriteLay;
            for (int l = 0; l < kLayersPerGroup; ++l) {
                const int i = g * kLayersPerGroup + l;
                if (i >= doc.EntLay.size()) break;
                entry.layers[l] = {doc.EntLay[i].aStrLayName, JwwState(doc.EntLay[i].aanLay)};
            }
        }
        if (doc.Enthd.nWriteGLay >= 0 && doc.Enthd.nWriteGLay < kLayerGroups)
            table.writeGroup = doc.Enthd.nWriteGLay;
    }
    // A figure shows every layer; only its groups carry names.
    void Visit(const TJwsData& doc) override {
        for (int g = 0; g < kLayerGroups && g < doc.EntLgrp.size(); ++g)
            table.groups[g].name = doc.EntLgrp[g].aStrGLayName;
    }

    TLayerTable table;
};

} // namespace

TLayerTable LayerTableOf(const TJwDocument& doc) {
    TLayerTableVisitor visitor;
    doc.Accept(visitor);
    return visitor.table;
}

TLayerVisibility TLayerVisibility::FromFile(const TLayerTable& table) {
    TLayerVisibility v;
    for (int g = 0; g < kLayerGroups; ++g) {
        // Group and layer visibility are kept separately because Drawn requires both.
        v.groupShown[g] = table.groups[g].state != TLayerState::Hidden;
        for (int l = 0; l < kLayersPerGroup; ++l)
            v.layerShown[g * kLayersPerGroup + l] =
                table.groups[g].layers[l].state != TLayerState::Hidden;
    }
    return v;
}

TLayerVisibility TLayerVisibility::AllShown() {
    TLayerVisibility v;
    v.groupShown.fill(true);
    v.layerShown.fill(true);
    return v;
}

bool TLayerVisibility::Drawn(int layer) const {
    // A layer index outside 0 to 255 is never drawn.
    if (layer < 0 || layer >= kLayerCount) return false;
    return groupShown[layer / kLayersPerGroup] && layerShown[layer];
}

void ApplyLayerVisibility(const TLayerTable& table, const TLayerVisibility& shown,
                          TgraAttribute& att) {
    for (int i = 0; i < kLayerCount; ++i) {
        const TLayerGroupEntry& group = table.groups[i / kLayersPerGroup];
        // A layer is grey when either it or its group is display-only; being hidden takes
        // precedence over grey.
        const bool grey = group.state == TLayerState::DisplayOnly ||
                          group.layers[i % kLayersPerGroup].state == TLayerState::DisplayOnly;
        att.SetAttrLayer(i, !shown.Drawn(i) ? kHidden : grey ? kGrey : kNormal);
    }
}

void HideLayers(TgraAttribute& att, const std::vector<int>& layers) {
    // Each index goes to att unchanged; a duplicate index only sets the same state again.
    for (const int i : layers)
        att.SetAttrLayer(i, kHidden);
}
