/*
 * Tests that documents written with FileOut at a chosen version read back through FileIn with the
 * same content, converted where the target version requires it. Summary turns a drawing or figure
 * into one text line per entity, in drawing order, followed by each referenced definition. Block
 * numbers in these lines are replaced by definition names, so two documents compare equal even
 * after definitions are renumbered. ExpectSame then names the first line that differs. Drawing and
 * FillObjects build the shared sample document, WriteAndRead is the common write-then-read step,
 * and JwwImageOutTest adds the image folders that embedded pictures are copied between.
 */
#include "jww_test_support.h"

#include "jww/jws_data.h"

#include "common/byte_fields.h"
#include "support/file_contents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The macro is a string literal, so the folder path and "/" join at compile time; file names are
// appended to it with +.
const QString kExamples = QStringLiteral(RUROZU_EXAMPLES_DIR "/");

// The sizeof r bytes of r's object representation as hex, so two values match only if every stored
// byte matches; doubles must round-trip bit for bit.
template <class T>
std::string Hex(const T& r) {
    return QByteArray(reinterpret_cast<const char*>(&r), sizeof r).toHex().toStdString();
}

// A text entity holds QString members, whose bytes are not the characters, so only the fixed part
// is compared as bytes and the font name and string are added as text.
std::string TextOf(const TEntJwwMoji& m) {
    // Binding to the base type takes just the TEntJwwMojiFix part of m.
    const TEntJwwMojiFix& fixed = m;
    return Hex(fixed) + ' ' + m.strFontName.toStdString() + '|' + m.str.toStdString();
}

// The name of the definition that a block number refers to: numbers change when definitions
// are renumbered, the definitions they refer to must not.
using DefName = std::function<std::string(Cardinal)>;

// What a file keeps of a list's entities, one line per entity in drawing order; withSxf also
// takes the dimension parts that only newer versions store.
void ListSummary(const TJwwConstEntityList& l, bool withSxf, const DefName& defName,
                 std::vector<std::string>& out) {
    // The count comes first, so lists of different lengths differ at once rather than after a long
    // shared prefix.
    out.push_back("entities " + std::to_string(*l.orderCount));
    // The generic lambda is instantiated for each entity type, and if constexpr picks how that
    // type is summarised.
    ForEachInOrder(l, [&](const auto& r) {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, TEntJwwMoji>) {
            out.push_back(TextOf(r));
        } else if constexpr (std::is_same_v<T, TEntJwwSunpo>) {
            // A dimension's text part has strings, so it goes through TextOf, while its attribute
            // and line are compared as bytes.
            out.push_back(Hex(r.att) + ' ' + Hex(r.Sen) + ' ' + TextOf(r.Moji));
            // Callers pass withSxf false for versions below 420, and then the bSxfMode flag and
            // the four points and two lines after it are not compared.
            if (!withSxf) return;
            out.push_back(std::to_string(r.bSxfMode) + ' ' + Hex(r.Ho1) + ' ' + Hex(r.Ho2));
            for (const TEntJwwTen& t : {r.Te1, r.Te2, r.Kt1, r.Kt2})
                out.push_back(Hex(t));
        } else if constexpr (std::is_same_v<T, TEntJwwBlock>) {
            // The reference is copied and its number zeroed so the bytes ignore renumbering; the
            // definition's name stands in for the number. For example, a reference to definition 9
            // that comes back numbered 1 still reads "of 9".
            TEntJwwBlock unnumbered = r;
            unnumbered.nNumber = 0;
            out.push_back(Hex(unnumbered) + " of " + defName(r.nNumber));
        } else {
            // Every other kind is compared by its raw bytes.
            out.push_back(Hex(r));
        }
    });
}

// withSxf defaults to true; the round-trip tests pass ver >= 420 so that older files are not
// expected to keep the newer dimension parts.
template <class Doc>
std::vector<std::string> Summary(const Doc& d, bool withSxf = true) {
    // A linear search by nNumber; a number that no definition has yields "none", so a dangling
    // reference still gives a comparable line.
    const DefName defName = [&d](Cardinal n) {
        for (int i = 0; i < d.EntBlockDefN; ++i)
            if (d.EntBlockDef[i].nNumber == n) return d.EntBlockDef[i].strName.toStdString();
        return std::string("none");
    };
    std::vector<std::string> out;
    ListSummary(EntitiesOf(d), withSxf, defName, out);
    for (int i = 0; i < d.EntBlockDefN; ++i) {
        const TEntJwwBlockDef& def = d.EntBlockDef[i];
        // Definitions without ref_flag are left out, so a source holding unreferenced definitions
        // can still match a read-back file that does not have them.
        if (!def.ref_flag) continue;
        // Copying into the fixed type leaves out the name and entity lists, and the number is
        // zeroed for the same reason as in block references.
        TEntJwwBlockDefFix fixed = def;
        fixed.nNumber = 0;
        out.push_back("definition " + Hex(fixed) + ' ' + def.strName.toStdString());
        ListSummary(EntitiesOf(def), withSxf, defName, out);
    }
    return out;
}

// Reports the first entity that differs, readable where a whole summary would not be.
void ExpectSame(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
    // This four-iterator form stops at the end of the shorter list, so a list that is a prefix of
    // the other stops with one iterator at its end.
    const auto [g, e] = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    if (g == got.end() && e == expected.end()) return;
    // The index is of the first differing line, and both sizes are shown; "(end)" marks the list
    // that ran out first.
    ADD_FAILURE() << "line " << (g - got.begin()) << " of " << got.size() << "/" << expected.size()
                  << "\n got:      " << (g == got.end() ? "(end)" : *g)
                  << "\n expected: " << (e == expected.end() ? "(end)" : *e);
}

// Files before the 15-byte attribute have no widths.
void DropWidths(TEntJwwAttr& a) {
    // Used on the expected side for versions below 351, whose 13-byte attribute has no room for
    // the width that the 15-byte one stores.
    a.nPenWidth = 0;
}

template <class Doc>
void DropAllWidths(Doc& d) {
    // A dimension carries attributes in its line and text parts as well as its own, and all three
    // lose their widths.
    const auto drop = [](auto& r) {
        using T = std::decay_t<decltype(r)>;
        DropWidths(r.att);
        if constexpr (std::is_same_v<T, TEntJwwSunpo>) {
            DropWidths(r.Sen.att);
            DropWidths(r.Moji.att);
        }
    };
    ForEachEntity(EntitiesOf(d), drop);
    // Each definition's own attribute is cleared as well as those of its entities.
    for (TEntJwwBlockDef& def : d.EntBlockDef) {
        DropWidths(def.att);
        ForEachEntity(EntitiesOf(def), drop);
    }
}

