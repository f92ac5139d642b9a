/*
 * Writes the members of the "info" object for DOS-era JWC drawings and JWK symbols through a
 * JsonWriter, whose Key, Begin and End calls must stay paired so that the nesting balances.
 * WriteJwcInfo and WriteJwkInfo each write the header, the counts and the text types, then the
 * extents, and write the records only when entities is true. The JWC one also writes virtual
 * points, layer groups and layers. Fields are written one by one in a fixed order, so the order of
 * keys in the JSON follows these functions. The record arrays are bounded by the header's counts,
 * while "counts" reports the document's own counters, so the two can differ.
 */
#include "cli/dos_json.h"
#include "cli/json_writer.h"
#include "cli/jww_json.h"

#include <algorithm>

// Single values pass through JsonWriter::Value(double): the widened float in its shortest form,
// which reads back to the same float.

namespace {

// Entries from..to of a fixed array whose entry 0 is unused.
template <class Array>
void WriteList(JsonWriter& w, const char* key, const Array& a, int from, int to) {
    // The array becomes the value of key. It holds to - from + 1 entries: penWidth with 1..6 gives
    // 6 values from a[1] to a[6]. The array must therefore have at least to + 1 entries.
    w.Key(key);
    w.BeginArray();
    for (int i = from; i <= to; ++i)
        w.Value(a[i]);
    w.EndArray();
}

// Each header field becomes one member of "header", in this order. The two fixed arrays become
// JSON arrays of 6 (penWidth) and 5 (dlinDist) values, with their entry 0 left out.
void WriteHeader(JsonWriter& w, const TEntJwcHeader& h) {
    w.Key("header");
    w.BeginObject();
    w.Field("jwID", h.jwID);
    w.Field("comment1", h.comment1);
    w.Field("comment2", h.comment2);
    w.Field("scaleF", h.scaleF);
    w.Field("lineCount", h.lineCount);
    w.Field("arcCount", h.arcCount);
    w.Field("mojiCount", h.mojiCount);
    w.Field("tenCount", h.tenCount);
    w.Field("vtenCount", h.vtenCount);
    w.Field("curFno", h.curFno);
    w.Field("curMfno", h.curMfno);
    w.Field("curMlcol", h.curMlcol);
    w.Field("curMpcol", h.curMpcol);
    w.Field("wLayScale", h.wLayScale);
    w.Field("wLayNo", h.wLayNo);
    w.Field("psize", h.psize);
    w.Field("lcol", h.lcol);
    w.Field("ltyp", h.ltyp);
    w.Field("plotOrgX", h.plotOrgX);
    w.Field("plotOrgY", h.plotOrgY);
    w.Field("lpitch1", h.lpitch1);
    w.Field("lpitch2", h.lpitch2);
    w.Field("drawtime", h.drawtime);
    WriteList(w, "penWidth", h.penWidth, 1, 6);
    w.Field("gridX", h.gridX);
    w.Field("gridY", h.gridY);
    w.Field("gridOrgX", h.gridOrgX);
    w.Field("gridOrgY", h.gridOrgY);
    w.Field("gridScale", h.gridScale);
    w.Field("drawWidth", h.drawWidth);
    w.Field("flgPthin", h.flgPthin);
    w.Field("mvDist", h.mvDist);
    w.Field("mtDist", h.mtDist);
    w.Field("arLen", h.arLen);
    w.Field("arAng", h.arAng);
    w.Field("locMR", h.locMR);
    w.Field("flgMconma", h.flgMconma);
    w.Field("flgMzeros", h.flgMzeros);
    w.Field("typLside", h.typLside);
    w.Field("mvUnit", h.mvUnit);
    w.Field("mvKeta", h.mvKeta);
    w.Field("sOfsetXL", h.sOfsetXL);
    w.Field("sOfsetXM", h.sOfsetXM);
    w.Field("sOfsetXR", h.sOfsetXR);
    w.Field("sOfsetYD", h.sOfsetYD);
    w.Field("sOfsetYM", h.sOfsetYM);
    w.Field("sOfsetYT", h.sOfsetYT);
    w.Field("s1len", h.s1len);
    w.Field("sOrgXm", h.sOrgXm);
    w.Field("sOrgYm", h.sOrgYm);
    w.Field("dlinDistB", h.dlinDistB);
    WriteList(w, "dlinDist", h.dlinDist, 1, 5);
    w.Field("svScrnOX", h.svScrnOX);
    w.Field("svScrnOY", h.svScrnOY);
    w.Field("svScrnScl", h.svScrnScl);
    w.Field("sBufAdr1", h.sBufAdr1);
    w.Field("sBufAdr2", h.sBufAdr2);
    w.Field("subZm0X", h.subZm0X);
    w.Field("subZm0Y", h.subZm0Y);
    w.Field("subZm0S", h.subZm0S);
    w.Field("subZm1X", h.subZm1X);
    w.Field("subZm1Y", h.subZm1Y);
    w.Field("subZm1S", h.subZm1S);
    w.Field("subZm2X", h.subZm2X);
    w.Field("subZm2Y", h.subZm2Y);
    w.Field("subZm2S", h.subZm2S);
    w.Field("subZm3X", h.subZm3X);
    w.Field("subZm3Y", h.subZm3Y);
    w.Field("subZm3S", h.subZm3S);
    w.Field("subZm4X", h.subZm4X);
    w.Field("subZm4Y", h.subZm4Y);
    w.Field("subZm4S", h.subZm4S);
    w.Field("hiIdo", h.hiIdo);
    w.Field("hiHi", h.hiHi);
    w.Field("hiTaka", h.hiTaka);
    w.Field("flgHok", h.flgHok);
    w.Field("flg25Dm", h.flg25Dm);
    w.Field("dataUnit", h.dataUnit);
    w.EndObject();
}

// A symbol's header is much shorter, but it goes under the same "header" key, so a reader finds it
// in the same place for either kind.
void WriteHeader(JsonWriter& w, const TEntJwkHeader& h) {
    w.Key("header");
    w.BeginObject();
    w.Field("jwID", h.jwID);
    w.Field("comment1", h.comment1);
    w.Field("comment2", h.comment2);
    w.Field("lineCount", h.lineCount);
    w.Field("arcCount", h.arcCount);
    w.Field("tenCount", h.tenCount);
    w.Field("mojiCount", h.mojiCount);
    w.Field("org_x", h.org_x);
    w.Field("org_y", h.org_y);
    w.Field("dispScale", h.dispScale);
    w.Field("strSpace", h.strSpace);
    w.Field("scale", h.scale);
    w.EndObject();
}

// One overload per record; the packed ones pass every field by value.
void WriteRecord(JsonWriter& w, const TEntJwcLine& r) {
    // Written without a key: each record is one element of the array that WriteRecords has opened.
    w.BeginObject();
    w.Field("x1", r.x1);
    w.Field("y1", r.y1);
    w.Field("x2", r.x2);
    w.Field("y2", r.y2);
    w.Field("typ", r.typ);
    w.Field("col", r.col);
    w.Field("lay", r.lay);
    w.Field("flg1", r.flg1);
    w.Field("flg2", r.flg2);
    w.Field("flg3", r.flg3);
    w.EndObject();
}

void WriteRecord(JsonWriter& w, const TEntJwcArc2& r) {
    w.BeginObject();
    w.Field("x", r.x);
    w.Field("y", r.y);
    w.Field("r", r.r);
    w.Field("h", r.h);
    w.Field("st", r.st);
    w.Field("et", r.et);
    w.Field("tt", r.tt);
    w.Field("typ", r.typ);
    w.Field("col", r.col);
    w.Field("lay", r.lay);
    w.Field("flg1", r.flg1);
    w.Field("flg2", r.flg2);
    w.Field("flg3", r.flg3);
    w.EndObject();
}

void WriteRecord(JsonWriter& w, const TEntJwcMoji2& r) {
    w.BeginObject();
    w.Field("x1", r.x1);
    w.Field("y1", r.y1);
    w.Field("x2", r.x2);
    w.Field("y2", r.y2);
    w.Field("p", r.p);
    w.Field("no", r.no);
    w.Field("lay", r.lay);
    w.Field("flg1", r.flg1);
    w.Field("flg2", r.flg2);
    w.Field("s", r.s);
    w.EndObject();
}

void WriteRecord(JsonWriter& w, const TEntJwcTen& r) {
    w.BeginObject();
    w.Field("x", r.x);
    w.Field("y", r.y);
    w.Field("lay", r.lay);
    w.Field("col", r.col);
    w.Field("flg1", r.flg1);
    w.Field("flg2", r.flg2);
    w.EndObject();
}

// The first count records of a table (the header's count, whether filled or not), never past
// its end.
template <class T>
void WriteRecords(JsonWriter& w, const char* key, const QVector<T>& table, int count) {
    w.Key(key);
    w.BeginArray();
    // For example, a count of 5 with 3 records in the table writes 3. A count of 2 with 10 records
    // writes 2. A negative count writes none.
    const qsizetype n = std::clamp<qsizetype>(count, 0, table.size());
    for (qsizetype i = 0; i < n; ++i)
        WriteRecord(w, table[i]);
    w.EndArray();
}

// What drawings and symbols share: the records filled, the text types (what the table holds)
// and, when asked for, the records of every kind by the header's counts. Points come before
// texts in a symbol's file, not here.
template <class Doc>
void WriteCounts(JsonWriter& w, const Doc& doc) {
    // These are the document's own counters, not the header's lineCount and the others that bound
    // "entities", so a damaged or partly read file can show different numbers here and there.
    w.Key("counts");
    w.BeginObject();
    w.Field("line", doc.lineN);
    w.Field("arc", doc.arcN);
    w.Field("text", doc.mojiN);
    w.Field("point", doc.tenN);
    w.EndObject();
}

// Every entry of the table is written. No header count limits this array.
void WriteTextTypes(JsonWriter& w, const QVector<TEntJwcMojiType>& table) {
    w.Key("text_types");
    w.BeginArray();
    for (const TEntJwcMojiType& t : table) {
        w.BeginObject();
        w.Field("penNo", t.penNo);
        w.Field("width", t.width);
        w.Field("height", t.height);
        w.Field("dist", t.dist);
        w.EndObject();
    }
    w.EndArray();
}

template <class Doc>
void WriteEntities(JsonWriter& w, const Doc& doc) {
    w.Key("entities");
    w.BeginObject();
    // The order here (line, arc, text, point) is the order of the keys in "entities". Each array's
    // length comes from the header's count of that kind.
    WriteRecords(w, "line", doc.EntLine, doc.Enthd.lineCount);
    WriteRecords(w, "arc", doc.EntArc, doc.Enthd.arcCount);
    WriteRecords(w, "text", doc.EntMoji, doc.Enthd.mojiCount);
    WriteRecords(w, "point", doc.EntTen, doc.Enthd.tenCount);
    w.EndObject();
}

void WriteVirtualPoints(JsonWriter& w, const TJwcData& doc) {
    w.Key("vten");
    w.BeginArray();
    // Written in the order VirtualPoints() returns them, each point as an object with its layer.
    for (const TEntJwcVten& v : doc.VirtualPoints()) {
        w.BeginObject();
        w.Field("x", v.x);
        w.Field("y", v.y);
        w.Field("lay", v.lay);
        w.EndObject();
    }
    w.EndArray();
}

void WriteLayerGroups(JsonWriter& w, const TJwcData& doc) {
    w.Key("layer_groups");
    w.BeginArray();
    // Every layer group in EntLgrp is written in table order, so the position of a group in the
    // array is its index.
    for (const TEntJwcLayerGroup& g : doc.EntLgrp) {
        w.BeginObject();
        w.Field("name", g.name);
        w.Field("scale", g.scale);
        w.Field("srchF", g.srchF);
        w.Field("dispF", g.dispF);
        w.Field("w_lay", g.w_lay);
        w.EndObject();
    }
    w.EndArray();
}

void WriteLayers(JsonWriter& w, const TJwcData& doc) {
    w.Key("layers");
    w.BeginArray();
    // Every layer in EntLay is written as one flat array.
    for (const TEntJwcLayer& l : doc.EntLay) {
        w.BeginObject();
        w.Field("name", l.name);
        w.Field("srchF", l.srchF);
        w.Field("dispF", l.dispF);
        w.EndObject();
    }
    w.EndArray();
}

} // namespace

// The call order fixes the order of members inside the caller's object. The records come last and
// only when entities is true, so the other members sit at the same place with or without them.
void WriteJwcInfo(JsonWriter& w, const TJwcData& doc, const TExtents& extents, bool entities) {
    WriteHeader(w, doc.Enthd);
    WriteCounts(w, doc);
    WriteTextTypes(w, doc.EntMjtp);
    WriteVirtualPoints(w, doc);
    WriteLayerGroups(w, doc);
    WriteLayers(w, doc);
    WriteExtents(w, extents);
    if (entities) WriteEntities(w, doc);
}

// The same order as for a drawing, minus the members a symbol has no tables for, so both kinds
// share the keys header, counts, text_types, the extents and entities.
void WriteJwkInfo(JsonWriter& w, const TJwkData& doc, const TExtents& extents, bool entities) {
    WriteHeader(w, doc.Enthd);
    WriteCounts(w, doc);
    WriteTextTypes(w, doc.EntMjtp);
    WriteExtents(w, extents);
    if (entities) WriteEntities(w, doc);
}
