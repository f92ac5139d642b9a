#include "common/geometry.h"
#include "dxf/dxf_file_writer.h"
#include "dxf/dxf_marker_blocks.h"
#include "dxf/dxf_model.h"
#include "dxf/dxf_tables.h"

#include "dxf_file_check.h"
#include "support/file_contents.h"
#include "support/temp_folder_test.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString kVersionName[] = {"R12", "2000", "2007"};
const char* const kEzdxfVersion[] = {"AC1009", "AC1015", "AC1021"};

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A model with every entity kind, Japanese names, nested block definitions, one that refers
// to itself, ten layouts and an image, as an export would fill it.
struct FullModel {
    TDXFmodel m;
    int wall = 0, inner = 0, outer = 0, loop = 0;

    FullModel(int ver, const QString& folder) {
        m.SetDXFVer(ver, 2);
        m.SetAppName("rurozu");
        m.SetPap(-10, -20, 1400, 300, 420, 297);
        AddStdLtypes(m);
        AddDefLayers(m);
        AddDefStyles(m);
        wall = m.AddLayer("壁-１", 3, 2, 35, true, true);
        m.AddLayer("隠し", 5, 1, 0, false, false);
        m.AddStyle("ＭＳ ゴシック", "msgothic.ttf", "", 0, 1, 0, 2.5, false);
        AddMarkerBlocks(m);

        inner = m.AddBlockDef("扉", 1);
        m.AddLine(TDxfOwner::Block(inner), wall, 0, 0, 0, 0, 0, 10, 0);
        m.AddArc(TDxfOwner::Block(inner), wall, 0, 0, 0, 5, 5, 3, 1, 0, 0, 0);
        outer = m.AddBlockDef("部屋/A", 2);
        m.AddBlock(TDxfOwner::Block(outer), wall, 0, 0, 0, inner, 5, 5, 30, 2, 2);
        m.AddMojiA(TDxfOwner::Block(outer), wall, 1, 4, 0, 0, 0, 0, 20, 0, 2, 2.5, 0, 0,
                   "ＭＳ ゴシック", "部屋名");
        loop = m.AddBlockDef("loop", 3);
        m.AddLine(TDxfOwner::Block(loop), wall, 0, 0, 0, 0, 0, 1, 1);
        m.AddBlock(TDxfOwner::Block(loop), wall, 0, 0, 0, loop, 1, 1, 0, 1, 1);
        const int dimBlock = m.AddBlockDef("*D1", 4);
        m.AddLine(TDxfOwner::Block(dimBlock), wall, 0, 0, 0, 0, 0, 100, 0);

        m.AddLine(0, wall, 1, 3, 50, 0, 0, 100, 50);
        m.AddLine(0, wall, -1, -1, -1, 1, 2, 3, 4);
        m.AddArc(0, wall, 0, 0, 0, 50, 50, 10, 1, 0, 360, 0);     // circle
        m.AddArc(0, wall, 0, 0, 0, 50, 50, 20, 1, 30, 90, 0);     // arc
        m.AddArc(0, wall, 0, 0, 0, 200, 50, 20, 0.5, 0, 360, 30); // ellipse
        m.AddArc(0, wall, 0, 0, 0, 200, 50, 20, 2, 10, 120, 0);   // ratio above one
        m.AddTen(0, wall, 0, 0, 0, 300, 10, 0, 1);                // a plain point
        m.AddTen(0, wall, 0, 0, 4, 310, 10, 45, 2);               // marker 4
        m.AddSolid3(0, wall, 2, 0, 0, 10, 0, 5, 8);
        m.AddSolid4(0, wall, 2, 0, 0, 1, 0, 1, 1, 0, 1);
        m.AddMojiA(0, wall, 1, 4, 0, 0, 10, 200, 60, 200, 5, 5, 0, 0, "ＭＳ ゴシック",
                   "平面図 𠮷é€ 1/50");
        m.AddMojiA(1, wall, 1, 4, 0, 0, 10, 10, 20, 10, 5, 5, 0, 0, "", "paper");
        const QString image = folder + "/photo.png";
        WriteFile(image, "not really a picture");
        m.AddFList(image, folder, 40, 30, 80, 60);
        m.AddImage(0, wall, 400, 0, 40, 30, 80, 60, 15, image);
        m.AddPLine(0, wall, 0, 0, 0, 0, 0, true, 3, {{0, 0, 0}, {10, 0, M_PI / 2}, {10, 10, 0}});
        m.AddDim(0, {.lay = wall,
                     .bln = dimBlock,
                     .y0 = 10,
                     .x1 = 50,
                     .y1 = 12,
                     .fl3 = true,
                     .fl4 = true,
                     .x4 = 100,
                     .hlen = -1,
                     .sst = "ISO-25",
                     .str = "100"});
        m.AddBlock(0, wall, 0, 0, 0, outer, 500, 500, 0, 1, 1);
        m.AddBlock(0, wall, 0, 0, 0, loop, 600, 500, 0, 1, 1);

        for (int k = 0; k < 10; ++k)
            m.zw_w.append({k + 1, 500.0 * k, 0, 500.0 * k + 420, 297});
        m.SetLgp(0, 0);
        for (int sp = 2; sp <= 10; ++sp)
            m.AddLine(sp, wall, 0, 0, 0, 0, 0, sp, sp);
    }
};

