/*
 * Tests the info command's JSON description of JWW drawings and JWS figures, and the failures it
 * reports. Drawings are either built through TJwwData's Add calls and saved, or built byte by byte
 * with JwwTestWriter in Sample, so that forms the drawing's own writer never leaves are also read.
 * Info, from the support header, runs the command in-process and parses its output, and At picks
 * one entry of a JSON list. The last test starts the built program itself, to check its standard
 * output and the exit code of an unknown command.
 */
#include "cli/info_command.h"
#include "info_test_support.h"

#include "../jww/jww_test_support.h"
#include "support/file_contents.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cmath>

namespace {

// A whole circle with a radius far beyond any drawing's.
TEntJwwEnko HugeCircle() {
    // bZenEnFlg set to 1 makes the arc whole. The radius of 1e300 must come back unchanged in the
    // JSON, as ents[1] in the entities test shows.
    TEntJwwEnko r;
    r.att = SeededAttr(2);
    r.start_x = 3;
    r.start_y = 4;
    r.dHankei = 1e300;
    r.radEnkoKaku = 6.25;
    r.dHenpeiRitsu = 1;
    r.bZenEnFlg = 1;
    return r;
}

// A solid of its own colour, which only pen 10 stores.
TEntJwwSolid ColouredSolid() {
    // The entities test reads Color and DPoint3_y back from ents[5] exactly as they are set here.
    TEntJwwSolid r;
    r.att = SeededAttr(14, 1, 10);
    r.DPoint3_y = 8;
    r.Color = 0x00336699;
    return r;
}

// A fixture that adds Sample to JwwFileTest. The image bytes are kept as a member so that
// DescribesTheDrawing can compare the reported Fsize with their size.
class InfoCommandTest : public JwwFileTest {
protected:
    // A drawing with one entity of each kind in a mixed order, a definition with a line, an
    // image, Japanese names in code page 932 and a text in UTF-16. Its bytes are built by hand:
    // one string form among the other and a block number of 42 are what other writers leave, and
    // the drawing's own writer never does (it writes one form and renumbers definitions from 0).
    QString Sample() {
        TJwwData d;
        d.Enthd.strMemo = QStringLiteral("一行目\r\n二行目");
        d.Enthd.nZumen = 3;
        // layers is one flat list of 256 entries, and the name set at index 0x25 is read back at
        // that same index, just as group 2 is read back at index 2.
        d.EntLgrp.resize(16);
        d.EntLay.resize(256);
        d.EntLgrp[2] = {2, 5, 50.0, 0, QStringLiteral("平面図")};
        d.EntLay[0x25] = {1, 0, QStringLiteral("壁")};

        // The first line gets a negative zero start y and a NaN end x, so that the output shows
        // how each one is written: -0.0 keeps its sign and NaN becomes null.
        line = MakeLine(1);
        line.start_x = 0.1;
        line.start_y = -0.0;
        line.end_x = std::nan("");
        JwwTestWriter w(700);
        // Count(7) comes before the seven entities. SetWide(true) writes only the one text in
        // UTF-16, and SetWide(false) switches back to the other string form for everything after
        // it.
        w.Header(d).Count(7).Line(line).Enko(HugeCircle()).Ten(MakeTen(3, true));
        w.SetWide(true).Moji(MakeMoji(4, QStringLiteral("𠮷野家 W=120"))).SetWide(false);
        w.Sunpo(MakeSunpo(5)).Solid(ColouredSolid()).Block(MakeBlockRef(42, 5, 6));
        // One definition, numbered 42, holding a single line; the block reference written above
        // uses the same number 42. I32(1) then announces one image.
        w.Count(1).BlockDef(MakeDefFix(42), QStringLiteral("窓"), 1).Line(MakeLine(15));
        w.I32(1).Image(QStringLiteral("photo.bmp.gz"), image);
        return Save(w);
    }

