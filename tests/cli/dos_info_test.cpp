// The info command on the DOS-era documents: JWC drawings and JWK symbols.

#include "cli/dos_json.h"
#include "cli/json_writer.h"
#include "info_test_support.h"

#include "dos/dos_extents.h"
#include "support/jwc_test_writer.h"
#include "support/temp_folder_test.h"

#include <QFile>

#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The first line record of a drawing whose identifier says its group scales are Singles.
constexpr int kJwcLinesAt = 2421;

// A drawing at one unit per millimetre (A3, 420 units wide) with every table and one record of
// each kind; 0.1f has no exact decimal form and the line starts at y = NaN.
TJwcData JwcSample() {
    TJwcData d;
    TEntJwcHeader& h = d.Enthd;
    h.jwID = QStringLiteral("jw_cad(c)data.......a.f.m...............");
    h.comment1 = QStringLiteral("平面図 1階");
    h.comment2 = QStringLiteral("S=1/100");
    h.psize = 3;
    h.drawWidth = 420;
    // Only entries 1 to vtenCount of the 101-entry table are reported, so entry 0 and entry 3
    // below are there to be skipped.
    h.vtenCount = 2;
    h.curFno = 3;
    // The output starts these arrays at index 1, so the seven pen widths come out as [1..6] and
    // the six distances come out as five.
    h.penWidth = {0, 1, 2, 3, 4, 5, 6};
    h.dlinDist = {0, 100, 200, 300, 400, 500};
    h.hiHi = -23.45f;
    h.flg25Dm = -1;
    // The text area starts here. Read back, the text's p is 0x60000 and sBufAdr2 lies 5 bytes on:
    // four bytes of text and a NUL.
    h.sBufAdr1 = 0x60000;
    d.EntVten.resize(101);
    d.EntVten[0] = {7, 7, 9}; // stored, but no virtual point
    d.EntVten[1] = {-5, 2, 0x12};
    d.EntVten[2] = {0.1f, 3, 0};
    d.EntVten[3] = {50, 50, 1}; // beyond vtenCount
    d.EntMjtp.resize(12);
    d.EntMjtp[3] = {2, 30, 35, 5};
    d.EntLgrp.resize(16);
    d.EntLay.resize(256);
    // Group 2 names layer 0x25 as its working layer, the same layer that is named below and that
    // the line and the text use.
    d.EntLgrp[2] = {50.0f, 1, 0, 0x25, QStringLiteral("平面図")};
    d.EntLay[0x25] = {1, 0, QStringLiteral("壁")};
    // The fields are in contract order x1, y1, x2, y2, typ, col, lay, flg1, flg2, flg3; y1 is NaN,
    // so the start point drops out of the extents.
    d.EntLine = {{0.1f, kNaN, 30, 40, 1, 2, 0x25, 0, 0x20, 7}};
    d.EntArc = {{10, 10, 5, 0.5f, 0, 90, 30, 1, 4, 0x10, 1, 2, 3}};
    // p is left 0 here; read back from the file it is 0x60000, the header's sBufAdr1.
    d.EntMoji = {{0, 0, 20, 0, 0, 3, 0x25, 0x20, 0, QStringLiteral("寝室")}};
    // Read as kPointKeys, the third value is lay and the fourth is col: lay 3, col 2.
    d.EntTen = {{25, 35, 0x03, 2, 1, 4}};
    return d;
}

// A symbol at scale 2 with one record of each kind; the point lies at x = NaN.
TJwkData JwkSample() {
    TJwkData d;
    TEntJwkHeader& h = d.Enthd;
    h.jwID = QStringLiteral("jw_cad(c)sym...........................");
    h.comment1 = QStringLiteral("記号");
    // The extents halve the record coordinates for scale 2 and show no shift by this origin: -14 /
    // 2 = -7.
    h.org_x = 1.5f;
    h.org_y = -2;
    h.dispScale = 0.25f;
    h.scale = 2;
    d.EntLine = {{0.1f, 2, 30, 40, 2, 3, 0x11, 1, 2, 3}};
    d.EntArc = {{-10, 0, 4, 0.5f, 0, 360, 0, 0, 1, 0, 0, 0, 0}};
    d.EntTen = {{kNaN, 5, 0x21, 6, 0, 1}};
    d.EntMoji = {{0, -8, 20, -8, 0, 2, 0x01, 0x20, 0, QStringLiteral("記号")}};
    return d;
}

