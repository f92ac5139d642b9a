/*
 * Tests the JWW header reader against headers built by JwwTestWriter. Source gives every header
 * field and table entry a distinct value; it is written for each supported version, read back, and
 * checked at fields spread along the header, so a row misread anywhere shows up as wrong values
 * further on. HeaderSize works out the expected header length for each version from the layout,
 * and the test compares it with HeaderOnly. Other tests cover the magic and version checks, a
 * cut-short file, values that the reader splits in two, name and text-size repair, DataFree, and
 * how SetGAttLayer turns group and layer settings into TgraAttribute layer states and scales.
 */
#include "jww_test_support.h"

#include "graphics/gra_attribute.h"

#include <QtEndian>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A document whose every header field and table entry has its own value.
TJwwData Source() {
    // The table sizes match the counts the header stores, among them 16 groups, 256 layers, 257
    // colours and 33 line types; the checks read entries 15, 255, 256 and 32.
    TJwwData d;
    d.EntLgrp.resize(16);
    d.EntLay.resize(256);
    d.EntCol.resize(10);
    d.EntLtp1.resize(8);
    d.EntLtp2.resize(5);
    d.EntLtp3.resize(4);
    d.EntColS.resize(257);
    d.EntLtpS.resize(33);
    d.EntMoj.resize(10);
    TEntJwwHeader& h = d.Enthd;
    h.strMemo = QStringLiteral("memo");
    h.nZumen = 3;
    h.nWriteGLay = 5;
    // Entry g gets anGLay g % 4, a second field of g, scale g + 1.5 and name Gg; for g = 15 the
    // scale is 16.5, which every read checks.
    for (int g = 0; g < 16; ++g)
        d.EntLgrp[g] = {g % 4, g, g + 1.5, 2 * g, QStringLiteral("G%1").arg(g)};
    for (int i = 0; i < 256; ++i)
        d.EntLay[i] = {i % 4, i, QStringLiteral("L%1").arg(i)};
    h.lnSunpou1 = 11, h.lnSunpou2 = 12, h.lnSunpou3 = 13, h.lnSunpou4 = 14, h.lnSunpou5 = 15;
    // Going by the MaxDrawWidth rows, -250 reads back with bSenHaba100 set and nMaxDrawWidBak 50.
    h.nMaxDrawWid = -250;
    h.DPPrtGenten_x = 1.25, h.DPPrtGenten_y = 2.25, h.dPrtBairitsu = 0.5;
    h.nPrtSet = 3, h.nMemoriMode = 4;
    h.dMemoriHyoujiMin = 5.5, h.dMemoriX = 6.5, h.dMemoriY = 7.5;
    h.DpMemoriKjTen_x = 8.5, h.DpMemoriKjTen_y = 9.5;
    h.dKageLevel = 1.5, h.dKageIdo = 36, h.nKage9_15JiFlg = 1, h.dKabeKageLevel = 2.5;
    h.dTenkuuZuLevel = 3.5, h.dTenkuuZuEnkoR = 100.5, h.nMMTani3D = 7;
    h.dBairitsu = 2, h.DPGenten_x = 3, h.DPGenten_y = 4;
    h.dHanniBairitsu = 5, h.DPHanniGenten_x = 6, h.DPHanniGenten_y = 7;
    // Views 1 to 8 are set, so view 4 holds x 41 and y 42 and view 5 has scale 50, which only some
    // versions store.
    for (int i = 1; i <= 8; ++i) {
        h.dZoomJumpBairitsu[i] = 10 * i;
        h.DPZoomJumpGenten_x[i] = 10 * i + 1;
        h.DPZoomJumpGenten_y[i] = 10 * i + 2;
        h.nZoomJumpGLay[i] = i;
    }
    h.dDm11 = 0.1, h.dDm12 = 0.2, h.dDm13 = 0.3, h.lnDm1 = 9, h.dDm21 = 0.4, h.dDm22 = 0.5;
    h.dMojiBG = 1.5, h.nMojiBG = 2;
    for (int i = 0; i < 10; ++i)
        h.adFukusenSuuchi[i] = 50 * (i + 1);
    h.dRyougawaFukusenTomeDe = 12.5;
    for (int p = 0; p < 10; ++p)
        d.EntCol[p] = {0x100 + p, p, 0x200 + p, p + 1, p * 0.25};
    for (int t = 0; t < 8; ++t)
        d.EntLtp1[t] = {0x1000 + t, t + 1, t + 2, t + 3};
    for (int t = 0; t < 5; ++t)
        d.EntLtp2[t] = {0x2000 + t, t + 1, t + 2, t + 3, t + 4};
    for (int t = 0; t < 4; ++t)
        d.EntLtp3[t] = {0x3000 + t, t + 1, t + 2, t + 3};
    h.nDrawGamenTen = 1, h.nDrawPrtTen = 2, h.nBitMapFirstDraw = 3, h.nGyakuDraw = 4;
    h.nGyakuSearch = 5, h.nColorPrint = 6, h.nLayJunPrint = 7, h.nColJunPrint = 8;
    h.nPrtRenzoku = 9, h.nPrtKyoutsuuGray = 10;
    // These two go through the split tested in PrintDpiSplitsTheStoredValue and come back as 30
    // and 2.
    h.nPrtDpi = 30, h.nPrtDispOnlyNonDraw = 2;
    h.lnDrawTime = 3725, h.nEyeInit = 1;
    h.dEye_H_Ichi_1 = -4501, h.dEye_H_Ichi_2 = -4502, h.dEye_H_Ichi_3 = -4503;
    h.dEye_Z_Ichi_1 = 2000, h.dEye_Y_Ichi_1 = 1e6, h.dEye_Z_Ichi_2 = 2e6, h.dEye_Y_Ichi_2 = 3e6;
    h.dEye_V_Ichi_3 = 35.25;
    h.dSenNagasaSnpou = 1, h.dBoxSunpouX = 2, h.dBoxSunpouY = 3, h.dEnHankeiSnpou = 4;
    h.nSolidNinniColor = 10, h.SolidColor = 0xC0C0C0;
    for (int c = 0; c <= 256; ++c)
        d.EntColS[c] = {c, c + 1, QStringLiteral("C%1").arg(c), c + 2, c + 3, c * 0.5};
    for (int t = 0; t <= 32; ++t) {
        TEntJwwLineTypeExNo& l = d.EntLtpS[t];
        l = {t, t + 1, t + 2, t + 3, QStringLiteral("T%1").arg(t), t % 11, {}};
        // Pitch k of entry t is t + k * 0.125, so entry 32 ends at 32 + 1.25 = 33.25.
        for (int k = 1; k <= 10; ++k)
            l.aadUDLTypePitch[k] = t + k * 0.125;
    }
    for (int k = 0; k < 10; ++k)
        d.EntMoj[k] = {k + 1.0, k + 2.0, k * 0.25, k + 1};
    h.dMojiSizeX = 3.5, h.dMojiSizeY = 4.5, h.dMojiKankaku = 0.75;
    h.nMojiColor = 2, h.nMojiShu = 3, h.dMojiSeiriGyouKan = 1.5, h.dMojiSeiriSuu = 2;
    h.nMojiKijunZureOn = 1;
    h.adMojiKijunZureX0 = -1, h.adMojiKijunZureX1 = 0.25, h.adMojiKijunZureX2 = 0.5;
    h.adMojiKijunZureY0 = -1, h.adMojiKijunZureY1 = 0.75, h.adMojiKijunZureY2 = 1;
    return d;
}

