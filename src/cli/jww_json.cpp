/*
 * Turns an opened JWW drawing or JWS figure into the members of the info object, streaming them
 * through a JsonWriter. WriteJwwInfo and WriteJwsInfo write the header fields, then hand the
 * document's tables to helpers. Entity lists come from EntitiesOf, and each entity goes through
 * WriteRecord. WriteRecord writes the entity's type name, its attribute object, and the fields
 * that its WriteFields overload lists. A dimension's parts are records of their own, nested under
 * keys and without a type.
 */
#include "cli/jww_json.h"
#include "cli/json_writer.h"

#include <array>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

// Indexed by entity type code - 1; also the keys of "counts".
constexpr std::array<const char*, kJwwEntityKinds> kKindNames = {
    "line", "arc", "point", "text", "dimension", "solid", "block"};

// Always written under the key "att", so the caller must already have the record's object open.
void WriteAttr(JsonWriter& w, const TEntJwwAttr& a) {
    w.Key("att");
    w.BeginObject();
    w.Field("lGroup", a.lGroup);
    w.Field("nPenStyle", a.nPenStyle);
    w.Field("nPenColor", a.nPenColor);
    w.Field("nPenWidth", a.nPenWidth);
    w.Field("nLayer", a.nLayer);
    w.Field("nGLayer", a.nGLayer);
    w.Field("sFlg", a.sFlg);
    w.EndObject();
}

// The fields after the attribute, one overload per record.
void WriteFields(JsonWriter& w, const TEntJwwLine& r) {
    // Each field goes to Field by value, so a double member becomes a JSON number with a point or
    // an exponent and an integral member a JSON integer.
    w.Field("start_x", r.start_x);
    w.Field("start_y", r.start_y);
    w.Field("end_x", r.end_x);
    w.Field("end_y", r.end_y);
}

void WriteFields(JsonWriter& w, const TEntJwwEnko& r) {
    w.Field("start_x", r.start_x);
    w.Field("start_y", r.start_y);
    w.Field("dHankei", r.dHankei);
    w.Field("radKaishiKaku", r.radKaishiKaku);
    w.Field("radEnkoKaku", r.radEnkoKaku);
    w.Field("radKatamukiKaku", r.radKatamukiKaku);
    w.Field("dHenpeiRitsu", r.dHenpeiRitsu);
    w.Field("bZenEnFlg", r.bZenEnFlg);
}

void WriteFields(JsonWriter& w, const TEntJwwTen& r) {
    w.Field("start_x", r.start_x);
    w.Field("start_y", r.start_y);
    w.Field("bKariten", r.bKariten);
    w.Field("nCode", r.nCode);
    w.Field("radKaitenKaku", r.radKaitenKaku);
    w.Field("dBairitsu", r.dBairitsu);
}

void WriteFields(JsonWriter& w, const TEntJwwMoji& r) {
    w.Field("start_x", r.start_x);
    w.Field("start_y", r.start_y);
    w.Field("end_x", r.end_x);
    w.Field("end_y", r.end_y);
    w.Field("nMojiShu", r.nMojiShu);
    w.Field("dSizeX", r.dSizeX);
    w.Field("dSizeY", r.dSizeY);
    w.Field("dKankaku", r.dKankaku);
    w.Field("degKakudo", r.degKakudo);
    w.Field("strFontName", r.strFontName);
    w.Field("str", r.str);
}

void WriteFields(JsonWriter& w, const TEntJwwSolid& r) {
    w.Field("start_x", r.start_x);
    w.Field("start_y", r.start_y);
    w.Field("end_x", r.end_x);
    w.Field("end_y", r.end_y);
    w.Field("DPoint2_x", r.DPoint2_x);
    w.Field("DPoint2_y", r.DPoint2_y);
    w.Field("DPoint3_x", r.DPoint3_x);
    w.Field("DPoint3_y", r.DPoint3_y);
    w.Field("Color", r.Color);
}

void WriteFields(JsonWriter& w, const TEntJwwBlock& r) {
    w.Field("DPKijunTen_x", r.DPKijunTen_x);
    w.Field("DPKijunTen_y", r.DPKijunTen_y);
    w.Field("dBairitsuX", r.dBairitsuX);
    w.Field("dBairitsuY", r.dBairitsuY);
    w.Field("radKaitenKaku", r.radKaitenKaku);
    w.Field("nNumber", r.nNumber);
}

// Declared ahead because WriteRecord calls WriteFields, and this overload in turn calls
// WriteRecord through WritePart.
void WriteFields(JsonWriter& w, const TEntJwwSunpo& r);

// One record as an object; type is null for the parts of a dimension.
template <class T>
void WriteRecord(JsonWriter& w, const char* type, const T& r) {
    w.BeginObject();
    // With a null type no "type" key is written, so a dimension's Sen, Moji and other parts carry
    // only att and their own fields.
    if (type) w.Field("type", type);
    WriteAttr(w, r.att);
    WriteFields(w, r);
    w.EndObject();
}

template <class T>
void WritePart(JsonWriter& w, const char* key, const T& r) {
    w.Key(key);
    WriteRecord(w, nullptr, r);
}

void WriteFields(JsonWriter& w, const TEntJwwSunpo& r) {
    WritePart(w, "Sen", r.Sen);
    WritePart(w, "Moji", r.Moji);
    w.Field("bSxfMode", r.bSxfMode);
    WritePart(w, "Ho1", r.Ho1);
    WritePart(w, "Ho2", r.Ho2);
    WritePart(w, "Te1", r.Te1);
    WritePart(w, "Te2", r.Te2);
    WritePart(w, "Kt1", r.Kt1);
    WritePart(w, "Kt2", r.Kt2);
}

