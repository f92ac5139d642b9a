#include "dos/jwc_data.h"
#include "support/jwc_test_writer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A packed field as a value: test macros take references, which a packed field cannot give.
template <class T>
T Val(T v) {
    return v;
}

// A drawing at one drawing unit per millimetre (A3, 420 units wide) with every table and one or
// two records of each kind.
TJwcData Sample() {
    TJwcData d;
    TEntJwcHeader& h = d.Enthd;
    h.jwID = QStringLiteral("jw_cad(c)data.......a.f.m...............");
    h.comment1 = QStringLiteral("平面図\t1");
    h.comment2 = QStringLiteral("S=1/100");
    h.psize = 3;
    h.drawWidth = 420;
    h.vtenCount = 1;
    h.penWidth = {0, 1, 2, 3, 4, 5, 6};
    h.flg25Dm = -1;
    h.subZm2S = 2.5f;
    h.sBufAdr1 = h.sBufAdr2 = 0x60000;
    d.EntVten.resize(101);
    d.EntVten[1] = {10, 20, 0x12};
    d.EntMjtp.resize(12);
    d.EntMjtp[3] = {2, 30, 35, 5};
    d.EntLgrp.resize(16);
    d.EntLay.resize(256);
    for (int g = 0; g < 16; ++g)
        d.EntLgrp[g] = {100.0f + g, 1, std::uint8_t(g % 2), std::uint8_t(g * 16), "G"};
    d.EntLay[0x25] = {1, 0, QStringLiteral("壁")};
    d.EntLine = {{1, 2, 3, 4, 1, 2, 0x25, 0, 0x20, 0}, {5, 6, 7, 8, 2, 3, 0x01, 0, 0, 0x40}};
    d.EntArc = {{10, 10, 5, 0.5f, 0, 90, 30, 1, 4, 0x10, 0, 0, 0}};
    d.EntMoji = {{0, 0, 20, 0, 0, 3, 0x25, 0x20, 0, QStringLiteral("寝室")},
                 {0, 5, 20, 5, 0, 1, 0, 0, 0,
                  QStringLiteral("A\x01"
                                 "B")}};
    d.EntTen = {{30, 40, 0x03, 2, 0, 0}};
    return d;
}

class JwcFileTest : public ::testing::Test {
protected:
    TJwcData doc;
};

TEST_F(JwcFileTest, CheckLooksAtTheSignatureOnly) {
    const QByteArray good = JwcTestWriter::File(Sample());
    EXPECT_TRUE(doc.FileCheckBytes(good));
    EXPECT_TRUE(doc.FileCheckBytes(good.left(20)));
    EXPECT_FALSE(doc.FileCheckBytes(good.left(19)));
    EXPECT_FALSE(doc.FileCheckBytes(QByteArray("jw_cad(c)sym........")));
    EXPECT_FALSE(doc.FileCheckBytes(QByteArray("JwwData.")));
    QTemporaryDir dir;
    EXPECT_FALSE(doc.FileCheck(dir.filePath("missing.jwc")));
}

