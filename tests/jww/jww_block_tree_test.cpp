/*
 * Checks TJwwData::MakeBlockTree and the block name and number helpers. Most tests build
 * definitions and references in memory with AddDef and Place, call MakeBlockTree and inspect
 * EntBlockTree. Its nodes come breadth-first, each with a level, parent index, definition number
 * and index, name, attribute, position and a 2x2 transform r1..r4. For a reference with scales sx,
 * sy and angle a, the expected values are r1 = sx cos a, r2 = -sy sin a, r3 = sx sin a and r4 = sy
 * cos a, and nested nodes multiply these. Other tests show that cycles are cut, depth stops at
 * level 64 and the node count at 1000000, and the last test reads definitions from a file.
 */
#include "jww_test_support.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Tag = JwwTestWriter::Tag;

// Wraps MakeBlockRef with the two scales and the angle in radians.
TEntJwwBlock Ref(Cardinal number, double x, double y, double sx = 1, double sy = 1, double a = 0) {
    TEntJwwBlock r = MakeBlockRef(number, x, y);
    r.dBairitsuX = sx;
    r.dBairitsuY = sy;
    r.radKaitenKaku = a;
    return r;
}

// Appends a definition holding the given references.
void AddDef(TJwwData& d, Cardinal number, const QString& name,
            const std::vector<TEntJwwBlock>& refs = {}) {
    TEntJwwBlockDef def;
    // Sets the fixed part through the base-class reference, leaving the name and entity arrays to
    // the lines below.
    static_cast<TEntJwwBlockDefFix&>(def) = MakeDefFix(number);
    def.strName = name;
    for (const TEntJwwBlock& r : refs)
        def.mBlock.append(r);
    // Each count is set beside its array so the two stay equal.
    def.mBlockN = int(refs.size());
    d.EntBlockDef.append(def);
    d.EntBlockDefN = int(d.EntBlockDef.size());
}

// Appends a top-level reference and keeps EntBlockN equal to the array size.
void Place(TJwwData& d, const TEntJwwBlock& r) {
    d.EntBlock.append(r);
    d.EntBlockN = int(d.EntBlock.size());
}

TEST(JwwBlockTree, ALevelZeroNodeTakesTheReferencesTransform) {
    TJwwData d;
    AddDef(d, 9, QStringLiteral("DOOR"));
    Place(d, Ref(9, 10, 20, 2, 1, std::numbers::pi / 2));
    d.MakeBlockTree();
    ASSERT_EQ(d.EntBlockTreeN, 1);
    const TEntJwwBlockTree& n = d.EntBlockTree[0];
    EXPECT_EQ(n.level, 0);
    EXPECT_EQ(n.parent, -1);
    EXPECT_EQ(n.no, 9u);
    EXPECT_EQ(n.defno, 0);
    EXPECT_EQ(n.name, "DOOR");
    // A top-level node takes the reference's own attribute.
    EXPECT_EQ(Val(n.att.lGroup), Val(d.EntBlock[0].att.lGroup));
    EXPECT_EQ(n.x, 10);
    EXPECT_EQ(n.y, 20);
    // Angle pi/2 with sx 2 and sy 1 gives the matrix [[0, -1], [2, 0]], so r1 and r4 are 0 up to
    // rounding.
    EXPECT_NEAR(n.r1, 0, 1e-12);
    EXPECT_DOUBLE_EQ(n.r2, -1);
    EXPECT_DOUBLE_EQ(n.r3, 2);
    EXPECT_NEAR(n.r4, 0, 1e-12);
}

