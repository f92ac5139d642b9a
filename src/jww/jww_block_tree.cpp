/*
 * Builds EntBlockTree, the flat list of block instances a drawing shows, nested ones included,
 * each with an origin and a 2x2 matrix in drawing coordinates. The drawing's own references become
 * top-level nodes first; a second loop then walks the growing list and appends the references
 * inside each node's definition as its children, skipping a definition already on the node's path.
 * MakeBlockTree resets the counters and reference marks, runs the builder, then numbers the
 * referenced definitions in list order for ChangeBlockNo. The name helpers compare block names
 * without their "@@SFIG" suffix.
 */
#include "jww/jws_header.h"
#include "jww/jww_data.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace {

// A hostile file can nest references exponentially (ten per level over nine levels is 10^9
// instances); the tree stops growing at these bounds.
constexpr int kMaxBlockTreeNodes = 1000000;
constexpr int kMaxBlockLevel = 64;

const QString kSfigMark = QStringLiteral("@@SFIG");

// The name without its "@@SFIG…" figure suffix, which any case of the mark starts.
QString CutSfig(const QString& name) {
    const qsizetype p = name.indexOf(kSfigMark, 0, Qt::CaseInsensitive);
    return p < 0 ? name : name.left(p);
}

template <class Doc>
class BlockTreeBuilder {
public:
    explicit BlockTreeBuilder(Doc& doc) : doc(doc) {
        // Walking backward lets the lowest index win, since insert replaces: number 5 at indexes 0
        // and 3 leaves 5 -> 0.
        for (int d = doc.EntBlockDefN - 1; d >= 0; --d)
            firstDef.insert(Cardinal(doc.EntBlockDef[d].nNumber), d);
    }

    void Build() {
        QVector<TEntJwwBlockTree>& tree = doc.EntBlockTree;
        // A node per reference of the drawing, at least: room for them at once.
        tree.reserve(qBound(0, doc.EntBlockN, kMaxBlockTreeNodes));
        for (int i = 0; i < doc.EntBlockN && Room(); ++i) {
            const TEntJwwBlock& ref = doc.EntBlock[i];
            TEntJwwBlockTree node;
            node.att = ref.att;
            node.parent = -1;
            node.x = ref.DPKijunTen_x;
            node.y = ref.DPKijunTen_y;
            const double a = ref.radKaitenKaku, sx = ref.dBairitsuX, sy = ref.dBairitsuY;
            // Rotation times scale: a = 0, sx = 2, sy = 3 give r1 = 2, r2 = 0, r3 = 0, r4 = 3, so
            // a definition point (u, v) lands at (x + 2u, y + 3v).
            node.r1 = sx * std::cos(a);
            node.r2 = -sy * std::sin(a);
            node.r3 = sx * std::sin(a);
            node.r4 = sy * std::cos(a);
            Add(node, ref.nNumber);
        }
        // The list grows while this loop runs, so children appended by Expand are visited later in
        // the same pass, breadth first; indexes are used because appending can move the elements.
        for (qsizetype i = 0; i < tree.size() && Room(); ++i)
            if (tree[i].defno >= 0 && tree[i].level < kMaxBlockLevel) Expand(int(i));
    }

private:
    bool Room() const { return doc.EntBlockTree.size() < kMaxBlockTreeNodes; }

    void Add(TEntJwwBlockTree& node, Cardinal no) {
        node.no = no;
        // A number with no definition still gives a node, with defno -1, which is never expanded.
        node.defno = firstDef.value(no, -1);
        if (node.defno >= 0) {
            TEntJwwBlockDef& def = doc.EntBlockDef[node.defno];
            node.name = def.strName;
            def.ref_flag = true;
        }
        doc.EntBlockTree.append(node);
    }

    // A definition met again on the way up from node i would expand inside itself.
    bool OnPath(int i, int defno) const {
        for (; i >= 0; i = doc.EntBlockTree[i].parent)
            if (doc.EntBlockTree[i].defno == defno) return true;
        return false;
    }