TEST_F(JwcFileTest, ReadsEveryTableAndRecord) {
    ASSERT_TRUE(doc.FileInBytes(JwcTestWriter::File(Sample()), "old.jwc"));
    EXPECT_TRUE(doc.LastError.isEmpty());
    const TEntJwcHeader& h = doc.Enthd;
    EXPECT_TRUE(h.scaleF);
    EXPECT_EQ(h.comment1, QStringLiteral("平面図\t1"));
    EXPECT_EQ(h.penWidth[6], 6);
    EXPECT_EQ(h.flg25Dm, -1);
    EXPECT_EQ(h.subZm2S, 2.5f);
    EXPECT_EQ(h.dataUnit, 1.0f);
    EXPECT_TRUE(h.para.isEmpty());

    EXPECT_EQ(doc.EntVten.size(), 101);
    EXPECT_EQ(doc.EntVten[1].y, 20);
    EXPECT_EQ(doc.EntVten[1].lay, 0x12);
    EXPECT_EQ(doc.EntMjtp.size(), 12);
    EXPECT_EQ(doc.EntMjtp[3].height, 35);
    EXPECT_EQ(doc.EntLgrp[5].scale, 105);
    EXPECT_EQ(doc.EntLgrp[5].dispF, 1);
    EXPECT_EQ(doc.EntLgrp[5].w_lay, 80);
    EXPECT_EQ(doc.EntLgrp[5].name, "G");
    EXPECT_EQ(doc.EntLay[0x25].name, QStringLiteral("壁"));

    ASSERT_EQ(doc.lineN, 2);
    EXPECT_EQ(Val(doc.EntLine[1].y2), 8);
    EXPECT_EQ(Val(doc.EntLine[1].flg3), 0x40);
    ASSERT_EQ(doc.arcN, 1);
    EXPECT_FLOAT_EQ(doc.EntArc[0].h, 0.5f);
    EXPECT_FLOAT_EQ(doc.EntArc[0].et, 90);
    EXPECT_FLOAT_EQ(doc.EntArc[0].tt, 30);
    ASSERT_EQ(doc.mojiN, 2);
    EXPECT_EQ(doc.EntMoji[0].s, QStringLiteral("寝室"));
    EXPECT_EQ(doc.EntMoji[0].flg1, 0x20);
    EXPECT_EQ(doc.EntMoji[1].s, "AB"); // control characters are dropped
    ASSERT_EQ(doc.tenN, 1);
    EXPECT_EQ(Val(doc.EntTen[0].x), 30);

    // The comments become the memo of the text variables.
    EXPECT_EQ(doc.Info.CurFileName, "old.jwc");
    EXPECT_EQ(doc.Info.MemoLine1, QStringLiteral("平面図1"));
    EXPECT_EQ(doc.Info.MemoText, QStringLiteral("平面図1　S=1/100"));
    EXPECT_EQ(doc.Info.PrintScale, 1.0);
}

// Header values: blanks after a value, missing values, drawing width 0 and the paper's width.
TEST_F(JwcFileTest, HeaderValueRules) {
    TJwcData d = Sample();
    QString block2 = JwcTestWriter::Block2(d.Enthd);
    QStringList v = block2.split(u',');
    v[11] = "0";  // psize A0
    v[30] = "0";  // drawWidth 0 reads as 518
    v[31] = "7 "; // a blank after the last value
    const QString blocks2 = v.join(u',');
    ASSERT_TRUE(doc.FileHeaderInBytes(
        JwcTestWriter::File(d, {blocks2, "1.5,2", JwcTestWriter::Block4(d.Enthd)})));
    EXPECT_EQ(doc.Enthd.drawWidth, 518);
    EXPECT_EQ(doc.Enthd.flgPthin, 0);
    EXPECT_FLOAT_EQ(doc.Enthd.dataUnit, float(1189.0 / 518));
    EXPECT_EQ(doc.Enthd.mvDist, 1.5f);
    EXPECT_EQ(doc.Enthd.mtDist, 2);
    EXPECT_EQ(doc.Enthd.arLen, 0); // missing
    EXPECT_EQ(doc.Enthd.svScrnScl, 0);

    for (int psize : {5, 6, 7, 15, -1}) {
        v[11] = QString::number(psize);
        v[30] = "600";
        ASSERT_TRUE(doc.FileHeaderInBytes(JwcTestWriter::File(
            d, {v.join(u','), JwcTestWriter::Block3(d.Enthd), JwcTestWriter::Block4(d.Enthd)})));
        EXPECT_EQ(doc.Enthd.dataUnit, 1.0f) << psize;
    }
}

// Coordinates are drawing units: they become millimetres by dataUnit.
TEST_F(JwcFileTest, CoordinatesAreScaledByTheDataUnit) {
    TJwcData d = Sample();
    d.Enthd.psize = 1; // 841 mm
    d.Enthd.drawWidth = 290;
    d.Enthd.dataUnit = float(841.0 / 290);
    ASSERT_TRUE(doc.FileInBytes(JwcTestWriter::File(d)));
    EXPECT_FLOAT_EQ(doc.Enthd.dataUnit, float(841.0 / 290));
    EXPECT_NEAR(doc.EntLine[0].x2, 3, 1e-4);
    EXPECT_NEAR(doc.EntArc[0].r, 5, 1e-4);
    EXPECT_NEAR(doc.EntVten[1].x, 10, 1e-4);
}