// The keys of each header, in the order of its struct.
const QStringList kJwcHeaderKeys = {
    "jwID",      "comment1",  "comment2",  "scaleF",   "lineCount", "arcCount",  "mojiCount",
    "tenCount",  "vtenCount", "curFno",    "curMfno",  "curMlcol",  "curMpcol",  "wLayScale",
    "wLayNo",    "psize",     "lcol",      "ltyp",     "plotOrgX",  "plotOrgY",  "lpitch1",
    "lpitch2",   "drawtime",  "penWidth",  "gridX",    "gridY",     "gridOrgX",  "gridOrgY",
    "gridScale", "drawWidth", "flgPthin",  "mvDist",   "mtDist",    "arLen",     "arAng",
    "locMR",     "flgMconma", "flgMzeros", "typLside", "mvUnit",    "mvKeta",    "sOfsetXL",
    "sOfsetXM",  "sOfsetXR",  "sOfsetYD",  "sOfsetYM", "sOfsetYT",  "s1len",     "sOrgXm",
    "sOrgYm",    "dlinDistB", "dlinDist",  "svScrnOX", "svScrnOY",  "svScrnScl", "sBufAdr1",
    "sBufAdr2",  "subZm0X",   "subZm0Y",   "subZm0S",  "subZm1X",   "subZm1Y",   "subZm1S",
    "subZm2X",   "subZm2Y",   "subZm2S",   "subZm3X",  "subZm3Y",   "subZm3S",   "subZm4X",
    "subZm4Y",   "subZm4S",   "hiIdo",     "hiHi",     "hiTaka",    "flgHok",    "flg25Dm",
    "dataUnit"};
// A symbol header has 12 keys. strSpace is never set in JwkSample, yet it reads back as 5.
const QStringList kJwkHeaderKeys = {"jwID",     "comment1",  "comment2",  "lineCount",
                                    "arcCount", "tenCount",  "mojiCount", "org_x",
                                    "org_y",    "dispScale", "strSpace",  "scale"};

// The keys of each record kind, as the contract names them.
const QStringList kLineKeys = {"x1", "y1", "x2", "y2", "typ", "col", "lay", "flg1", "flg2", "flg3"};
const QStringList kArcKeys = {"x",   "y",   "r",   "h",    "st",   "et",  "tt",
                              "typ", "col", "lay", "flg1", "flg2", "flg3"};
const QStringList kTextKeys = {"x1", "y1", "x2", "y2", "p", "no", "lay", "flg1", "flg2", "s"};
// A point record puts lay before col, unlike lines and arcs.
const QStringList kPointKeys = {"x", "y", "lay", "col", "flg1", "flg2"};

// The list is taken by value, so the sort works on a copy. QJsonObject::keys() returns keys
// sorted, so expected key lists are compared through this.
QStringList Sorted(QStringList l) {
    l.sort();
    return l;
}

// The header object holds exactly keys, and the output writes them in that order (the header is
// the first object written, so the first place of each key is in it).
void ExpectHeaderKeys(const InfoResult& r, const QStringList& keys) {
    EXPECT_EQ(r.json["header"].toObject().keys(), Sorted(keys));
    EXPECT_FALSE(r.json["header"].toObject().contains("para"));
    qsizetype last = -1;
    for (const QString& k : keys) {
        // Quotes on both sides plus the colon keep one key from matching inside another, so
        // "dlinDist": never matches dlinDistB.
        const qsizetype at = r.out.indexOf(u'"' + k + QStringLiteral("\": "));
        // Positions must strictly increase. A missing key gives -1 and fails here as well.
        EXPECT_GT(at, last) << qPrintable(k);
        last = at;
    }
}

// A record with nothing in it: every number 0 (the text's string empty).
QJsonObject Zeros(const QStringList& keys) {
    QJsonObject o;
    for (const QString& k : keys)
        o[k] = k == "s" ? QJsonValue(QString()) : QJsonValue(0);
    return o;
}

