#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "export/dos_dxf_export.h"

#include "../dxf/dxf_file_check.h"
#include "support/file_contents.h"
#include "support/temp_folder_test.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <cmath>
#include <limits>

namespace {

const char* const kEzdxfVersion[] = {"AC1009", "AC1015", "AC1021"};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Group 1 ("一階", scale 50) is the one the drawing writes to; its layer 2 is "壁".
TJwcData Drawing() {
    TJwcData d;
    d.DataDefaultSet();
    d.EntLgrp[1].scale = 50;
    d.EntLgrp[1].name = QStringLiteral("一階");
    d.EntLgrp[2].scale = 100;
    d.EntLay[0x12].name = QStringLiteral("壁");
    d.Enthd.wLayNo = 0x12;
    d.AddEntPre();
    return d;
}

TJwkData Symbol(float scale) {
    TJwkData d;
    d.DataDefaultSet();
    d.Enthd.scale = scale;
    d.AddEntPre();
    return d;
}

TDxfExportSettings Settings(const QString& source) {
    TDxfExportSettings s;
    s.DxfLayerNameRule = 2;
    s.DxfMojiExp1 = s.DxfMojiExp2 = false;
    s.sourceName = source;
    return s;
}

// ezdxf's reading of the export, which it must load with a clean audit.
QJsonObject ReadBack(const QString& path, int ver) {
    const QJsonObject s = EzdxfSummary(path);
    EXPECT_FALSE(s.contains("error")) << s["error"].toString().toStdString();
    EXPECT_EQ(s["version"].toString(), kEzdxfVersion[ver]);
    EXPECT_EQ(s["errors"].toArray(), QJsonArray());
    EXPECT_EQ(s["fixes"].toArray(), QJsonArray());
    return s;
}

// The entities of one type in the order written.
QList<QJsonObject> OfType(const QJsonArray& entities, const QString& type) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : entities)
        if (v["type"].toString() == type) out << v.toObject();
    return out;
}

// Every entity of the paper-space layouts.
QJsonArray PaperEntities(const QJsonObject& s) {
    QJsonArray out;
    const QJsonObject layouts = s["layouts"].toObject();
    for (const QString& name : layouts.keys())
        for (const QJsonValue& v : layouts[name].toArray())
            if (v["type"].toString() != "VIEWPORT") out.append(v);
    return out;
}

void ExpectPoint(const QJsonValue& p, double x, double y) {
    EXPECT_NEAR(p[0].toDouble(), x, 1e-6) << "x";
    EXPECT_NEAR(p[1].toDouble(), y, 1e-6) << "y";
}

class DosDxfExportTest : public TempFolderTest {};

