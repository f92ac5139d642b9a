#include "jww_test_support.h"
#include "support/file_contents.h"

#include <QDir>

#include <random>
#include <vector>

namespace {

// Arrays without room beyond their records: each is sized once, to what its list held.
void ExpectExactlySized(const TJwwConstEntityList& list) {
    ForEachKind(list, [](const auto& kind) {
        using T = typename std::decay_t<decltype(kind)>::Record;
        EXPECT_EQ(kind.a->capacity(), kind.a->size()) << "type " << JwwEntityType<T>();
    });
}

// What every read must leave, whatever the file: counts that match the arrays, arrays of exactly
// that size, an order list that names existing entities and a tree whose links stay inside it.
void ExpectConsistent(const TJwwData& d) {
    ExpectExactlySized(EntitiesOf(d));
    EXPECT_EQ(d.EntNo.size(), d.Enthd.n1);
    const int counts[] = {d.EntLineN,  d.EntEnkoN,  d.EntTenN,  d.EntMojiN,
                          d.EntSunpoN, d.EntSolidN, d.EntBlockN};
    const qsizetype sizes[] = {d.EntLine.size(), d.EntEnko.size(),  d.EntTen.size(),
                               d.EntMoji.size(), d.EntSunpo.size(), d.EntSolid.size(),
                               d.EntBlock.size()};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(counts[k], sizes[k]) << k;
    for (const TEntJwwNo& no : d.EntNo) {
        if (no.EntType == 0) continue;
        ASSERT_GE(no.EntType, 1);
        ASSERT_LE(no.EntType, 7);
        EXPECT_LT(no.EntNo, counts[no.EntType - 1]);
    }
    EXPECT_EQ(d.EntBlockDef.size(), d.EntBlockDefN);
    for (const TEntJwwBlockDef& def : d.EntBlockDef) {
        EXPECT_EQ(def.mNo.size(), def.N);
        EXPECT_EQ(def.mLine.size(), def.mLineN);
        EXPECT_EQ(def.mBlock.size(), def.mBlockN);
        ExpectExactlySized(EntitiesOf(def));
    }
    EXPECT_EQ(d.EntBlockTree.size(), d.EntBlockTreeN);
    for (int i = 0; i < d.EntBlockTreeN; ++i) {
        EXPECT_LT(d.EntBlockTree[i].parent, i);
        EXPECT_LT(d.EntBlockTree[i].defno, d.EntBlockDefN);
    }
    EXPECT_EQ(d.BindImage.size(), d.BindImageN);
}

class JwwDamageTest : public JwwFileTest {
protected:
    void SetUp() override {
        JwwFileTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir("img"));
        doc.BindImageFolder = Path("img") + "/";
        doc.BindImageExp = true;
        doc.BindImageExr = true;
    }

    // Three lines, a reference, a definition with two lines and a nested reference, an image.
    // lineEnds gets the file offset after each main-list line, defLineEnds after each line of
    // the definition.
    JwwTestWriter Sample(int version, std::vector<qsizetype>& lineEnds,
                         std::vector<qsizetype>& defLineEnds) const {
        JwwTestWriter w(version);
        w.Header(TJwwData()).Count(4).Block(MakeBlockRef(1));
        for (int i = 0; i < 3; ++i)
            lineEnds.push_back(w.Line(MakeLine(i)).Size());
        w.Count(2).BlockDef(MakeDefFix(1), "A", 3);
        for (int i = 0; i < 2; ++i)
            defLineEnds.push_back(w.Line(MakeLine(10 + i)).Size());
        w.Block(MakeBlockRef(2)).BlockDef(MakeDefFix(2), "B", 1).Ten(MakeTen(1, true));
        if (version >= 700) w.I32(1).Image("a.bmp", QByteArray(40, 'x'));
        return w;
    }
};

// Cut anywhere, a file reads as false and keeps every entity that ended before the cut.
TEST_F(JwwDamageTest, AFileCutAtEveryOffset) {
    for (int v : {300, 700}) {
        SCOPED_TRACE(v);
        std::vector<qsizetype> lineEnds, defLineEnds;
        const JwwTestWriter full = Sample(v, lineEnds, defLineEnds);
        ASSERT_TRUE(Read(full));
        EXPECT_EQ(doc.EntBlockTreeN, 2);
        const qsizetype headerEnd = HeaderOnly(v).Size();
        // The older file is cut everywhere; the newer one where it differs, after its header.
        for (qsizetype cut = v < 700 ? 0 : headerEnd - 16; cut < full.Size(); ++cut) {
            JwwTestWriter w;
            w.Raw(full.Bytes().left(cut));
            SCOPED_TRACE(cut);
            ASSERT_FALSE(Read(w));
            if (cut < headerEnd) continue;
            ExpectConsistent(doc);
            int lines = 0;
            for (qsizetype end : lineEnds)
                lines += end <= cut ? 1 : 0;
            ASSERT_EQ(doc.EntLineN, lines) << cut;
            int defLines = 0;
            for (qsizetype end : defLineEnds)
                defLines += end <= cut ? 1 : 0;
            const int readDefLines = doc.EntBlockDefN > 0 ? doc.EntBlockDef[0].mLineN : 0;
            ASSERT_EQ(readDefLines, defLines) << cut;
        }
    }
}

