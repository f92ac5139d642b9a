#include "dos/jwc_data.h"
#include "dos/jwk_data.h"

#include "../common/locale_guard.h"
#include "support/file_contents.h"
#include "support/temp_folder_test.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

template <class T>
T Val(T v) {
    return v;
}

// Each kind of record through the builders: a line with flags, an arc, a vertical Japanese
// text, a picture text of the drawing's folder, a point.
template <class Doc>
void Build(Doc& d) {
    d.DataDefaultSet();
    d.AddEntPre();
    d.AddEntLine(1, 2, 3, 2, 0x01 | 0x10, 0, 0, 100.25, 50);
    d.AddEntArc(0, 5, 2, 1, 0x02, 30, 40, 12.5, 0.5, 350, 10, 45);
    d.AddEntMoji(2, 0, 3, 0x04, 10, 10, 40, 10, QStringLiteral("居間\t台所"));
    d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, QStringLiteral("^@BM%temp%site.bmp,10,10"));
    d.AddEntTen(0, 1, 4, 0x10, -5, 7.5);
    d.AddEntPost();
}

// The records of two documents, kind by kind, as the reader sees them.
template <class Doc>
void ExpectSameRecords(const Doc& a, const Doc& b) {
    ASSERT_EQ(a.lineN, b.lineN);
    ASSERT_EQ(a.arcN, b.arcN);
    ASSERT_EQ(a.mojiN, b.mojiN);
    ASSERT_EQ(a.tenN, b.tenN);
    for (int i = 0; i < a.lineN; ++i) {
        const TEntJwcLine &x = a.EntLine[i], &y = b.EntLine[i];
        EXPECT_FLOAT_EQ(Val(x.x2), Val(y.x2));
        EXPECT_FLOAT_EQ(Val(x.y2), Val(y.y2));
        EXPECT_EQ(Val(x.typ), Val(y.typ));
        EXPECT_EQ(Val(x.lay), Val(y.lay));
        EXPECT_EQ(Val(x.flg2), Val(y.flg2));
        EXPECT_EQ(Val(x.flg3), Val(y.flg3));
    }
    for (int i = 0; i < a.arcN; ++i) {
        EXPECT_FLOAT_EQ(a.EntArc[i].r, b.EntArc[i].r);
        EXPECT_FLOAT_EQ(a.EntArc[i].h, b.EntArc[i].h);
        EXPECT_FLOAT_EQ(a.EntArc[i].st, b.EntArc[i].st);
        EXPECT_FLOAT_EQ(a.EntArc[i].tt, b.EntArc[i].tt);
        EXPECT_EQ(a.EntArc[i].flg2, b.EntArc[i].flg2);
    }
    for (int i = 0; i < a.mojiN; ++i) {
        EXPECT_EQ(a.EntMoji[i].s, b.EntMoji[i].s);
        EXPECT_EQ(a.EntMoji[i].no, b.EntMoji[i].no);
        EXPECT_EQ(a.EntMoji[i].flg1, b.EntMoji[i].flg1);
        EXPECT_FLOAT_EQ(a.EntMoji[i].x2, b.EntMoji[i].x2);
    }
    for (int i = 0; i < a.tenN; ++i) {
        EXPECT_FLOAT_EQ(Val(a.EntTen[i].y), Val(b.EntTen[i].y));
        EXPECT_EQ(Val(a.EntTen[i].col), Val(b.EntTen[i].col));
        EXPECT_EQ(Val(a.EntTen[i].flg1), Val(b.EntTen[i].flg1));
    }
}

using DosWriteTest = TempFolderTest;

