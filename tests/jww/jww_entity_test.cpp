/*
 * Reads files built by JwwTestWriter and checks what the reader makes of each record. It covers
 * the fixed part of every entity kind across file versions, and the archive's class-introduction,
 * short and long tags with their running class index. It also covers counts with the escape,
 * arrays sized exactly on repeated reads into one document, wide and narrow text encodings, repair
 * of non-finite text sizes, the drawing info FileIn derives, and FilePrevIn's bounded read. Most
 * checks compare the raw bytes of a read record with those of the record written, after clearing
 * what the file version does not store.
 */
#include "jww_test_support.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using Tag = JwwTestWriter::Tag;

// The bytes of a packed record's first n bytes, for whole-record comparisons.
template <class T>
QByteArray BytesOf(const T& r, std::size_t n = sizeof(T)) {
    // Copies the record's bytes as they lie in memory, so a comparison catches a difference in any
    // field, not only in the fields a test names.
    return QByteArray(reinterpret_cast<const char*>(&r), qsizetype(n));
}

// What a file of the version keeps of an attribute.
TEntJwwAttr Stored(TEntJwwAttr a, int version) {
    // Files below version 351 do not store the pen width, so the expected attribute has it zeroed
    // before the comparison.
    if (version < 351) a.nPenWidth = 0;
    return a;
}

// Closes the entity list with the count of block definitions and, from version 700 on, an image
// count of 0, so a file built from the list reads to its end and succeeds.
JwwTestWriter& Tail(JwwTestWriter& w, int defs = 0) {
    w.Count(std::uint32_t(defs));
    if (w.Version() >= 700) w.I32(0);
    return w;
}

class JwwEntityTest : public JwwFileTest {};

// Nine records are written at every version from 230 to 700. The marked point keeps its code and
// scale; the plain one reads with code 0 and scale 1.0. The second solid's Color reads as 0, while
// the first solid keeps its own.
TEST_F(JwwEntityTest, EveryClassAtEveryAttributeAndDimensionForm) {
    const TEntJwwLine line = MakeLine(1);
    const TEntJwwEnko enko = MakeEnko(2);
    const TEntJwwTen marked = MakeTen(3, true);
    TEntJwwTen plain = MakeTen(4, false);
    plain.nCode = 9; // not stored without a marker
    const TEntJwwMoji moji = MakeMoji(5, QStringLiteral("壁芯 W=120"));
    const TEntJwwSunpo sunpo = MakeSunpo(6);
    const TEntJwwSolid colored = MakeSolid(7, 10);
    const TEntJwwSolid pen = MakeSolid(8, 3);
    TEntJwwBlock block = MakeBlockRef(42, 5, 6);
    block.radKaitenKaku = 0.5;
    for (int v : {230, 350, 351, 410, 420, 700}) {
        SCOPED_TRACE(v);
        JwwTestWriter w(v);
        w.Header(TJwwData()).Count(9).Line(line).Enko(enko).Ten(marked).Ten(plain).Moji(moji);
        w.Sunpo(sunpo).Solid(colored).Solid(pen).Block(block);
        ASSERT_TRUE(Read(Tail(w)));
        ASSERT_EQ(doc.Enthd.n1, 9);
        // One each of line, arc, text, dimension and block reference, and two each of points and
        // solids.
        ASSERT_EQ(doc.EntLineN + doc.EntEnkoN + doc.EntMojiN + doc.EntSunpoN + doc.EntBlockN, 5);
        ASSERT_EQ(doc.EntTenN, 2);
        ASSERT_EQ(doc.EntSolidN, 2);

        const auto expectRead = [v](const auto& got, auto want) {
            want.att = Stored(want.att, v);
            EXPECT_EQ(BytesOf(got), BytesOf(want));
        };
        expectRead(doc.EntLine[0], line);
        expectRead(doc.EntEnko[0], enko);
        expectRead(doc.EntTen[0], marked);
        TEntJwwTen ePlain = plain;
        ePlain.nCode = 0;
        ePlain.dBairitsu = 1.0;
        expectRead(doc.EntTen[1], ePlain);
        const TEntJwwMoji& m = doc.EntMoji[0];
        expectRead(static_cast<const TEntJwwMojiFix&>(m), TEntJwwMojiFix(moji));
        EXPECT_EQ(m.strFontName, moji.strFontName);
        EXPECT_EQ(m.str, moji.str);
        expectRead(doc.EntSolid[0], colored);
        TEntJwwSolid ePen = pen;
        ePen.Color = 0;
        expectRead(doc.EntSolid[1], ePen);
        expectRead(doc.EntBlock[0], block);

        // Only the dimension's attribute, line end and text are checked at every version. The text
        // reads as "1,500" at height 3.5.
        const TEntJwwSunpo& s = doc.EntSunpo[0];
        EXPECT_EQ(BytesOf(s.att), BytesOf(Stored(sunpo.att, v)));
        EXPECT_EQ(Val(s.Sen.end_x), Val(sunpo.Sen.end_x));
        EXPECT_EQ(s.Moji.str, "1,500");
        EXPECT_EQ(Val(s.Moji.dSizeY), 3.5);
        // From version 420 the SXF parts are stored: bSxfMode reads 3, and Ho2, Te1 and Kt1
        // compare whole. The plain point Kt2 matches only in its fixed part, and its scale and
        // code come back 0.
        if (v >= 420) {
            EXPECT_EQ(s.bSxfMode, 3);
            EXPECT_EQ(BytesOf(s.Ho2), BytesOf(sunpo.Ho2));
            EXPECT_EQ(BytesOf(s.Te1), BytesOf(sunpo.Te1));
            EXPECT_EQ(BytesOf(s.Kt1), BytesOf(sunpo.Kt1));
            // A plain point inside a dimension reads with scale 0, not 1.
            EXPECT_EQ(BytesOf(s.Kt2, kTenFixedSize), BytesOf(sunpo.Kt2, kTenFixedSize));
            EXPECT_EQ(Val(s.Kt2.dBairitsu), 0);
            EXPECT_EQ(Val(s.Kt2.nCode), 0u);
        } else {
            TEntJwwLine eHo;
            eHo.att = s.att;
            EXPECT_EQ(s.bSxfMode, 0);
            EXPECT_EQ(BytesOf(s.Ho1), BytesOf(eHo));
            TEntJwwTen eTe;
            eTe.att = s.att;
            eTe.att.nPenStyle = 0;
            for (const TEntJwwTen* t : {&s.Te1, &s.Te2, &s.Kt1, &s.Kt2})
                EXPECT_EQ(BytesOf(*t), BytesOf(eTe));
        }

        // EntNo holds (type, index) in file order, with types 1 to 7 for line, arc, point, text,
        // dimension, solid and block. Each of the two points and two solids gets index 0 and 1
        // within its own kind.
        const std::vector<std::pair<int, int>> order = {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 0},
                                                        {5, 0}, {6, 0}, {6, 1}, {7, 0}};
        ASSERT_EQ(doc.EntNo.size(), qsizetype(order.size()));
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(doc.EntNo[i].EntType, order[i].first) << i;
            EXPECT_EQ(doc.EntNo[i].EntNo, order[i].second) << i;
        }
    }
}