class DosInfoTest : public TempFolderTest {
protected:
    // The path is returned even when the write fails, so the expectation fails but the read still
    // runs and reports.
    QString Save(const QByteArray& bytes, const QString& name) {
        const QString path = Path(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    }
};

TEST_F(DosInfoTest, DescribesADrawing) {
    // Even with the upper-case extension, the format is jwc.
    const InfoResult r = Info({Save(JwcTestWriter::File(JwcSample()), "plan.JWC")});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.err.isEmpty());
    const QJsonObject& j = r.json;
    // Without --entities the top level has no entities member; QJsonObject lists its keys sorted.
    EXPECT_EQ(j.keys(), QStringList({"check", "counts", "extents", "format", "header",
                                     "layer_groups", "layers", "read", "text_types", "vten"}));
    EXPECT_EQ(j["format"], "jwc");
    EXPECT_EQ(j["check"], true);
    EXPECT_EQ(j["read"], true);

    ExpectHeaderKeys(r, kJwcHeaderKeys);
    const QJsonObject h = j["header"].toObject();
    EXPECT_EQ(h["jwID"], "jw_cad(c)data.......a.f.m...............");
    EXPECT_EQ(h["comment1"], QStringLiteral("平面図 1階"));
    EXPECT_EQ(h["scaleF"], true);
    EXPECT_EQ(h["lineCount"], 1);
    EXPECT_EQ(h["mojiCount"], 1);
    EXPECT_EQ(h["vtenCount"], 2);
    EXPECT_EQ(h["curFno"], 3);
    EXPECT_EQ(h["curMfno"], 1); // the cleared value, as stored
    EXPECT_EQ(h["psize"], 3);
    EXPECT_EQ(h["drawWidth"], 420);
    EXPECT_EQ(h["penWidth"], QJsonArray({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(h["dlinDist"], QJsonArray({100.0, 200.0, 300.0, 400.0, 500.0}));
    // The expected value is the float widened to double, because the file holds a float and -23.45
    // has no exact binary form.
    EXPECT_EQ(h["hiHi"], double(-23.45f));
    EXPECT_EQ(h["flg25Dm"], -1);
    EXPECT_EQ(h["sBufAdr1"], 0x60000);
    EXPECT_EQ(h["sBufAdr2"], 0x60000 + 5); // "寝室" and its NUL
    EXPECT_EQ(h["dataUnit"], 1.0);

    EXPECT_EQ(j["counts"], QJsonObject({{"line", 1}, {"arc", 1}, {"text", 1}, {"point", 1}}));
    const QJsonArray types = j["text_types"].toArray();
    // All 12 text types are listed; type 3 carries the sample's values and the rest stay zero.
    ASSERT_EQ(types.size(), 12);
    EXPECT_EQ(types[3], QJsonObject({{"penNo", 2}, {"width", 30}, {"height", 35}, {"dist", 5}}));
    EXPECT_EQ(types[11], QJsonObject({{"penNo", 0}, {"width", 0}, {"height", 0}, {"dist", 0}}));

    // Entries 1..vtenCount: neither entry 0 nor the one after the count.
    EXPECT_EQ(j["vten"], QJsonArray({QJsonObject({{"x", -5}, {"y", 2}, {"lay", 0x12}}),
                                     QJsonObject({{"x", double(0.1f)}, {"y", 3}, {"lay", 0}})}));
    // Every group and layer in the tables is listed, set or not; layer 0, never named, comes out
    // with an empty name.
    ASSERT_EQ(j["layer_groups"].toArray().size(), 16);
    EXPECT_EQ(
        At(j, "layer_groups", 2),
        QJsonObject(
            {{"name", "平面図"}, {"scale", 50.0}, {"srchF", 1}, {"dispF", 0}, {"w_lay", 0x25}}));
    ASSERT_EQ(j["layers"].toArray().size(), 256);
    EXPECT_EQ(At(j, "layers", 0x25), QJsonObject({{"name", "壁"}, {"srchF", 1}, {"dispF", 0}}));
    EXPECT_EQ(At(j, "layers", 0), QJsonObject({{"name", ""}, {"srchF", 0}, {"dispF", 0}}));

    // The virtual point at x = -5 and the line's end; the line's start has y = NaN and counts
    // not, and neither does the point beyond vtenCount.
    EXPECT_EQ(j["extents"], QJsonArray({-5.0, 0.0, 30.0, 40.0}));
}

TEST_F(DosInfoTest, DrawingEntitiesWithEveryField) {
    // --entities adds a record list for each kind.
    const InfoResult r =
        Info({QStringLiteral("--entities"), Save(JwcTestWriter::File(JwcSample()), "plan.jwc")});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    const QJsonObject e = r.json["entities"].toObject();
    EXPECT_EQ(e.keys(), QStringList({"arc", "line", "point", "text"}));

    const QJsonObject line = At(e, "line", 0);
    EXPECT_EQ(line.keys(), Sorted(kLineKeys));
    // The NaN y1 is written as null.
    EXPECT_EQ(line, QJsonObject({{"x1", double(0.1f)},
                                 {"y1", QJsonValue::Null},
                                 {"x2", 30},
                                 {"y2", 40},
                                 {"typ", 1},
                                 {"col", 2},
                                 {"lay", 0x25},
                                 {"flg1", 0},
                                 {"flg2", 0x20},
                                 {"flg3", 7}}));
    // The float itself, in the shortest form that reads back to it.
    EXPECT_EQ(float(line["x1"].toDouble()), 0.1f);
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"x1\": 0.10000000149011612,")));
    // NaN reaches the text as the literal null; a bare nan would not parse as JSON.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"y1\": null,")));