// Built, written and read back, whatever the locale's decimal separator: the same records, the
// texts cleaned in the document and in the file alike, the header's values kept.
TEST_F(DosWriteTest, BuiltDrawingsAndSymbolsRoundTrip) {
    const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    TJwcData jwc;
    Build(jwc);
    jwc.AddEntVten(1, 1, 12.5, -3);
    jwc.Enthd.comment1 = QStringLiteral("平面図");
    jwc.Enthd.gridScale = 0.125f;
    jwc.EntLgrp[3].scale = 50;
    jwc.EntLay[0x12].name = QStringLiteral("壁");
    ASSERT_TRUE(jwc.FileOut(Path("a.jwc"))) << qPrintable(jwc.LastError);
    EXPECT_EQ(jwc.EntMoji[0].s, QStringLiteral("居間台所"));
    EXPECT_EQ(jwc.EntMoji[1].s, QStringLiteral("^@BMsite.bmp,10,10"));
    TJwcData back;
    ASSERT_TRUE(back.FileIn(Path("a.jwc"))) << qPrintable(back.LastError);
    ExpectSameRecords(jwc, back);
    EXPECT_EQ(back.Enthd.comment1, QStringLiteral("平面図"));
    EXPECT_EQ(back.Enthd.gridScale, 0.125f);
    EXPECT_EQ(back.Enthd.hiHi, -23.45f);
    EXPECT_EQ(back.Enthd.dlinDist[5], 500);
    EXPECT_FLOAT_EQ(back.Enthd.dataUnit, float(1189.0 / 518));
    EXPECT_EQ(back.Enthd.vtenCount, 1);
    EXPECT_FLOAT_EQ(back.EntVten[1].x, 12.5f);
    EXPECT_EQ(back.EntLgrp[3].scale, 50);
    EXPECT_EQ(back.EntLay[0x12].name, QStringLiteral("壁"));

    TJwkData jwk;
    Build(jwk);
    jwk.Enthd.scale = 20;
    ASSERT_TRUE(jwk.FileOut(Path("a.jwk"))) << qPrintable(jwk.LastError);
    TJwkData symbol;
    ASSERT_TRUE(symbol.FileIn(Path("a.jwk")));
    ExpectSameRecords(jwk, symbol);
    EXPECT_EQ(symbol.Enthd.scale, 20);
    EXPECT_FLOAT_EQ(symbol.Enthd.dispScale, jwk.Enthd.dispScale);
}

// The samples read, written and read again: the same records, and the second writing gives the
// same bytes as the first.
TEST_F(DosWriteTest, SamplesRoundTrip) {
    const QString examples = QStringLiteral(RUROZU_EXAMPLES_DIR "/");
    TJwcData plan, planBack;
    ASSERT_TRUE(plan.FileIn(examples + "old_house.jwc"));
    ASSERT_TRUE(plan.FileOut(Path("plan.jwc")));
    ASSERT_TRUE(planBack.FileIn(Path("plan.jwc")));
    ExpectSameRecords(plan, planBack);
    EXPECT_EQ(FileContents(Path("plan.jwc")), FileContents(examples + "old_house.jwc"));

    TJwkData symbol, symbolBack;
    ASSERT_TRUE(symbol.FileIn(examples + "wc_symbol.jwk"));
    ASSERT_TRUE(symbol.FileOut(Path("wc.jwk")));
    ASSERT_TRUE(symbolBack.FileIn(Path("wc.jwk")));
    ExpectSameRecords(symbol, symbolBack);
    EXPECT_EQ(FileContents(Path("wc.jwk")), FileContents(examples + "wc_symbol.jwk"));
}

// Pens and line types are normalised in the file only; Word group scales round halves to even.
TEST_F(DosWriteTest, WhatIsNormalisedOnTheWayOut) {
    TJwcData d;
    d.DataDefaultSet();
    d.Enthd.jwID = QStringLiteral("jw_cad(c)data.......a.i.m...............");
    d.Enthd.scaleF = false;
    d.EntLgrp[0].scale = 2.5f;
    d.EntLgrp[1].scale = 3.5f;
    d.EntLine = {{0, 0, 1, 1, 10, 0, 0, 0, 0, 0}};
    d.lineN = 1;
    d.AddEntPost();
    ASSERT_TRUE(d.FileOut(Path("n.jwc")));
    EXPECT_EQ(Val(d.EntLine[0].col), 0);
    TJwcData back;
    ASSERT_TRUE(back.FileIn(Path("n.jwc")));
    EXPECT_EQ(Val(back.EntLine[0].col), 1);
    EXPECT_EQ(Val(back.EntLine[0].typ), 1);
    EXPECT_EQ(back.EntLgrp[0].scale, 2);
    EXPECT_EQ(back.EntLgrp[1].scale, 4);
}

