/*
 * Exports the sample drawing and the sample figure to DXF and checks how ezdxf reads each file
 * back. Every export goes through the fixture's Export helper. It writes out.dxf into the test's
 * temporary folder, fails on any audit error, and returns the summary. The tests then look for
 * layer names, texts and line coordinates in that summary. The last test exports twice with a
 * fixed now and compares the two files byte for byte.
 */
#include "dxf/jww_dxf_export.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"

#include "dxf_file_check.h"
#include "support/file_contents.h"
#include "support/temp_folder_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <cmath>
#include <functional>

namespace {

// Ends in a slash so that file names can be appended directly.
const QString kExamples = QStringLiteral(RUROZU_EXAMPLES_DIR "/");
// Indexed by the version argument of the export functions, 0 to 2, and used only to label
// SCOPED_TRACE output.
const char* const kVersionNames[] = {"R12", "2000", "2007"};
// Indexed by DxfSpaceMode 0 to 2, for trace labels only.
const char* const kSpaceNames[] = {"model", "paper", "layouts"};

class JwwDxfExportTest : public TempFolderTest {
protected:
    // ezdxf's reading of the export; the audit clean (but for the SEQEND ezdxf makes itself for
    // a polyline in an R12 block and drops again).
    QJsonObject Export(const std::function<bool(const QString&)>& save, int ver) {
        // Every call writes the same name, so the old file is removed first; otherwise a failed
        // save could leave an earlier export to be read and pass.
        const QString path = Path("out.dxf");
        QFile::remove(path);
        EXPECT_TRUE(save(path));
        const QJsonObject s = EzdxfSummary(path);
        EXPECT_FALSE(s.contains("error")) << s["error"].toString().toStdString();
        EXPECT_EQ(s["errors"].toArray(), QJsonArray());
        // Any audit fix fails the test unless the version is 0 and the fix is a deleted SEQEND.
        for (const QJsonValue& fix : s["fixes"].toArray())
            EXPECT_TRUE(ver == 0 && fix.toString().contains("Deleted SEQEND"))
                << fix.toString().toStdString();
        return s;
    }

    // Gathers TEXT strings from model space and from every layout, so a text is found whichever
    // space the mode put it in.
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
    // The loop condition tests line, so the first match is kept and the scan stops there.
    for (int i = 0; i < d.EntLineN && !line; ++i)
        if (d.EntLine[i].att.nPenColor != 9 && d.EntLine[i].att.nPenStyle != 9)
            line = &d.EntLine[i];
    ASSERT_NE(line, nullptr);
    double paperW = 0, paperH = 0;
    d.GetPaperSize(paperW, paperH);
    // The scale of the group selected by the header's nWriteGLay, used below as the factor from
    // paper to model coordinates.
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
            // R12 names use nGLayer and nLayer in uppercase hex, so group 10, layer 11 gives
            // "A-B". Other versions join the group's name and the layer's name, taking the layer
            // at index group * 16 + layer.
            EXPECT_TRUE(s["layers"].toVariant().toStringList().contains(layer))
                << layer.toStdString() << " in "
                << s["layers"].toVariant().toStringList().join(u' ').toStdString();
            EXPECT_TRUE(Texts(s).contains(QStringLiteral("和室")))
                << Texts(s).join(u'|').toStdString();
            // Only space mode 0 has its coordinates checked.
            if (space != 0) continue;
            // Model space: the drawing at real size, moved by half the paper.
            const QJsonArray expected{
                QJsonArray{(line->start_x + paperW / 2) * scale,
                           (line->start_y + paperH / 2) * scale},
                QJsonArray{(line->end_x + paperW / 2) * scale, (line->end_y + paperH / 2) * scale}};
            // With start_x 10, paperW 420 and scale 50, the expected x is (10 + 210) * 50 = 11000.
            // Each LINE is compared end by end in stored direction within 1e-6, and the loop only
            // needs one match.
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

TEST_F(JwwDxfExportTest, ASecondExportWritesTheSameFile) {
    TJwwData d;
    ASSERT_TRUE(d.FileIn(kExamples + "floor_plan.jww"));
    TDxfExportSettings settings;
    settings.sourceName = kExamples + "floor_plan.jww";
    // A fixed now takes the clock out of the output. Joined lines are switched on so the joined
    // output is compared too.
    settings.now = 45000.5;
    settings.DxfJoinLines = true;
    ASSERT_TRUE(JwwFileOutDXF(d, Path("a.dxf"), 2, settings));
    ASSERT_TRUE(JwwFileOutDXF(d, Path("b.dxf"), 2, settings));
    EXPECT_EQ(FileContents(Path("a.dxf")), FileContents(Path("b.dxf")));
}

} // namespace