// Group scales stored as two-byte integers move the records 32 bytes forward.
TEST_F(JwcFileTest, WordScalesWhenTheIdentifierSaysSo) {
    TJwcData d = Sample();
    d.Enthd.jwID = QStringLiteral("jw_cad(c)data.......a.i.m...............");
    d.Enthd.scaleF = false;
    const QByteArray bytes = JwcTestWriter::File(d);
    ASSERT_TRUE(doc.FileInBytes(bytes));
    EXPECT_FALSE(doc.Enthd.scaleF);
    EXPECT_EQ(doc.EntLgrp[5].scale, 105);
    EXPECT_EQ(Val(doc.EntLine[0].x1), 1);
    EXPECT_EQ(bytes.size() + 32, JwcTestWriter::File(Sample()).size());
}

TEST_F(JwcFileTest, NoPoolNoStrings) {
    TJwcData d = Sample();
    for (TEntJwcMoji2& m : d.EntMoji)
        m.s.clear();
    ASSERT_TRUE(doc.FileInBytes(JwcTestWriter::File(d)));
    EXPECT_EQ(doc.Enthd.sBufAdr2, doc.Enthd.sBufAdr1);
    EXPECT_TRUE(doc.EntMoji[0].s.isEmpty());
}

// A file cut inside the texts keeps what was read; the tables still have the header's lengths.
TEST_F(JwcFileTest, ACutFileKeepsWhatWasRead) {
    const QByteArray whole = JwcTestWriter::File(Sample());
    const qsizetype textsAt = 2421 + 2 * 22 + 32;
    EXPECT_FALSE(doc.FileInBytes(whole.left(textsAt + 24 + 10)));
    EXPECT_EQ(doc.LastError, "File I/O Error");
    EXPECT_EQ(doc.lineN, 2);
    EXPECT_EQ(doc.arcN, 1);
    EXPECT_EQ(doc.mojiN, 1);
    EXPECT_EQ(doc.EntMoji.size(), 2);
    EXPECT_TRUE(doc.EntMoji[0].s.isEmpty());
    EXPECT_EQ(doc.EntMoji[1].x2, 0);

    EXPECT_FALSE(doc.FileInBytes(QByteArray()));
    EXPECT_TRUE(doc.EntLine.isEmpty());
    EXPECT_TRUE(doc.EntLgrp.isEmpty());
}

// Counts the rest of the file cannot hold size nothing beyond it.
TEST_F(JwcFileTest, HugeCountsAreBoundedByTheFile) {
    TJwcData d = Sample();
    QStringList v = JwcTestWriter::Block2(d.Enthd).split(u',');
    v[0] = "2000000000";
    v[3] = "-5";
    const QByteArray bytes = JwcTestWriter::File(
        d, {v.join(u','), JwcTestWriter::Block3(d.Enthd), JwcTestWriter::Block4(d.Enthd)});
    EXPECT_FALSE(doc.FileInBytes(bytes));
    EXPECT_LE(doc.EntLine.size(), bytes.size() / 22 + 1);
    EXPECT_EQ(doc.Enthd.lineCount, doc.EntLine.size());
    EXPECT_EQ(doc.Enthd.tenCount, 0);
}

// Pool addresses as stored: shared entries, an entry cut by the pool's end, addresses outside the
// pool, and a pool whose end lies before its start.
TEST_F(JwcFileTest, TextsFindTheirStringsInThePool) {
    TJwcData d = Sample();
    d.EntMoji.resize(4);
    for (TEntJwcMoji2& m : d.EntMoji)
        m = {0, 0, 10, 0, 0, 1, 0, 0, 0, QString()};
    d.EntMoji[0].s = QStringLiteral("居間"); // the only pool entry: 5 bytes with its NUL
    QByteArray bytes = JwcTestWriter::File(d);
    const qsizetype texts = 2421 + 2 * 22 + 32;
    const auto setAddress = [&](int i, int linear) {
        const qsizetype at = texts + i * 24 + 16;
        bytes[at] = char(linear % 16), bytes[at + 1] = 0;
        bytes[at + 2] = char(linear / 16 & 0xFF), bytes[at + 3] = char(linear / 16 >> 8);
    };
    const int start = d.Enthd.sBufAdr1;
    setAddress(1, start);     // shares the first entry
    setAddress(2, start + 2); // the second character on
    setAddress(3, start + 5); // just past the pool
    ASSERT_TRUE(doc.FileInBytes(bytes));
    EXPECT_EQ(doc.EntMoji[0].s, QStringLiteral("居間"));
    EXPECT_EQ(doc.EntMoji[1].s, QStringLiteral("居間"));
    EXPECT_EQ(doc.EntMoji[2].s, QStringLiteral("間"));
    EXPECT_TRUE(doc.EntMoji[3].s.isEmpty());

    // The NUL of the last entry is overwritten: the string still ends with the pool.
    bytes[texts + 4 * 24 + 4] = 'X';
    ASSERT_TRUE(doc.FileInBytes(bytes));
    EXPECT_EQ(doc.EntMoji[0].s, QStringLiteral("居間X"));

    // Reversed addresses: no pool is read.
    TEntJwcHeader h = d.Enthd;
    h.lineCount = 2, h.arcCount = 1, h.mojiCount = 4, h.tenCount = 1;
    h.sBufAdr2 = h.sBufAdr1 + 5;
    QStringList v = JwcTestWriter::Block4(h).split(u',');
    std::swap(v[0], v[1]);
    doc.FileInBytes(
        JwcTestWriter::File(d, {JwcTestWriter::Block2(h), JwcTestWriter::Block3(h), v.join(u',')}));
    EXPECT_EQ(doc.Enthd.sBufAdr1, start + 5);
    EXPECT_EQ(doc.mojiN, 4);
    EXPECT_TRUE(doc.EntMoji[0].s.isEmpty());
}