// Header bytes with an empty 8-bit memo and empty names, counted from the layout of the format.
qsizetype HeaderSize(int v) {
    // 8 + 4 + 1 + 8 ends at offset 21, where the first group's anGLay sits; adding 2368 and 56
    // reaches 2445, where lnSunpou1 sits; FixedOffsetsAfterAnEmptyMemo checks both offsets.
    qsizetype n = 8 + 4 + 1 + 8 + 2368 + 56 + 20 + 4 + 4 + 24 + 8 + 24 + 16 + 256 + 16;
    // The 16 bytes counted from version 300 carry dTenkuuZuEnkoR, which reads as 0 below 300.
    n += 16 + 4 + 8 + (v >= 300 ? 16 : 0) + 4 + 48;
    // Eight stored views, the reserved values (three doubles, an integer, two doubles), the text
    // background; older files keep four views only.
    n += v > 230 ? 8 * 28 + 44 + 12 : 4 * 24;
    n += 80 + 8 + 80 + 160 + 8 * 16 + 5 * 20 + 4 * 16 + 40 + 4;
    // The steps at 223, 225 and 230 match where lnDrawTime and dEye_V_Ichi_3, then dEnHankeiSnpou,
    // then SolidColor begin to read back in EveryVersionBranch.
    n += (v >= 223 ? 60 : 0) + (v >= 225 ? 32 : 0) + (v >= 230 ? 8 : 0);
    // From 420 the 257-entry and 33-entry tables follow; the 1 in each (1 + n) term is that
    // entry's empty name.
    if (v >= 420) n += 257 * 8 + 257 * (1 + 16) + 33 * 16 + 33 * (1 + 84);
    // Every version ends with ten 28-byte rows and the fixed text settings.
    return n + 10 * 28 + 24 + 8 + 16 + 4 + 48;
}

