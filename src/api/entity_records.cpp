/*
 * Turns a document's entities and block definitions into rurozu's plain records, using one visitor
 * for all four kinds. JWW drawings and JWS figures share TJwwRecords, whose Record overloads are
 * chosen per stored entity type by ForEachInOrder. The DOS kinds go through TDosRecords, which
 * divides coordinates by div. Texts get both their stored string and the string with its text
 * variables filled in from the document's info, refVars and the group scale. Each public function
 * runs the whole visit and keeps one of its two results.
 */
#include "api/entity_records.h"

#include "api/document_impl.h"
#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"
#include "render/jw_document.h"
#include "render/jww_pen.h"
#include "render/text_variables.h"

#include <QHash>

#include <cmath>
#include <numbers>

namespace rurozu_api {

namespace {

using namespace rurozu;

// A solid's first flag is set when its pen style is at least kArcSolidStyle, and its second when
// its pen colour equals kOwnColourPen; rgb travels with it either way.
constexpr int kArcSolidStyle = 101;
constexpr int kOwnColourPen = 10;
// Tolerance within which a DOS arc's sweep counts as zero or a whole turn.
constexpr double kFullTurn = 1e-14;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Works on a copy, since TextVariable changes the string it is given, so the stored text stays as
// it was.
std::string Displayed(const QString& stored, const TTextVarSources& vars) {
    QString s = stored;
    TextVariable(s, vars);
    return ToStd(s);
}

// ---- the JWW family: drawings and figures ----

class TJwwRecords {
public:
    template <class Doc>
    TJwwRecords(const Doc& doc, const TDrawingInfo& info, const TRefVars& refVars)
        : groups(doc.EntLgrp), info(info), refVars(refVars) {
        // Both the count and the vector's size bound the loop. For a repeated number, the last
        // definition's name wins, because QHash::insert replaces.
        for (int i = 0; i < doc.EntBlockDefN && i < doc.EntBlockDef.size(); ++i) {
            const Cardinal number = doc.EntBlockDef[i].nNumber; // never bound in the packed record
            names.insert(number, doc.EntBlockDef[i].strName);
        }
    }

    std::vector<Entity> Records(const TJwwConstEntityList& list) const {
        std::vector<Entity> out;
        // ForEachInOrder visits the list in its stored order, calling the matching Record overload
        // once per entity.
        out.reserve(std::size_t(list.OrderSize()));
        ForEachInOrder(list, [&](const auto& e) { out.emplace_back(Record(e)); });
        return out;
    }

private:
    static Attributes Att(TEntJwwAttr a) {
        return {a.nGLayer, a.nLayer, a.nPenColor, a.nPenStyle, a.nPenWidth, a.lGroup};
    }

