/*
 * Turns any open document into a flat list of geometry items. DrawingItemsOf hands a
 * TItemCollector to the document's Accept, which calls the Visit for its kind. JWW and JWS
 * documents go through Family: their own entities under an identity placement, then each
 * block-tree node's definition entities under that node's transform and block name. DOS-era
 * documents go through Dos, which divides a symbol's coordinates by its scale. Text variables are
 * expanded against one moment taken when the collector is built. ItemShown and TextBoxCorners work
 * on the finished items.
 */
#include "render/drawing_items.h"

#include "common/block_transform.h"
#include "common/image_text.h"
#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "graphics/gra_attribute.h"
#include "jww/jws_data.h"
#include "jww/jww_contents.h"
#include "jww/jww_data.h"
#include "render/jw_document.h"
#include "render/jww_pen.h"
#include "render/text_variables.h"

#include <QDateTime>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Layer state that ItemShown treats as hidden; every other state counts as shown.
constexpr int kHiddenLayer = 3;
constexpr int kVerticalText = 0x20;

// Where the entities of one pass land: the drawing itself or a block-tree node.
struct TPlacement {
    // A default TBlockArgs is the identity, so entities outside blocks keep their coordinates.
    TBlockArgs b; // identity for the drawing itself
    bool inBlock = false;
    QString blockName;
    // Used for texts inside a block whose flag is clear; see Text.
    double nodeScale = 1; // the group scale the node gives its texts
};

// An arc as seen through a block transform. Exact for turns, mirrors and uniform scales; a
// stretched block keeps the arc's shape with the mean scale, close enough for pointing at it.
void MapArc(const TBlockArgs& b, TDrawingItem& arc) {
    const TBlockTransform t = b.Transform();
    t.Map(arc.x1, arc.y1, arc.x1, arc.y1);
    // An identity block leaves radius, tilt and angles as they are; only the centre was mapped.
    if (b.IsIdentity() && t.sc == 1) return;
    const double det = b.b1 * b.b4 - b.b2 * b.b3;
    // For a block with r1 = r4 = 2, r2 = r3 = 0 and sc 1, det is 4 and the radius doubles.
    const double scale = std::sqrt(std::fabs(det)) / t.sc;
    const double turn = std::atan2(b.b3, b.b1);
    arc.radius *= scale;
    if (det >= 0) {
        arc.tilt += turn;
    } else {
        arc.tilt = turn - arc.tilt;
        arc.start = -(arc.start + arc.sweep);
    }
}

QString Displayed(const QString& stored, const TTextVarSources& vars, const QDateTime& now) {
    QString s = stored;
    // TextVariable rewrites s in place; the stored string stays untouched in the caller.
    TextVariable(s, vars, now);
    return s;
}

class TItemCollector : public TJwDocumentVisitor {
public:
    TItemCollector(const TRefVars& refVars, std::vector<TDrawingItem>& out)
        : refVars_(refVars), out_(out), now_(QDateTime::currentDateTime()) {}

    void Visit(const TJwwData& doc) override { Family(doc); }
    void Visit(const TJwsData& doc) override { Family(doc); }
    void Visit(const TJwcData& doc) override {
        // Each layer group of a drawing gives its texts its own scale.
        Dos(doc, 1, [&doc](int group) { return doc.GroupScale(group); });
        // Virtual points become Point items with pen 0 and no divisor.
        for (const TEntJwcVten& v : doc.VirtualPoints())
            out_.push_back(DosItem(TItemKind::Point, v.lay, 0, 1, v.x, v.y));
    }
    void Visit(const TJwkData& doc) override {
        // A symbol's divisor falls back to 1 when its scale is not positive; its texts show scale
        // 1.
        Dos(doc, doc.Enthd.scale > 0 ? doc.Enthd.scale : 1, [](int) { return 1.0; });
    }

private:
    template <class Doc>
    void Family(const Doc& doc) {
        const TJwwContents c = ContentsOf(doc);
        const auto groupScale = [&c](int g) { return jww_pen::GroupScale(c.EntLgrp, g); };
        // The drawing's own entities come first, before any block contents.
        Stack(doc.Info, c.entities, TPlacement{}, groupScale);
        for (int i = 0; i < c.TreeSize(); ++i) {
            const TEntJwwBlockTree& node = c.EntBlockTree[i];
            const TEntJwwBlockDef* def = c.DefinitionOf(node);
            // A node whose definition is not found adds nothing.
            if (!def) continue;
            TPlacement at;
            // Bit 0x40 of the node's pen style becomes the block's lf flag, which decides which
            // group scale its texts show.
            at.b = {(node.att.nPenStyle & 0x40) != 0,
                    1.0,
                    node.x,
                    node.y,
                    node.r1,
                    node.r2,
                    node.r3,
                    node.r4};
            at.inBlock = true;
            // Only the part of the definition name before the first "@@" is kept.
            at.blockName = def->strName.section(QStringLiteral("@@"), 0, 0); // without its flags
            at.nodeScale = groupScale(node.att.nGLayer);
            Stack(doc.Info, EntitiesOf(*def), at, groupScale);
        }
    }