// The groups of one record: from its "  0" group to the next.
using Record = std::vector<DxfPair>;

std::vector<Record> Records(const std::vector<DxfPair>& pairs) {
    std::vector<Record> out;
    for (const DxfPair& p : pairs) {
        if (p.code == 0 || out.empty()) out.emplace_back();
        out.back().push_back(p);
    }
    return out;
}

// The records of one section, "SECTION" and "ENDSEC" left out.
std::vector<Record> Section(const std::vector<DxfPair>& pairs, const char* name) {
    std::vector<Record> out;
    bool in = false;
    for (Record& r : Records(pairs)) {
        if (r[0].value == "SECTION")
            in = r.size() > 1 && r[1].value == name;
        else if (r[0].value == "ENDSEC")
            in = false;
        else if (in)
            out.push_back(std::move(r));
    }
    return out;
}

// The groups of a header variable, "" when the file does not hold it.
QByteArray HeaderVar(const std::vector<DxfPair>& pairs, const char* name) {
    QByteArray out;
    bool in = false;
    for (const DxfPair& p : pairs) {
        if (p.code == 9 || p.code == 0) {
            if (in) break;
            in = p.code == 9 && p.value == name;
            continue;
        }
        if (in) out += (out.isEmpty() ? "" : ",") + p.value.trimmed();
    }
    return out;
}

// "code=value" of every group of a record after its type and handle.
QStringList Groups(const Record& r) {
    QStringList out;
    for (size_t i = 1; i < r.size(); ++i)
        if (r[i].code != 5 && r[i].code != 330)
            out << QString("%1=%2").arg(r[i].code).arg(QString::fromUtf8(r[i].value.trimmed()));
    return out;
}

// Checks that no handle is used twice or reaches the seed and that every pointer finds one;
// the seed.
qulonglong ExpectSoundHandles(const std::vector<DxfPair>& pairs) {
    const qulonglong seed = HeaderVar(pairs, "$HANDSEED").toULongLong(nullptr, 16);
    QSet<qulonglong> handles;
    bool inHeader = true;
    for (const DxfPair& p : pairs) {
        if (p.code == 2 && p.value == "CLASSES") inHeader = false;
        if (inHeader || (p.code != 5 && p.code != 105)) continue;
        const qulonglong h = p.value.toULongLong(nullptr, 16);
        EXPECT_FALSE(handles.contains(h)) << "handle used twice: " << p.value.constData();
        EXPECT_LT(h, seed);
        handles.insert(h);
    }
    inHeader = true;
    for (const DxfPair& p : pairs) {
        if (p.code == 2 && p.value == "CLASSES") inHeader = false;
        const bool pointer = (p.code >= 330 && p.code <= 369) || p.code == 390;
        if (!pointer || p.value == "0") continue;
        EXPECT_TRUE(handles.contains(p.value.toULongLong(nullptr, 16)))
            << p.code << " points nowhere: " << p.value.constData();
    }
    return seed;
}