// The tag forms of the archive: a class is introduced by name and takes the running index,
// every object takes one more; references pick the class by that index.
TEST_F(JwwEntityTest, TagFormsAndTheClassMap) {
    JwwTestWriter w(600);
    w.Header(TJwwData()).Count(7);
    w.Line(MakeLine(1), Tag::NewClass); // class 1, object 2
    w.Line(MakeLine(2), Tag::Short);    // 0x8001, object 3
    w.Enko(MakeEnko(3));                // class 4, object 5
    // Introducing "CDataSen" takes index 1 and its object takes 2. The short-tag line takes 3, so
    // introducing the arc's class takes 4.
    EXPECT_EQ(w.ClassIndex("CDataSen"), 1);
    EXPECT_EQ(w.ClassIndex("CDataEnko"), 4);
    w.RefTag(2);                                    // an object's index names no class: passed over
    w.RefTag(0);                                    // index 0 is no class either
    w.RefTag(0x12345, true);                        // nor an index never given out
    w.Line(MakeLine(4), Tag::Long);                 // 0x7FFF 0x80000001
    // An 0x7FFF tag followed by a 32-bit index of 4 without its top bit still picks the arc class
    // and reads an arc.
    w.U16(0x7FFF).U32(4).Raw(BytesOf(MakeEnko(5))); // the long form without its top bit
    w.Enko(MakeEnko(6), Tag::Short);
    w.Line(MakeLine(7), Tag::NewClass); // introduced again: the class now has a new index
    // The lines read are those made from 1, 2, 4 and 7, and the arcs those from 3, 5 and 6. The
    // reference tags add no entity, so the seventh order entry is the fourth line.
    ASSERT_TRUE(Read(Tail(w)));
    EXPECT_EQ(doc.EntLineN, 4);
    EXPECT_EQ(doc.EntEnkoN, 3);
    EXPECT_EQ(Val(doc.EntLine[2].start_x), 4);
    EXPECT_EQ(Val(doc.EntLine[3].start_x), 7);
    EXPECT_EQ(Val(doc.EntEnko[1].start_x), 5);
    EXPECT_EQ(Val(doc.EntEnko[2].start_x), 6);
    EXPECT_EQ(doc.EntNo[6].EntType, 1);
    EXPECT_EQ(doc.EntNo[6].EntNo, 3);
}