    void Expand(int i) {
        const TEntJwwBlockDef& def = doc.EntBlockDef[doc.EntBlockTree[i].defno];
        for (int k = 0; k < def.mBlockN && Room(); ++k) {
            const TEntJwwBlock& ref = def.mBlock[k];
            const int defno = firstDef.value(Cardinal(ref.nNumber), -1);
            // A reference back into a definition on the path is dropped, so a definition that
            // contains itself is expanded only once.
            if (defno >= 0 && OnPath(i, defno)) continue;
            // Taken inside the loop: Add appends and may reallocate EntBlockTree, which would
            // leave a reference from an earlier pass dangling.
            const TEntJwwBlockTree& p = doc.EntBlockTree[i];
            const double u = ref.DPKijunTen_x, v = ref.DPKijunTen_y;
            const double a = ref.radKaitenKaku, sx = ref.dBairitsuX, sy = ref.dBairitsuY;
            const double c = std::cos(a), s = std::sin(a);
            TEntJwwBlockTree node;
            node.att = def.att;
            node.level = p.level + 1;
            node.parent = i;
            // The inner reference's point goes through the parent's matrix, and the child's matrix
            // is the parent's times the inner rotation and scale.
            node.x = p.x + p.r1 * u + p.r2 * v;
            node.y = p.y + p.r3 * u + p.r4 * v;
            node.r1 = p.r1 * sx * c + p.r2 * sx * s;
            node.r2 = -p.r1 * sy * s + p.r2 * sy * c;
            node.r3 = p.r3 * sx * c + p.r4 * sx * s;
            node.r4 = -p.r3 * sy * s + p.r4 * sy * c;
            Add(node, ref.nNumber);
        }
    }

    Doc& doc;
    QHash<Cardinal, int> firstDef; // nNumber -> first definition in list order
};

} // namespace

template <class THeader>
void TJwwFamilyData<THeader>::MakeBlockTree() {
    EntBlockTree.clear();
    EntBlockTreeN = 0;
    EntBlockNum = 0;
    for (TEntJwwBlockDef& def : EntBlockDef) {
        def.ref_flag = false;
        def.ref_no = -1;
    }
    BlockTreeBuilder(*this).Build();
    EntBlockTree.squeeze();
    EntBlockTreeN = int(EntBlockTree.size());
    // Referenced definitions get consecutive numbers in list order: with definitions 0 and 2
    // referenced they get 0 and 1, and definition 1 keeps -1.
    for (int d = 0; d < EntBlockDefN; ++d)
        if (EntBlockDef[d].ref_flag) EntBlockDef[d].ref_no = EntBlockNum++;
}

template <class THeader>
Cardinal TJwwFamilyData<THeader>::ChangeBlockNo(Cardinal n) const {
    for (int d = 0; d < EntBlockDefN; ++d) {
        const TEntJwwBlockDef& def = EntBlockDef[d];
        // The first definition with the number decides: a referenced one gives its ref_no, an
        // unreferenced one gives n back, and a number no definition has gives 0.
        if (def.nNumber == n) return def.ref_flag ? Cardinal(def.ref_no) : n;
    }
    return 0;
}

template <class THeader>
int TJwwFamilyData<THeader>::GetBlkNo(const QString& ps) const {
    const QString key = CutSfig(ps);
    for (int d = 0; d < EntBlockDefN; ++d)
        if (CutSfig(EntBlockDef[d].strName) == key) return d;
    return -1;
}

template <class THeader>
int TJwwFamilyData<THeader>::GetBlkNumber(int bdn) const {
    if (bdn < 0 || bdn >= EntBlockDefN) return -1;
    return int(EntBlockDef[bdn].nNumber);
}

template <class THeader>
QString TJwwFamilyData<THeader>::GetBlkName(const QString& ps) const {
    if (GetBlkNo(ps) < 0) return ps;
    const QString base = CutSfig(ps);
    const QString suffix = ps.mid(base.size());
    QSet<QString> taken;
    for (int d = 0; d < EntBlockDefN; ++d)
        taken.insert(CutSfig(EntBlockDef[d].strName));
    int k = 1;
    // With "door" and "door~1" taken, "door@@SFIGx" becomes "door~2@@SFIGx": the counter runs on
    // the bare name and the suffix is put back.
    while (taken.contains(base + u'~' + QString::number(k)))
        ++k;
    return base + u'~' + QString::number(k) + suffix;
}

// Drawings and figures share these.
template void TJwwFamilyData<TEntJwwHeader>::MakeBlockTree();
template void TJwwFamilyData<TEntJwsHeader>::MakeBlockTree();
template Cardinal TJwwFamilyData<TEntJwwHeader>::ChangeBlockNo(Cardinal) const;
template Cardinal TJwwFamilyData<TEntJwsHeader>::ChangeBlockNo(Cardinal) const;
template int TJwwFamilyData<TEntJwwHeader>::GetBlkNo(const QString&) const;
template int TJwwFamilyData<TEntJwsHeader>::GetBlkNo(const QString&) const;
template int TJwwFamilyData<TEntJwwHeader>::GetBlkNumber(int) const;
template int TJwwFamilyData<TEntJwsHeader>::GetBlkNumber(int) const;
template QString TJwwFamilyData<TEntJwwHeader>::GetBlkName(const QString&) const;
template QString TJwwFamilyData<TEntJwsHeader>::GetBlkName(const QString&) const;