// The ENTITIES records a model of one entity gives.
std::vector<Record> EntitiesOf(int ver, const std::function<void(TDXFmodel&)>& add,
                               const QString& path) {
    TDXFmodel m;
    m.SetDXFVer(ver, 0);
    AddStdLtypes(m);
    AddDefLayers(m);
    AddDefStyles(m);
    add(m);
    EXPECT_TRUE(Saved(m, path));
    return Section(DxfPairs(FileContents(path)), "ENTITIES");
}

class DxfSaveTest : public TempFolderTest {};

// An audit message with its handles left out.
QString WithoutHandles(QString message) {
    return message.replace(QRegularExpression("#[0-9A-F]+"), "#");
}

// ezdxf's loader makes a SEQEND of its own for every polyline inside a block of an R12 file,
// which has no owner, and its audit deletes it again: its own files get that fix as well. The
// records are those the format asks for, POLYLINE, its VERTEX records and SEQEND between
// BLOCK and ENDBLK, and a file of ours gets exactly the fixes ezdxf's own file of the same
// content gets.
TEST_F(DxfSaveTest, R12PolylinesInBlocksGetTheFixEzdxfGivesItsOwnFiles) {
    const int n = 2;
    QProcess p;
    p.start(RUROZU_SYSTEM_PYTHON,
            {RUROZU_EZDXF_R12_BLOCK_POLYLINES, QString::number(n), Path("theirs.dxf")});
    ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().data();
    const QJsonObject theirs = QJsonDocument::fromJson(p.readAllStandardOutput()).object();

    TDXFmodel m;
    AddDefLayers(m);
    const int b = m.AddBlockDef("B", -1);
    for (int i = 0; i < n; ++i)
        m.AddPLine(TDxfOwner::Block(b), 0, 0, 0, 0, 0, 0, false, 3,
                   {{0, double(i), 0}, {1, double(i), 0}, {1, i + 1.0, 0}});
    m.AddBlock(0, 0, 0, 0, 0, b, 0, 0, 0, 1, 1);
    ASSERT_TRUE(Saved(m, Path("ours.dxf")));
    const QJsonObject ours = EzdxfSummary(Path("ours.dxf"));
    ASSERT_FALSE(ours.contains("error")) << ours["error"].toString().toStdString();

    QStringList ourFixes, theirFixes;
    for (const QJsonValue& fix : ours["fixes"].toArray())
        ourFixes << WithoutHandles(fix.toString());
    for (const QJsonValue& fix : theirs["fixes"].toArray())
        theirFixes << WithoutHandles(fix.toString());
    EXPECT_EQ(theirFixes.size(), n);
    EXPECT_EQ(ourFixes, theirFixes);
    EXPECT_EQ(ours["errors"].toArray(), QJsonArray());
    EXPECT_EQ(theirs["errors"].toArray(), QJsonArray());
}