// Nested nodes come breadth-first with the containing definition's attribute and the composed
// transform.
TEST(JwwBlockTree, NestedReferencesComposeTheirTransforms) {
    TJwwData d;
    AddDef(d, 1, "A", {Ref(2, 1, 0), Ref(2, 0, 1, 3, 3)});
    AddDef(d, 2, "B");
    Place(d, Ref(1, 100, 50, 2, 1, std::numbers::pi / 2));
    d.MakeBlockTree();
    ASSERT_EQ(d.EntBlockTreeN, 3);
    for (int i : {1, 2}) {
        const TEntJwwBlockTree& n = d.EntBlockTree[i];
        EXPECT_EQ(n.level, 1);
        EXPECT_EQ(n.parent, 0);
        EXPECT_EQ(n.defno, 1);
        EXPECT_EQ(n.name, "B");
        // Nested nodes take the attribute of the definition that contains them.
        EXPECT_EQ(Val(n.att.lGroup), Val(d.EntBlockDef[0].att.lGroup));
    }
    // A maps (u, v) to (100 - v, 50 + 2u).
    const TEntJwwBlockTree& b1 = d.EntBlockTree[1];
    // (1, 0) in A maps to (100 - 0, 50 + 2 * 1) = (100, 52).
    EXPECT_DOUBLE_EQ(b1.x, 100);
    EXPECT_DOUBLE_EQ(b1.y, 52);
    const TEntJwwBlockTree& b2 = d.EntBlockTree[2];
    EXPECT_DOUBLE_EQ(b2.x, 99);
    EXPECT_DOUBLE_EQ(b2.y, 50);
    EXPECT_NEAR(b2.r1, 0, 1e-12);
    // B's second reference scales by 3, so A's [[0, -1], [2, 0]] becomes [[0, -3], [6, 0]].
    EXPECT_DOUBLE_EQ(b2.r2, -3);
    EXPECT_DOUBLE_EQ(b2.r3, 6);
    EXPECT_NEAR(b2.r4, 0, 1e-12);
}

TEST(JwwBlockTree, ReferencedDefinitionsAreNumbered) {
    TJwwData d;
    AddDef(d, 10, "A");
    AddDef(d, 20, "B");
    AddDef(d, 30, "C");
    AddDef(d, 10, "A2"); // a second definition with a number in use is never reached
    Place(d, Ref(30, 0, 0));
    Place(d, Ref(10, 0, 0));
    // Number 99 has no definition, so its node has defno -1 and an empty name.
    Place(d, Ref(99, 0, 0));
    d.MakeBlockTree();
    ASSERT_EQ(d.EntBlockTreeN, 3);
    EXPECT_EQ(d.EntBlockTree[1].defno, 0);
    EXPECT_EQ(d.EntBlockTree[2].defno, -1);
    EXPECT_EQ(d.EntBlockTree[2].name, "");
    EXPECT_EQ(d.EntBlockNum, 2);
    // ref_no counts referenced definitions in list order, not in placement order: A is 0 and C is
    // 1, even though C was placed first.
    const std::vector<int> refNo = {0, -1, 1, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.EntBlockDef[i].ref_no, refNo[i]) << i;
        EXPECT_EQ(d.EntBlockDef[i].ref_flag, refNo[i] >= 0) << i;
    }
    // ChangeBlockNo maps a referenced number to its ref_no, keeps an unreferenced known number
    // (20) and gives 0 for an unknown one.
    EXPECT_EQ(d.ChangeBlockNo(30), 1u);
    EXPECT_EQ(d.ChangeBlockNo(10), 0u);
    EXPECT_EQ(d.ChangeBlockNo(20), 20u);
    EXPECT_EQ(d.ChangeBlockNo(77), 0u);

    d.EntBlock.clear();
    d.EntBlockN = 0;
    // With no references, the tree is empty and the flags are cleared again.
    d.MakeBlockTree();
    EXPECT_EQ(d.EntBlockTreeN, 0);
    EXPECT_EQ(d.EntBlockNum, 0);
    EXPECT_FALSE(d.EntBlockDef[0].ref_flag);
}