// The list is taken by value, but order and orderCount are pointers into the document, so the
// append lands there; the count is kept equal to the order size.
void AddEntity(TJwwEntityList l, int type, int index) {
    l.order->append({type, index});
    *l.orderCount = int(l.order->size());
}

// Every entity kind at the top level, and two definitions, the first placing the second.
template <class Doc>
void FillObjects(Doc& d) {
    TEntJwwTen plain = MakeTen(4, false);
    plain.dBairitsu = 1; // a plain point reads back at scale 1
    TEntJwwSolid penSolid = MakeSolid(17, 3);
    penSolid.Color = 0; // only a solid of pen 10 stores its colour
    Append(d.EntLine, d.EntLineN, MakeLine(1));
    Append(d.EntEnko, d.EntEnkoN, MakeEnko(2));
    Append(d.EntTen, d.EntTenN, MakeTen(3, true));
    Append(d.EntTen, d.EntTenN, plain);
    Append(d.EntMoji, d.EntMojiN, MakeMoji(5, QStringLiteral("平面図 A")));
    Append(d.EntSunpo, d.EntSunpoN, MakeSunpo(6));
    Append(d.EntSolid, d.EntSolidN, MakeSolid(16, 10));
    Append(d.EntSolid, d.EntSolidN, penSolid);
    // References definition number 0, the outer definition added below.
    Append(d.EntBlock, d.EntBlockN, MakeBlockRef(0, 40, 50));
    // The solids are placed first and last, so drawing order differs from the order within each
    // kind's array, and the summaries must follow the order list to match.
    const TEntJwwNo order[] = {{kJwwSolid, 0}, {kJwwLine, 0},  {kJwwEnko, 0},
                               {kJwwTen, 0},   {kJwwTen, 1},   {kJwwMoji, 0},
                               {kJwwSunpo, 0}, {kJwwSolid, 1}, {kJwwBlock, 0}};
    for (const TEntJwwNo& no : order)
        AddEntity(EntitiesOf(d), no.EntType, no.EntNo);

    TEntJwwBlockDef outer;
    // Assigning through the base reference sets only the fixed part, leaving the name and lists to
    // be filled next.
    static_cast<TEntJwwBlockDefFix&>(outer) = MakeDefFix(0);
    outer.strName = QStringLiteral("取手");
    Append(outer.mLine, outer.mLineN, MakeLine(20));
    // The outer definition places definition 1, so references nest two levels deep: the top level
    // places 0, and 0 places 1.
    Append(outer.mBlock, outer.mBlockN, MakeBlockRef(1, 5, 5));
    AddEntity(EntitiesOf(outer), kJwwLine, 0);
    AddEntity(EntitiesOf(outer), kJwwBlock, 0);
    TEntJwwBlockDef inner;
    static_cast<TEntJwwBlockDefFix&>(inner) = MakeDefFix(1);
    inner.strName = QStringLiteral("内");
    Append(inner.mMoji, inner.mMojiN, MakeMoji(21, QStringLiteral("x")));
    Append(inner.mSunpo, inner.mSunpoN, MakeSunpo(30));
    AddEntity(EntitiesOf(inner), kJwwMoji, 0);
    AddEntity(EntitiesOf(inner), kJwwSunpo, 0);
    // Outer is appended first and inner second, so their list positions agree with their numbers 0
    // and 1.
    Append(d.EntBlockDef, d.EntBlockDefN, outer);
    Append(d.EntBlockDef, d.EntBlockDefN, inner);
    // Built after both definitions are present; the round-trip test then expects EntBlockTreeN to
    // be 2.
    d.MakeBlockTree();
}

// A drawing read from a file of version ver, with header values unlike the blank ones.
TJwwData Drawing(int ver) {
    // The standard tables go in first; each header value set below is one that DrawingRoundTrips
    // checks against the first version that stores it.
    TJwwData d;
    SetStandardTables(d);
    TEntJwwHeader& h = d.Enthd;
    h.jwVer = ver;
    // A memo of two lines joined by CR LF, so the line break has to survive the round trip.
    h.strMemo = QStringLiteral("一行目\r\n二行目");
    h.nWriteGLay = 4;
    h.lnSunpou3 = 50150030;
    h.dPrtBairitsu = 2.5;
    h.dMemoriX = 7.5;
    h.dTenkuuZuEnkoR = 100;
    h.nZoomJumpGLay[5] = 3;
    h.dZoomJumpBairitsu[2] = 4;
    h.lnDrawTime = 3725;
    h.dBoxSunpouX = 1.5;
    h.SolidColor = 0xC0C0C0;
    h.nPrtDpi = 2;
    h.nPrtDispOnlyNonDraw = 1;
    h.nMojiShu = 3;
    h.adMojiKijunZureY2 = 1;
    // The layer, group and colour rows changed here are the ones the field table reads back by the
    // same indexes.
    d.EntLay[17].aStrLayName = QStringLiteral("壁");
    d.EntLgrp[1].aStrGLayName = QStringLiteral("1階");
    d.EntLgrp[2].adScale = 100;
    d.EntColS[120].astrUDColorName = QStringLiteral("灰");
    FillObjects(d);
    return d;
}

// Path and dir come from JwwFileTest; each test writes into that folder.
class JwwFileOutTest : public JwwFileTest {
protected:
    // Writes src as version ver and reads the file into back.
    template <class Doc>
    void WriteAndRead(Doc& src, int ver, Doc& back, const QString& name = QStringLiteral("o.jww")) {
        // A fatal assertion in a void helper returns only from the helper, so a caller that goes
        // on sees back as it was, and its own checks then fail too.
        ASSERT_TRUE(src.FileOut(Path(name), ver)) << src.LastError.toStdString();
        // A successful write must also leave no error text behind.
        EXPECT_TRUE(src.LastError.isEmpty());
        ASSERT_TRUE(back.FileIn(Path(name))) << back.LastError.toStdString();
    }