TEST_F(DxfSaveTest, EzdxfReadsEveryVersionWithACleanAudit) {
    for (int ver = 0; ver < 3; ++ver) {
        SCOPED_TRACE(kVersionName[ver].toStdString());
        QDir(dir.path()).mkdir(kVersionName[ver]);
        const QString folder = Path(kVersionName[ver]);
        FullModel f(ver, folder);
        const QString path = folder + "/full.dxf";
        ASSERT_TRUE(Saved(f.m, path));
        const QJsonObject s = EzdxfSummary(path);
        ASSERT_FALSE(s.contains("error")) << s["error"].toString().toStdString();
        EXPECT_EQ(s["version"].toString(), kEzdxfVersion[ver]);
        EXPECT_EQ(s["errors"].toArray(), QJsonArray());
        // The two marker blocks with a polyline get the fix ezdxf gives its own R12 files (see
        // R12PolylinesInBlocksGetTheFixEzdxfGivesItsOwnFiles) and no other.
        const QJsonArray fixes = s["fixes"].toArray();
        EXPECT_EQ(fixes.size(), ver == 0 ? 2 : 0);
        for (const QJsonValue& fix : fixes)
            EXPECT_TRUE(WithoutHandles(fix.toString())
                            .endsWith("Deleted SEQEND(#) entity with invalid owner handle #None."))
                << fix.toString().toStdString();

        EXPECT_EQ(s["layers"].toVariant().toStringList(),
                  QStringList({"0", "DEFPOINTS", "HOJO", "VP", "壁-１", "隠し"}));
        const QString standard = ver == 0 ? "STANDARD" : "Standard";
        EXPECT_EQ(s["styles"].toVariant().toStringList(),
                  QStringList({standard, ver == 0 ? "ANNOTATIVE" : "Annotative", "ＭＳ ゴシック"}));
        EXPECT_TRUE(s["linetypes"].toVariant().toStringList().contains("DASHED"));

        // Block names lose "/" and are upper-cased for R12; nesting and content survive, and
        // the definition that inserted itself keeps everything but that reference.
        const QJsonObject blocks = s["blocks"].toObject();
        const QString room = "部屋A", loop = ver == 0 ? "LOOP" : "loop";
        ASSERT_TRUE(blocks.contains(room) && blocks.contains("扉") && blocks.contains(loop));
        EXPECT_EQ(blocks[room].toArray()[0].toObject()["block"].toString(), "扉");
        EXPECT_EQ(blocks[room].toArray()[1].toObject()["text"].toString(), "部屋名");
        EXPECT_EQ(blocks[loop].toArray().size(), 1);

        QStringList kinds;
        QHash<QString, QJsonObject> byKind;
        for (const QJsonValue& v : s["modelspace"].toArray()) {
            kinds << v["type"].toString();
            byKind.insert(v["type"].toString() + QString::number(kinds.count(kinds.last())),
                          v.toObject());
        }
        const QString ellipse = ver == 0 ? "POLYLINE" : "ELLIPSE";
        const QStringList image = ver == 0 ? QStringList() : QStringList({"IMAGE"});
        EXPECT_EQ(kinds, QStringList({"LINE", "LINE", "CIRCLE", "ARC", ellipse, ellipse, "POINT",
                                      "INSERT", "SOLID", "SOLID", "TEXT"}) +
                             image + QStringList({"POLYLINE", "DIMENSION", "INSERT", "INSERT"}));
        EXPECT_EQ(byKind["LINE1"]["points"].toArray(),
                  QJsonArray({QJsonArray({0, 0}), QJsonArray({100, 50})}));
        EXPECT_EQ(byKind["LINE1"]["layer"].toString(), "壁-１");
        EXPECT_EQ(byKind["TEXT1"]["text"].toString(), "平面図 𠮷é€ 1/50");
        EXPECT_EQ(byKind["TEXT1"]["style"].toString(), standard);
        EXPECT_EQ(byKind["INSERT1"]["block"].toString(), "_TRANS_TMARKER4");
        EXPECT_EQ(byKind["DIMENSION1"]["dimstyle"].toString(), "ISO-25");
        if (ver != 0) {
            EXPECT_EQ(byKind["IMAGE1"]["file"].toString(), "photo_1.png");
            EXPECT_EQ(FileContents(folder + "/photo_1.png"), "not really a picture");
            // The ellipse whose ratio was 2 is read with ratio 0.5 and the same ends.
            const QJsonObject e = byKind["ELLIPSE2"];
            EXPECT_DOUBLE_EQ(e["ratio"].toDouble(), 0.5);
            for (int i = 0; i < 2; ++i) {
                double x = 0, y = 0;
                EllipsePt(200, 50, 20, 2, 0, (i == 0 ? 10 : 130) * M_PI / 180, x, y);
                EXPECT_NEAR(e["points"][i][0].toDouble(), x, 1e-8);
                EXPECT_NEAR(e["points"][i][1].toDouble(), y, 1e-8);
            }
            const QJsonObject layouts = s["layouts"].toObject();
            EXPECT_EQ(layouts.size(), 10);
            EXPECT_TRUE(layouts.contains("レイアウト10"));
            EXPECT_EQ(layouts["レイアウト10"].toArray().last()["points"][1], QJsonArray({10, 10}));
        }
    }
    // R12 files hold no images, so nothing is copied for them.
    EXPECT_FALSE(QFileInfo::exists(Path("R12/photo_1.png")));
}