class JwwHeaderTest : public JwwFileTest {};

// Each version stores its own set of rows; a row read where it is absent (or missed where it
// is present) shifts every later field, so the last fields show it.
TEST_F(JwwHeaderTest, EveryVersionBranch) {
    const TJwwData src = Source();
    // Each version sits on one side of a branch: 223, 225 and 230 add rows, 230 and 231 differ in
    // the view count, 299 and 300 in the 3D radius, 410 and 420 in the extra tables, and 700 is
    // the highest accepted.
    for (int v : {220, 223, 225, 230, 231, 299, 300, 350, 351, 410, 420, 600, 700}) {
        SCOPED_TRACE(v);
        JwwTestWriter w(v);
        // After the header come an empty object count and a second zero count; from 700 one more
        // 32-bit count follows, as the Write helper in the width test also shows.
        w.Header(src).Count(0).Count(0);
        if (v >= 700) w.I32(0);
        ASSERT_TRUE(Read(w));
        EXPECT_TRUE(doc.LastError.isEmpty());
        const TEntJwwHeader& h = doc.Enthd;
        EXPECT_EQ(h.jwID, "JwwData.");
        EXPECT_EQ(h.jwVer, v);
        EXPECT_EQ(h.strMemo, "memo");
        EXPECT_EQ(h.nZumen, 3);
        EXPECT_EQ(h.nWriteGLay, 5);
        EXPECT_EQ(doc.EntLgrp[15].adScale, 16.5);
        EXPECT_EQ(doc.EntLay[255].aanLayProtect, 255);
        EXPECT_EQ(h.lnSunpou5, 15);
        EXPECT_EQ(h.DpMemoriKjTen_y, 9.5);
        EXPECT_EQ(doc.EntLay[37].aStrLayName, "L37");
        EXPECT_EQ(doc.EntLgrp[15].aStrGLayName, "G15");
        EXPECT_EQ(h.dKabeKageLevel, 2.5);
        EXPECT_EQ(h.dTenkuuZuEnkoR, v >= 300 ? 100.5 : 0);
        EXPECT_EQ(h.nMMTani3D, 7);
        EXPECT_EQ(h.DPHanniGenten_y, 7);
        EXPECT_EQ(h.DPZoomJumpGenten_y[4], 42);
        // Views 5 to 8 exist only above 230; otherwise they keep the blank defaults, scale 1.0 and
        // layer -1.
        EXPECT_EQ(h.dZoomJumpBairitsu[5], v > 230 ? 50 : 1.0);
        EXPECT_EQ(h.nZoomJumpGLay[1], v > 230 ? 1 : -1);
        EXPECT_EQ(h.dDm22, v > 230 ? 0.5 : 0);
        EXPECT_EQ(h.nMojiBG, v > 230 ? 2 : 0);
        EXPECT_EQ(h.adFukusenSuuchi[9], 500);
        EXPECT_EQ(h.dRyougawaFukusenTomeDe, 12.5);
        // Each table is checked near its end: colour 9's last field is 9 * 0.25 = 2.25, and line
        // types 2 and 3 end in t + 4 = 8 and t + 3 = 6.
        EXPECT_EQ(doc.EntCol[9].adPrtTenHankei, 2.25);
        EXPECT_EQ(doc.EntLtp2[4].anPrtTokushuSenPich, 8);
        EXPECT_EQ(doc.EntLtp3[3].anPrtTokushuSenPich, 6);
        EXPECT_EQ(h.nPrtKyoutsuuGray, 10);
        EXPECT_EQ(h.nPrtDpi, 30);
        EXPECT_EQ(h.nPrtDispOnlyNonDraw, 2);
        EXPECT_EQ(h.lnDrawTime, v >= 223 ? 3725 : 0);
        EXPECT_EQ(h.dEye_V_Ichi_3, v >= 223 ? 35.25 : 0);
        EXPECT_EQ(h.dEnHankeiSnpou, v >= 225 ? 4 : 0);
        EXPECT_EQ(h.SolidColor, v >= 230 ? 0xC0C0C0 : 0);
        ASSERT_EQ(doc.EntColS.size(), 257);
        ASSERT_EQ(doc.EntLtpS.size(), 33);
        EXPECT_EQ(doc.EntColS[256].astrUDColorName, v >= 420 ? "C256" : "");
        // 256 * 0.5 = 128; below 420 the tables keep their full size but stay blank.
        EXPECT_EQ(doc.EntColS[256].adPrtTenHankei, v >= 420 ? 128 : 0);
        EXPECT_EQ(doc.EntLtpS[32].astrUDLTypeName, v >= 420 ? "T32" : "");
        EXPECT_EQ(doc.EntLtpS[32].aadUDLTypePitch[10], v >= 420 ? 33.25 : 0);
        EXPECT_EQ(doc.EntMoj[9].anMojiCol, 10);
        EXPECT_EQ(h.dMojiKankaku, 0.75);
        EXPECT_EQ(h.nMojiShu, 3);
        EXPECT_EQ(h.adMojiKijunZureY2, 1);
        EXPECT_EQ(h.dMemoriX, 6.5);
        // The layout count must match the writer byte for byte, since the offset tests build on
        // the same sums.
        EXPECT_EQ(HeaderOnly(v).Size(), HeaderSize(v));
    }
}