    EXPECT_EQ(At(e, "arc", 0), QJsonObject({{"x", 10},
                                            {"y", 10},
                                            {"r", 5},
                                            {"h", 0.5},
                                            {"st", 0},
                                            {"et", 90},
                                            {"tt", 30},
                                            {"typ", 1},
                                            {"col", 4},
                                            {"lay", 0x10},
                                            {"flg1", 1},
                                            {"flg2", 2},
                                            {"flg3", 3}}));
    // p gives where the text's bytes sit: 0x60000, the header's sBufAdr1, even though the sample
    // left it 0.
    EXPECT_EQ(At(e, "text", 0), QJsonObject({{"x1", 0},
                                             {"y1", 0},
                                             {"x2", 20},
                                             {"y2", 0},
                                             {"p", 0x60000},
                                             {"no", 3},
                                             {"lay", 0x25},
                                             {"flg1", 0x20},
                                             {"flg2", 0},
                                             {"s", "寝室"}}));
    EXPECT_EQ(
        At(e, "point", 0),
        QJsonObject({{"x", 25}, {"y", 35}, {"lay", 3}, {"col", 2}, {"flg1", 1}, {"flg2", 4}}));
    // There is one record per kind, matching counts.
    for (const char* kind : {"line", "arc", "text", "point"})
        EXPECT_EQ(e[QLatin1String(kind)].toArray().size(), 1) << kind;
}

TEST_F(DosInfoTest, DescribesASymbol) {
    const InfoResult r =
        Info({QStringLiteral("--entities"), Save(JwcTestWriter::JwkFile(JwkSample()), "s.JWK")});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    const QJsonObject& j = r.json;
    // A symbol has no vten, layer_groups or layers members, unlike a drawing.
    EXPECT_EQ(j.keys(), QStringList({"check", "counts", "entities", "extents", "format", "header",
                                     "read", "text_types"}));
    EXPECT_EQ(j["format"], "jwk");
    EXPECT_EQ(j["check"], true);
    EXPECT_EQ(j["read"], true);

    ExpectHeaderKeys(r, kJwkHeaderKeys);
    EXPECT_EQ(j["header"], QJsonObject({{"jwID", "jw_cad(c)sym..........................."},
                                        {"comment1", "記号"},
                                        {"comment2", ""},
                                        {"lineCount", 1},
                                        {"arcCount", 1},
                                        {"tenCount", 1},
                                        {"mojiCount", 1},
                                        {"org_x", 1.5},
                                        {"org_y", -2},
                                        {"dispScale", 0.25},
                                        {"strSpace", 5},
                                        {"scale", 2}}));
    EXPECT_EQ(j["counts"], QJsonObject({{"line", 1}, {"arc", 1}, {"text", 1}, {"point", 1}}));
    // The symbol's defaults, not the drawing's (spacing 5 in type 2).
    const QJsonArray types = j["text_types"].toArray();
    ASSERT_EQ(types.size(), 12);
    EXPECT_EQ(types[2], QJsonObject({{"penNo", 1}, {"width", 25}, {"height", 25}, {"dist", 5}}));
    EXPECT_EQ(types[10],
              QJsonObject({{"penNo", 5}, {"width", 100}, {"height", 100}, {"dist", 10}}));
    // Everything halved: the full ellipse reaches x = -14, the text y = -8, the line (30, 40);
    // the point at x = NaN counts not.
    EXPECT_EQ(j["extents"], QJsonArray({-7.0, -4.0, 15.0, 20.0}));

    const QJsonObject e = j["entities"].toObject();
    EXPECT_EQ(e.keys(), QStringList({"arc", "line", "point", "text"}));
    // A symbol's line uses the same ten keys as a drawing's line, and flg3 survives.
    const QJsonObject line = At(e, "line", 0);
    EXPECT_EQ(line.keys(), Sorted(kLineKeys));
    EXPECT_EQ(float(line["x1"].toDouble()), 0.1f);
    EXPECT_EQ(line["flg3"], 3);
    const QJsonObject arc = At(e, "arc", 0);
    // Arcs use the same 13 keys as in a drawing; et 360 is kept as stored.
    EXPECT_EQ(arc.keys(), Sorted(kArcKeys));
    EXPECT_EQ(arc["x"], -10);
    EXPECT_EQ(arc["et"], 360);
    EXPECT_EQ(arc["col"], 1);
    // The NaN x is written as null, while the rest of the point is intact.
    EXPECT_EQ(At(e, "point", 0), QJsonObject({{"x", QJsonValue::Null},
                                              {"y", 5},
                                              {"lay", 0x21},
                                              {"col", 6},
                                              {"flg1", 0},
                                              {"flg2", 1}}));
    EXPECT_EQ(At(e, "text", 0), QJsonObject({{"x1", 0},
                                             {"y1", -8},
                                             {"x2", 20},
                                             {"y2", -8},
                                             {"p", 0},
                                             {"no", 2},
                                             {"lay", 1},
                                             {"flg1", 0x20},
                                             {"flg2", 0},
                                             {"s", "記号"}}));
}