    Line Record(const TEntJwwLine& e) const {
        return {Att(e.att), {e.start_x, e.start_y}, {e.end_x, e.end_y}};
    }
    Arc Record(const TEntJwwEnko& e) const {
        return {Att(e.att),    {e.start_x, e.start_y}, e.dHankei,      e.radKaishiKaku,
                e.radEnkoKaku, e.radKatamukiKaku,      e.dHenpeiRitsu, e.bZenEnFlg != 0};
    }
    Point Record(const TEntJwwTen& e) const {
        return {Att(e.att),   {e.start_x, e.start_y}, e.bKariten != 0,
                int(e.nCode), e.radKaitenKaku,        e.dBairitsu};
    }
    Text Record(const TEntJwwMoji& e) const {
        // Each text's variables use the scale of its own group, looked up by nGLayer.
        const TTextVarSources vars{info, refVars, jww_pen::GroupScale(groups, e.att.nGLayer)};
        return {Att(e.att),
                {e.start_x, e.start_y},
                {e.end_x, e.end_y},
                int(e.nMojiShu % 10000),
                e.dSizeX,
                e.dSizeY,
                e.dKankaku,
                e.degKakudo,
                ToStd(e.strFontName),
                ToStd(e.str),
                Displayed(e.str, vars)};
    }
    Dimension Record(const TEntJwwSunpo& e) const {
        // Built from the records of its parts through the same overloads, so the parts match the
        // standalone records.
        return {Att(e.att),    Record(e.Sen), Record(e.Moji), e.bSxfMode != 0, Record(e.Ho1),
                Record(e.Ho2), Record(e.Te1), Record(e.Te2),  Record(e.Kt1),   Record(e.Kt2)};
    }
    Solid Record(const TEntJwwSolid& e) const {
        const Cardinal c = e.Color; // COLORREF 0x00BBGGRR
        // Swaps red and blue: COLORREF 0x00112233 (R 0x33, G 0x22, B 0x11) becomes 0x332211.
        const std::uint32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        return {Att(e.att),
                {{{e.start_x, e.start_y},
                  {e.end_x, e.end_y},
                  {e.DPoint2_x, e.DPoint2_y},
                  {e.DPoint3_x, e.DPoint3_y}}},
                e.att.nPenStyle >= kArcSolidStyle,
                e.att.nPenColor == kOwnColourPen,
                rgb};
    }
    BlockReference Record(const TEntJwwBlock& e) const {
        const Cardinal number = e.nNumber;
        return {Att(e.att),
                {e.DPKijunTen_x, e.DPKijunTen_y},
                e.dBairitsuX,
                e.dBairitsuY,
                e.radKaitenKaku,
                int(number),
                ToStd(names.value(number))};
    }

    // Held by reference, so a TJwwRecords must not outlive the document, info and refVars given to
    // it.
    const QVector<TEntJwwLayerGroup>& groups;
    const TDrawingInfo& info;
    const TRefVars& refVars;
    QHash<Cardinal, QString> names;
};

template <class Doc>
std::vector<BlockDefinition> Definitions(const Doc& doc, const TRefVars& refVars) {
    // One records object serves every definition, so block references inside definitions resolve
    // names through the same table.
    const TJwwRecords records(doc, doc.Info, refVars);
    std::vector<BlockDefinition> out;
    for (int i = 0; i < doc.EntBlockDefN && i < doc.EntBlockDef.size(); ++i) {
        const TEntJwwBlockDef& d = doc.EntBlockDef[i];
        out.push_back({int(d.nNumber), ToStd(d.strName), records.Records(EntitiesOf(d))});
    }
    return out;
}

// ---- the DOS era: drawings and symbols, whose coordinates are div times millimetres ----

Attributes DosAtt(int lay, int pen, int lineType) {
    // Groups and layers are numbered together: lay 37 gives group 2, layer 5. Pen width and group
    // are always 0.
    return {lay / 16, lay % 16, pen, lineType, 0, 0};
}

template <class Doc>
class TDosRecords {
public:
    TDosRecords(const Doc& doc, double div, const TRefVars& refVars)
        : doc(doc), div(div), refVars(refVars) {}

    // Entities are appended by type rather than in file order: first all lines, then arcs, texts
    // and points.
    void Append(std::vector<Entity>& out) const {
        for (const TEntJwcLine& e : doc.Lines())
            out.emplace_back(Line{DosAtt(e.lay, e.col, e.typ), At(e.x1, e.y1), At(e.x2, e.y2)});
        for (const TEntJwcArc2& e : doc.Arcs())
            out.emplace_back(ArcOf(e));
        for (const TEntJwcMoji2& e : doc.Texts())
            out.emplace_back(TextOf(e));
        for (const TEntJwcTen& e : doc.Points())
            out.emplace_back(Point{DosAtt(e.lay, e.col, 1), At(e.x, e.y)});
    }

private:
    // With div 10, a stored 250 gives 25.
    Point2 At(float x, float y) const { return {x / div, y / div}; }