// The builders clamp what the format cannot hold, and the virtual points stop at 100.
TEST_F(DosWriteTest, BuildersClampAndFlag) {
    TJwcData d;
    d.DataDefaultSet();
    d.AddEntLine(16, -1, 7, 10, 0x02 | 0x04, 0, 0, 1, 1);
    d.AddEntMoji(0, 0, 11, 0x02 | 0x200, 0, 0, 1, 0, "A");
    d.AddEntMoji(0, 0, 0, 0, 0, 0, 1, 0, "B");
    EXPECT_EQ(Val(d.EntLine[0].lay), 0);
    EXPECT_EQ(Val(d.EntLine[0].col), 1);
    EXPECT_EQ(Val(d.EntLine[0].typ), 1);
    EXPECT_EQ(Val(d.EntLine[0].flg2), 0x40);
    EXPECT_EQ(Val(d.EntLine[0].flg3), 0x20);
    EXPECT_EQ(d.EntMoji[0].no, 10);
    EXPECT_EQ(d.EntMoji[0].flg1, 0x10);
    EXPECT_EQ(d.EntMoji[0].flg2, 0x40 | 0x80);
    EXPECT_EQ(d.EntMoji[1].no, 10);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(d.AddEntVten(0, 0, i, i));
    EXPECT_FALSE(d.AddEntVten(0, 0, 1, 1));
    EXPECT_EQ(d.Enthd.vtenCount, 100);
    d.Enthd.vtenCount = 500; // as a damaged file may say
    EXPECT_FALSE(d.AddEntVten(0, 0, 1, 1));
    TJwcData fresh; // fixed tables not sized yet
    EXPECT_FALSE(fresh.AddEntVten(0, 0, 1, 1));
}

// A write that cannot be made leaves the file that was there as it was, and no other file.
TEST_F(DosWriteTest, FailedWritesLeaveTheOldFile) {
    QFile old(Path("keep.jwc"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();

    TJwcData tooLong;
    tooLong.DataDefaultSet();
    for (float* v : {&tooLong.Enthd.mvDist, &tooLong.Enthd.mtDist, &tooLong.Enthd.arLen,
                     &tooLong.Enthd.arAng, &tooLong.Enthd.sOfsetXL, &tooLong.Enthd.sOfsetXM,
                     &tooLong.Enthd.sOfsetXR, &tooLong.Enthd.sOfsetYD, &tooLong.Enthd.sOfsetYM,
                     &tooLong.Enthd.sOfsetYT, &tooLong.Enthd.dlinDistB, &tooLong.Enthd.svScrnOX})
        *v = -1.2345678e-30f;
    EXPECT_FALSE(tooLong.FileOut(Path("keep.jwc")));
    EXPECT_FALSE(tooLong.LastError.isEmpty());

    TJwcData fine;
    fine.DataDefaultSet();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.jwc"));
    EXPECT_FALSE(fine.FileOut(Path("folder.jwc")));
    EXPECT_FALSE(fine.FileOut(Path("missing/x.jwc")));
#ifdef Q_OS_LINUX
    // A folder nobody may create files in, not even root, as the tests may run.
    EXPECT_FALSE(fine.FileOut(QStringLiteral("/proc/rurozu-test.jwc")));
    EXPECT_FALSE(fine.LastError.isEmpty());
#endif
    EXPECT_EQ(FileContents(Path("keep.jwc")), "old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"folder.jwc", "keep.jwc"}));
}

// Texts beyond 64 KiB of pool: a drawing addresses them by segment and reads them back; a
// symbol, whose texts are found by a single word, refuses to write what it could not read.
TEST_F(DosWriteTest, LargeStringPools) {
    const QString text(300, u'あ'); // 600 bytes and its NUL
    TJwcData jwc;
    jwc.DataDefaultSet();
    TJwkData jwk;
    jwk.DataDefaultSet();
    for (int i = 0; i < 120; ++i) {
        jwc.AddEntMoji(0, 0, 1, 0, 0, i, 10, i, text + QString::number(i));
        jwk.AddEntMoji(0, 0, 1, 0, 0, i, 10, i, text + QString::number(i));
    }
    jwc.AddEntPost();
    jwk.AddEntPost();
    ASSERT_TRUE(jwc.FileOut(Path("big.jwc"))) << qPrintable(jwc.LastError);
    TJwcData back;
    ASSERT_TRUE(back.FileIn(Path("big.jwc")));
    ASSERT_EQ(back.mojiN, 120);
    EXPECT_EQ(back.EntMoji[119].s, text + "119");
    EXPECT_FALSE(jwk.FileOut(Path("big.jwk")));
    EXPECT_FALSE(QFile::exists(Path("big.jwk")));
}

} // namespace