// With an empty memo the format fixes these offsets.
TEST_F(JwwHeaderTest, FixedOffsetsAfterAnEmptyMemo) {
    TJwwData d;
    d.Enthd.nZumen = 0x01020304;
    d.Enthd.lnSunpou1 = 0x0A0B0C0D;
    d.EntLgrp.resize(1);
    d.EntLgrp[0].anGLay = 0x11223344;
    const QByteArray b = JwwTestWriter(600).Header(d).Bytes();
    // The version sits at 8, after the 8-byte magic, and nZumen at 13, after the one-byte empty
    // memo; the first group follows at 21 and lnSunpou1 at 2445.
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 8), 600);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 13), 0x01020304);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 21), 0x11223344);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 2445), 0x0A0B0C0D);
}

TEST_F(JwwHeaderTest, MagicAndVersionAreChecked) {
    struct Row {
        int version;
        const char* magic;
        bool ok;
        const char* error;
    };
    // Versions 220 to 700 pass; the magic is compared exactly, so a changed letter or lower case
    // fails, and each kind of failure sets its own LastError text.
    const std::vector<Row> rows = {
        {220, "JwwData.", true, ""},
        {700, "JwwData.", true, ""},
        {219, "JwwData.", false, "JWW-Version Error"},
        {701, "JwwData.", false, "JWW-Version Error"},
        {600, "JwsData.", false, "JWW-Header Error"},
        {600, "jwwdata.", false, "JWW-Header Error"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.version);
        QByteArray bytes = HeaderOnly(r.version).Bytes();
        // Only the 8-byte magic is overwritten in a header that is otherwise well formed, so the
        // tested field is the only difference.
        bytes.replace(0, 8, r.magic);
        const QString path = Path("h.jww");
        JwwTestWriter w;
        w.Raw(bytes);
        ASSERT_TRUE(w.Save(path));
        EXPECT_EQ(doc.FileCheck(path), r.ok);
        EXPECT_EQ(doc.FileHeaderIn(path), r.ok);
        EXPECT_EQ(doc.LastError, r.error);
    }
    // A missing path fails both reads with the I/O error, and a directory path also fails
    // FileCheck.
    EXPECT_FALSE(doc.FileCheck(Path("missing.jww")));
    EXPECT_FALSE(doc.FileIn(Path("missing.jww")));
    EXPECT_EQ(doc.LastError, "File I/O Error");
    EXPECT_FALSE(doc.FileCheck(dir.path()));
}