    // A drawing holding one line with the attribute a, written as ver and read back.
    TEntJwwAttr LineAttrAfter(const TEntJwwAttr& a, int ver) {
        // A drawing with one line entity, so the attribute under test is the only one that gets
        // converted.
        TJwwData d;
        Append(d.EntLine, d.EntLineN, MakeLine(a, 0, 0, 1, 1));
        AddEntity(EntitiesOf(d), kJwwLine, 0);
        TJwwData back;
        WriteAndRead(d, ver, back);
        // If the read does not give exactly one line, a default attribute is returned, so the
        // row's expectations fail instead of indexing out of range.
        return back.EntLineN == 1 ? back.EntLine[0].att : TEntJwwAttr();
    }
};

TEST(JwwFileOutOption, OnlySixBitsAreKept) {
    // Option 7 is set first so that a rejected value is seen to reset the option rather than keep
    // it: 64 and -1 both give 0. -1 would give 63 if only the low six bits were kept, so values
    // outside 0 to 63 are cleared, not masked.
    for (const auto& [n, kept] : {std::pair{63, 63}, {0, 0}, {0x21, 0x21}, {64, 0}, {-1, 0}}) {
        TJwwData d;
        d.SetFileOutOption(7);
        d.SetFileOutOption(n);
        EXPECT_EQ(d.FileOutOpt, kept) << n;
    }
}

// Every version branch keeps what it stores: the header rows of the version, every entity and
// the definitions. A second write of what was read gives the same bytes.
TEST_F(JwwFileOutTest, DrawingRoundTripsInEveryVersion) {
    TJwwData blank; // what a read leaves of the rows a version does not store
    // Resized so that row 120, which the colour fields read, exists in blank.
    blank.EntColS.resize(257);
    // Each getter wraps its value in a QVariant, so fields of different types compare with one
    // EXPECT_EQ; from is the first version whose files carry the field.
    const struct Field {
        const char* name;
        int from; // first version that stores it
        std::function<QVariant(const TJwwData&)> get;
    } fields[] = {
        {"memo", 220, [](const TJwwData& d) { return QVariant(d.Enthd.strMemo); }},
        {"write group", 220, [](const TJwwData& d) { return QVariant(d.Enthd.nWriteGLay); }},
        {"dimension settings", 220, [](const TJwwData& d) { return QVariant(d.Enthd.lnSunpou3); }},
        {"print scale", 220, [](const TJwwData& d) { return QVariant(d.Enthd.dPrtBairitsu); }},
        {"grid", 220, [](const TJwwData& d) { return QVariant(d.Enthd.dMemoriX); }},
        {"layer name", 220, [](const TJwwData& d) { return QVariant(d.EntLay[17].aStrLayName); }},
        {"group name", 220, [](const TJwwData& d) { return QVariant(d.EntLgrp[1].aStrGLayName); }},
        {"group scale", 220, [](const TJwwData& d) { return QVariant(d.EntLgrp[2].adScale); }},
        {"view 2", 220, [](const TJwwData& d) { return QVariant(d.Enthd.dZoomJumpBairitsu[2]); }},
        {"editing time", 223, [](const TJwwData& d) { return QVariant(d.Enthd.lnDrawTime); }},
        {"box dimension", 225, [](const TJwwData& d) { return QVariant(d.Enthd.dBoxSunpouX); }},
        {"solid colour", 230, [](const TJwwData& d) { return QVariant(d.Enthd.SolidColor); }},
        {"view 5 group", 231, [](const TJwwData& d) { return QVariant(d.Enthd.nZoomJumpGLay[5]); }},
        {"sky view", 300, [](const TJwwData& d) { return QVariant(d.Enthd.dTenkuuZuEnkoR); }},
        {"colour name", 420,
         [](const TJwwData& d) { return QVariant(d.EntColS[120].astrUDColorName); }},
        {"colour 120", 420, [](const TJwwData& d) { return QVariant(d.EntColS[120].aPenColor); }},
        {"print dpi", 600, [](const TJwwData& d) { return QVariant(d.Enthd.nPrtDpi); }},
        {"print mode", 220,
         [](const TJwwData& d) { return QVariant(d.Enthd.nPrtDispOnlyNonDraw); }},
        {"text type 3", 220, [](const TJwwData& d) { return QVariant(d.EntMoj[2].adMojiY); }},
        {"text type", 220, [](const TJwwData& d) { return QVariant(d.Enthd.nMojiShu); }},
        {"last field", 220, [](const TJwwData& d) { return QVariant(d.Enthd.adMojiKijunZureY2); }},
    };
    // Each listed version is written with option 0, and 700 and 351 also with 0x20, which the read
    // reports as MojiEncode.
    for (const auto& [ver, opt] : {std::pair{220, 0},
                                   {230, 0},
                                   {300, 0},
                                   {351, 0},
                                   {420, 0},
                                   {600, 0},
                                   {700, 0},
                                   {700, 0x20},
                                   {351, 0x20}}) {
        SCOPED_TRACE(testing::Message() << "version " << ver << " options " << opt);
        TJwwData src = Drawing(ver);
        src.SetFileOutOption(opt);
        TJwwData back;
        WriteAndRead(src, ver, back);
        EXPECT_EQ(back.Enthd.jwVer, ver);
        EXPECT_EQ(back.MojiEncode, opt == 0x20);
        for (const Field& f : fields) {
            SCOPED_TRACE(f.name);
            // A field the version does not store must read back as in blank. For example, sky view
            // (from 300) must come back as 100 at 300 but as blank's value at 230.
            EXPECT_EQ(f.get(back), f.get(ver >= f.from ? src : blank));
        }
        TJwwData expected = Drawing(ver);
        // Files below 351 store no widths, so the expected document has its widths cleared before
        // comparing.
        if (ver < 351) DropAllWidths(expected);
        ExpectSame(Summary(back, ver >= 420), Summary(expected, ver >= 420));
        EXPECT_EQ(back.EntBlockTreeN, 2);

        // The read-back document written again with the same option must give the first file's
        // bytes, so the read keeps everything the writer uses.
        back.SetFileOutOption(opt);
        ASSERT_TRUE(back.FileOut(Path("again.jww"), ver));
        EXPECT_EQ(FileContents(Path("again.jww")), FileContents(Path("o.jww")));
    }
}

