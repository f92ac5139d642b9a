/*
 * Gathers a drawing's header facts and its layer groups into the library's plain records, whatever
 * the file kind. HeaderOf and LayerGroupsOf each hand the document a visitor. The document calls
 * the Visit overload for its own kind, which fills the visitor's public h or groups, and the free
 * function then returns that member. Group states come from the drawing's own records, while each
 * layer's state comes from the attribute table that is passed in.
 */
#include "api/document_facts.h"

#include "api/document_impl.h"
#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "graphics/gra_attribute.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"

namespace rurozu_api {

namespace {

using rurozu::LayerGroup;
using rurozu::LayerState;

// Only the first 16 groups are reported, each with 16 layers, so layer numbers run from 0 to 255
// across all groups.
constexpr int kGroups = 16;
constexpr int kLayersPerGroup = 16;

// The attribute table's states: 1 normal, 2 grey, 3 hidden.
LayerState DrawnState(const TgraAttribute& att, int layer) {
    // Any value other than 2 or 3, including 1, gives Shown.
    switch (att.GetAttrLayerState(layer)) {
    case 2:
        return LayerState::Reference;
    case 3:
        return LayerState::Hidden;
    default:
        return LayerState::Shown;
    }
}

// Joins two comment lines with a newline, leaving the newline out when the second line is empty.
// For example, "A" and "" give "A", while "A" and "B" give "A\nB".
std::string Lines(const QString& first, const QString& second) {
    return ToStd(second.isEmpty() ? first : first + u'\n' + second);
}

class THeaderVisitor : public TJwDocumentVisitor {
public:
    // JWC headers carry a paper size and two comment lines but no version, so h.version keeps the
    // value rurozu::Header starts with.
    void Visit(const TJwcData& doc) override {
        h.format = rurozu::Format::Jwc;
        h.memo = Lines(doc.Enthd.comment1, doc.Enthd.comment2);
        h.paper = doc.Enthd.psize;
        doc.GetPaperSize(h.paper_width, h.paper_height);
    }
    // JWK sets only its kind and memo; the paper fields keep their initial values.
    void Visit(const TJwkData& doc) override {
        h.format = rurozu::Format::Jwk;
        h.memo = Lines(doc.Enthd.comment1, doc.Enthd.comment2);
    }
    void Visit(const TJwwData& doc) override {
        h.format = rurozu::Format::Jww;
        h.version = doc.Enthd.jwVer;
        h.memo = ToStd(doc.Enthd.strMemo);
        h.paper = doc.Enthd.nZumen;
        doc.GetPaperSize(h.paper_width, h.paper_height);
        // Both the stored count and the vector's size bound the loop, so a count larger than the
        // images actually read never indexes past the end.
        for (int i = 0; i < doc.BindImageN && i < doc.BindImage.size(); ++i)
            h.images.push_back(ToStd(doc.BindImage[i].Fname));
    }
    void Visit(const TJwsData& doc) override {
        h.format = rurozu::Format::Jws;
        h.version = doc.Enthd.jwVer;
    }

    rurozu::Header h;
};

class TLayerVisitor : public TJwDocumentVisitor {
public:
    explicit TLayerVisitor(const TgraAttribute& att) : att(att) {}

    // A group's state as the drawing stores it: only bit 0 of each flag counts.
    void Visit(const TJwcData& doc) override {
        // The loop stops at kGroups even when the stored list holds more.
        for (int g = 0; g < doc.EntLgrp.size() && g < kGroups; ++g) {
            const TEntJwcLayerGroup& e = doc.EntLgrp[g];
            // Hidden whenever bit 0 of dispF is clear, whatever srchF holds. Otherwise the state
            // is Shown when bit 0 of srchF is set and Reference when it is clear. For example,
            // dispF 3 with srchF 2 gives Reference.
            const LayerState state = !(e.dispF & 1)  ? LayerState::Hidden
                                     : (e.srchF & 1) ? LayerState::Shown
                                                     : LayerState::Reference;
            // The write layer is taken modulo 16 so that it always lies within the group; a w_lay
            // of 35 gives 3. Layer names are read from EntLay by global index and are empty past
            // its end.
            Add(g, e.name, state, doc.GroupScale(g), e.w_lay % kLayersPerGroup,
                [&doc](int i) { return i < doc.EntLay.size() ? doc.EntLay[i].name : QString(); });
        }
    }
    // No groups are reported for JWK, so groups stays empty.
    void Visit(const TJwkData&) override {}
    // Group states: 0 hidden, 1 display only, 2 and 3 drawn.
    void Visit(const TJwwData& doc) override {
        for (int g = 0; g < doc.EntLgrp.size() && g < kGroups; ++g) {
            const TEntJwwLayerGroup& e = doc.EntLgrp[g];
            // Any value above 1 counts as Shown, not only 2 and 3.
            const LayerState state = e.anGLay == 0   ? LayerState::Hidden
                                     : e.anGLay == 1 ? LayerState::Reference
                                                     : LayerState::Shown;
            // Unlike JWC, anWriteLay is passed as stored, with no modulo applied.
            Add(g, e.aStrGLayName, state, UsableScale(e), e.anWriteLay, [&doc](int i) {
                return i < doc.EntLay.size() ? doc.EntLay[i].aStrLayName : QString();
            });
        }
    }
    // A figure keeps its groups' names and scales; everything in it is drawn.
    void Visit(const TJwsData& doc) override {
        for (int g = 0; g < doc.EntLgrp.size() && g < kGroups; ++g) {
            const TEntJwwLayerGroup& e = doc.EntLgrp[g];
            // Layer names are not read here, so every layer of a figure gets an empty name.
            Add(g, e.aStrGLayName, LayerState::Shown, UsableScale(e), e.anWriteLay,
                [](int) { return QString(); });
        }
    }

    std::vector<LayerGroup> groups;

private:
    template <class NameFn>
    void Add(int g, const QString& name, LayerState state, double scale, int writeLayer,
             NameFn layerName) {
        // Each layer gets the global index g*16+l, and the same index picks its name and its state
        // in att. For example, group 2, layer 5 is 37.
        LayerGroup group{g, ToStd(name), state, scale, writeLayer, {}};
        for (int l = 0; l < kLayersPerGroup; ++l) {
            const int i = g * kLayersPerGroup + l;
            group.layers.push_back({i, ToStd(layerName(i)), DrawnState(att, i)});
        }
        groups.push_back(std::move(group));
    }

    // Held by reference, so the visitor must not outlive the TgraAttribute given to its
    // constructor.
    const TgraAttribute& att;
};

} // namespace

rurozu::Header HeaderOf(const TJwDocument& doc) {
    THeaderVisitor visitor;
    doc.Accept(visitor);
    const TDrawingInfo& info = doc.DrawingInfo();
    // The editing time and print scale are filled after the visit for every kind, from the same
    // DrawingInfo.
    visitor.h.editing_time = ToStd(info.DrawTimeText);
    visitor.h.print_scale = info.PrintScale;
    return visitor.h;
}

std::vector<LayerGroup> LayerGroupsOf(const TJwDocument& doc, const TgraAttribute& att) {
    TLayerVisitor visitor(att);
    doc.Accept(visitor);
    // Moved out, since the visitor ends with this call.
    return std::move(visitor.groups);
}

} // namespace rurozu_api