TEST(JwwBlockTree, NamesAndNumbers) {
    TJwwData d;
    const QString suffix = QStringLiteral("@@SfigorgFlag@@4");
    AddDef(d, 5, "DOOR" + suffix);
    AddDef(d, 6, "DOOR~1");
    AddDef(d, 7, QStringLiteral("窓"));
    struct NoRow {
        QString name;
        int no;
    };
    const std::vector<NoRow> rows = {
        {"DOOR", 0},        {"door", -1},  {"DOOR@@sfig", 0},
        {"DOOR@@SFIGx", 0}, {"DOOR~1", 1}, {QStringLiteral("窓"), 2},
        {"", -1},           {"DOO", -1},
    };
    // In these rows a name must match the part before "@@" exactly, case included. Whatever the
    // query has from "@@" on does not matter, and a prefix such as "DOO" does not match.
    for (const NoRow& r : rows)
        EXPECT_EQ(d.GetBlkNo(r.name), r.no) << r.name.toStdString();
    // GetBlkName adds the first free "~n": "DOOR" and "DOOR~1" are taken, so the result is
    // "DOOR~2", with any "@@" suffix kept. An unused name comes back unchanged.
    EXPECT_EQ(d.GetBlkName("DOOR" + suffix), "DOOR~2" + suffix);
    EXPECT_EQ(d.GetBlkName("DOOR"), "DOOR~2");
    EXPECT_EQ(d.GetBlkName("WINDOW"), "WINDOW");
    EXPECT_EQ(d.GetBlkName(QStringLiteral("窓")), QStringLiteral("窓~1"));
    // GetBlkNumber takes a definition index and returns that definition's number, or -1 when the
    // index is out of range.
    EXPECT_EQ(d.GetBlkNumber(1), 6);
    EXPECT_EQ(d.GetBlkNumber(3), -1);
    EXPECT_EQ(d.GetBlkNumber(-1), -1);
}

// A definition never expands inside itself, directly or through others.
TEST(JwwBlockTree, CyclesAreNotExpanded) {
    TJwwData self;
    // A references itself, so only the top node is made.
    AddDef(self, 1, "A", {Ref(1, 5, 0)});
    Place(self, Ref(1, 0, 0));
    self.MakeBlockTree();
    EXPECT_EQ(self.EntBlockTreeN, 1);

    TJwwData cycle;
    AddDef(cycle, 1, "A", {Ref(2, 0, 0), Ref(3, 0, 0)});
    AddDef(cycle, 2, "B", {Ref(1, 0, 0), Ref(3, 0, 0)});
    AddDef(cycle, 3, "C");
    Place(cycle, Ref(1, 0, 0));
    cycle.MakeBlockTree();
    // A, then B and C in A, then C in B; A in B would close the cycle.
    ASSERT_EQ(cycle.EntBlockTreeN, 4);
    EXPECT_EQ(cycle.EntBlockTree[3].defno, 2);
    EXPECT_EQ(cycle.EntBlockTree[3].parent, 1);
    EXPECT_EQ(cycle.EntBlockNum, 3);
}

TEST(JwwBlockTree, DepthIsBounded) {
    TJwwData d;
    // Definition k refers to k + 1, so the chain runs past 99 to a number that has no definition.
    for (Cardinal k = 0; k < 100; ++k)
        AddDef(d, k, QString::number(k), {Ref(k + 1, 0, 0)});
    Place(d, Ref(0, 0, 0));
    d.MakeBlockTree();
    // The chain is cut at level 64, giving 65 nodes.
    ASSERT_EQ(d.EntBlockTreeN, 65);
    EXPECT_EQ(d.EntBlockTree.back().level, 64);
}

// Ten references per level over nine levels would make 10^9 instances.
TEST(JwwBlockTree, TheNumberOfNodesIsCapped) {
    TJwwData d;
    for (Cardinal k = 0; k < 10; ++k) {
        std::vector<TEntJwwBlock> refs;
        // Definitions 0 to 8 each hold ten references to the next one; definition 9 holds none.
        for (int i = 0; k < 9 && i < 10; ++i)
            refs.push_back(Ref(k + 1, i, 0));
        AddDef(d, k, QString::number(k), refs);
    }
    Place(d, Ref(0, 0, 0));
    d.MakeBlockTree();
    // Levels 0 to 5 give 111111 nodes, and level 6 would add 1000000 more. Filling therefore stops
    // partway through level 6, at exactly 1000000.
    EXPECT_EQ(d.EntBlockTreeN, 1000000);
    EXPECT_EQ(d.EntBlockTree.size(), 1000000);
    EXPECT_EQ(d.EntBlockTree.back().level, 6);
}