TEST_F(JwwEntityTest, AnUnknownOrOverlongClassNameIsDamage) {
    // An unknown name, or a name of 2048 bytes, ends the read with "File I/O Error". The line and
    // block reference before it are kept, and the third order entry stays type 0.
    for (const QByteArray& name : {QByteArray("CDataFoo"), QByteArray(2048, 'C')}) {
        SCOPED_TRACE(name.size());
        JwwTestWriter w(600);
        w.Header(TJwwData()).Count(3).Line(MakeLine(1)).Block(MakeBlockRef(1));
        w.U16(0xFFFF).U16(0).U16(int(name.size())).Raw(name).Raw(BytesOf(MakeLine(2)));
        EXPECT_FALSE(Read(Tail(w)));
        EXPECT_EQ(doc.LastError, "File I/O Error");
        EXPECT_EQ(doc.EntLineN, 1);
        EXPECT_EQ(doc.EntBlockN, 1);
        EXPECT_EQ(doc.EntBlockTreeN, 1); // the tree is built from what was read
        EXPECT_EQ(doc.EntNo[2].EntType, 0);
    }
}

// Each kind's array gets exactly the room its records take, whatever an earlier read of the
// same document left.
template <bool Const>
void ExpectExactlySized(const TJwwEntityListOf<Const>& list) {
    // Serves both the const and the mutable entity lists. Each array's size must equal its count
    // field, and its capacity must equal its size, leaving no spare room.
    ForEachKind(list, [](const auto& kind) {
        EXPECT_EQ(kind.a->size(), *kind.n);
        EXPECT_EQ(kind.a->capacity(), kind.a->size());
    });
}

// Counts of 0xFFFF and more take the escape; any count may. Large lists end with arrays of
// exactly their counts.
TEST_F(JwwEntityTest, CountsWithTheEscapeAndLargeLists) {
    struct Row {
        std::uint32_t n;
        bool escape;
    };
    // Count 3 is written with the escape although it does not need it, and 70000 is above 0xFFFF,
    // so it takes the escape. Count 0 checks an empty list, and 2500 a large list that needs no
    // escape.
    for (const Row& r : std::vector<Row>{{0, false}, {3, true}, {2500, false}, {70000, false}}) {
        SCOPED_TRACE(r.n);
        JwwTestWriter w(700);
        w.Header(TJwwData()).Count(r.n, r.escape);
        for (std::uint32_t i = 0; i < r.n; ++i)
            w.Line(MakeLine(int(i)));
        ASSERT_TRUE(Read(Tail(w)));
        EXPECT_EQ(doc.EntLineN, int(r.n));
        EXPECT_EQ(doc.EntLine.size(), qsizetype(r.n));
        EXPECT_EQ(doc.EntNo.size(), qsizetype(r.n));
        ExpectExactlySized(EntitiesOf(doc));
        // An empty list has no last record or order entry to check.
        if (r.n == 0) continue;
        // Each line's start x is its own index, so the last one read must be n − 1, in the array
        // and in the order list alike.
        EXPECT_EQ(Val(doc.EntLine.back().start_x), double(r.n - 1));
        EXPECT_EQ(doc.EntNo.back().EntNo, int(r.n - 1));
    }
}