    static TDrawingItem Item(TItemKind kind, const TEntJwwAttr& att, const TPlacement& at) {
        TDrawingItem item;
        item.kind = kind;
        // Example: group 2, layer 5 gives layer 37.
        item.layer = att.nGLayer * kLayers + att.nLayer;
        item.pen = att.nPenColor;
        item.lineType = att.nPenStyle;
        item.blockName = at.blockName;
        return item;
    }

    static void MapLine(const TPlacement& at, TDrawingItem& item, const TEntJwwLine& e) {
        const TBlockTransform t = at.b.Transform();
        t.Map(e.start_x, e.start_y, item.x1, item.y1);
        t.Map(e.end_x, e.end_y, item.x2, item.y2);
    }

    template <class GroupScale>
    void Text(const TDrawingInfo& info, TItemKind kind, const TEntJwwMoji& e,
              const TEntJwwAttr& att, const TPlacement& at, GroupScale groupScale) {
        // A picture text yields no item at all.
        if (IsBmText(e.str)) return; // a picture
        TDrawingItem item = Item(kind, att, at);
        // Sizes are passed as absolute values, so negative stored sizes still give a positive
        // height.
        const TBlkMojiResult m = BlkMoji(
            e.start_x, e.start_y, e.end_x, e.end_y, std::fabs(e.dSizeX), std::fabs(e.dSizeY),
            e.dKankaku, 0, at.b.Divisor(), at.b.bx, at.b.by, at.b.b1, at.b.b2, at.b.b3, at.b.b4);
        item.x1 = m.x1;
        item.y1 = m.y1;
        item.x2 = m.x2;
        item.y2 = m.y2;
        item.vertical = (e.att.sFlg & kVerticalText) != 0;
        // A vertical text's height is taken from the mapped width, since its columns run along the
        // base line.
        item.height = item.vertical ? m.sx : m.sy;
        item.hasText = true;
        item.stored = e.str;
        // Outside a block, or with lf set, the text shows its own group's scale; otherwise the
        // scale of the node's group.
        const double scale = !at.inBlock || at.b.lf ? groupScale(att.nGLayer) : at.nodeScale;
        item.displayed = Displayed(e.str, {info, refVars_, scale}, now_);
        out_.push_back(item);
    }

    template <class GroupScale>
    void Stack(const TDrawingInfo& info, const TJwwConstEntityList& list, const TPlacement& at,
               GroupScale groupScale) {
        ForEachEntity(list.Kind<TEntJwwSolid>(), [&](const TEntJwwSolid& e) {
            // Filled arcs reuse the solid's corner fields for other values, so they are left out.
            if (e.att.nPenStyle >= jww_pen::kArcSolidStyle) return; // a filled arc
            TDrawingItem item = Item(TItemKind::Solid, e.att, at);
            const TBlockTransform t = at.b.Transform();
            t.Map(e.start_x, e.start_y, item.x1, item.y1);
            t.Map(e.end_x, e.end_y, item.x2, item.y2);
            t.Map(e.DPoint2_x, e.DPoint2_y, item.x3, item.y3);
            t.Map(e.DPoint3_x, e.DPoint3_y, item.x4, item.y4);
            out_.push_back(item);
        });
        ForEachEntity(list.Kind<TEntJwwLine>(), [&](const TEntJwwLine& e) {
            TDrawingItem item = Item(TItemKind::Line, e.att, at);
            MapLine(at, item, e);
            out_.push_back(item);
        });
        ForEachEntity(list.Kind<TEntJwwEnko>(), [&](const TEntJwwEnko& e) {
            TDrawingItem item = Item(TItemKind::Arc, e.att, at);
            item.x1 = e.start_x;
            item.y1 = e.start_y;
            item.radius = e.dHankei;
            item.flatness = e.dHenpeiRitsu;
            item.tilt = e.radKatamukiKaku;
            item.whole = e.bZenEnFlg != 0;
            item.start = item.whole ? 0 : e.radKaishiKaku;
            // A whole arc is normalised to start 0 and sweep 2π before the block mapping.
            item.sweep = item.whole ? 2 * kPi : e.radEnkoKaku;
            MapArc(at.b, item);
            out_.push_back(item);
        });
        ForEachEntity(list.Kind<TEntJwwTen>(), [&](const TEntJwwTen& e) {
            TDrawingItem item = Item(TItemKind::Point, e.att, at);
            at.b.Transform().Map(e.start_x, e.start_y, item.x1, item.y1);
            out_.push_back(item);
        });
        ForEachEntity(list.Kind<TEntJwwMoji>(), [&](const TEntJwwMoji& e) {
            Text(info, TItemKind::Text, e, e.att, at, groupScale);
        });
        ForEachEntity(list.Kind<TEntJwwSunpo>(), [&](const TEntJwwSunpo& e) {
            // A dimension yields two items, its line and then its value text, both of kind
            // Dimension.
            TDrawingItem line = Item(TItemKind::Dimension, e.att, at);
            MapLine(at, line, e.Sen);
            out_.push_back(line);
            Text(info, TItemKind::Dimension, e.Moji, e.att, at, groupScale);
        });
    }