class JwwBlockDefFileTest : public JwwFileTest {};

// Definitions share the class map with the entity list and with each other; a definition
// whose dtime has its top bit set carries 8 more bytes and takes its position as dtime.
TEST_F(JwwBlockDefFileTest, DefinitionsAreReadWithTheirEntities) {
    // Versions 350 and 351 lie either side of where the definition's pen width starts to be read;
    // 700 adds the image count written below.
    for (int v : {300, 350, 351, 700}) {
        SCOPED_TRACE(v);
        JwwTestWriter w(v);
        w.Header(TJwwData()).Count(2).Line(MakeLine(1)).Block(Ref(20, 5, 5));
        w.Count(3);
        // "inner" holds a line and an arc, and has the top bit set in its dtime.
        w.BlockDef(MakeDefFix(10, 0x80000000u), QStringLiteral("inner\t"), 2);
        w.Line(MakeLine(2)).Enko(TEntJwwEnko());
        // outer's header is written with Tag::Long and its arc with Tag::Short, so both tag forms
        // are read inside definitions.
        w.BlockDef(MakeDefFix(20), QStringLiteral("outer"), 3, Tag::Long);
        w.Enko(TEntJwwEnko(), Tag::Short).Block(Ref(10, 1, 0)).Block(Ref(10, 2, 0));
        w.BlockDef(MakeDefFix(30, 0xFFFFFFFFu), QStringLiteral("empty"), 0);
        if (v >= 700) w.I32(0);
        ASSERT_TRUE(Read(w));
        ASSERT_EQ(doc.EntBlockDefN, 3);
        EXPECT_EQ(doc.Enthd.n2, 3);
        const TEntJwwBlockDef& inner = doc.EntBlockDef[0];
        EXPECT_EQ(Val(inner.nNumber), 10u);
        EXPECT_EQ(Val(inner.bRefferd), 1u);
        EXPECT_EQ(Val(inner.dtime), 1u);
        EXPECT_EQ(Val(inner.att.nPenWidth), v >= 351 ? Val(MakeDefFix(10).att.nPenWidth) : 0);
        // The trailing tab of the stored name is not kept.
        EXPECT_EQ(inner.strName, "inner");
        EXPECT_EQ(inner.N, 2);
        EXPECT_EQ(inner.mLineN, 1);
        EXPECT_EQ(inner.mEnkoN, 1);
        EXPECT_EQ(inner.mLine.size(), 1);
        EXPECT_EQ(Val(inner.mLine[0].end_x), 12);
        EXPECT_EQ(inner.mNo[1].EntType, 2);
        const TEntJwwBlockDef& outer = doc.EntBlockDef[1];
        EXPECT_EQ(Val(outer.dtime), 7u);
        EXPECT_EQ(outer.mEnkoN, 1);
        EXPECT_EQ(outer.mBlockN, 2);
        EXPECT_EQ(outer.mBlock.size(), 2);
        EXPECT_EQ(Val(doc.EntBlockDef[2].dtime), 3u);
        EXPECT_EQ(doc.EntBlockDef[2].N, 0);
        // The drawing places outer once, and outer places inner twice.
        ASSERT_EQ(doc.EntBlockTreeN, 3);
        EXPECT_EQ(doc.EntBlockTree[2].defno, 0);
        // Inner's second placement, at (2, 0) in outer placed at (5, 5), lands at x 7.
        EXPECT_DOUBLE_EQ(doc.EntBlockTree[2].x, 7);
        // inner and outer are referenced; empty is not.
        EXPECT_EQ(doc.EntBlockNum, 2);
    }
}

} // namespace