TEST_F(JwwFileOutTest, FigureRoundTripsWithItsVersionAdjusted) {
    for (const auto& [ver, written] :
         {std::pair{200, 230}, {230, 230}, {300, 351}, {351, 351}, {420, 420}, {700, 700}}) {
        SCOPED_TRACE(ver);
        TJwsData src;
        src.Enthd.jwVer = written;
        src.Enthd.BasePoint_x = 12.5;
        src.Enthd.dmy03 = 33;
        src.Enthd.dmy14 = 1.25;
        src.Enthd.My2 = 200;
        // Resized to 16 so that group 15 exists before it is set.
        src.EntLgrp.resize(16);
        src.EntLgrp[15].adScale = 20;
        FillObjects(src);
        TJwsData back;
        WriteAndRead(src, ver, back, QStringLiteral("o.jws"));
        const QByteArray bytes = FileContents(Path("o.jws"));
        // The figure file begins with "JwsData" followed by 193 '.' bytes, 200 bytes in all before
        // anything else.
        EXPECT_EQ(bytes.left(7), "JwsData");
        EXPECT_EQ(bytes.mid(7, 193), QByteArray(193, '.'));
        EXPECT_EQ(back.Enthd.jwVer, written);
        EXPECT_EQ(back.Enthd.BasePoint_x, 12.5);
        EXPECT_EQ(back.Enthd.dmy03, 33);
        EXPECT_EQ(back.Enthd.dmy14, 1.25);
        EXPECT_EQ(back.Enthd.My2, 200);
        EXPECT_EQ(back.EntLgrp[15].adScale, 20);
        // Widths are dropped against the version that was actually written, not the one requested.
        if (written < 351) DropAllWidths(src);
        ExpectSame(Summary(back, written >= 420), Summary(src, written >= 420));
    }
}