// The arrays are sized from a first pass over each list, which passes over the texts of both
// encodings and the class map as the read does; through a file's window too, and again into a
// document that held a larger drawing.
TEST_F(JwwEntityTest, ArraysAreSizedToWhatEachListHolds) {
    // Holds a 300-character wide text and a 300-character narrow one, then one of each other kind.
    // It also has a reference tag to an index never given out, a line that introduces its class
    // again, a line by short tag, and two definitions of three and two records.
    const QString wideText = QString(300, QChar(u'図'));
    JwwTestWriter big(700);
    big.Header(TJwwData()).Count(12).SetWide(true);
    big.Moji(MakeMoji(1, wideText)).SetWide(false).Moji(MakeMoji(2, QString(300, u'a')));
    big.Line(MakeLine(1)).Enko(MakeEnko(2)).Ten(MakeTen(3, true)).Ten(MakeTen(4, false));
    big.Sunpo(MakeSunpo(5)).Solid(MakeSolid(6, 10)).Solid(MakeSolid(7, 3));
    big.RefTag(0x12345, true).Line(MakeLine(8), Tag::NewClass).Block(MakeBlockRef(1));
    big.Line(MakeLine(9), Tag::Short);
    big.Count(2).BlockDef(MakeDefFix(1), "A", 3).Line(MakeLine(10)).Moji(MakeMoji(11, "b"));
    big.Block(MakeBlockRef(2)).BlockDef(MakeDefFix(2), "B", 2).Ten(MakeTen(12, true));
    big.Ten(MakeTen(13, false));
    const QString bigPath = Save(Tail(big), "big.jww");
    const QString smallPath =
        Save(Tail(JwwTestWriter(700).Header(TJwwData()).Count(1).Line(MakeLine(1))), "small.jww");

    // The short-tag line reads as the third line, with start x 9, so it resolved to the class as
    // re-introduced; the wide text sets MojiEncode.
    ASSERT_TRUE(doc.FileIn(bigPath)) << qPrintable(doc.LastError);
    EXPECT_EQ(doc.EntLineN, 3);
    EXPECT_EQ(doc.EntMojiN, 2);
    EXPECT_EQ(doc.EntTenN, 2);
    EXPECT_EQ(doc.EntSolidN, 2);
    EXPECT_EQ(doc.EntMoji[0].str, wideText);
    EXPECT_EQ(Val(doc.EntLine[2].start_x), 9);
    EXPECT_TRUE(doc.MojiEncode);
    ExpectExactlySized(EntitiesOf(doc));
    ASSERT_EQ(doc.EntBlockDefN, 2);
    EXPECT_EQ(doc.EntBlockDef[0].mMoji[0].str, "b");
    EXPECT_EQ(doc.EntBlockDef[1].mTenN, 2);
    for (const TEntJwwBlockDef& def : doc.EntBlockDef)
        ExpectExactlySized(EntitiesOf(def));

    // Reading the one-line file into the same document shrinks every array to its new count, the
    // order list included, and clears MojiEncode.
    ASSERT_TRUE(doc.FileIn(smallPath));
    EXPECT_EQ(doc.EntLineN, 1);
    EXPECT_FALSE(doc.MojiEncode);
    ExpectExactlySized(EntitiesOf(doc));
    EXPECT_EQ(doc.EntNo.capacity(), 1);
}

// Texts written wide come back with their strings and font name intact, including the
// 300-character one. Any wide text sets MojiEncode, and a later read of a file with only narrow
// text clears it.
TEST_F(JwwEntityTest, WideStringsSetMojiEncode) {
    const QString longText = QString(300, QChar(u'図'));
    JwwTestWriter w(700);
    w.Header(TJwwData()).SetWide(true);
    w.Count(2).Moji(MakeMoji(1, QStringLiteral("寸法 ①"))).Moji(MakeMoji(2, longText));
    ASSERT_TRUE(Read(Tail(w.SetWide(false))));
    ASSERT_EQ(doc.EntMojiN, 2);
    EXPECT_EQ(doc.EntMoji[0].str, QStringLiteral("寸法 ①"));
    EXPECT_EQ(doc.EntMoji[0].strFontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(doc.EntMoji[1].str, longText);
    EXPECT_TRUE(doc.MojiEncode);

    ASSERT_TRUE(Read(Tail(JwwTestWriter(700).Header(TJwwData()).Count(1).Moji(MakeMoji(1, "a")))));
    EXPECT_FALSE(doc.MojiEncode);
}

// A NaN or infinite width or height reads as 3.0 and a NaN spacing as 0, while finite fields such
// as the angle are kept. The dimension's text repairs only its NaN width and keeps its height of
// 3.5.
TEST_F(JwwEntityTest, TextSizesThatAreNotFiniteAreRepaired) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TEntJwwMoji m = MakeMoji(1, "x");
    m.dSizeY = nan;
    m.dSizeX = -std::numeric_limits<double>::infinity();
    m.dKankaku = nan;
    TEntJwwSunpo s = MakeSunpo(2);
    s.Moji.dSizeX = nan;
    JwwTestWriter w(700);
    w.Header(TJwwData()).Count(2).Moji(m).Sunpo(s);
    ASSERT_TRUE(Read(Tail(w)));
    EXPECT_EQ(Val(doc.EntMoji[0].dSizeX), 3.0);
    EXPECT_EQ(Val(doc.EntMoji[0].dSizeY), 3.0);
    EXPECT_EQ(Val(doc.EntMoji[0].dKankaku), 0);
    EXPECT_EQ(Val(doc.EntMoji[0].degKakudo), 30);
    EXPECT_EQ(Val(doc.EntSunpo[0].Moji.dSizeX), 3.0);
    EXPECT_EQ(Val(doc.EntSunpo[0].Moji.dSizeY), 3.5);
}