// A file that ends inside the header keeps the fields read before the end.
TEST_F(JwwHeaderTest, AHeaderCutShortFailsButKeepsWhatWasRead) {
    const QByteArray full = JwwTestWriter(600).Header(Source()).Bytes();
    JwwTestWriter w;
    // Dropping the final byte cuts the last double, adMojiKijunZureY2.
    w.Raw(full.left(full.size() - 1));
    ASSERT_TRUE(w.Save(Path("cut.jww")));
    EXPECT_FALSE(doc.FileHeaderIn(Path("cut.jww")));
    EXPECT_EQ(doc.LastError, "File I/O Error");
    EXPECT_EQ(doc.Enthd.nMojiShu, 3);
    EXPECT_EQ(doc.Enthd.adMojiKijunZureY1, 0.75);
    // The cut field reads as 0 while the field before it keeps 0.75, so fields are filled in order
    // up to the end of the data.
    EXPECT_EQ(doc.Enthd.adMojiKijunZureY2, 0);
    // FileCheck still passes the same file, even though the full header read failed.
    EXPECT_TRUE(doc.FileCheck(Path("cut.jww")));
}

TEST_F(JwwHeaderTest, MaxDrawWidth) {
    struct Row {
        int stored;
        bool senHaba100;
        int bak;
    };
    // The rows trace the split. From -500 to -401 the result is stored + 400 (-450 gives -50), and
    // from -300 to -201 it is stored + 300 (-250 gives 50). Other values below -100, such as -350,
    // -501 and -101, give -100. At -100 and above bSenHaba100 stays clear and the value is kept.
    const std::vector<Row> rows = {
        {-450, true, -50},  {-401, true, -1},    {-500, true, -100}, {-250, true, 50},
        {-201, true, 1},    {-300, true, 100},   {-350, true, -100}, {-501, true, -100},
        {-101, true, -100}, {-100, false, -100}, {3, false, 3},
    };
    for (const Row& r : rows) {
        TJwwData src;
        src.Enthd.nMaxDrawWid = r.stored;
        JwwTestWriter w(600);
        w.Header(src);
        ASSERT_TRUE(w.Save(Path("w.jww")));
        ASSERT_TRUE(doc.FileHeaderIn(Path("w.jww")));
        EXPECT_EQ(doc.Enthd.bSenHaba100, r.senHaba100) << r.stored;
        EXPECT_EQ(doc.Enthd.nMaxDrawWidBak, r.bak) << r.stored;
    }
}

TEST_F(JwwHeaderTest, PrintDpiSplitsTheStoredValue) {
    struct Row {
        int stored, dpi, dispOnly;
    };
    // The rows fit division by 10 with its remainder, both truncated toward zero: 12 gives 1 and
    // 2, -13 gives -1 and -3, 3600 gives 360 and 0.
    for (const Row& r : std::vector<Row>{{3, 0, 3}, {12, 1, 2}, {-13, -1, -3}, {3600, 360, 0}}) {
        TJwwData src;
        src.Enthd.nPrtDpi = 0;
        src.Enthd.nPrtDispOnlyNonDraw = r.stored;
        ASSERT_TRUE(JwwTestWriter(600).Header(src).Save(Path("d.jww")));
        ASSERT_TRUE(doc.FileHeaderIn(Path("d.jww")));
        EXPECT_EQ(doc.Enthd.nPrtDpi, r.dpi) << r.stored;
        EXPECT_EQ(doc.Enthd.nPrtDispOnlyNonDraw, r.dispOnly) << r.stored;
    }
}