    TEntJwwLine line;
    // The image is stored compressed, and the reported Fsize must equal this compressed length,
    // not the 300 bytes before compression.
    const QByteArray image = JwwTestWriter::Gzip(QByteArray(300, 'x'));
};

TEST_F(InfoCommandTest, DescribesTheDrawing) {
    const InfoResult r = Info({Sample()});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    // A drawing read in full writes nothing to the error stream.
    EXPECT_TRUE(r.err.isEmpty());
    const QJsonObject& j = r.json;
    EXPECT_EQ(j["format"], "jww");
    // check and read are reported apart. The damaged-file test gives check true with read false,
    // and the foreign-file test gives check false with read null.
    EXPECT_EQ(j["check"], true);
    EXPECT_EQ(j["read"], true);
    EXPECT_EQ(j["version"], 700);
    EXPECT_EQ(j["memo"], QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(j["paper"], 3);

    ASSERT_EQ(j["layer_groups"].toArray().size(), 16);
    EXPECT_EQ(At(j, "layer_groups", 2),
              QJsonObject({{"name", "平面図"}, {"state", 2}, {"write_layer", 5}, {"scale", 50.0}}));
    ASSERT_EQ(j["layers"].toArray().size(), 256);
    EXPECT_EQ(At(j, "layers", 0x25), QJsonObject({{"name", "壁"}, {"state", 1}}));

    const QJsonObject ones{{"line", 1},      {"arc", 1},   {"point", 1}, {"text", 1},
                           {"dimension", 1}, {"solid", 1}, {"block", 1}};
    EXPECT_EQ(j["counts"], ones);
    ASSERT_EQ(j["blockdefs"].toArray().size(), 1);
    const QJsonObject def = At(j, "blockdefs", 0);
    EXPECT_EQ(def["nNumber"], 42);
    EXPECT_EQ(def["strName"], "窓");
    EXPECT_EQ(def["counts"]["line"], 1);
    EXPECT_EQ(def["counts"]["block"], 0);
    // Entity lists appear only with --entities. Without that option, neither the drawing nor its
    // definitions has an entities key.
    EXPECT_FALSE(def.contains("entities"));
    EXPECT_EQ(j["blocktree"], 1);
    EXPECT_EQ(j["images"],
              QJsonArray({QJsonObject({{"Fname", "photo.bmp.gz"}, {"Fsize", image.size()}})}));
    EXPECT_FALSE(j.contains("entities"));
}

// A figure: the drawing's contract without memo, paper and layers, with its base point and
// extent rectangle; every entity field as for a drawing.
TEST_F(InfoCommandTest, DescribesAFigure) {
    TJwsData d;
    d.DataDefaultSet();
    d.Enthd.BasePoint_x = -20;
    d.Enthd.BasePoint_y = 5;
    for (TEntJwwLayerGroup& g : d.EntLgrp)
        g.adScale = 20;
    ASSERT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 1, 2, 11, 12));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 0, QStringLiteral("扉")));
    ASSERT_TRUE(d.AddBlkMoji(0, 0, 0, 0, 2, 1, 0, 0, 3, 0, 0, 3, 3, 0, 0,
                             QStringLiteral("ＭＳ ゴシック"), QStringLiteral("D1")));
    d.AddBlkDefPost(0);
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 2, 1, 0, 0, 0, 10, 10, 1, 1, 0));
    ASSERT_TRUE(d.AddEntPost());
    // An extent rectangle of its own, not the one the entities give.
    d.Enthd.Mx1 = -20;
    d.Enthd.My1 = 0;
    d.Enthd.Mx2 = 60;
    d.Enthd.My2 = 30;
    const QString path = Save(d, QStringLiteral("door.jws"), 600);

    const InfoResult r = Info({QStringLiteral("--entities"), path});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    const QJsonObject& j = r.json;
    // keys() returns the keys sorted, so this list is alphabetic. Compared with a drawing, memo,
    // paper and layers are absent, and base_point and extent_rect are added.
    EXPECT_EQ(j.keys(), QStringList({"base_point", "blockdefs", "blocktree", "check", "counts",
                                     "entities", "extent_rect", "extents", "format", "images",
                                     "layer_groups", "read", "version"}));
    EXPECT_EQ(j["format"], "jws");
    EXPECT_EQ(j["read"], true);
    EXPECT_EQ(j["version"], 600);
    ASSERT_EQ(j["layer_groups"].toArray().size(), 16);
    // Group 15 shows the scale of 20 given to every group above, and the default values that
    // DataDefaultSet left in the other fields.
    EXPECT_EQ(At(j, "layer_groups", 15),
              QJsonObject({{"name", ""}, {"state", 2}, {"write_layer", 0}, {"scale", 20.0}}));
    EXPECT_EQ(j["base_point"], QJsonArray({-20.0, 5.0}));
    // extent_rect repeats the header's Mx1, My1, Mx2 and My2 as set above, not a box worked out
    // from the entities.
    EXPECT_EQ(j["extent_rect"], QJsonArray({-20.0, 0.0, 60.0, 30.0}));
    EXPECT_EQ(j["images"], QJsonArray());
    EXPECT_EQ(j["blocktree"], 1);
    EXPECT_EQ(j["extents"][0], -20.0); // the box starts at the base point
    EXPECT_EQ(j["counts"]["line"], 1);
    EXPECT_EQ(j["counts"]["block"], 1);
    ASSERT_EQ(j["entities"].toArray().size(), 2);
    EXPECT_EQ(j["entities"][0]["type"], "line");
    EXPECT_EQ(j["entities"][0]["end_x"], 11.0);
    EXPECT_EQ(At(j, "blockdefs", 0)["entities"][0]["str"], "D1");
}

