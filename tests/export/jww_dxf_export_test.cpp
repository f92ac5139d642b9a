#include "export/jww_dxf_export.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"

#include "../dxf/dxf_file_check.h"
#include "support/file_contents.h"
#include "support/temp_folder_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <array>
#include <cmath>
#include <functional>

namespace {

const QString kExamples = QStringLiteral(RUROZU_EXAMPLES_DIR "/");
const char* const kVersionNames[] = {"R12", "2000", "2007"};
const char* const kSpaceNames[] = {"model", "paper", "layouts"};

class JwwDxfExportTest : public TempFolderTest {
protected:
    // ezdxf's reading of the export; the audit clean (but for the SEQEND ezdxf makes itself for
    // a polyline in an R12 block and drops again).
    QJsonObject Export(const std::function<bool(const QString&)>& save, int ver) {
        const QString path = Path("out.dxf");
        QFile::remove(path);
        EXPECT_TRUE(save(path));
        const QJsonObject s = EzdxfSummary(path);
        EXPECT_FALSE(s.contains("error")) << s["error"].toString().toStdString();
        EXPECT_EQ(s["errors"].toArray(), QJsonArray());
        for (const QJsonValue& fix : s["fixes"].toArray())
            EXPECT_TRUE(ver == 0 && fix.toString().contains("Deleted SEQEND"))
                << fix.toString().toStdString();
        return s;
    }

    static QStringList Texts(const QJsonObject& s) {
        QStringList out;
        const auto collect = [&out](const QJsonArray& entities) {
            for (const QJsonValue& e : entities)
                if (e["type"] == "TEXT") out << e["text"].toString();
        };
        collect(s["modelspace"].toArray());
        for (const QJsonValue& layout : s["layouts"].toObject())
            collect(layout.toArray());
        return out;
    }
};

TEST_F(JwwDxfExportTest, TheSampleDrawingInEveryVersionAndSpace) {
    TJwwData d;
    ASSERT_TRUE(d.FileIn(kExamples + "floor_plan.jww"));
    // The first visible, non-auxiliary line of the drawing and where the export must put it.
    const TEntJwwLine* line = nullptr;
    for (int i = 0; i < d.EntLineN && !line; ++i)
        if (d.EntLine[i].att.nPenColor != 9 && d.EntLine[i].att.nPenStyle != 9)
            line = &d.EntLine[i];
    ASSERT_NE(line, nullptr);
    double paperW = 0, paperH = 0;
    d.GetPaperSize(paperW, paperH);
    const double scale = d.EntLgrp[d.Enthd.nWriteGLay].adScale;

    for (int ver = 0; ver < 3; ++ver) {
        for (int space = 0; space < 3; ++space) {
            SCOPED_TRACE(std::string(kVersionNames[ver]) + " " + kSpaceNames[space]);
            TDxfExportSettings settings;
            settings.DxfSpaceMode = space;
            settings.sourceName = kExamples + "floor_plan.jww";
            const QJsonObject s =
                Export([&](const QString& p) { return JwwFileOutDXF(d, p, ver, settings); }, ver);
            // Layers are named "group-layer" by their names; R12 names cannot hold kanji and
            // fall back to the group's and layer's numbers.
            const QString layer =
                ver == 0 ? QStringLiteral("%1-%2")
                               .arg(line->att.nGLayer, 0, 16)
                               .arg(line->att.nLayer, 0, 16)
                               .toUpper()
                         : d.EntLgrp[line->att.nGLayer].aStrGLayName + u'-' +
                               d.EntLay[line->att.nGLayer * 16 + line->att.nLayer].aStrLayName;
            EXPECT_TRUE(s["layers"].toVariant().toStringList().contains(layer))
                << layer.toStdString() << " in "
                << s["layers"].toVariant().toStringList().join(u' ').toStdString();
            EXPECT_TRUE(Texts(s).contains(QStringLiteral("和室")))
                << Texts(s).join(u'|').toStdString();
            if (space != 0) continue;
            // Model space: the drawing at real size, moved by half the paper.
            const QJsonArray expected{
                QJsonArray{(line->start_x + paperW / 2) * scale,
                           (line->start_y + paperH / 2) * scale},
                QJsonArray{(line->end_x + paperW / 2) * scale, (line->end_y + paperH / 2) * scale}};
            bool found = false;
            for (const QJsonValue& e : s["modelspace"].toArray()) {
                if (e["type"] != "LINE") continue;
                const QJsonArray p = e["points"].toArray();
                found =
                    found || (std::fabs(p[0][0].toDouble() - expected[0][0].toDouble()) < 1e-6 &&
                              std::fabs(p[0][1].toDouble() - expected[0][1].toDouble()) < 1e-6 &&
                              std::fabs(p[1][0].toDouble() - expected[1][0].toDouble()) < 1e-6 &&
                              std::fabs(p[1][1].toDouble() - expected[1][1].toDouble()) < 1e-6);
            }
            EXPECT_TRUE(found);
        }
    }
}

TEST_F(JwwDxfExportTest, TheSampleFigure) {
    TJwsData d;
    ASSERT_TRUE(d.FileIn(kExamples + "desk_set.jws"));
    for (int ver = 0; ver < 3; ++ver) {
        SCOPED_TRACE(kVersionNames[ver]);
        const QJsonObject s = Export(
            [&](const QString& p) { return JwsFileOutDXF(d, p, ver, TDxfExportSettings()); }, ver);
        // A figure's layers are named by group and layer only.
        EXPECT_TRUE(s["layers"].toVariant().toStringList().contains("0-0"));
        EXPECT_FALSE(s["modelspace"].toArray().isEmpty());
    }
}

// Faults the export once had: a block's contents vanished when its reference lay in a frame
// other than the first (layouts), and the end marks of a dimension drawn in SXF mode referred to
// marker blocks that were only made for drawings holding points of their own.
TEST_F(JwwDxfExportTest, BlocksInLaterFramesAndSxfEndMarks) {
    TJwwData d;
    d.DataDefaultSet();
    for (const double x : {0.0, 500.0}) { // two frames of frame lines
        const double x2 = x + 420, y2 = 297;
        for (const auto& [ax, ay, bx, by] :
             {std::array{x, 0.0, x2, 0.0}, {x2, 0.0, x2, y2}, {x2, y2, x, y2}, {x, y2, x, 0.0}})
            ASSERT_TRUE(d.AddEntLine(0, 0, 0, 9, 16, 200, 0, ax, ay, bx, by));
    }
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, "A"));
    // Drawn where the second frame lies, as a block copied from there would be.
    ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 520, 10, 530, 20));
    d.AddBlkDefPost(0);
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 100, 100, 1, 1, 0));
    ASSERT_TRUE(d.AddEntSunpo(0, 0, 0, 2, 1, 0, 0, 0, 10, 20, 10, 2, 1, 0, 0, 0, 5, 11, 15, 11, 2.5,
                              2.5, 0, 0, "", "20",                //
                              1, 2, 1, 0, 0, 0, 1, 0, 12,         // extension line 1
                              1, 2, 1, 0, 0, 20, 12, 20, 1,       // extension line 2
                              1, 2, 3, 0, 0, 1, 1, 2, 3, 0, 0, 1, // end marks of code 3
                              1, 2, 0, 0, 0, 0, 0, 1,             // measured points
                              1, 2, 0, 0, 0, 20, 0, 1));
    ASSERT_TRUE(d.AddEntPost());

    TDxfExportSettings settings;
    settings.DxfSpaceMode = 2;
    settings.DxfDimGroups = false;
    const QJsonObject s =
        Export([&](const QString& p) { return JwwFileOutDXF(d, p, 1, settings); }, 1);
    const QJsonArray block = s["blocks"].toObject()["A"].toArray();
    ASSERT_EQ(block.size(), 1);
    EXPECT_EQ(block[0]["type"], "LINE");
    QStringList inserted;
    for (const QJsonValue& layout : s["layouts"].toObject())
        for (const QJsonValue& e : layout.toArray())
            if (e["type"] == "INSERT") inserted << e["block"].toString();
    for (const QJsonValue& e : s["modelspace"].toArray())
        if (e["type"] == "INSERT") inserted << e["block"].toString();
    inserted.sort();
    EXPECT_EQ(inserted, QStringList({"A", "_TRANS_TMARKER3", "_TRANS_TMARKER3"}));
}