// Wherever the file ends, the read fails without a crash and keeps every record before the end.
TEST_F(JwcFileTest, EveryCutKeepsTheRecordsBeforeIt) {
    const QByteArray whole = JwcTestWriter::File(Sample());
    ASSERT_TRUE(doc.FileInBytes(whole));
    const TJwcData full = doc;
    const auto records = [](qsizetype n, qsizetype at, int size, int count) {
        return int(std::clamp<qsizetype>((n - at) / size, 0, count));
    };
    const qsizetype lines = 2421, arcs = lines + 2 * 22, texts = arcs + 32, pool = texts + 2 * 24;
    const qsizetype points = pool + (full.Enthd.sBufAdr2 - full.Enthd.sBufAdr1);
    for (qsizetype n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        ASSERT_FALSE(doc.FileInBytes(whole.left(n)));
        EXPECT_EQ(doc.lineN, records(n, lines, 22, 2));
        EXPECT_EQ(doc.arcN, records(n, arcs, 32, 1));
        EXPECT_EQ(doc.mojiN, records(n, texts, 24, 2));
        EXPECT_EQ(doc.tenN, records(n, points, 12, 1));
        for (int i = 0; i < doc.lineN; ++i)
            EXPECT_EQ(Val(doc.EntLine[i].y2), Val(full.EntLine[i].y2));
        for (int i = 0; i < doc.mojiN; ++i)
            EXPECT_EQ(doc.EntMoji[i].y1, full.EntMoji[i].y1);
        EXPECT_EQ(doc.EntMoji.size() > 0 && n >= points ? doc.EntMoji[0].s : QString(),
                  n >= points ? full.EntMoji[0].s : QString());
    }
}

TEST_F(JwcFileTest, PreviewKeepsAtMostZMaxNPlusOneRecords) {
    const QByteArray bytes = JwcTestWriter::File(Sample());
    ASSERT_TRUE(doc.FileInBytes(bytes, "old.jwc"));
    ASSERT_TRUE(doc.FilePrevInBytes(bytes, 0));
    EXPECT_EQ(doc.lineN, 1);
    EXPECT_EQ(doc.Enthd.lineCount, 1);
    EXPECT_EQ(doc.Enthd.arcCount, 0);
    EXPECT_EQ(doc.EntLine.size(), 1);
    EXPECT_TRUE(doc.EntLay[0x25].name.isEmpty());
    // A preview leaves no file for the text variables to show.
    EXPECT_TRUE(doc.Info.CurFileName.isEmpty());

    ASSERT_TRUE(doc.FilePrevInBytes(bytes, 3));
    EXPECT_EQ(doc.lineN + doc.arcN + doc.mojiN, 4);
    EXPECT_EQ(doc.mojiN, 1);
    EXPECT_EQ(doc.tenN, 0);

    ASSERT_TRUE(doc.FilePrevInBytes(bytes, 100));
    EXPECT_EQ(doc.tenN, 1);
    EXPECT_EQ(doc.EntMoji[0].s, QStringLiteral("寝室"));
}

} // namespace