// Everything of the drawing's group goes by the reference group's scale in model space; names,
// colours and line types of the layers come from the document and what its entities use.
TEST_F(DosDxfExportTest, DrawingReadsBackInEveryVersion) {
    TJwcData d = Drawing();
    d.AddEntLine(1, 2, 3, 2, 0, 0, 0, 100, 50);  // pen 3: colour 3, DOT
    d.AddEntLine(1, 2, 3, 2, 0, 0, 10, 100, 60); // the layer's most used colour and type
    d.AddEntLine(1, 2, 1, 9, 0, 0, 0, 0, 40);    // a construction line
    d.AddEntLine(1, 2, 3, 2, 0, 5, 5, 5, 5);     // of no length
    d.AddEntArc(1, 2, 1, 2, 0, 50, 50, 10, 1, 0, 0, 0);
    d.AddEntArc(1, 2, 1, 2, 0, 0, 0, 10, 1, 0, 90, 0);
    d.AddEntMoji(1, 2, 3, 0, 10, 10, 30, 10, QStringLiteral("abc"));
    d.AddEntMoji(1, 2, 5, 0, 0, -10, 40, -10, QStringLiteral("壁面"));
    d.AddEntTen(1, 2, 4, 0, 20, 30);
    d.AddEntVten(1, 2, 40, 40);
    d.EntLay[0x14].dispF = 0;
    d.AddEntPost();

    for (int ver = 0; ver < 3; ++ver) {
        SCOPED_TRACE(ver);
        const QString path = Path(QStringLiteral("plan%1.dxf").arg(ver));
        QString error;
        TDxfExportSettings settings = Settings(Path("plan.jwc"));
        settings.DxfLayerNameRule = 1;
        ASSERT_TRUE(JwcFileOutDXF(d, path, ver, settings, &error)) << error.toStdString();
        const QJsonObject s = ReadBack(path, ver);

        // R12 names keep only letters and digits: the group and layer digits stand in.
        const QString wall = ver == 0 ? "1-2" : QStringLiteral("壁");
        const QJsonObject layers = s["layer_props"].toObject();
        ASSERT_TRUE(layers.contains(wall));
        EXPECT_EQ(layers[wall]["color"].toInt(), 3);
        EXPECT_EQ(layers[wall]["linetype"].toString().toUpper(), "DOT");
        EXPECT_EQ(layers["1-3"]["color"].toInt(), 7);
        EXPECT_EQ(layers["1-3"]["linetype"].toString().toUpper(), "CONTINUOUS");
        EXPECT_TRUE(layers["1-3"]["on"].toBool());
        EXPECT_FALSE(layers["1-4"]["on"].toBool());

        const QJsonArray model = s["modelspace"].toArray();
        const QList<QJsonObject> lines = OfType(model, "LINE");
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0]["layer"].toString(), wall);
        ExpectPoint(lines[0]["points"][0], 0, 0);
        ExpectPoint(lines[0]["points"][1], 5000, 2500);
        EXPECT_EQ(lines[2]["layer"].toString(), "HOJO");

        const QList<QJsonObject> circles = OfType(model, "CIRCLE");
        ASSERT_EQ(circles.size(), 2);
        ExpectPoint(circles[0]["points"][0], 2500, 2500);
        EXPECT_DOUBLE_EQ(circles[0]["radius"].toDouble(), 500);
        // The virtual point: the point radius at the group's scale, colour by layer.
        EXPECT_EQ(circles[1]["layer"].toString(), "HOJO");
        EXPECT_EQ(circles[1]["color"].toInt(), 256);
        ExpectPoint(circles[1]["points"][0], 2000, 2000);
        EXPECT_DOUBLE_EQ(circles[1]["radius"].toDouble(), 25);
        const QList<QJsonObject> arcs = OfType(model, "ARC");
        ASSERT_EQ(arcs.size(), 1);
        EXPECT_EQ(arcs[0]["angles"], QJsonArray({0, 90}));

        const QList<QJsonObject> texts = OfType(model, "TEXT");
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0]["text"].toString(), "abc");
        EXPECT_EQ(texts[0]["style"].toString(), "MOJI3");
        EXPECT_DOUBLE_EQ(texts[0]["height"].toDouble(), 150);
        ExpectPoint(texts[0]["points"][0], 875, 500);
        ExpectPoint(texts[0]["end"], 1125, 500);
        EXPECT_EQ(texts[1]["text"].toString(), QStringLiteral("壁面"));
        EXPECT_EQ(texts[1]["layer"].toString(), wall);

        const QList<QJsonObject> points = OfType(model, "POINT");
        ASSERT_EQ(points.size(), 1);
        ExpectPoint(points[0]["points"][0], 1000, 1500);
        EXPECT_EQ(PaperEntities(s), QJsonArray());
    }
}