// Cut inside the third line: the records filled are counted, the lists run over the header's
// counts with zeros for what the read did not reach, and the names were not reached either.
TEST_F(DosInfoTest, DrawingCutInsideTheRecords) {
    TJwcData d = JwcSample();
    // Three lines, the last all zero, so the header says lineCount 3 while the cut leaves only two
    // whole records.
    d.EntLine = {{1, 2, 3, 4, 1, 1, 0, 0, 0, 0}, {5, 6, 7, 8, 2, 2, 0, 0, 0, 0}, {}};
    const QByteArray whole = JwcTestWriter::File(d);
    // Each line record takes 22 bytes, so this keeps two whole lines and 10 bytes of the third:
    // 2421 + 44 + 10 = 2475.
    const int cut = kJwcLinesAt + 2 * 22 + 10;
    ASSERT_GT(whole.size(), cut);
    const InfoResult r = Info({QStringLiteral("--entities"), Save(whole.left(cut), "cut.jwc")});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    const QJsonObject& j = r.json;
    // check passes on a truncated file; read alone reports that the file ended early.
    EXPECT_EQ(j["check"], true);
    EXPECT_EQ(j["read"], false);
    // Header counts come from the file, not from the records read: 3 lines and 1 arc, against 2
    // and 0 filled.
    EXPECT_EQ(j["header"]["lineCount"], 3);
    EXPECT_EQ(j["header"]["arcCount"], 1);
    EXPECT_EQ(j["counts"], QJsonObject({{"line", 2}, {"arc", 0}, {"text", 0}, {"point", 0}}));
    // The tables come before the line records, so all of them were read in full.
    EXPECT_EQ(j["text_types"].toArray().size(), 12);
    EXPECT_EQ(j["vten"].toArray().size(), 2);
    ASSERT_EQ(j["layer_groups"].toArray().size(), 16);
    EXPECT_EQ(At(j, "layer_groups", 2)["scale"], 50.0);
    // Group scales are filled but the group names are empty, so the names lie past the cut.
    EXPECT_EQ(At(j, "layer_groups", 2)["name"], "");
    EXPECT_EQ(j["layers"].toArray().size(), 256);

    const QJsonObject e = j["entities"].toObject();
    const QJsonArray lines = e["line"].toArray();
    // The list runs to the header's count of 3, and the third record, never reached, is all zeros.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1]["x2"], 7);
    EXPECT_EQ(lines[2], Zeros(kLineKeys));
    // Arc, text and point each get one all-zero record for the header's count of 1.
    EXPECT_EQ(e["arc"], QJsonArray({Zeros(kArcKeys)}));
    EXPECT_EQ(e["text"], QJsonArray({Zeros(kTextKeys)}));
    EXPECT_EQ(e["point"], QJsonArray({Zeros(kPointKeys)}));
}