    // A DOS-era record's item: its layer byte and pen, its first point at (x, y) and its second
    // at (x2, y2), all divided by the symbol's divisor.
    static TDrawingItem DosItem(TItemKind kind, int layer, int pen, double divisor, double x,
                                double y, double x2 = 0, double y2 = 0) {
        TDrawingItem item;
        item.kind = kind;
        item.layer = layer;
        item.pen = pen;
        item.x1 = x / divisor;
        item.y1 = y / divisor;
        item.x2 = x2 / divisor;
        item.y2 = y2 / divisor;
        return item;
    }

    template <class Doc, class GroupScale>
    void Dos(const Doc& doc, double divisor, GroupScale groupScale) {
        // Records go in the order lines, arcs, points, texts, unlike the JWW order.
        for (const TEntJwcLine& e : doc.Lines()) {
            TDrawingItem item =
                DosItem(TItemKind::Line, e.lay, e.col, divisor, e.x1, e.y1, e.x2, e.y2);
            item.lineType = e.typ;
            out_.push_back(item);
        }
        for (const TEntJwcArc2& e : doc.Arcs()) {
            TDrawingItem item = DosItem(TItemKind::Arc, e.lay, e.col, divisor, e.x, e.y);
            item.lineType = e.typ;
            item.radius = e.r / divisor;
            item.flatness = e.h;
            item.tilt = e.tt * kPi / 180;
            // Example: st 350, et 20 gives -330, which the loop raises to 30 degrees.
            double d = double(e.et) - e.st;
            while (d < 0)
                d += 360;
            while (d > 360)
                d -= 360;
            item.whole = std::fabs(d) < 1e-14 || std::fabs(d - 360) < 1e-14;
            // Degrees are converted to radians only here; the stored angles stay in degrees.
            item.start = item.whole ? 0 : e.st * kPi / 180;
            item.sweep = item.whole ? 2 * kPi : d * kPi / 180;
            out_.push_back(item);
        }
        for (const TEntJwcTen& e : doc.Points())
            out_.push_back(DosItem(TItemKind::Point, e.lay, e.col, divisor, e.x, e.y));
        for (const TEntJwcMoji2& e : doc.Texts()) {
            const TEntJwcMojiType type = doc.MojiType(e.no);
            TDrawingItem item =
                DosItem(TItemKind::Text, e.lay, type.penNo, divisor, e.x1, e.y1, e.x2, e.y2);
            item.vertical = (e.flg1 & kVerticalText) != 0;
            // Sizes are in 0.1 mm, so a width of 35 on a vertical text gives height 3.5.
            item.height = (item.vertical ? type.width : type.height) * 0.1;
            item.hasText = true;
            item.stored = e.s;
            item.displayed =
                Displayed(e.s, {doc.Info, refVars_, groupScale(e.lay / kLayers)}, now_);
            out_.push_back(item);
        }
    }

    static constexpr int kLayers = 16;
    const TRefVars& refVars_;
    std::vector<TDrawingItem>& out_;
    QDateTime now_; // one moment for every date variable of the list
};

} // namespace

std::vector<TDrawingItem> DrawingItemsOf(const TJwDocument& doc, const TRefVars& refVars) {
    std::vector<TDrawingItem> items;
    TItemCollector collector(refVars, items);
    // Accept calls the Visit overload for the document's kind, which appends to items.
    doc.Accept(collector);
    return items;
}

bool ItemShown(const TDrawingItem& item, const TgraAttribute& att) {
    // Only a state of 3 hides an item; the layer value is group times 16 plus layer.
    return att.GetAttrLayerState(item.layer) != kHiddenLayer;
}

void TextBoxCorners(const TDrawingItem& item, double (&x)[4], double (&y)[4]) {
    const double dx = item.x2 - item.x1, dy = item.y2 - item.y1;
    const double len = std::hypot(dx, dy);
    // A text's box rises from its base line by its height.
    const double ux = len > 0 ? -dy / len : 0, uy = len > 0 ? dx / len : 1;
    // A non-text item gets height 0, so its box collapses onto its line.
    const double h = item.hasText ? item.height : 0;
    x[0] = item.x1;
    y[0] = item.y1;
    x[1] = item.x2;
    y[1] = item.y2;
    // Example: base (0, 0)-(10, 0), height 3.5 gives corners (0, 0), (10, 0), (10, 3.5), (0, 3.5).
    x[2] = item.x2 + ux * h;
    y[2] = item.y2 + uy * h;
    x[3] = item.x1 + ux * h;
    y[3] = item.y1 + uy * h;
}