// Older versions get the nearest standard line types and colours; numbers that no version knows
// fall back to the defaults; layers and widths out of range become 0.
TEST_F(JwwFileOutTest, AttributesAreConvertedForTheTargetVersion) {
    // Each row gives an input attribute, a target version and the fields expected after the round
    // trip; the same input can be kept at 420 yet mapped down at 410. For example, type 35, pen
    // 105 and width 5 come back as type 8, pen 4 and width 5 at 410.
    const struct Row {
        const char* what;
        AttrFields in;
        int ver;
        int ltype, pen, width, layer, group;
    } rows[] = {
        {"extended for 410", {.ltype = 35, .pen = 105, .width = 5}, 410, 8, 4, 5, 0, 0},
        {"extended for 420", {.ltype = 35, .pen = 105, .width = 5}, 420, 35, 105, 5, 0, 0},
        {"unnamed type for 410", {.ltype = 50, .pen = 120}, 410, 1, 1, 0, 0, 0},
        {"unnamed type for 420", {.ltype = 50, .pen = 120}, 420, 50, 120, 0, 0, 0},
        {"double length for 410", {.ltype = 44, .pen = 116}, 410, 17, 2, 0, 0, 0},
        {"type 10 for 700", {.ltype = 10, .pen = 9}, 700, 1, 9, 0, 0, 0},
        {"type 10 for 220", {.ltype = 10, .pen = 0}, 220, 1, 1, 0, 0, 0},
        {"colour 400", {.ltype = 2, .pen = 400}, 700, 2, 1, 0, 0, 0},
        {"layer 16", {.ltype = 1, .pen = 1, .layer = 16, .group = 15}, 700, 1, 1, 0, 0, 15},
        {"group 16", {.ltype = 1, .pen = 1, .layer = 15, .group = 16}, 700, 1, 1, 0, 15, 0},
        {"width 30001", {.ltype = 1, .pen = 1, .width = 30001}, 700, 1, 1, 0, 0, 0},
        {"width 30000", {.ltype = 1, .pen = 1, .width = 30000}, 700, 1, 1, 30000, 0, 0},
        {"no width in 350", {.ltype = 1, .pen = 1, .width = 30}, 350, 1, 1, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Only the attribute is varied; the line itself is the same in every row.
        const TEntJwwAttr a = LineAttrAfter(MakeAttr(row.in), row.ver);
        EXPECT_EQ(Val(a.nPenStyle), row.ltype);
        EXPECT_EQ(Val(a.nPenColor), row.pen);
        EXPECT_EQ(Val(a.nPenWidth), row.width);
        EXPECT_EQ(Val(a.nLayer), row.layer);
        EXPECT_EQ(Val(a.nGLayer), row.group);
    }
}

// Each kind has its own checks: points and texts know fewer line types, a solid has pen 10, and
// blocks keep what they have.
TEST_F(JwwFileOutTest, EachKindChecksItsOwnNumbers) {
    // Every kind is written at 410, where the extended numbers do not exist, so each must map or
    // keep its numbers by its own rules.
    TJwwData d;
    TEntJwwTen ten = MakeTen(1, false);
    ten.att = MakeAttr({.ltype = 5, .pen = 105});
    TEntJwwMoji moji = MakeMoji(2, QStringLiteral("a"));
    moji.att = MakeAttr({.ltype = 0, .pen = 10});
    TEntJwwSolid solid = MakeSolid(3, 10);
    TEntJwwEnko arc = MakeEnko(4);
    arc.att = MakeAttr({.ltype = 36, .pen = 117});
    TEntJwwBlock block = MakeBlockRef(9);
    block.att = MakeAttr({.ltype = 200, .pen = 200});
    Append(d.EntTen, d.EntTenN, ten);
    Append(d.EntMoji, d.EntMojiN, moji);
    Append(d.EntSolid, d.EntSolidN, solid);
    Append(d.EntEnko, d.EntEnkoN, arc);
    Append(d.EntBlock, d.EntBlockN, block);
    for (int type : {kJwwTen, kJwwMoji, kJwwSolid, kJwwEnko, kJwwBlock})
        AddEntity(EntitiesOf(d), type, 0);
    TJwwData back;
    WriteAndRead(d, 410, back);
    ASSERT_EQ(back.EntTenN, 1);
    // The point's type 5 becomes 1 and its pen 105 becomes 4.
    EXPECT_EQ(Val(back.EntTen[0].att.nPenStyle), 1);
    EXPECT_EQ(Val(back.EntTen[0].att.nPenColor), 4);
    // The text's type 0 and pen 10 both come back as 1.
    EXPECT_EQ(Val(back.EntMoji[0].att.nPenStyle), 1);
    EXPECT_EQ(Val(back.EntMoji[0].att.nPenColor), 1);
    // The solid keeps pen 10 and its own colour, the one case in which a solid stores a colour.
    EXPECT_EQ(Val(back.EntSolid[0].att.nPenColor), 10);
    EXPECT_EQ(Val(back.EntSolid[0].Color), Val(solid.Color));
    // The arc's type 36 and pen 117 become 8 and 1, as a line's would be mapped.
    EXPECT_EQ(Val(back.EntEnko[0].att.nPenStyle), 8);
    EXPECT_EQ(Val(back.EntEnko[0].att.nPenColor), 1);
    // A block reference keeps 200 and 200, numbers that the other kinds would have replaced.
    EXPECT_EQ(Val(back.EntBlock[0].att.nPenStyle), 200);
    EXPECT_EQ(Val(back.EntBlock[0].att.nPenColor), 200);
}

TEST_F(JwwFileOutTest, AttributesBefore351TakeThirteenBytes) {
    TJwwData d;
    // Three lines in a drawing that holds nothing else, so the two files differ only in the
    // attributes.
    for (int i = 0; i < 3; ++i) {
        Append(d.EntLine, d.EntLineN, MakeLine(i));
        AddEntity(EntitiesOf(d), kJwwLine, i);
    }
    ASSERT_TRUE(d.FileOut(Path("350.jww"), 350));
    ASSERT_TRUE(d.FileOut(Path("351.jww"), 351));
    // Six bytes for three entities is 2 bytes per attribute: 13 bytes below 351 against 15 from
    // 351.
    EXPECT_EQ(FileContents(Path("351.jww")).size() - FileContents(Path("350.jww")).size(), 3 * 2);
}

// Values the program could not use are written repaired; the rest as stored.
TEST_F(JwwFileOutTest, HeaderValuesAreRepairedAsWritten) {
    // set damages one value of a standard drawing, and get reads back the value expected after the
    // write repaired it.
    const struct Row {
        const char* what;
        int ver;
        std::function<void(TJwwData&)> set;
        std::function<QVariant(const TJwwData&)> get;
        QVariant expected;
    } rows[] = {
        {"widest line for 420", 420, [](TJwwData& d) { d.Enthd.nMaxDrawWid = -450; },
         [](const TJwwData& d) { return QVariant(d.Enthd.nMaxDrawWid); }, -101},
        {"widest line for 421", 421, [](TJwwData& d) { d.Enthd.nMaxDrawWid = -450; },
         [](const TJwwData& d) { return QVariant(d.Enthd.nMaxDrawWid); }, -450},
        {"no dpi for 600", 600,
         [](TJwwData& d) { d.Enthd.nPrtDpi = 0, d.Enthd.nPrtDispOnlyNonDraw = 3; },
         [](const TJwwData& d) {
             // Two fields packed into one number, so one comparison checks both. For example, dpi
             // 0 with mode 3 written as 600 reads 13, that is dpi 1 and mode 3, while at 599 it
             // reads 3, as dpi stays 0.
             return QVariant(10 * d.Enthd.nPrtDpi + d.Enthd.nPrtDispOnlyNonDraw);
         },
         13},
        {"no dpi for 599", 599,
         [](TJwwData& d) { d.Enthd.nPrtDpi = 0, d.Enthd.nPrtDispOnlyNonDraw = 3; },
         [](const TJwwData& d) {
             return QVariant(10 * d.Enthd.nPrtDpi + d.Enthd.nPrtDispOnlyNonDraw);
         },
         3},
        {"dpi 2 for 600", 600,
         [](TJwwData& d) { d.Enthd.nPrtDpi = 2, d.Enthd.nPrtDispOnlyNonDraw = 3; },
         [](const TJwwData& d) {
             return QVariant(10 * d.Enthd.nPrtDpi + d.Enthd.nPrtDispOnlyNonDraw);
         },
         23},
        {"empty layer name", 700, [](TJwwData& d) { d.EntLay[3].aStrLayName.clear(); },
         [](const TJwwData& d) { return QVariant(d.EntLay[3].aStrLayName); }, QString()},
        {"tab as layer name", 700, [](TJwwData& d) { d.EntLay[3].aStrLayName = "\t"; },
         [](const TJwwData& d) { return QVariant(d.EntLay[3].aStrLayName); }, QString(" ")},
        {"break in group name", 700, [](TJwwData& d) { d.EntLgrp[3].aStrGLayName = "a^mb"; },
         [](const TJwwData& d) { return QVariant(d.EntLgrp[3].aStrGLayName); }, QString("ab")},
        {"pen colour", 700, [](TJwwData& d) { d.EntCol[2].aPenColor = 0x1000000; },
         [](const TJwwData& d) { return QVariant(d.EntCol[2].aPenColor); }, 0},
        {"pen width", 700, [](TJwwData& d) { d.EntCol[2].anPenWidth = 40; },
         [](const TJwwData& d) { return QVariant(d.EntCol[2].anPenWidth); }, 16},
        {"background print colour", 700, [](TJwwData& d) { d.EntCol[0].aPrtPenColor = 5; },
         [](const TJwwData& d) { return QVariant(d.EntCol[0].aPrtPenColor); }, 0xFFFFFF},
        {"print width", 700, [](TJwwData& d) { d.EntCol[3].anPrtPenWidth = 0; },
         [](const TJwwData& d) { return QVariant(d.EntCol[3].anPrtPenWidth); }, 1},
        {"print point radius", 700, [](TJwwData& d) { d.EntCol[3].adPrtTenHankei = 20; },
         [](const TJwwData& d) { return QVariant(d.EntCol[3].adPrtTenHankei); }, 10.0},
        {"blank colour name", 700, [](TJwwData& d) { d.EntColS[5].astrUDColorName = " "; },
         [](const TJwwData& d) { return QVariant(d.EntColS[5].astrUDColorName); }, "Color_5"},
        {"user colour prints as shown", 700,
         [](TJwwData& d) { d.EntColS[30].aPenColor = 7, d.EntColS[30].aPrtPenColor = 9; },
         [](const TJwwData& d) { return QVariant(d.EntColS[30].aPrtPenColor); }, 7},
        {"empty line type", 700, [](TJwwData& d) { d.EntLtpS[3].alLType = 0; },
         [](const TJwwData& d) { return QVariant(d.EntLtpS[3].alLType); }, -1},
        {"odd user line type", 700, [](TJwwData& d) { d.EntLtpS[20].anUDLTypeSegment = 3; },
         [](const TJwwData& d) {
             const TEntJwwLineTypeExNo& t = d.EntLtpS[20];
             return QVariant(QStringList{t.astrUDLTypeName, QString::number(t.alLType, 16),
                                         QString::number(t.anUDLTypeSegment),
                                         QString::number(t.aadUDLTypePitch[2]),
                                         QString::number(t.aadUDLTypePitch[3])});
         },
         QStringList{"LType_20", "-3c3c3c3d", "2", "1", "0"}},
        {"user line type", 700,
         [](TJwwData& d) {
             // The braces fill the fields in declaration order; the expected row shows 0x0F0F read
             // back as 3855, 4 segments, the name "dash" and pitch[4] as 4.
             d.EntLtpS[20] = {0x0F0F, 1, 2, 3, "dash", 4, {0, 1, 2, 3, 4}};
         },
         [](const TJwwData& d) {
             const TEntJwwLineTypeExNo& t = d.EntLtpS[20];
             return QVariant(QStringList{t.astrUDLTypeName, QString::number(t.alLType),
                                         QString::number(t.anUDLTypeSegment),
                                         QString::number(t.aadUDLTypePitch[4])});
         },
         QStringList{"dash", "3855", "4", "4"}},
        {"negative text type size", 700, [](TJwwData& d) { d.EntMoj[4].adMojiX = -5; },
         [](const TJwwData& d) { return QVariant(d.EntMoj[4].adMojiX); }, 5.0},
        {"zero text size", 700, [](TJwwData& d) { d.Enthd.dMojiSizeY = 0; },
         [](const TJwwData& d) { return QVariant(d.Enthd.dMojiSizeY); }, 1e-10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TJwwData d;
        // The standard tables make every row start from the same valid document, so the one
        // changed value is all that differs.
        SetStandardTables(d);
        row.set(d);
        TJwwData back;
        WriteAndRead(d, row.ver, back);
        EXPECT_EQ(row.get(back), row.expected);
    }
}

TEST_F(JwwFileOutTest, StringForms) {
    TJwwData d;
    SetStandardTables(d);
    d.EntLay[0].aStrLayName = QStringLiteral("abc");
    // Option 0x20 writes strings in the UTF-16 form even when code page 932 could hold them.
    d.SetFileOutOption(0x20);
    ASSERT_TRUE(d.FileOut(Path("wide.jww"), 700));
    // FF FE FF, a one-byte count of 3 characters, then "abc" as UTF-16LE, 2 bytes per character.
    EXPECT_TRUE(
        FileContents(Path("wide.jww")).contains(QByteArray::fromHex("FFFEFF03610062006300")));

    // Each character is 2 bytes in code page 932, so the string takes 300 bytes, more than a
    // one-byte length can count.
    const QString long300 = QString(150, QChar(u'図'));
    d.EntLay[0].aStrLayName = long300;
    d.SetFileOutOption(0);
    ASSERT_TRUE(d.FileOut(Path("long.jww"), 700));
    // FF followed by the 16-bit little-endian length 0x012C, which is 300, and then the bytes.
    EXPECT_TRUE(FileContents(Path("long.jww"))
                    .contains(QByteArray::fromHex("FF2C01") + StrToSjis(long300)));
    TJwwData back;
    ASSERT_TRUE(back.FileIn(Path("long.jww")));
    EXPECT_EQ(back.EntLay[0].aStrLayName, long300);

    // Only a string code page 932 cannot hold takes the UTF-16 form; nothing becomes "?".
    const QString rare = QStringLiteral("𠮷野家 é €");
    d.EntLay[0].aStrLayName = rare;
    d.EntLay[1].aStrLayName = QStringLiteral("吉野家");
    ASSERT_TRUE(d.FileOut(Path("rare.jww"), 351));
    const QByteArray bytes = FileContents(Path("rare.jww"));
    // The count is in UTF-16 units: the first character is a surrogate pair, so the string counts
    // 8 units.
    EXPECT_TRUE(
        bytes.contains(QByteArray::fromHex("FFFEFF") + char(rare.size()) + StrToWide(rare)));
    // A string code page 932 can hold keeps the short form: one length byte, 6 for three 2-byte
    // characters, then the bytes.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("06") + StrToSjis(QStringLiteral("吉野家"))));
    ASSERT_TRUE(back.FileIn(Path("rare.jww")));
    EXPECT_EQ(back.EntLay[0].aStrLayName, rare);
    EXPECT_EQ(back.EntLay[1].aStrLayName, QStringLiteral("吉野家"));
}

// A dimension with the parts of newer files keeps them in an older file as objects of their own.
TEST_F(JwwFileOutTest, ExtendedDimensionsAreSplitForOlderVersions) {
    // Version 600 source, so the dimension with bSxfMode set carries its extra parts.
    TJwwData d;
    d.Enthd.jwVer = 600;
    TEntJwwSunpo dim = MakeSunpo(1);
    dim.bSxfMode = 1;
    // All four points are cleared so the split can be seen: the two Te points keep 0, and the two
    // Kt points come back set to 1.
    for (TEntJwwTen* t : {&dim.Te1, &dim.Te2, &dim.Kt1, &dim.Kt2})
        t->bKariten = 0;
    Append(d.EntSunpo, d.EntSunpoN, dim);
    Append(d.EntLine, d.EntLineN, MakeLine(30));
    AddEntity(EntitiesOf(d), kJwwSunpo, 0);
    AddEntity(EntitiesOf(d), kJwwLine, 0);

    TJwwData old;
    WriteAndRead(d, 351, old);
    // Two entities plus six new ones: the dimension's two lines and four points become objects of
    // their own.
    EXPECT_EQ(old.Enthd.n1, 2 + 6);
    ASSERT_EQ(old.EntSunpoN, 1);
    ASSERT_EQ(old.EntLineN, 3);
    ASSERT_EQ(old.EntTenN, 4);
    // The split lines come before the drawing's own line in the line array, which moves from index
    // 0 to index 2.
    EXPECT_EQ(Val(old.EntLine[0].start_x), Val(dim.Ho1.start_x));
    EXPECT_EQ(Val(old.EntLine[1].start_x), Val(dim.Ho2.start_x));
    EXPECT_EQ(Val(old.EntLine[2].start_x), 30);
    const TEntJwwTen* parts[] = {&dim.Te1, &dim.Te2, &dim.Kt1, &dim.Kt2};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Val(old.EntTen[i].start_x), Val(parts[i]->start_x));
        EXPECT_EQ(Val(old.EntTen[i].bKariten), i < 2 ? Val(parts[i]->bKariten) : 1u);
    }

    TJwwData same;
    WriteAndRead(d, 600, same);
    // At 600 nothing is split; the dimension keeps its flag and points.
    EXPECT_EQ(same.Enthd.n1, 2);
    ASSERT_EQ(same.EntSunpoN, 1);
    EXPECT_EQ(same.EntSunpo[0].bSxfMode, 1);
    EXPECT_EQ(Val(same.EntSunpo[0].Kt2.start_x), Val(dim.Kt2.start_x));

    // With the source marked 351, the dimension is not split, even though bSxfMode is still set;
    // old is read into again.
    d.Enthd.jwVer = 351; // a file that never had the parts
    WriteAndRead(d, 300, old);
    EXPECT_EQ(old.Enthd.n1, 2);
}