// A symbol keeps its stored coordinates and radii and scales only its sizes; it is always in
// model space and its layers are named by their digits.
TEST_F(DosDxfExportTest, SymbolReadsBackInEveryVersion) {
    TJwkData d = Symbol(2);
    d.AddEntLine(1, 0, 1, 1, 0, 0, 0, 100, 0);
    d.AddEntArc(1, 0, 1, 1, 0, 50, 50, 20, 1, 0, 0, 0);
    d.AddEntMoji(1, 0, 2, 0, 0, -10, 40, -10, QStringLiteral("W"));
    d.AddEntTen(1, 0, 1, 0, 50, 50);
    d.AddEntPost();
    TDxfExportSettings settings = Settings(Path("wc.jwk"));
    settings.DxfSpaceMode = 1;
    settings.DxfBaseGroup = 1;
    settings.DxfTenType = 3;

    for (int ver = 0; ver < 3; ++ver) {
        SCOPED_TRACE(ver);
        const QString path = Path(QStringLiteral("wc%1.dxf").arg(ver));
        ASSERT_TRUE(JwkFileOutDXF(d, path, ver, settings));
        const QJsonObject s = ReadBack(path, ver);
        EXPECT_TRUE(s["layer_props"].toObject().value("1-0")["on"].toBool());
        const QJsonArray model = s["modelspace"].toArray();
        ASSERT_EQ(OfType(model, "LINE").size(), 1);
        EXPECT_EQ(OfType(model, "LINE")[0]["layer"].toString(), "1-0");
        ExpectPoint(OfType(model, "LINE")[0]["points"][1], 100, 0);
        ASSERT_EQ(OfType(model, "CIRCLE").size(), 1);
        EXPECT_DOUBLE_EQ(OfType(model, "CIRCLE")[0]["radius"].toDouble(), 20);
        // Type 2 of a symbol is 2.5 wide with a spacing of 0.5, doubled: one half-width
        // character of 2.5 centred on the stored line.
        const QList<QJsonObject> texts = OfType(model, "TEXT");
        ASSERT_EQ(texts.size(), 1);
        EXPECT_DOUBLE_EQ(texts[0]["height"].toDouble(), 5);
        ExpectPoint(texts[0]["points"][0], 18.75, -10);
        ExpectPoint(texts[0]["end"], 21.25, -10);
        // Points become the point block at the symbol's scale.
        const QList<QJsonObject> inserts = OfType(model, "INSERT");
        ASSERT_EQ(inserts.size(), 1);
        EXPECT_EQ(inserts[0]["block"].toString(), "_TRANS_TEN");
        ExpectPoint(inserts[0]["points"][0], 50, 50);
        EXPECT_EQ(PaperEntities(s), QJsonArray());
    }
}

// A text is laid out anew on the midpoint of its stored line, by its type's sizes; a vertical
// one exchanges width and height, takes the vertical style and, unless the styles name fonts,
// sits half its height higher. Types outside 1..10 are type 10.
TEST_F(DosDxfExportTest, TextsAreLaidOutByTheirType) {
    TJwcData d = Drawing();
    d.EntMjtp[2] = {1, 20, 30, 5}; // 2 wide, 3 high, spacing 0.5
    d.AddEntMoji(0, 0, 3, 0, 0, 0, 100, 0, QStringLiteral("abc"));
    d.AddEntMoji(0, 0, 3, 0, 0, 10, 3, 10, QStringLiteral("abc"));
    d.AddEntMoji(0, 0, 2, 0x04, 0, 20, 10, 20, QStringLiteral("縦書き"));
    d.AddEntMoji(0, 0, 1, 0, 0, 30, 0, 60, QStringLiteral("up"));
    for (const int no : {0, 11, 12, 255}) {
        d.AddEntMoji(0, 0, 1, 0, 0, 40 + no, 10, 40 + no, QStringLiteral("x"));
        d.EntMoji[d.mojiN - 1].no = std::uint8_t(no);
    }
    d.AddEntMoji(0, 0, 1, 0, 5, 5, 5, 5, QStringLiteral("no line"));
    d.AddEntPost();

    const struct {
        int mojiStyle;
        int text;
        const char* style; // "" when the writer picks it
        double height, x1, y1, x2, y2;
    } rows[] = {
        // 3 x 1.5 + 2 x 0.25 = 5 long, whatever the stored line's length
        {0, 0, "MOJI3", 3, 47.5, 0, 52.5, 0},
        {0, 1, "MOJI3", 3, -1, 10, 4, 10},
        // 3 x 3 + 2 x 0.5 = 10 long, 2 high, raised by 1
        {0, 2, "MOJI2T", 2, 0, 21, 10, 21},
        {2, 2, "", 2, 0, 20, 10, 20},
        // along the stored line's direction
        {0, 3, "MOJI1", 2, 0, 44, 0, 46},
        {0, 4, "MOJI10", 10, 2.5, 40, 7.5, 40},
        {0, 5, "MOJI10", 10, 2.5, 51, 7.5, 51},
        {0, 6, "MOJI10", 10, 2.5, 52, 7.5, 52},
        {0, 7, "MOJI10", 10, 2.5, 295, 7.5, 295},
    };
    for (const int mode : {0, 2}) {
        TDxfExportSettings settings = Settings(Path("t.jwc"));
        settings.DxfBaseGroup = 0;
        settings.DxfMojiStyle = mode;
        const QString path = Path(QStringLiteral("t%1.dxf").arg(mode));
        ASSERT_TRUE(JwcFileOutDXF(d, path, 1, settings));
        const QList<QJsonObject> texts = OfType(ReadBack(path, 1)["modelspace"].toArray(), "TEXT");
        ASSERT_EQ(texts.size(), 8);
        for (const auto& row : rows) {
            if (row.mojiStyle != mode) continue;
            SCOPED_TRACE(row.text);
            const QJsonObject& t = texts[row.text];
            if (*row.style) {
                EXPECT_EQ(t["style"].toString(), row.style);
            }
            EXPECT_DOUBLE_EQ(t["height"].toDouble(), row.height);
            ExpectPoint(t["points"][0], row.x1, row.y1);
            ExpectPoint(t["end"], row.x2, row.y2);
        }
    }
}