// Counts beyond what the rest of the file could hold size nothing beyond it; the read fails
// and keeps what is there.
// A file that ends inside the printer pens keeps the pens it holds and gives the others, and the
// line types and extended tables it never reached, as a new drawing has them: never zeros,
// which would draw black pens of no width on a black background.
TEST_F(JwwDamageTest, TablesTheReadDidNotReachAreANewDrawings) {
    TJwwData fresh;
    fresh.DataDefaultSet();
    TJwwData d;
    d.DataDefaultSet();
    for (int p = 1; p < 10; ++p) { // 0 is the background
        d.EntCol[p].aPenColor = 0x00CD0000 + p;
        d.EntCol[p].aPrtPenColor = 0x00AB0000 + p;
    }
    d.EntLtp1[0].alLType = 0x0F0F0F0F;
    const QByteArray whole = FileContents(Save(d));
    // Print pen 4 is the last one the cut file holds whole: colour, width and point radius.
    const QByteArray pen4("\x04\x00\xAB\x00", 4);
    const qsizetype at = whole.indexOf(pen4);
    ASSERT_GT(at, 0);
    EXPECT_FALSE(Read(JwwTestWriter().Raw(whole.left(at + 16))));

    for (int p = 1; p < 10; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(doc.EntCol[p].aPenColor, 0x00CD0000 + p);
        EXPECT_EQ(doc.EntCol[p].aPrtPenColor,
                  p <= 4 ? 0x00AB0000 + p : fresh.EntCol[p].aPrtPenColor);
        EXPECT_EQ(doc.EntCol[p].anPrtPenWidth, fresh.EntCol[p].anPrtPenWidth);
    }
    EXPECT_EQ(doc.EntLtp1[0].alLType, fresh.EntLtp1[0].alLType);
    EXPECT_EQ(doc.EntLtp2[4].anPrtRandSenWide, fresh.EntLtp2[4].anPrtRandSenWide);
    ASSERT_EQ(doc.EntColS.size(), 257);
    EXPECT_EQ(doc.EntColS[13].aPrtPenColor, fresh.EntColS[13].aPrtPenColor);
    EXPECT_EQ(doc.EntLtpS[15].anUDLTypeSegment, fresh.EntLtpS[15].anUDLTypeSegment);
}

TEST_F(JwwDamageTest, AbsurdCounts) {
    JwwTestWriter list(600);
    list.Header(TJwwData()).Count(0xFFFFFFFFu).Line(MakeLine(1)).Line(MakeLine(2));
    EXPECT_FALSE(Read(list));
    EXPECT_EQ(doc.LastError, "File I/O Error");
    EXPECT_EQ(doc.EntLineN, 2);
    EXPECT_LE(doc.EntNo.size(), 4);
    ExpectConsistent(doc);

    JwwTestWriter defs(600);
    defs.Header(TJwwData()).Count(0).Count(0x7FFFFFFF).BlockDef(MakeDefFix(1), "A", 0);
    EXPECT_FALSE(Read(defs));
    EXPECT_LE(doc.EntBlockDefN, 2);
    EXPECT_EQ(doc.EntBlockDef[0].strName, "A");
    ExpectConsistent(doc);

    JwwTestWriter inner(600);
    inner.Header(TJwwData()).Count(0).Count(1).BlockDef(MakeDefFix(1), "A", 0xFFFFFFF0u);
    inner.Line(MakeLine(1));
    EXPECT_FALSE(Read(inner));
    EXPECT_EQ(doc.EntBlockDef[0].mLineN, 1);
    EXPECT_LE(doc.EntBlockDef[0].N, 2);
    ExpectConsistent(doc);
}

// Single damaged bytes anywhere after the header: any result, never a fault, always a
// consistent document.
TEST_F(JwwDamageTest, DamagedBytesAfterTheHeader) {
    std::vector<qsizetype> lineEnds, defLineEnds;
    const QByteArray good = Sample(700, lineEnds, defLineEnds).Bytes();
    const qsizetype headerEnd = HeaderOnly(700).Size();
    std::mt19937 rng(12345);
    std::uniform_int_distribution<qsizetype> at(headerEnd, good.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = good;
        for (int k = 0; k < 1 + round % 4; ++k)
            bytes[at(rng)] = char(byte(rng));
        JwwTestWriter w;
        w.Raw(bytes);
        Read(w);
        ExpectConsistent(doc);
        if (HasFatalFailure()) return;
    }
    for (int round = 0; round < 100; ++round) {
        QByteArray bytes = good.left(headerEnd);
        for (int k = 0; k < 300; ++k)
            bytes.append(char(byte(rng)));
        JwwTestWriter w;
        w.Raw(bytes);
        Read(w);
        ExpectConsistent(doc);
    }
    // Whatever names the damage made, image files stay in their folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"img"}));
}

} // namespace