TEST_F(InfoCommandTest, ExtentsAreThoseTheViewerFitsTo) {
    TJwwData d;
    d.DataDefaultSet();
    // The two lines run from (0,0) to (100,50) and from (-20,10) to (30,80). The smallest box
    // around both has min x -20, min y 0, max x 100 and max y 80, and extents lists it in that
    // order.
    ASSERT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 100, 50));
    ASSERT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, -20, 10, 30, 80));
    ASSERT_TRUE(d.AddEntPost());
    const InfoResult r = Info({Save(d)});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_EQ(r.json["extents"], QJsonArray({-20.0, 0.0, 100.0, 80.0}));
}

TEST_F(InfoCommandTest, EntitiesInDrawingOrderWithEveryField) {
    const InfoResult r = Info({QStringLiteral("--entities"), Sample()});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    const QJsonArray ents = r.json["entities"].toArray();
    QStringList types;
    for (const QJsonValue& e : ents)
        types << e["type"].toString();
    // Entities come out in the order Sample wrote them, not grouped by kind.
    EXPECT_EQ(types, QStringList({"line", "arc", "point", "text", "dimension", "solid", "block"}));

    const QJsonObject first = ents[0].toObject();
    EXPECT_EQ(first["att"], QJsonObject({{"lGroup", 101},
                                         {"nPenStyle", 1},
                                         {"nPenColor", 2},
                                         {"nPenWidth", 11},
                                         {"nLayer", 1},
                                         {"nGLayer", 0},
                                         {"sFlg", 0x21}}));
    EXPECT_EQ(first["start_x"], 0.1);
    // JSON has no NaN, so the NaN end x is printed as null.
    EXPECT_EQ(first["end_x"], QJsonValue::Null);
    EXPECT_EQ(first["end_y"], -1.0);
    // A JSON reader that keeps the sign of zero sees it too.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"start_y\": -0.0,")));

    EXPECT_EQ(ents[1]["dHankei"], 1e300);
    EXPECT_EQ(ents[1]["bZenEnFlg"], 1);
    EXPECT_EQ(ents[2]["nCode"], 5);
    EXPECT_EQ(ents[2]["dBairitsu"], 3.5);
    EXPECT_EQ(ents[3]["str"], QStringLiteral("𠮷野家 W=120"));
    EXPECT_EQ(ents[3]["strFontName"], QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(ents[3]["nMojiShu"], 10003);

    const QJsonObject dim = ents[4].toObject();
    EXPECT_EQ(dim["bSxfMode"], 3);
    EXPECT_EQ(dim["Moji"]["str"], "1,500");
    EXPECT_EQ(dim["Sen"]["start_x"], 6.0);
    EXPECT_EQ(dim["Ho2"]["att"]["lGroup"], 109);
    EXPECT_EQ(dim["Kt1"]["nCode"], 5);
    EXPECT_EQ(dim["Kt2"]["att"]["nPenStyle"], 1);
    // Each part of a dimension is written with its kind's fields but with no type key; only the
    // entries of the entity lists carry one.
    for (const char* part : {"Sen", "Moji", "Ho1", "Ho2", "Te1", "Te2", "Kt1", "Kt2"})
        EXPECT_FALSE(dim[QLatin1String(part)].toObject().contains("type")) << part;

    EXPECT_EQ(ents[5]["Color"], 0x00336699);
    EXPECT_EQ(ents[5]["DPoint3_y"], 8.0);
    EXPECT_EQ(ents[6]["nNumber"], 42);
    EXPECT_EQ(ents[6]["DPKijunTen_y"], 6.0);

    const QJsonArray defEnts = At(r.json, "blockdefs", 0)["entities"].toArray();
    ASSERT_EQ(defEnts.size(), 1);
    EXPECT_EQ(defEnts[0]["type"], "line");
    EXPECT_EQ(defEnts[0]["start_x"], 15.0);
}

TEST_F(InfoCommandTest, DamagedDrawingKeepsWhatWasRead) {
    TJwwData d;
    d.DataDefaultSet();
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, i, 0, i, 10));
    ASSERT_TRUE(d.AddEntPost());
    // Cut inside the third line: the definition count and the image count take 6 bytes.
    const QByteArray whole = FileContents(Save(d));
    const QString path =
        Save(JwwTestWriter().Raw(whole.left(whole.size() - 10)), QStringLiteral("cut.jww"));

    const InfoResult r = Info({QStringLiteral("--entities"), path});
    // A damaged file still exits with 0 and reports what it read: two lines counted and listed,
    // with read set to false.
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.contains("is damaged (File I/O Error)")) << qPrintable(r.err);
    EXPECT_EQ(r.json["check"], true);
    EXPECT_EQ(r.json["read"], false);
    EXPECT_EQ(r.json["counts"]["line"], 2);
    const QJsonArray ents = r.json["entities"].toArray();
    ASSERT_EQ(ents.size(), 2);
    EXPECT_EQ(ents[1]["start_x"], 2.0);
}