// Cut inside the header: the values of block 2 are kept, no table was reached.
TEST_F(DosInfoTest, DrawingCutInsideTheHeader) {
    const QByteArray whole = JwcTestWriter::File(JwcSample());
    // 450 bytes ends inside the header, after the block that holds the counts and the pen widths.
    const InfoResult r = Info({QStringLiteral("--entities"), Save(whole.left(450), "head.jwc")});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    const QJsonObject& j = r.json;
    EXPECT_EQ(j["read"], false);
    EXPECT_EQ(j["header"]["lineCount"], 1);
    EXPECT_EQ(j["header"]["vtenCount"], 2);
    // The arrays keep their shortened lengths, 6 and 5, even from a cut header.
    EXPECT_EQ(j["header"]["penWidth"].toArray().size(), 6);
    EXPECT_EQ(j["header"]["dlinDist"].toArray().size(), 5);
    // Unlike a cut among the records, no table was reached. Every table is an empty list, and each
    // entity kind is empty rather than padded to the header's counts.
    EXPECT_EQ(j["counts"], QJsonObject({{"line", 0}, {"arc", 0}, {"text", 0}, {"point", 0}}));
    for (const char* table : {"text_types", "vten", "layer_groups", "layers"})
        EXPECT_EQ(j[QLatin1String(table)], QJsonArray()) << table;
    EXPECT_EQ(j["entities"], QJsonObject({{"line", QJsonArray()},
                                          {"arc", QJsonArray()},
                                          {"text", QJsonArray()},
                                          {"point", QJsonArray()}}));
}

// The other kind's file under the name of one: only the check is reported.
TEST_F(DosInfoTest, ForeignFileFailsTheCheckOnly) {
    // Each file holds the other kind's bytes, so the extension picks which check runs, and that
    // check fails.
    const QString jwc = Save(JwcTestWriter::JwkFile(JwkSample()), "symbol.jwc");
    const QString jwk = Save(JwcTestWriter::File(JwcSample()), "drawing.jwk");
    // Even with --entities, a failed check gives only format, check false and read null.
    EXPECT_EQ(Info({QStringLiteral("--entities"), jwc}).json,
              QJsonObject({{"format", "jwc"}, {"check", false}, {"read", QJsonValue::Null}}));
    EXPECT_EQ(Info({jwk}).json,
              QJsonObject({{"format", "jwk"}, {"check", false}, {"read", QJsonValue::Null}}));
}

// Counts beyond the tables of a document built in memory: nothing past a table is read.
TEST_F(DosInfoTest, CountsBeyondTheTables) {
    // The document is built in memory with counts that disagree with its tables and written
    // through WriteJwcInfo directly, with no file involved.
    TJwcData d;
    d.Enthd.vtenCount = 500;
    d.EntVten = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}};
    d.Enthd.lineCount = 4;
    d.EntLine.resize(1);
    d.Enthd.arcCount = -1;
    d.EntArc.resize(2);
    d.EntMjtp.resize(3);
    QString text;
    QTextStream out(&text);
    // The braces of the top-level object come from BeginObject and EndObject around WriteJwcInfo.
    JsonWriter w(out);
    w.BeginObject();
    WriteJwcInfo(w, d, GetMinMaxZahyo(d), true);
    w.EndObject();
    // QTextStream buffers, so it must be flushed before text holds the output.
    out.flush();
    QJsonParseError error;
    const QJsonObject j = QJsonDocument::fromJson(text.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << qPrintable(text);
    // Entries 1 to vtenCount would reach index 500, but a table of 3 has only indices 1 and 2 past
    // entry 0, so two come out.
    EXPECT_EQ(j["vten"].toArray().size(), 2);
    // The second listed entry is table entry 2, whose x is 3.
    EXPECT_EQ(At(j, "vten", 1)["x"], 3);
    // The number of text types follows the table size, 3, rather than a fixed 12.
    EXPECT_EQ(j["text_types"].toArray().size(), 3);
    // lineCount 4 against 1 record gives 1, and arcCount -1 gives none even though 2 records
    // exist.
    EXPECT_EQ(j["entities"]["line"].toArray().size(), 1);
    EXPECT_EQ(j["entities"]["arc"].toArray().size(), 0);
}

} // namespace