TEST_F(DxfSaveTest, EveryHandleIsUniqueBelowTheSeedAndEveryPointerHitsOne) {
    for (int ver = 1; ver < 3; ++ver) {
        SCOPED_TRACE(kVersionName[ver].toStdString());
        FullModel f(ver, dir.path());
        // Images that are not written have no handle: neither may leave a reactor behind.
        f.m.AddImage(0, f.wall, 0, 0, 4, 3, 8, 6, 0, "not listed.png");
        f.m.AddImage(0, f.wall, 0, 0, 4, 3, 8, 6, 0, "　");
        const QString path = Path("handles.dxf");
        ASSERT_TRUE(Saved(f.m, path));
        // Ten layouts: the count ahead of writing was too small there.
        ExpectSoundHandles(DxfPairs(FileContents(path)));
    }
}

// The writer formats long entity lists in batches on two threads: whichever thread formats a
// batch, the records come in the order they were added, each with the handles its place in the
// list gives it, and the images' reactors point at the images.
TEST_F(DxfSaveTest, LongEntityListsKeepTheirOrderAndHandles) {
    QDir(dir.path()).mkdir("src");
    const QString image = Path("src/photo.png");
    WriteFile(image, "picture");
    for (int ver : {0, 1}) {
        SCOPED_TRACE(kVersionName[ver].toStdString());
        TDXFmodel m;
        m.SetDXFVer(ver, 0);
        AddStdLtypes(m);
        AddDefLayers(m);
        AddDefStyles(m);
        m.AddFList(image, dir.path(), 4, 3, 8, 6);
        // Per entity: the record written ("" for none), the handles it uses, a line's x.
        struct Expected {
            QByteArray type;
            int handles = 1;
            int x = 0;
        };
        std::vector<Expected> expected;
        for (int i = 0; i < 20000; ++i) {
            const int vertices = 2 + i % 3;
            const bool blank = i % 8 == 3;
            switch (i % 4) {
            case 0:
                m.AddLine(0, 0, 0, 0, 0, i, 0, i, 1);
                expected.push_back({"LINE", 1, i});
                break;
            case 1:
                m.AddPLine(0, 0, 0, 0, 0, 0, 0, false, vertices,
                           {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
                expected.push_back({"POLYLINE", vertices + 2});
                break;
            case 2:
                m.AddImage(0, 0, i, 0, 4, 3, 8, 6, 0, image);
                expected.push_back({ver == 0 ? "" : "IMAGE", 2});
                break;
            default:
                m.AddMojiA(0, 0, 0, 0, 0, 0, i, 0, i + 10, 0, 2, 2, 0, 0, "", blank ? "　" : "t");
                expected.push_back({blank ? "" : "TEXT", 1});
            }
        }
        const QString path = Path("long.dxf");
        ASSERT_TRUE(Saved(m, path));
        const std::vector<DxfPair> pairs = DxfPairs(FileContents(path));
        ExpectSoundHandles(pairs);

        const std::vector<Record> written = Section(pairs, "ENTITIES");
        ASSERT_FALSE(written.empty());
        int h = written[0][1].value.toInt(nullptr, 16);
        size_t r = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            const Expected& e = expected[i];
            SCOPED_TRACE(i);
            if (!e.type.isEmpty()) {
                ASSERT_LT(r, written.size());
                EXPECT_EQ(written[r][0].value, e.type);
                if (e.type == "LINE") {
                    EXPECT_TRUE(Groups(written[r]).contains(QString("10=%1.0").arg(e.x)));
                }
                // The entity, and a polyline's vertices and end marker, on consecutive handles.
                const int records = e.type == "POLYLINE" ? e.handles : 1;
                for (int k = 0; k < records; ++k, ++r) {
                    ASSERT_LT(r, written.size());
                    ASSERT_EQ(written[r][1].value.toInt(nullptr, 16), h + k);
                }
            }
            h += e.handles;
        }
        EXPECT_EQ(r, written.size());
    }
}

// The audit keeps numbers that are not finite from the writer; the writer still refuses any
// value it cannot write, wherever in a long list it is, and of two it reports the first.
TEST_F(DxfSaveTest, TheFirstFaultOfALongListFailsTheWriter) {
    TDXFmodel m;
    for (int i = 0; i < 20000; ++i)
        m.AddLine(0, 0, 0, 0, 0, i == 5000 ? std::nan("") : i, 0, i, i == 19999 ? std::nan("") : 1);
    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    TDxfFileWriter writer(m, "");
    EXPECT_FALSE(writer.Write(out));
    EXPECT_TRUE(writer.Error().contains("(group 10)")) << writer.Error().toStdString();
}

TEST_F(DxfSaveTest, SectionsAndHeaderByVersion) {
    struct Case {
        int ver;
        const char* name;
        QByteArray value;
    };
    const Case cases[] = {
        {0, "$ACADVER", "AC1009"},     {0, "$HANDLING", "1"},
        {0, "$DRAGMODE", "2"},         {0, "$OSMODE", "37"},
        {0, "$COORDS", "1"},           {0, "$ACADMAINTVER", ""},
        {0, "$LASTSAVEDBY", ""},       {0, "$TEXTSTYLE", "STANDARD"},
        {1, "$ACADVER", "AC1015"},     {1, "$ACADMAINTVER", "20"},
        {1, "$HANDLING", ""},          {2, "$ACADVER", "AC1021"},
        {2, "$ACADMAINTVER", "25"},    {2, "$LASTSAVEDBY", "Melorn"},
        {2, "$CMATERIAL", ""},         {2, "$INTERFEREOBJVS", ""},
        {2, "$INTERFEREVPVS", ""},     {2, "$DWGCODEPAGE", "ANSI_932"},
        {1, "$LTSCALE", "50.0"},       {1, "$LIMMAX", "21000.0,14850.0"},
        {1, "$TDUPDATE", "2458849.5"}, {1, "$TDUUPDATE", "2458849.125"},
    };
    // The drawing's last write, 1 January 2020 at midnight, is Julian day 2458849.5.
    const QString drawing = Path("drawing.jww");
    WriteFile(drawing, "");
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)),
                                 QFileDevice::FileModificationTime));
    file.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDXFmodel m;
        m.SetDXFVer(c.ver, 1);
        m.SetPap(0, 0, 10, 10, 420, 297);
        m.deLgp[0].sc = 50;
        AddDefLayers(m);
        const QString path = Path("header.dxf");
        ASSERT_TRUE(Saved(m, path, drawing));
        const std::vector<DxfPair> pairs = DxfPairs(FileContents(path));
        EXPECT_EQ(HeaderVar(pairs, c.name), c.value);
        const bool r12 = c.ver == 0;
        EXPECT_EQ(Section(pairs, "CLASSES").empty(), r12);
        EXPECT_EQ(Section(pairs, "OBJECTS").empty(), r12);
    }
}