// A file that is not a drawing of its kind: the check is described, the reason said and the
// exit code is not 0.
TEST_F(InfoCommandTest, ForeignFileFailsTheCheckOnly) {
    const QString path = Path(QStringLiteral("NOT.JWW"));
    // The file starts with JwsData. instead of a JWW signature, so the check fails before any
    // reading and read is null.
    ASSERT_TRUE(JwwTestWriter().Raw("JwsData.").I32(700).Save(path));
    const InfoResult r = Info({QStringLiteral("--entities"), path});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("NOT.JWW is not a JWW drawing of a known version"))
        << qPrintable(r.err);
    EXPECT_EQ(r.json,
              QJsonObject({{"format", "jww"}, {"check", false}, {"read", QJsonValue::Null}}));
}

TEST_F(InfoCommandTest, RefusedFilesAndUsage) {
    TJwwData d;
    d.DataDefaultSet();
    const QString jww = Save(d);
    // A folder with a drawing's name, for the "not a file" row.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jww")));
    const struct {
        QStringList args;
        int code;
        const char* message;
    } rows[] = {
        {{Path("a.JWC")}, 1, "a.JWC: no such file"},
        {{Path("a.jwk")}, 1, "a.jwk: no such file"},
        {{Path("a.txt")}, 2, "unknown file type"},
        {{Path("noext")}, 2, "unknown file type"},
        {{Path("missing.jww")}, 1, "missing.jww: no such file"},
        {{Path("folder.jww")}, 1, "folder.jww: not a file"},
        {{}, 2, "info takes one file"},
        {{jww, jww}, 2, "info takes one file"},
        {{QStringLiteral("--all"), jww}, 2, "Unknown option"},
    };
    // In these rows, usage errors and unknown file types exit with 2, and files that cannot be
    // opened as drawings exit with 1. Every refusal prints nothing on standard output.
    for (const auto& row : rows) {
        const InfoResult r = Info(row.args);
        EXPECT_EQ(r.code, row.code) << qPrintable(row.args.join(' '));
        EXPECT_TRUE(r.out.isEmpty()) << qPrintable(r.out);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(row.message))) << qPrintable(r.err);
    }
}

TEST_F(InfoCommandTest, TheProgramPrintsUtf8ToStdout) {
    QProcess p;
    // This runs the real program rather than RunInfo. Its output bytes are parsed as UTF-8 JSON,
    // so the memo's Japanese text matches only if the program writes UTF-8.
    p.start(QStringLiteral(RUROZU_CLI_PATH), {QStringLiteral("info"), Sample()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QJsonObject j = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(j["read"], true);
    EXPECT_EQ(j["memo"], QStringLiteral("一行目\r\n二行目"));

    // The same QProcess is started again once the first run has finished.
    p.start(QStringLiteral(RUROZU_CLI_PATH), {QStringLiteral("frobnicate")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("rurozu-cli: unknown command \"frobnicate\""));
}

} // namespace