// Group 1 (scale 50) is the reference group and group 2 has the scale 100. Model space alone
// puts every group at the reference scale, layouts each at its own; paper space takes the
// reference group at full size and moves every other scale into a viewport of its own, beside
// those before it (the scales 1 of groups 0 and 3..15, then 100).
TEST_F(DosDxfExportTest, SpaceModesPlaceTheGroups) {
    TJwcData d = Drawing();
    d.AddEntLine(1, 0, 1, 1, 0, 0, 0, 10, 0);
    d.AddEntLine(2, 0, 1, 1, 0, 0, 0, 10, 0);
    d.AddEntVten(2, 0, 10, 0);
    d.AddEntPost();
    const double a0 = 1189; // the drawing's paper width
    const struct {
        int mode;
        double referenceEnd, otherStart, otherEnd, vtenRadius;
        bool referenceOnPaper;
    } rows[] = {
        {0, 500, 0, 500, 25, false},
        {1, 10, 2 * a0, 2 * a0 + 1000, 50, true},
        {2, 500, 0, 1000, 50, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        TDxfExportSettings settings = Settings(Path("p.jwc"));
        settings.DxfSpaceMode = row.mode;
        const QString path = Path(QStringLiteral("p%1.dxf").arg(row.mode));
        ASSERT_TRUE(JwcFileOutDXF(d, path, 2, settings));
        const QJsonObject s = ReadBack(path, 2);
        const QList<QJsonObject> model = OfType(s["modelspace"].toArray(), "LINE");
        const QList<QJsonObject> paper = OfType(PaperEntities(s), "LINE");
        ASSERT_EQ(model.size() + paper.size(), 2);
        const QJsonObject& reference = row.referenceOnPaper ? paper[0] : model[0];
        ExpectPoint(reference["points"][1], row.referenceEnd, 0);
        const QJsonObject& other = model.last();
        ExpectPoint(other["points"][0], row.otherStart, 0);
        ExpectPoint(other["points"][1], row.otherEnd, 0);
        const QList<QJsonObject> circles = OfType(s["modelspace"].toArray(), "CIRCLE");
        ASSERT_EQ(circles.size(), 1);
        EXPECT_DOUBLE_EQ(circles[0]["radius"].toDouble(), row.vtenRadius);
    }
}

// An image text becomes an image when its file can be measured: a picture of the DOS
// program's temporary folder, a missing file, one the caller cannot measure and any without a
// measuring function export nothing. The file is copied beside the DXF file.
TEST_F(DosDxfExportTest, ImagesNeedAMeasurableFile) {
    const QString picture = Path("photo.bmp");
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM not really a picture");
    f.close();
    const auto measure = [&](QString& file, int& w, int& h) {
        w = 40;
        h = 30;
        return file == picture;
    };
    const struct {
        QString name;
        bool measurable;
        int images;
    } rows[] = {
        {picture, true, 1},
        {"%temp%photo.bmp", true, 0},
        {Path("missing.bmp"), true, 0},
        {picture, false, 0},
        {"", true, 0},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        TJwcData d = Drawing();
        d.AddEntMoji(2, 0, 1, 0, 1, 2, 0, 0, "^@BM" + row.name + ",80,60,0,0,1,30");
        d.AddEntPost();
        TDxfExportSettings settings = Settings(Path("i.jwc"));
        settings.DxfSpaceMode = 2;
        if (row.measurable) settings.imageSize = measure;
        QDir(dir.path()).mkdir(QString::number(n));
        const QString path = Path(QStringLiteral("%1/i.dxf").arg(n++));
        ASSERT_TRUE(JwcFileOutDXF(d, path, 1, settings));
        const QJsonObject s = ReadBack(path, 1);
        const QList<QJsonObject> images = OfType(s["modelspace"].toArray(), "IMAGE");
        ASSERT_EQ(images.size(), row.images);
        EXPECT_TRUE(OfType(s["modelspace"].toArray(), "TEXT").isEmpty());
        if (row.images == 0) continue;
        ExpectPoint(images[0]["points"][0], 100, 200);
        EXPECT_EQ(FileContents(QFileInfo(path).dir().filePath("photo.bmp")),
                  "BM not really a picture");
    }
}

// Lines flagged as parts of a chain join into polylines: bit 0x80 or 0x40 adds a line to the
// current chain, both end the chain after it; bit 0x20 keeps a line apart. Chains are joined
// by their number only, so two chains that touch stay two polylines.
TEST_F(DosDxfExportTest, ChainedLinesJoinIntoPolylines) {
    TJwcData d = Drawing();
    d.EntLgrp[0].scale = 2;
    const struct {
        double x1, y1, x2, y2;
        int typ;
        std::uint8_t flg1, flg3;
    } lines[] = {
        {0, 0, 10, 0, 1, 0x80, 0},   {10, 0, 20, 0, 1, 0xC0, 0},    {20, 0, 30, 0, 1, 0x40, 0},
        {30, 0, 40, 0, 1, 0xC0, 0},  {40, 0, 50, 0, 1, 0xC0, 0x20}, {50, 0, 60, 0, 1, 0, 0},
        {0, 10, 10, 10, 1, 0xA0, 0}, {0, 20, 10, 20, 9, 0xC0, 0},
    };
    for (const auto& l : lines) {
        d.AddEntLine(0, 0, 1, l.typ, 0, l.x1, l.y1, l.x2, l.y2);
        d.EntLine[d.lineN - 1].flg1 = l.flg1;
        d.EntLine[d.lineN - 1].flg3 = l.flg3;
    }
    d.AddEntPost();
    TDxfExportSettings settings = Settings(Path("c.jwc"));
    settings.DxfBaseGroup = 0;
    settings.DxfJoinLines = true;
    for (int ver = 0; ver < 3; ++ver) {
        SCOPED_TRACE(ver);
        const QString path = Path(QStringLiteral("c%1.dxf").arg(ver));
        ASSERT_TRUE(JwcFileOutDXF(d, path, ver, settings));
        const QJsonArray model = ReadBack(path, ver)["modelspace"].toArray();
        EXPECT_EQ(OfType(model, "LINE").size(), 3);
        const QList<QJsonObject> polylines = OfType(model, "POLYLINE");
        ASSERT_EQ(polylines.size(), 3);
        EXPECT_EQ(polylines[0]["points"],
                  QJsonArray({QJsonArray{0, 0}, QJsonArray{20, 0}, QJsonArray{40, 0}}));
        EXPECT_EQ(polylines[1]["points"],
                  QJsonArray({QJsonArray{40, 0}, QJsonArray{60, 0}, QJsonArray{80, 0}}));
        EXPECT_EQ(polylines[2]["layer"].toString(), "HOJO");
    }
    settings.DxfJoinLines = false;
    ASSERT_TRUE(JwcFileOutDXF(d, Path("apart.dxf"), 1, settings));
    const QJsonArray model = ReadBack(Path("apart.dxf"), 1)["modelspace"].toArray();
    EXPECT_EQ(OfType(model, "LINE").size(), 8);
    EXPECT_TRUE(OfType(model, "POLYLINE").isEmpty());
}

// Numbers no DXF file may hold leave out the entities that carry them, never the export.
TEST_F(DosDxfExportTest, DamagedNumbersLoseOnlyTheirEntities) {
    TJwcData d = Drawing();
    d.EntLgrp[0].scale = float(kNaN);
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 10, 0);
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 10, 0);
    d.AddEntArc(0, 0, 1, 1, 0, 0, 0, 10, 1, 0, 0, 0);
    d.AddEntMoji(0, 0, 1, 0, 0, 0, 10, 0, "x");
    d.AddEntTen(0, 0, 1, 0, 0, 0);
    d.AddEntPost();
    d.EntLine[1].y2 = float(kNaN);
    d.EntArc[0].r = std::numeric_limits<float>::infinity();
    d.EntMoji[0].x1 = float(kNaN);
    d.EntTen[0].y = -std::numeric_limits<float>::infinity();
    TDxfExportSettings settings = Settings(Path("n.jwc"));
    settings.DxfBaseGroup = 0;
    settings.DxfPaperW = kNaN;
    settings.DxfTenRadius = kNaN;
    for (int ver = 0; ver < 3; ++ver) {
        SCOPED_TRACE(ver);
        const QString path = Path(QStringLiteral("n%1.dxf").arg(ver));
        QString error;
        ASSERT_TRUE(JwcFileOutDXF(d, path, ver, settings, &error)) << error.toStdString();
        const QJsonArray model = ReadBack(path, ver)["modelspace"].toArray();
        ASSERT_EQ(model.size(), 1);
        ExpectPoint(model[0]["points"][1], 10, 0); // at full size
    }
}