// Only referenced definitions are written, numbered in list order; references follow them.
TEST_F(JwwFileOutTest, DefinitionsAreRenumbered) {
    TJwwData d;
    // Three definitions, numbered 5, 7 and 9, in list order.
    for (Cardinal n : {5u, 7u, 9u}) {
        TEntJwwBlockDef def;
        static_cast<TEntJwwBlockDefFix&>(def) = MakeDefFix(n);
        def.strName = QString::number(n);
        Append(d.EntBlockDef, d.EntBlockDefN, def);
    }
    // References to 9, 5, 9 and 42; 7 is never placed, and 42 matches no definition.
    for (Cardinal n : {9u, 5u, 9u, 42u}) {
        Append(d.EntBlock, d.EntBlockN, MakeBlockRef(n));
        AddEntity(EntitiesOf(d), kJwwBlock, d.EntBlockN - 1);
    }
    d.MakeBlockTree();
    TJwwData back;
    WriteAndRead(d, 700, back);
    // 7 is dropped, 5 becomes 0 and 9 becomes 1, following their list order, not the order in
    // which they are first referenced.
    ASSERT_EQ(back.EntBlockDefN, 2);
    EXPECT_EQ(back.EntBlockDef[0].strName, "5");
    EXPECT_EQ(Val(back.EntBlockDef[0].nNumber), 0u);
    EXPECT_EQ(back.EntBlockDef[1].strName, "9");
    EXPECT_EQ(Val(back.EntBlockDef[1].nNumber), 1u);
    ASSERT_EQ(back.EntBlockN, 4);
    // The references follow their definitions: 9 gives 1 and 5 gives 0, while the dangling 42
    // comes back as 0.
    for (const auto& [i, number] : {std::pair{0, 1u}, {1, 0u}, {2, 1u}, {3, 0u}})
        EXPECT_EQ(Val(back.EntBlock[i].nNumber), number) << i;
}