// Names lose their control characters, the memo keeps its line breaks.
TEST_F(JwwHeaderTest, NamesAreCleanedTheMemoIsNot) {
    TJwwData src;
    src.Enthd.strMemo = QStringLiteral("A\r\nB");
    src.EntLay.resize(256);
    src.EntLay[3].aStrLayName = QStringLiteral("壁\t芯\r\n");
    ASSERT_TRUE(JwwTestWriter(600).Header(src).Save(Path("n.jww")));
    ASSERT_TRUE(doc.FileHeaderIn(Path("n.jww")));
    EXPECT_EQ(doc.Enthd.strMemo, QStringLiteral("A\r\nB"));
    // The tab and the CR LF are dropped from the layer name, while the memo keeps its CR LF.
    EXPECT_EQ(doc.EntLay[3].aStrLayName, QStringLiteral("壁芯"));
    // Plain 8-bit strings leave MojiEncode false.
    EXPECT_FALSE(doc.MojiEncode);
}

TEST_F(JwwHeaderTest, AWideNameSetsMojiEncode) {
    QByteArray bytes = HeaderOnly(600).Bytes();
    // The first layer name follows the fixed stretch; replace its empty string by FF FE FF 03.
    const qsizetype at = 2445 + 20 + 4 + 4 + 24 + 8 + 24 + 16;
    ASSERT_EQ(bytes[at], '\0');
    // The one-byte empty string becomes 10 bytes: the four marker and count bytes, then three
    // two-byte characters that read back as "abあ".
    bytes.replace(at, 1,
                  QByteArray("\xff\xfe\xff\x03"
                             "a\0b\0\x42\x30",
                             10));
    JwwTestWriter w;
    w.Raw(bytes);
    ASSERT_TRUE(w.Save(Path("u.jww")));
    ASSERT_TRUE(doc.FileHeaderIn(Path("u.jww")));
    EXPECT_EQ(doc.EntLay[0].aStrLayName, QStringLiteral("abあ"));
    // The next name still reads as empty, so the longer string was consumed exactly.
    EXPECT_EQ(doc.EntLay[1].aStrLayName, "");
    EXPECT_TRUE(doc.MojiEncode);
}

TEST_F(JwwHeaderTest, TextSizesThatAreNotFiniteAreRepaired) {
    TJwwData src;
    src.EntMoj.resize(10);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Non-finite widths and heights become 3.0 and non-finite spacing becomes 0, while the colour
    // field is kept.
    src.EntMoj[4] = {nan, -inf, nan, 7};
    src.Enthd.dMojiSizeX = inf;
    src.Enthd.dMojiSizeY = nan;
    src.Enthd.dMojiKankaku = nan;
    ASSERT_TRUE(JwwTestWriter(600).Header(src).Save(Path("t.jww")));
    ASSERT_TRUE(doc.FileHeaderIn(Path("t.jww")));
    EXPECT_EQ(doc.EntMoj[4].adMojiX, 3.0);
    EXPECT_EQ(doc.EntMoj[4].adMojiY, 3.0);
    EXPECT_EQ(doc.EntMoj[4].adMojiD, 0);
    EXPECT_EQ(doc.EntMoj[4].anMojiCol, 7);
    EXPECT_EQ(doc.Enthd.dMojiSizeX, 3.0);
    EXPECT_EQ(doc.Enthd.dMojiSizeY, 3.0);
    EXPECT_EQ(doc.Enthd.dMojiKankaku, 0);
}