TEST_F(DosDxfExportTest, AFileThatCannotBeWrittenIsReported) {
    TJwcData d = Drawing();
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 10, 0);
    d.AddEntPost();
    const QString path = Path("missing/plan.dxf");
    QString error;
    EXPECT_FALSE(JwcFileOutDXF(d, path, 1, Settings(""), &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(JwkFileOutDXF(Symbol(1), path, 1, Settings("")));
}

// What the settings leave open is the document's own: the paper of a drawing (A3 here), A4 for
// a symbol; the group of the layer the drawing writes to (0x35: group 3), group 0 for a symbol.
TEST(DosDxfSettings, OpenSettingsAreTheDocumentsOwn) {
    TJwcData d;
    d.DataDefaultSet();
    d.Enthd.psize = 3;
    const struct {
        double paperW, paperH;
        int base, wLayNo, spaceMode;
        double radius;
        double drawingW, drawingH, symbolW, symbolH;
        int drawingBase, symbolBase, wantSpaceMode;
        double wantRadius;
    } rows[] = {
        {0, 0, -1, 0x35, 1, 0, 420, 297, 297, 210, 3, 0, 1, 0.5},
        {kNaN, 100, 16, 0x35, 2, kNaN, 420, 297, 297, 210, 3, 0, 2, 0.5},
        {-5, 100, 2, 0x35, 3, -1, 420, 297, 297, 210, 2, 2, 0, 0.5},
        {594, 420, -1, 999, -1, 2, 594, 420, 594, 420, 0, 0, 0, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.paperW);
        TDxfExportSettings s;
        s.DxfPaperW = row.paperW;
        s.DxfPaperH = row.paperH;
        s.DxfBaseGroup = row.base;
        s.DxfSpaceMode = row.spaceMode;
        s.DxfTenRadius = row.radius;
        d.Enthd.wLayNo = row.wLayNo;
        const TDxfExportSettings r = ResolvedForJwc(s, d);
        EXPECT_EQ(r.DxfPaperW, row.drawingW);
        EXPECT_EQ(r.DxfPaperH, row.drawingH);
        EXPECT_EQ(r.DxfBaseGroup, row.drawingBase);
        EXPECT_EQ(r.DxfSpaceMode, row.wantSpaceMode);
        EXPECT_EQ(r.DxfTenRadius, row.wantRadius);

        const TDxfExportSettings k = ResolvedForJwk(s);
        EXPECT_EQ(k.DxfPaperW, row.symbolW);
        EXPECT_EQ(k.DxfPaperH, row.symbolH);
        EXPECT_EQ(k.DxfBaseGroup, row.symbolBase);
        EXPECT_EQ(k.DxfSpaceMode, 0);
        EXPECT_EQ(k.DxfTenRadius, row.wantRadius);
    }
}

} // namespace