TEST_F(JwwFileOutTest, PictureTextOptions) {
    // The form that option 0x08 gives for a %temp% path and 0x01 gives for a path with folders;
    // 0x09 applies both.
    const QString cut = QStringLiteral("^@BMphoto.bmp,100,50");
    const struct Row {
        int opt;
        QString in, out;
    } rows[] = {
        {0x08, "^@BM%temp%photo.bmp,100,50", cut},
        {0x01, "^@BMC:\\pictures\\site\\photo.bmp,100,50", cut},
        {0x09, "^@BM%temp%D:\\photo.bmp,100,50", cut},
        {0x01, "^@BM%temp%photo.bmp,100,50", "^@BM%temp%photo.bmp,100,50"},
        {0x01, "^@BMphoto.bmp", "^@BMphoto.bmp"},
        {0x00, "^@BMC:\\photo.bmp,1,2", "^@BMC:\\photo.bmp,1,2"},
        {0x08, "plain^mtext", "plaintext"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.in.toStdString());
        TJwwData d;
        Append(d.EntMoji, d.EntMojiN, MakeMoji(1, row.in));
        AddEntity(EntitiesOf(d), kJwwMoji, 0);
        TEntJwwBlockDef def;
        // The definition is placed by a reference so that it is written, since unreferenced
        // definitions are dropped.
        static_cast<TEntJwwBlockDefFix&>(def) = MakeDefFix(0);
        Append(def.mMoji, def.mMojiN, MakeMoji(2, row.in));
        AddEntity(EntitiesOf(def), kJwwMoji, 0);
        Append(d.EntBlockDef, d.EntBlockDefN, def);
        Append(d.EntBlock, d.EntBlockN, MakeBlockRef(0));
        AddEntity(EntitiesOf(d), kJwwBlock, 0);
        d.MakeBlockTree();
        d.SetFileOutOption(row.opt);
        TJwwData back;
        WriteAndRead(d, 700, back);
        ASSERT_EQ(back.EntMojiN, 1);
        EXPECT_EQ(back.EntMoji[0].str, row.out);
        ASSERT_EQ(back.EntBlockDefN, 1);
        ASSERT_EQ(back.EntBlockDef[0].mMojiN, 1);
        EXPECT_EQ(back.EntBlockDef[0].mMoji[0].str, row.out);
        EXPECT_EQ(d.EntMoji[0].str, row.in); // the document keeps its own texts
    }
}

// Each test has a source image folder in/ and an output folder out/; src writes from in/, and the
// read into back puts the image files in out/.
class JwwImageOutTest : public JwwFileOutTest {
protected:
    void SetUp() override {
        // The base SetUp runs first so that dir exists before the folders are made in it; a failed
        // assertion here stops the test.
        JwwFileOutTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath("in"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("out"));
        src.BindImageFolder = Path("in/");
        src.BindImageExp = true;
        back.BindImageFolder = Path("out/");
        back.BindImageExp = true;
    }