// Order entries that name no read entity (those of objects dropped as damaged) are left out.
void WriteEntities(JsonWriter& w, const TJwwConstEntityList& list) {
    w.Key("entities");
    w.BeginArray();
    ForEachInOrder(list, [&w](const auto& e) {
        // The entity's decayed type gives its code through JwwEntityType, and code - 1 indexes
        // kKindNames: a code of 2 gives "arc".
        WriteRecord(w, kKindNames[JwwEntityType<std::decay_t<decltype(e)>>() - 1], e);
    });
    w.EndArray();
}

// The stored counts, as they stand.
void WriteCounts(JsonWriter& w, const TJwwConstEntityList& list) {
    w.Key("counts");
    w.BeginObject();
    std::size_t k = 0;
    // k pairs each kind with a name by visiting order, so ForEachKind must visit the kinds in
    // type-code order for the keys to match. The value written is *kind.n, the stored count, which
    // can differ from the number of entities in the array.
    ForEachKind(list, [&](const auto& kind) { w.Field(kKindNames[k++], *kind.n); });
    w.EndObject();
}

template <class Doc>
void WriteLayerGroups(JsonWriter& w, const Doc& doc) {
    w.Key("layer_groups");
    w.BeginArray();
    for (const TEntJwwLayerGroup& g : doc.EntLgrp) {
        w.BeginObject();
        w.Field("name", g.aStrGLayName);
        w.Field("state", g.anGLay);
        w.Field("write_layer", g.anWriteLay);
        w.Field("scale", g.adScale);
        w.EndObject();
    }
    w.EndArray();
}

void WriteLayers(JsonWriter& w, const TJwwData& doc) {
    w.Key("layers");
    w.BeginArray();
    for (const TEntJwwLayer& l : doc.EntLay) {
        w.BeginObject();
        w.Field("name", l.aStrLayName);
        w.Field("state", l.aanLay);
        w.EndObject();
    }
    w.EndArray();
}

template <class Doc>
void WriteBlockDefs(JsonWriter& w, const Doc& doc, bool entities) {
    w.Key("blockdefs");
    w.BeginArray();
    // Both bounds hold: a stored count of 5 with 3 definitions read gives 3 objects, and a count
    // of 2 with 3 read gives 2.
    for (int i = 0; i < doc.EntBlockDefN && i < doc.EntBlockDef.size(); ++i) {
        const TEntJwwBlockDef& b = doc.EntBlockDef[i];
        const TJwwConstEntityList s = EntitiesOf(b);
        w.BeginObject();
        w.Field("nNumber", b.nNumber);
        w.Field("strName", b.strName);
        // Each definition gets its own counts, and its own entities when asked for, from the same
        // writers the model uses.
        WriteCounts(w, s);
        if (entities) WriteEntities(w, s);
        w.EndObject();
    }
    w.EndArray();
}

template <class Doc>
void WriteImages(JsonWriter& w, const Doc& doc) {
    w.Key("images");
    w.BeginArray();
    // As with block definitions, both BindImageN and the number of images read bound the loop.
    for (int i = 0; i < doc.BindImageN && i < doc.BindImage.size(); ++i) {
        w.BeginObject();
        w.Field("Fname", doc.BindImage[i].Fname);
        w.Field("Fsize", doc.BindImage[i].Fsize);
        w.EndObject();
    }
    w.EndArray();
}

// Values go through JsonWriter::Double, so a NaN or infinite coordinate appears as null in the
// array.
void WriteNumbers(JsonWriter& w, const char* key, std::initializer_list<double> values) {
    w.Key(key);
    w.BeginArray();
    for (double v : values)
        w.Value(v);
    w.EndArray();
}

} // namespace

void WriteExtents(JsonWriter& w, const TExtents& e) {
    WriteNumbers(w, "extents", {e.ExtX1, e.ExtY1, e.ExtX2, e.ExtY2});
}

void WriteJwwInfo(JsonWriter& w, const TJwwData& doc, const TExtents& extents, bool entities) {
    const TJwwConstEntityList model = EntitiesOf(doc);
    w.Field("version", doc.Enthd.jwVer);
    w.Field("memo", doc.Enthd.strMemo);
    w.Field("paper", doc.Enthd.nZumen);
    WriteLayerGroups(w, doc);
    WriteLayers(w, doc);
    WriteCounts(w, model);
    WriteBlockDefs(w, doc, entities);
    // Only the stored number EntBlockTreeN is written; the tree's entries are not.
    w.Field("blocktree", doc.EntBlockTreeN);
    WriteImages(w, doc);
    WriteExtents(w, extents);
    // Entities come last, so every summary member comes before the possibly long array.
    if (entities) WriteEntities(w, model);
}

void WriteJwsInfo(JsonWriter& w, const TJwsData& doc, const TExtents& extents, bool entities) {
    const TJwwConstEntityList model = EntitiesOf(doc);
    const TEntJwsHeader& h = doc.Enthd;
    w.Field("version", h.jwVer);
    WriteLayerGroups(w, doc);
    WriteCounts(w, model);
    WriteBlockDefs(w, doc, entities);
    w.Field("blocktree", doc.EntBlockTreeN);
    WriteImages(w, doc);
    WriteExtents(w, extents);
    // Both arrays come from the figure's header, apart from the extents passed in.
    WriteNumbers(w, "base_point", {h.BasePoint_x, h.BasePoint_y});
    WriteNumbers(w, "extent_rect", {h.Mx1, h.My1, h.Mx2, h.My2});
    if (entities) WriteEntities(w, model);
}
