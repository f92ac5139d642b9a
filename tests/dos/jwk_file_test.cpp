#include "dos/jwk_data.h"
#include "support/jwc_test_writer.h"

#include "graphics/gra_attribute.h"

#include <gtest/gtest.h>

namespace {

template <class T>
T Val(T v) {
    return v;
}

// A symbol at scale 2 with two records of each kind; the second text shares no pool with the
// first.
TJwkData Sample() {
    TJwkData d;
    TEntJwkHeader& h = d.Enthd;
    h.jwID = QStringLiteral("jw_cad(c)sym...........................");
    h.comment1 = QStringLiteral("便器");
    h.org_x = 1.5f;
    h.dispScale = 4;
    h.scale = 2;
    d.EntLine = {{0, 0, 100, 0, 1, 2, 0x10, 0, 0, 0}, {0, 0, 0, 50, 9, 1, 0, 0, 0, 0}};
    d.EntArc = {{50, 50, 20, 1, 0, 0, 0, 1, 3, 0, 0, 0, 0}, {0, 0, 10, 0.5f, 350, 10, 45, 2, 1, 0}};
    d.EntTen = {{50, 50, 0, 4, 0, 0}, {-10, 5, 0, 1, 0, 0}};
    d.EntMoji = {{0, -10, 40, -10, 0, 2, 0, 0, 0, QStringLiteral("洋便器")},
                 {0, -20, 40, -20, 0, 5, 0, 0x20, 0, QStringLiteral("W")}};
    return d;
}

class JwkFileTest : public ::testing::Test {
protected:
    TJwkData doc;
};

TEST_F(JwkFileTest, CheckWantsTheSymbolSignature) {
    const QByteArray good = JwcTestWriter::JwkFile(Sample());
    EXPECT_TRUE(doc.FileCheckBytes(good));
    EXPECT_FALSE(doc.FileCheckBytes(good.left(19)));
    EXPECT_FALSE(doc.FileCheckBytes(QByteArray("jw_cad(c)data.......")));
}

// Coordinates stay in the symbol's units; arcs convert their flatness and angles; points come
// before texts in the file.
TEST_F(JwkFileTest, ReadsTheRecordsAsStored) {
    ASSERT_TRUE(doc.FileInBytes(JwcTestWriter::JwkFile(Sample()), "wc.jwk"));
    EXPECT_TRUE(doc.LastError.isEmpty());
    EXPECT_EQ(doc.Enthd.comment1, QStringLiteral("便器"));
    EXPECT_EQ(doc.Enthd.org_x, 1.5f);
    EXPECT_EQ(doc.Enthd.dispScale, 4);
    EXPECT_EQ(doc.Enthd.scale, 2);
    EXPECT_EQ(doc.Enthd.strSpace, 9); // "洋便器" and "W", each with its NUL
    EXPECT_TRUE(doc.Enthd.para.isEmpty());
    ASSERT_EQ(doc.lineN, 2);
    EXPECT_EQ(Val(doc.EntLine[0].x2), 100);
    EXPECT_EQ(Val(doc.EntLine[0].lay), 0x10);
    ASSERT_EQ(doc.arcN, 2);
    EXPECT_FLOAT_EQ(doc.EntArc[1].h, 0.5f);
    EXPECT_FLOAT_EQ(doc.EntArc[1].st, 350);
    EXPECT_FLOAT_EQ(doc.EntArc[1].tt, 45);
    ASSERT_EQ(doc.tenN, 2);
    EXPECT_EQ(Val(doc.EntTen[1].x), -10);
    ASSERT_EQ(doc.mojiN, 2);
    EXPECT_EQ(doc.EntMoji[0].s, QStringLiteral("洋便器"));
    EXPECT_EQ(doc.EntMoji[1].p, 7);
    EXPECT_EQ(doc.EntMoji[1].s, "W");
    EXPECT_EQ(doc.Info.MemoLine1, QStringLiteral("便器"));
    EXPECT_EQ(doc.Info.CurFileName, "wc.jwk");
}

// The text types are the program's, not the file's; spacing 5 and 10 in types 2 and 5.
TEST_F(JwkFileTest, TextTypesAreTheDefaults) {
    ASSERT_EQ(doc.EntMjtp.size(), 12);
    EXPECT_EQ(doc.EntMjtp[2].dist, 5);
    EXPECT_EQ(doc.EntMjtp[5].dist, 10);
    EXPECT_EQ(doc.EntMjtp[10].height, 100);
    EXPECT_EQ(doc.EntMjtp[11].penNo, 0);
    doc.EntMjtp[2].dist = 0;
    doc.DataInit();
    EXPECT_EQ(doc.EntMjtp[2].dist, 5);
    doc.DataFree();
    EXPECT_TRUE(doc.EntMjtp.isEmpty());
    EXPECT_EQ(doc.MojiType(3).height, 0); // no table: the empty type
}

TEST_F(JwkFileTest, ScaleThatIsNoDivisorIsOne) {
    const struct {
        const char* text;
        float scale;
    } rows[] = {{"2", 2}, {"0", 1}, {"-3", 1}, {"", 1}, {"2 ", 1}, {"1e-15", 1}, {"0.5", 0.5f}};
    for (const auto& row : rows) {
        TEntJwkHeader h;
        QStringList v = JwcTestWriter::JwkBlock2(h).split(u',');
        v[8] = QString::fromLatin1(row.text);
        ASSERT_TRUE(doc.FileHeaderInBytes(JwcTestWriter::JwkFile(TJwkData(), v.join(u','))));
        EXPECT_EQ(doc.Enthd.scale, row.scale) << row.text;
    }
}

// The word after a text's position is not used; positions outside the pool give no text.
TEST_F(JwkFileTest, TextPositionsInThePool) {
    TJwkData d = Sample();
    QByteArray bytes = JwcTestWriter::JwkFile(d);
    const qsizetype texts = 400 + 2 * 22 + 2 * 32 + 2 * 12;
    bytes[texts + 18] = 0x33;   // the unused word of the first text
    bytes[texts + 24 + 16] = 8; // the second text's position: just past the pool
    ASSERT_TRUE(doc.FileInBytes(bytes));
    EXPECT_EQ(doc.EntMoji[0].s, QStringLiteral("洋便器"));
    EXPECT_TRUE(doc.EntMoji[1].s.isEmpty());

    QStringList v = JwcTestWriter::JwkBlock2(d.Enthd).split(u',');
    v[0] = "2", v[1] = "2", v[2] = "2", v[3] = "2", v[7] = "0"; // no pool at all
    ASSERT_TRUE(doc.FileInBytes(JwcTestWriter::JwkFile(d, v.join(u','))));
    EXPECT_TRUE(doc.EntMoji[0].s.isEmpty());
}

// Whole records of size bytes from offset at, of count, in the first n bytes.
int Whole(qsizetype n, qsizetype at, int size, int count) {
    return int(std::clamp<qsizetype>((n - at) / size, 0, count));
}

// Wherever the file ends, the read fails without a crash and keeps every record before the end.
TEST_F(JwkFileTest, EveryCutKeepsTheRecordsBeforeIt) {
    const QByteArray whole = JwcTestWriter::JwkFile(Sample());
    ASSERT_TRUE(doc.FileInBytes(whole));
    const TJwkData full = doc;
    for (qsizetype n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        ASSERT_FALSE(doc.FileInBytes(whole.left(n)));
        EXPECT_EQ(doc.lineN, Whole(n, 400, 22, 2));
        EXPECT_EQ(doc.arcN, Whole(n, 444, 32, 2));
        EXPECT_EQ(doc.tenN, Whole(n, 508, 12, 2));
        EXPECT_EQ(doc.mojiN, Whole(n, 532, 24, 2));
        for (int i = 0; i < doc.lineN; ++i)
            EXPECT_EQ(Val(doc.EntLine[i].y2), Val(full.EntLine[i].y2));
        for (int i = 0; i < doc.tenN; ++i)
            EXPECT_EQ(Val(doc.EntTen[i].x), Val(full.EntTen[i].x));
        for (int i = 0; i < doc.mojiN; ++i)
            EXPECT_EQ(doc.EntMoji[i].y1, full.EntMoji[i].y1);
    }
}

// One counter over lines, arcs, points and texts; the pool only when the texts were all read.
TEST_F(JwkFileTest, PreviewCountsPointsBeforeTexts) {
    const QByteArray bytes = JwcTestWriter::JwkFile(Sample());
    ASSERT_TRUE(doc.FilePrevInBytes(bytes, 5));
    EXPECT_EQ(doc.tenN, 2);
    EXPECT_EQ(doc.mojiN, 0);
    EXPECT_EQ(doc.Enthd.tenCount, 2);
    EXPECT_EQ(doc.Enthd.mojiCount, 0);
    ASSERT_TRUE(doc.FilePrevInBytes(bytes, 7)); // every record, and the counter past the limit
    EXPECT_EQ(doc.mojiN, 2);
    EXPECT_TRUE(doc.EntMoji[1].s.isEmpty());
    ASSERT_TRUE(doc.FilePrevInBytes(bytes, 8));
    EXPECT_EQ(doc.EntMoji[1].s, "W");
}

TEST_F(JwkFileTest, LayersAreAllShownAtTheSymbolScale) {
    TgraAttribute att;
    ASSERT_TRUE(doc.FileInBytes(JwcTestWriter::JwkFile(Sample())));
    doc.SetGAttLayer(att);
    for (int n : {0, 0x10, 255}) {
        EXPECT_EQ(att.GetAttrLayerState(n), 1);
        EXPECT_DOUBLE_EQ(att.GetAttrLayerScale(n), 0.5);
    }
}

// The offset is in millimetres, so it moves the stored units by the scale; the centre of a
// scaling is taken as given.
TEST_F(JwkFileTest, MovesAndScales) {
    ASSERT_TRUE(doc.FileInBytes(JwcTestWriter::JwkFile(Sample())));
    doc.MoveEntALL(1, -1);
    EXPECT_EQ(Val(doc.EntLine[0].x2), 102);
    EXPECT_EQ(Val(doc.EntTen[0].y), 48);
    EXPECT_EQ(doc.EntMoji[0].y1, -12);
    doc.ScaleEntALL(2, 0, 3);
    EXPECT_EQ(Val(doc.EntLine[0].x2), 302);
    EXPECT_EQ(doc.EntArc[0].r, 60);
    EXPECT_EQ(doc.EntArc[1].h, 0.5f);
}

} // namespace