TEST_F(DxfSaveTest, EntityRecords) {
    struct Case {
        const char* what;
        int ver;
        std::function<void(TDXFmodel&)> add;
        QStringList groups; // of the first record after its type and handle
    };
    const QStringList lineHead = {"100=AcDbEntity", "8=0", "100=AcDbLine"};
    const Case cases[] = {
        {"as the layer", 1, [](TDXFmodel& m) { m.AddLine(0, 0, 0, 0, 0, 0, 0, 1, 1); },
         lineHead + QStringList({"10=0.0", "20=0.0", "30=0.0", "11=1.0", "21=1.0", "31=0.0"})},
        {"by block", 1, [](TDXFmodel& m) { m.AddLine(0, 0, -1, -1, -1, 0, 0, 1, 1); },
         lineHead + QStringList({"6=ByBlock", "62=0", "370=-2", "10=0.0", "20=0.0", "30=0.0",
                                 "11=1.0", "21=1.0", "31=0.0"})},
        {"by block in R12",
         0,
         [](TDXFmodel& m) { m.AddLine(0, 0, -1, -1, -1, 0, 0, 1, 1); },
         {"8=0", "6=ByBlock", "62=0", "10=0.0", "20=0.0", "30=0.0", "11=1.0", "21=1.0", "31=0.0"}},
        {"arc forwards",
         0,
         [](TDXFmodel& m) { m.AddArc(0, 0, 0, 0, 0, 0, 0, 1, 1, 350, 20, 0); },
         {"8=0", "10=0.0", "20=0.0", "30=0.0", "40=1.0", "50=350.0", "51=10.0"}},
        {"arc backwards",
         0,
         [](TDXFmodel& m) { m.AddArc(0, 0, 0, 0, 0, 0, 0, 1, 1, 10, -20, 0); },
         {"8=0", "10=0.0", "20=0.0", "30=0.0", "40=1.0", "50=350.0", "51=10.0"}},
        {"solid corners 1 2 4 3",
         0,
         [](TDXFmodel& m) { m.AddSolid4(0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1); },
         {"8=0", "62=1", "10=0.0", "20=0.0", "30=0.0", "11=1.0", "21=0.0", "31=0.0", "12=0.0",
          "22=1.0", "32=0.0", "13=1.0", "23=1.0", "33=0.0"}},
        {"point of marker code -3",
         0,
         [](TDXFmodel& m) {
             AddMarkerBlocks(m);
             m.AddTen(0, 0, 0, 0, -3, 1, 2, 0, 1);
         },
         {"8=0", "10=1.0", "20=2.0", "30=0.0"}},
        {"paper space",
         0,
         [](TDXFmodel& m) { m.AddLine(1, 0, 0, 0, 0, 0, 0, 1, 1); },
         {"67=1", "8=0", "10=0.0", "20=0.0", "30=0.0", "11=1.0", "21=1.0", "31=0.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Record> e = EntitiesOf(c.ver, c.add, Path("entity.dxf"));
        ASSERT_FALSE(e.empty());
        EXPECT_EQ(Groups(e[0]), c.groups);
    }
}

TEST_F(DxfSaveTest, LayerRecords) {
    for (int ver = 0; ver < 2; ++ver) {
        TDXFmodel m;
        m.SetDXFVer(ver, 0);
        AddStdLtypes(m);
        m.AddLayer("abc", 3, 2, 0, false, false);
        const QString path = Path("layers.dxf");
        ASSERT_TRUE(Saved(m, path));
        const std::vector<Record> tables = Section(DxfPairs(FileContents(path)), "TABLES");
        const auto layer = std::find_if(tables.begin(), tables.end(),
                                        [](const Record& r) { return r[0].value == "LAYER"; });
        ASSERT_NE(layer, tables.end());
        // Hidden: the colour negated; not plotted; width 0 is the default weight; the plot
        // style handle only where the placeholder object it names exists.
        QStringList expected = {"2=abc", "70=0", "62=-3", "6=DOT", "290=0", "370=-3"};
        if (ver != 0)
            expected = QStringList({"100=AcDbSymbolTableRecord", "100=AcDbLayerTableRecord"}) +
                       expected + QStringList({"390=1"});
        EXPECT_EQ(Groups(*layer), expected);
    }
}

TEST_F(DxfSaveTest, EllipsesInR12ArePolylinesAndBlankTextsKeepTheirHandle) {
    const std::vector<Record> e = EntitiesOf(
        0,
        [](TDXFmodel& m) {
            m.AddArc(0, 0, 0, 0, 0, 0, 0, 2, 0.5, 0, 360, 0);
            m.AddArc(0, 0, 0, 0, 0, 0, 0, 2, 0.5, 0, 90, 0);
            m.AddMojiA(0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, "", "　 　");
            m.AddLine(0, 0, 0, 0, 0, 0, 0, 1, 1);
        },
        Path("r12.dxf"));
    const auto count = [&](const char* type) {
        return std::count_if(e.begin(), e.end(),
                             [&](const Record& r) { return r[0].value == type; });
    };
    EXPECT_EQ(count("POLYLINE"), 2);
    EXPECT_EQ(count("VERTEX"), 72 + 73);
    EXPECT_EQ(count("TEXT"), 0);
    EXPECT_TRUE(Groups(e[0]).contains("70=1"));   // the full ellipse is closed
    EXPECT_FALSE(Groups(e[74]).contains("70=1")); // the arc is not
    const Record& line = e.back();
    ASSERT_EQ(line[0].value, "LINE");
    EXPECT_EQ(line[1].value.toInt(nullptr, 16), e[e.size() - 2][1].value.toInt(nullptr, 16) + 2);
}

TEST_F(DxfSaveTest, AFailedSaveLeavesTheOldFile) {
    const QString path = Path("old.dxf");
    WriteFile(path, "the old drawing");
    TDXFmodel m;
    m.AddLine(0, 0, 0, 0, 0, 0, 0, std::nan(""), 1);
    QString error;
    EXPECT_FALSE(m.SaveDXF("", path, &error));
    EXPECT_TRUE(error.contains("not finite")) << error.toStdString();
    EXPECT_EQ(FileContents(path), "the old drawing");

    TDXFmodel ok;
    error.clear();
    EXPECT_FALSE(ok.SaveDXF("", Path("missing/folder.dxf"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"old.dxf"}));
}

TEST_F(DxfSaveTest, ImageCopiesGoBesideTheDxfAndNeverReplaceAFile) {
    QDir(dir.path()).mkpath("src");
    QDir(dir.path()).mkpath("out");
    WriteFile(Path("src/plan.png"), "picture");
    WriteFile(Path("src/other.png"), "other picture");
    WriteFile(Path("out/a.dxf"), "the old drawing");
    // The second picture cannot be copied: the save fails whole. Neither the drawing nor the
    // copy made before are left, a file already there is not touched, and the old drawing
    // stays as it was.
    const struct {
        const char* why;
        const char* second;
        bool appears; // a file of the target's name appears after the model listed it
    } cases[] = {{"the source is gone", "src/missing.png", false},
                 {"the target appeared", "src/plan.png", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TDXFmodel m;
        m.SetDXFVer(2, 0);
        // A target elsewhere keeps only its name.
        m.AddFList(Path("src/other.png"), Path("elsewhere"), 1, 1, 1, 1);
        m.AddFList(Path(c.second), Path("out"), 1, 1, 1, 1);
        if (c.appears) WriteFile(Path("out/plan.png"), "someone else's");
        QString error;
        EXPECT_FALSE(m.SaveDXF("", Path("out/a.dxf"), &error));
        EXPECT_TRUE(error.contains("Cannot copy the image")) << error.toStdString();
        EXPECT_EQ(FileContents(Path("out/a.dxf")), "the old drawing");
        QStringList left{"a.dxf"};
        if (c.appears) {
            left << "plan.png";
            EXPECT_EQ(FileContents(Path("out/plan.png")), "someone else's");
        }
        EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files), left);
        QFile::remove(Path("out/plan.png"));
    }

    TDXFmodel copy;
    copy.SetDXFVer(2, 0);
    copy.AddFList(Path("src/plan.png"), Path("elsewhere"), 1, 1, 1, 1);
    EXPECT_TRUE(Saved(copy, Path("out/a.dxf")));
    EXPECT_EQ(FileContents(Path("out/plan.png")), "picture");
    EXPECT_FALSE(QFileInfo::exists(Path("elsewhere")));
}

} // namespace