// A new read starts from a blank document; the image folder and flags belong to the shell.
TEST_F(JwwHeaderTest, DataInitEmptiesAllButTheImageSettings) {
    // One line object fills EntLine, so DataFree has entities to empty.
    ASSERT_TRUE(Read(JwwTestWriter(600).Header(Source()).Count(1).Line(MakeLine(1)).Count(0)));
    doc.BindImageFolder = QStringLiteral("/img/");
    doc.BindImageExp = true;
    doc.BindImageExr = true;
    doc.MojiEncode = true;
    doc.DataFree();
    EXPECT_EQ(doc.EntLgrp.size() + doc.EntLay.size() + doc.EntCol.size() + doc.EntColS.size() +
                  doc.EntLtpS.size() + doc.EntMoj.size() + doc.EntNo.size() + doc.EntLine.size(),
              0);
    EXPECT_EQ(doc.EntLineN, 0);
    EXPECT_EQ(doc.Enthd.jwVer, 0);
    // Cleared fields return to their blank defaults rather than zero: print scale 1.0 and zoom
    // layer -1.
    EXPECT_EQ(doc.Enthd.dPrtBairitsu, 1.0);
    EXPECT_EQ(doc.Enthd.nZoomJumpGLay[8], -1);
    EXPECT_FALSE(doc.MojiEncode);
    // The image folder and both flags survive DataFree, while MojiEncode is reset.
    EXPECT_EQ(doc.BindImageFolder, "/img/");
    EXPECT_TRUE(doc.BindImageExp);
    EXPECT_TRUE(doc.BindImageExr);
}

TEST(JwwSetGAttLayer, LayerStatesFollowGroupAndLayer) {
    TgraAttribute att;
    TJwwData d;
    d.EntLgrp.resize(16);
    d.EntLay.resize(256);
    // Every group starts with anGLay 2 and scale 50 and every layer with aanLay 3; only the marked
    // entries differ.
    for (TEntJwwLayerGroup& g : d.EntLgrp)
        g = {2, 0, 50, 0, QStringLiteral("grp")};
    for (TEntJwwLayer& l : d.EntLay)
        l = {3, 0, QStringLiteral("lay")};
    d.EntLgrp[2].anGLay = 0; // group 2 hidden
    d.EntLay[0x25].aanLay = 2;
    d.EntLgrp[3].anGLay = 1; // group 3 display only
    d.EntLay[0x41].aanLay = 1;
    d.EntLay[0x42].aanLay = 0;
    d.SetGAttLayer(att);
    struct Row {
        int layer, state;
    };
    // The rows fit the layer number's high hex digit picking the group. 0x25 and 0x20 in hidden
    // group 2 give 3 whatever the layer, and 0x31 in display-only group 3 gives 2. In group 4 the
    // layer value decides: 0x41 gives 2, 0x42 gives 3 and 0x43 gives 1.
    for (const Row& r : std::vector<Row>{{0x25, 3},
                                         {0x20, 3},
                                         {0x31, 2},
                                         {0x41, 2},
                                         {0x42, 3},
                                         {0x43, 1},
                                         {0x00, 1},
                                         {0xFF, 1}})
        EXPECT_EQ(att.GetAttrLayerState(r.layer), r.state) << r.layer;
    // Group 4's scale of 50 comes back as its reciprocal, 1/50.
    EXPECT_DOUBLE_EQ(att.GetAttrLayerScale(0x43), 1.0 / 50);
    // Zero, negative, NaN and infinite scales each fall back to 1.0.
    for (double damaged : {0.0, -4.0, std::nan(""), HUGE_VAL}) {
        d.EntLgrp[4].adScale = damaged;
        d.SetGAttLayer(att);
        EXPECT_EQ(att.GetAttrLayerScale(0x43), 1.0) << damaged;
    }
    // The check only requires the stored names to appear within the attribute's names.
    EXPECT_TRUE(att.GetAttrLayerName(0x43).contains(QStringLiteral("lay")));
    EXPECT_TRUE(att.GetAttrLayerGName(0x43).contains(QStringLiteral("grp")));

    // A blank document resets the layers to their defaults.
    TJwwData().SetGAttLayer(att);
    // Layer 0x25, hidden before, is back at state 1.
    EXPECT_EQ(att.GetAttrLayerState(0x25), 1);
}

} // namespace