    // Writes a file into src's image folder, the folder FileOut looks in.
    void Store(const QString& name, const QByteArray& data) {
        QFile f(src.BindImageFolder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    void AddText(const QString& s) {
        // The entity's index in the text array is passed as MakeMoji's first argument, and the new
        // text is appended to the drawing order.
        Append(src.EntMoji, src.EntMojiN, MakeMoji(src.EntMojiN, s));
        AddEntity(EntitiesOf(src), kJwwMoji, src.EntMojiN - 1);
    }

    void AddImage(const QString& name) {
        // The last field is the exf flag that FileOut sets on an entry it stores; entries start
        // with it false, and BindImageN is kept equal to the list size.
        src.BindImage.append({name, 0, false});
        src.BindImageN = int(src.BindImage.size());
    }

    TJwwData src;
    TJwwData back;
};

// Only an image that a text refers to and whose file is in the folder is stored.
TEST_F(JwwImageOutTest, OnlyReferredImagesThatExistAreStored) {
    // The text names photo.bmp, while the entry and the file are PHOTO.BMP.GZ, and the image is
    // still stored.
    Store("PHOTO.BMP.GZ", "photo bytes");
    // unused has a file but no text that refers to it, and missing has a text but no file; neither
    // is stored.
    Store("unused.bmp.gz", "unused");
    AddText("^@BM%temp%photo.bmp,100,50");
    AddText("^@BM%temp%missing.bmp,10,10");
    AddImage("unused.bmp.gz");
    AddImage("PHOTO.BMP.GZ");
    AddImage("missing.bmp.gz");
    WriteAndRead(src, 700, back);
    ASSERT_EQ(back.BindImageN, 1);
    EXPECT_EQ(back.BindImage[0].Fname, "PHOTO.BMP.GZ");
    EXPECT_EQ(FileContents(back.BindImageFolder + "PHOTO.BMP.GZ"), "photo bytes");
    // FileOut marks the stored entry in the source document and leaves the others unset.
    EXPECT_TRUE(src.BindImage[1].exf);
    EXPECT_FALSE(src.BindImage[0].exf);
    EXPECT_FALSE(src.BindImage[2].exf);
}

// An entry whose name holds a folder is looked up by its file name in the image folder only.
TEST_F(JwwImageOutTest, NamesAreReducedToTheFileName) {
    Store("photo.bmp.gz", "inside");
    // A different file of the same name one level above in/, which "../" would reach if the folder
    // part of the name were used.
    QFile outside(Path("photo.bmp.gz"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("outside");
    outside.close();
    AddText("^@BM%temp%../photo.bmp,1,1");
    AddImage("../photo.bmp.gz");
    WriteAndRead(src, 700, back);
    ASSERT_EQ(back.BindImageN, 1);
    EXPECT_EQ(back.BindImage[0].Fname, "photo.bmp.gz");
    // The contents "inside" show that the file was taken from the image folder.
    EXPECT_EQ(FileContents(back.BindImageFolder + "photo.bmp.gz"), "inside");
}

TEST_F(JwwImageOutTest, TheSectionExistsFrom700Only) {
    Store("a.bmp.gz", "a");
    AddText("^@BM%temp%a.bmp,1,1");
    AddImage("a.bmp.gz");
    // Written at 690, a version without the image section, for the size comparison below.
    ASSERT_TRUE(src.FileOut(Path("690.jww"), 690));
    ASSERT_TRUE(src.FileOut(Path("700.jww"), 700));
    src.BindImageExp = false;
    ASSERT_TRUE(src.FileOut(Path("none.jww"), 700));
    const QByteArray v690 = FileContents(Path("690.jww"));
    const QByteArray none = FileContents(Path("none.jww"));
    // With export off, a 700 file is the 690 file plus four zero bytes at the end, an empty
    // section.
    EXPECT_EQ(none.size(), v690.size() + 4);
    EXPECT_EQ(none.right(4), QByteArray(4, '\0'));
    const QByteArray v700 = FileContents(Path("700.jww"));
    // With the image, the same four bytes hold 1 as a little-endian 32-bit count.
    EXPECT_EQ(v700.mid(v690.size(), 4), QByteArray::fromHex("01000000"));
}

// The samples survive a write and a read with every entity and the embedded picture.
TEST_F(JwwImageOutTest, FloorPlanSample) {
    // The sample must have at least one embedded image, or the image checks below would pass on
    // empty lists.
    ASSERT_TRUE(src.FileIn(kExamples + "floor_plan.jww"));
    ASSERT_GT(src.BindImageN, 0);
    // Written at the version the sample was read as, so no conversion takes part.
    WriteAndRead(src, src.Enthd.jwVer, back);
    // The picture text has no size of its own; sizes are written at least 1e-10.
    for (TEntJwwMoji& m : src.EntMoji) {
        if (m.dSizeX == 0) m.dSizeX = 1e-10;
        if (m.dSizeY == 0) m.dSizeY = 1e-10;
    }
    ExpectSame(Summary(back), Summary(src));
    EXPECT_EQ(back.Enthd.strMemo, src.Enthd.strMemo);
    ASSERT_EQ(back.BindImageN, src.BindImageN);
    for (int i = 0; i < src.BindImageN; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.BindImage[i].Fname, src.BindImage[i].Fname);
        const QByteArray image = FileContents(back.BindImageFolder + back.BindImage[i].Fname);
        EXPECT_FALSE(image.isEmpty());
        // Each stored image must be non-empty and byte for byte the one in the source folder.
        EXPECT_EQ(image, FileContents(src.BindImageFolder + src.BindImage[i].Fname));
    }
}

TEST_F(JwwFileOutTest, DeskSetSample) {
    TJwsData src;
    ASSERT_TRUE(src.FileIn(kExamples + "desk_set.jws"));
    TJwsData back;
    // The figure is written at its own version and compared entity by entity, with two header
    // fields checked as well.
    WriteAndRead(src, src.Enthd.jwVer, back, QStringLiteral("desk.jws"));
    ExpectSame(Summary(back), Summary(src));
    EXPECT_EQ(back.Enthd.BasePoint_x, src.Enthd.BasePoint_x);
    EXPECT_EQ(back.Enthd.Mx2, src.Enthd.Mx2);
}

// A write that cannot be completed reports why and leaves what was there.
TEST_F(JwwFileOutTest, FailedWritesLeaveTheOldFile) {
    // A folder with a file's name, used as a target that cannot be opened as a file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("a folder"));
    const QString old = Path("old.jww");
    // old.jww holds known bytes, so a failed write over it can be seen to leave them.
    ASSERT_TRUE(JwwTestWriter().Raw("old contents").Save(old));
    TJwwData d = Drawing(700);
    // Each failure must return false and also give a reason in LastError.
    const auto fails = [&d](const QString& path) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(d.FileOut(path, 700));
        EXPECT_FALSE(d.LastError.isEmpty());
    };
    fails(Path("no such folder/t.jww"));
    fails(Path("a folder"));
#ifdef Q_OS_LINUX
    // A folder nobody may create files in, not even root, as the tests may run.
    fails(QStringLiteral("/proc/rurozu-test.jww"));
#endif
    // A text of 70000 characters cannot be written, so the write to old.jww fails while the path
    // itself is fine.
    d.EntMoji[0].str = QString(70000, u'x');
    fails(old);
    EXPECT_EQ(FileContents(old), "old contents");
    EXPECT_TRUE(QFileInfo(Path("a folder")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Path("no such folder")));
    // No other file is left behind in the folder by any of the failed writes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.jww"});
}

} // namespace