// The drawing time in seconds becomes hours and zero-padded minutes with seconds dropped: 3725 s
// is 1 h 2 min 5 s, giving "1 : 02". Version 220 gives "0 : 00" for the same 3725. The memo splits
// at its first CRLF into the first line and the rest, and the joined text has an ideographic space
// in place of that CRLF, so a lone CRLF becomes just the space.
TEST_F(JwwEntityTest, FileInFillsTheDrawingInfo) {
    struct Row {
        int version;
        const char* memo;
        int seconds;
        const char* time;
        const char* line1;
        const char* rest;
        const char* text;
    };
    const std::vector<Row> rows = {
        {700, "A\r\nB\r\nC", 3725, "1 : 02", "A", "B\r\nC", "A\u3000B\r\nC"},
        {600, "plan", 59, "0 : 00", "plan", "", "plan"},
        {600, "", 36000, "10 : 00", "", "", ""},
        {600, "\r\n", 600, "0 : 10", "", "", "\u3000"},
        {220, "old", 3725, "0 : 00", "old", "", "old"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.memo);
        TJwwData src;
        src.Enthd.strMemo = QString::fromUtf8(r.memo);
        src.Enthd.lnDrawTime = r.seconds;
        src.Enthd.dPrtBairitsu = 0.25;
        JwwTestWriter w(r.version);
        w.Header(src).Count(0);
        const QString path = Save(Tail(w));
        ASSERT_TRUE(doc.FileIn(path));
        EXPECT_EQ(doc.Info.CurFileName, path);
        EXPECT_EQ(doc.Info.DrawTimeText, r.time);
        EXPECT_EQ(doc.Info.MemoLine1, QString::fromUtf8(r.line1));
        EXPECT_EQ(doc.Info.MemoRest, QString::fromUtf8(r.rest));
        EXPECT_EQ(doc.Info.MemoText, QString::fromUtf8(r.text));
        EXPECT_EQ(doc.Info.PrintScale, 0.25);
    }
}

// The preview counts every pass, passed-over tags included, and stops before the definitions.
TEST_F(JwwEntityTest, FilePrevInReadsABoundedPart) {
    // The tag here refers to an index never given out, so it is passed over; the definition and
    // one image follow, written by hand.
    JwwTestWriter w(700);
    w.Header(TJwwData()).Count(5).RefTag(77);
    for (int i = 0; i < 5; ++i)
        w.Line(MakeLine(i));
    w.Count(1).BlockDef(MakeDefFix(1), "A", 0).I32(1).Image("a.bmp", "data");
    const QString path = Save(w);
    doc.BindImageExp = doc.BindImageExr = true;
    doc.BindImageFolder = dir.path();

    // A limit of 3 passes covers the passed-over tag and two lines. The read stops there, short of
    // the definitions, still reports success and sets no file name.
    EXPECT_TRUE(doc.FilePrevIn(path, 3));
    EXPECT_EQ(doc.EntLineN, 2);
    EXPECT_EQ(doc.EntLine.size(), 2);
    EXPECT_EQ(doc.EntBlockDefN, 0);
    EXPECT_TRUE(doc.Info.CurFileName.isEmpty());

    // With room for everything, all five lines and the definition are read, but no image is taken
    // even with image export and reading turned on.
    EXPECT_TRUE(doc.FilePrevIn(path, 100));
    EXPECT_EQ(doc.EntLineN, 5);
    EXPECT_EQ(doc.EntBlockDefN, 1);
    EXPECT_EQ(doc.BindImageN, 0);
    EXPECT_TRUE(doc.Info.CurFileName.isEmpty());

    // A limit of 0 reads no entity, yet the header's count of 5 is still taken.
    EXPECT_TRUE(doc.FilePrevIn(path, 0));
    EXPECT_EQ(doc.EntLineN, 0);
    EXPECT_EQ(doc.Enthd.n1, 5);
}

} // namespace