    // The sweep brought into [0, 360] degrees; none or a whole turn is a full ellipse.
    Arc ArcOf(const TEntJwcArc2& e) const {
        // fmod keeps the sign of its first argument, so a negative result is raised by 360. For
        // example, st 350 and et 10 give -340, which becomes 20 degrees.
        double d = std::fmod(double(e.et) - double(e.st), 360.0);
        if (d < 0) d += 360;
        // A full arc starts at 0 and sweeps 2π, whatever st held.
        const bool full = std::fabs(d) < kFullTurn || std::fabs(d - 360) < kFullTurn;
        return {DosAtt(e.lay, e.col, e.typ),
                At(e.x, e.y),
                e.r / div,
                full ? 0.0 : Radians(e.st),
                full ? 2 * std::numbers::pi : Radians(d),
                Radians(e.tt),
                e.h,
                full};
    }

    // Type sizes are in 0.1 mm; a symbol's texts show no group scale.
    Text TextOf(const TEntJwcMoji2& e) const {
        // The text's number picks its type, and the type's pen becomes the record's pen.
        const TEntJwcMojiType t = doc.MojiType(e.no);
        const TTextVarSources vars{doc.Info, refVars, GroupScale(e.lay / 16)};
        // The angle is the direction from the first point to the second, in degrees; from (0,0) to
        // (0,5) it is 90.
        const double angle =
            std::atan2(double(e.y2) - e.y1, double(e.x2) - e.x1) * 180 / std::numbers::pi;
        return {DosAtt(e.lay, t.penNo, 1),
                At(e.x1, e.y1),
                At(e.x2, e.y2),
                e.no,
                t.width * 0.1,
                t.height * 0.1,
                t.dist * 0.1,
                angle,
                std::string(),
                ToStd(e.s),
                Displayed(e.s, vars)};
    }

    double GroupScale(int group) const {
        // Only JWC data supplies group scales; JWK texts use 1.
        if constexpr (std::is_same_v<Doc, TJwcData>)
            return doc.GroupScale(group);
        else
            return 1;
    }

    const Doc& doc;
    double div;
    const TRefVars& refVars;
};

class TEntityVisitor : public TJwDocumentVisitor {
public:
    explicit TEntityVisitor(const TRefVars& refVars) : refVars(refVars) {}

    void Visit(const TJwcData& doc) override {
        // JWC coordinates are used as stored (div 1), while JWK ones are divided by the header's
        // scale.
        TDosRecords<TJwcData>(doc, 1, refVars).Append(entities);
        // The reference points of the DOS program, drawn after everything else.
        for (const TEntJwcVten& v : doc.VirtualPoints())
            entities.emplace_back(Point{DosAtt(v.lay, 0, 1), {v.x, v.y}, true});
    }
    void Visit(const TJwkData& doc) override {
        TDosRecords<TJwkData>(doc, doc.Enthd.scale, refVars).Append(entities);
    }
    void Visit(const TJwwData& doc) override { Family(doc); }
    void Visit(const TJwsData& doc) override { Family(doc); }

    std::vector<Entity> entities;
    std::vector<BlockDefinition> definitions;

private:
    template <class Doc>
    void Family(const Doc& doc) {
        // Both results are filled for the JWW family; for the DOS kinds, definitions stays empty.
        entities = TJwwRecords(doc, doc.Info, refVars).Records(EntitiesOf(doc));
        definitions = Definitions(doc, refVars);
    }

    const TRefVars& refVars;
};

} // namespace

// Runs the full visit, definitions included, and keeps only the entities.
std::vector<Entity> EntityRecords(const TJwDocument& doc, const TRefVars& refVars) {
    TEntityVisitor visitor(refVars);
    doc.Accept(visitor);
    return std::move(visitor.entities);
}

std::vector<BlockDefinition> BlockDefinitionRecords(const TJwDocument& doc,
                                                    const TRefVars& refVars) {
    TEntityVisitor visitor(refVars);
    doc.Accept(visitor);
    return std::move(visitor.definitions);
}

} // namespace rurozu_api