// A text inside a block widens the viewport of its group in paper space by the corners of its
// box, read from the packed text record (once bound unaligned, which the sanitizer stops at).
TEST_F(JwwDxfExportTest, ATextInABlockOnPaper) {
    TJwwData d;
    d.DataDefaultSet();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, "名札"));
    ASSERT_TRUE(d.AddBlkMoji(0, 0, 0, 0, 1, 1, 0, 0, 0, 10, 10, 40, 10, 3, 3, 0, 0,
                             QStringLiteral("ＭＳ ゴシック"), QStringLiteral("会議室")));
    d.AddBlkDefPost(0);
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 100, 100, 1, 1, 0));
    ASSERT_TRUE(d.AddEntPost());
    TDxfExportSettings settings;
    settings.DxfSpaceMode = 1;
    const QJsonObject s =
        Export([&](const QString& p) { return JwwFileOutDXF(d, p, 2, settings); }, 2);
    const QJsonArray block = s["blocks"].toObject()["名札"].toArray();
    ASSERT_EQ(block.size(), 1);
    EXPECT_EQ(block[0]["text"], "会議室");
}

TEST_F(JwwDxfExportTest, ASecondExportWritesTheSameFile) {
    TJwwData d;
    ASSERT_TRUE(d.FileIn(kExamples + "floor_plan.jww"));
    TDxfExportSettings settings;
    settings.sourceName = kExamples + "floor_plan.jww";
    settings.now = 45000.5;
    settings.DxfJoinLines = true;
    ASSERT_TRUE(JwwFileOutDXF(d, Path("a.dxf"), 2, settings));
    ASSERT_TRUE(JwwFileOutDXF(d, Path("b.dxf"), 2, settings));
    EXPECT_EQ(FileContents(Path("a.dxf")), FileContents(Path("b.dxf")));
}

} // namespace
