/*
 * Tests the --hide option. ParseHiddenLayers turns a comma list of hexadecimal group-layer pairs
 * into layer numbers; render leaves hidden layers out of the PNG; convert to DXF turns them off;
 * and convert refuses the option where it cannot apply. The commands run in-process through
 * RunQuietCommand. Each DXF is read back with EzdxfSummary, and its layer_props with the option
 * are compared with those without it.
 */
#include "cli/convert_command.h"
#include "cli/layer_hiding.h"
#include "cli/render_command.h"

#include "../dxf/dxf_file_check.h"
#include "../jww/jww_test_support.h"
#include "quiet_command.h"

#include <QImage>
#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

namespace {

const QString kPlan = QStringLiteral(RUROZU_EXAMPLES_DIR "/floor_plan.jww");

TEST(HiddenLayers, ParsesGroupAndLayerInHexadecimal) {
    // Each number is the group times 16 plus the layer, so 2-a gives 0x2A. Case and spaces around
    // a pair do not matter, a layer named twice is kept once, and * stands for all 16 layers of
    // its group.
    const struct {
        const char* text;
        std::vector<int> layers;
    } rows[] = {
        {"0-1", {0x01}},
        {"2-a,F-F", {0x2A, 0xFF}},
        {" 3-B , 3-b ", {0x3B}},
        {"1-*",
         {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E,
          0x1F}},
    };
    for (const auto& row : rows) {
        QString why;
        const std::optional<std::vector<int>> layers = ParseHiddenLayers(row.text, why);
        ASSERT_TRUE(layers) << row.text << ": " << qPrintable(why);
        EXPECT_EQ(*layers, row.layers) << row.text;
    }
    // Each of these texts must be refused with a reason: an empty text, a missing or extra part, a
    // digit beyond F, a two-digit group, a trailing comma, or * in place of a group.
    for (const char* bad : {"", "1", "G-1", "10-1", "1-", "1-2,", "*-1", "1-2-3"}) {
        QString why;
        EXPECT_FALSE(ParseHiddenLayers(bad, why)) << bad;
        EXPECT_FALSE(why.isEmpty());
    }
}

using LayerHidingTest = JwwFileTest;

// A line on layer 0-0 and one on 2-A: hiding 2-A, or the whole group 2, leaves the image as the
// first line alone draws it; hiding a layer nothing is drawn on changes nothing.
TEST_F(LayerHidingTest, RenderLeavesHiddenLayersOut) {
    // Saves the drawing with the first line only, or with the second line on 2-A added, under its
    // own file name.
    const auto drawing = [&](bool second) {
        TJwwData d;
        d.DataDefaultSet();
        EXPECT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 40, 10));
        if (second) {
            EXPECT_TRUE(d.AddEntLine(0, 2, 10, 2, 1, 0, 0, 0, 10, 40, 30));
        }
        EXPECT_TRUE(d.AddEntPost());
        return Save(d, second ? QStringLiteral("both.jww") : QStringLiteral("one.jww"));
    };
    const QString both = drawing(true), one = drawing(false);
    // Every render writes the same out.png, so each image is loaded before the next run replaces
    // the file.
    const auto render = [&](const QString& path, const QStringList& options) {
        const QString png = Path(QStringLiteral("out.png"));
        const QuietCommandResult r = RunQuietCommand(
            RunRender, "render", options + QStringList{"--size", "200x150", path, png});
        EXPECT_EQ(r.code, 0) << qPrintable(r.err);
        return QImage(png, "PNG");
    };
    // The view is fitted to the extents of both lines either way.
    const QImage all = render(both, {});
    ASSERT_FALSE(all.isNull());
    const QImage hidden = render(both, {"--hide", "2-a"});
    EXPECT_NE(hidden, all);
    EXPECT_EQ(render(both, {"--hide", "2-*"}), hidden);
    EXPECT_EQ(render(both, {"--hide", "E-*,0-5"}), all);

    // 0-G does not parse, which is a usage error: exit code 2, with the bad text named in the
    // error.
    const QuietCommandResult bad =
        RunQuietCommand(RunRender, "render", {"--hide", "0-G", both, Path("x.png")});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("0-G"))) << qPrintable(bad.err);
}

// In a DXF the hidden layers are turned off, as the drawing's own hidden layers are.
TEST_F(LayerHidingTest, DxfTurnsHiddenLayersOff) {
    const auto offLayers = [&](const QStringList& options) {
        const QString dxf = Path(QStringLiteral("out.dxf"));
        const QuietCommandResult r =
            RunQuietCommand(RunConvert, "convert", options + QStringList{kPlan, dxf});
        EXPECT_EQ(r.code, 0) << qPrintable(r.err);
        const QJsonObject s = EzdxfSummary(dxf);
        EXPECT_FALSE(s.contains("error")) << qPrintable(s["error"].toString());
        QSet<QString> off;
        const QJsonObject props = s["layer_props"].toObject();
        for (auto it = props.begin(); it != props.end(); ++it)
            if (!it.value().toObject()["on"].toBool()) off << it.key();
        return off;
    };
    const QSet<QString> before = offLayers({});
    const QSet<QString> after = offLayers({QStringLiteral("--hide"), QStringLiteral("0-1")});
    // Exactly one layer must be turned off by the option alone, and its name contains 壁.
    const QSet<QString> turnedOff = after - before;
    ASSERT_EQ(turnedOff.size(), 1);
    EXPECT_TRUE(turnedOff.begin()->contains(QStringLiteral("壁")))
        << qPrintable(*turnedOff.begin());
    // The drawing already has layers of its own that are off, and the option turns none of them
    // back on.
    EXPECT_TRUE(before.size() > 0 && (before - after).isEmpty());
}

TEST_F(LayerHidingTest, ConvertRefusesWhatItCannotHide) {
    const struct {
        QStringList args;
        const char* says;
    } rows[] = {
        {{"--hide", "0-1", kPlan, "out.jww"}, "--hide applies to PDF, SVG, PNG and DXF"},
        {{"--hide", "0-1", RUROZU_EXAMPLES_DIR "/desk_set.jws", "out.dxf"}, "figure or symbol"},
        {{"--hide", "0-1", "--to", "jww", "--out", "dir", kPlan}, "--hide applies to PDF"},
    };
    for (const auto& row : rows) {
        QStringList args = row.args;
        // Output paths are moved under the test folder, and the input paths stay as given.
        for (QString& a : args)
            if (a.startsWith("out") || a == "dir") a = Path(a);
        const QuietCommandResult r = RunQuietCommand(RunConvert, "convert", args);
        EXPECT_NE(r.code, 0) << qPrintable(args.join(' '));
        EXPECT_TRUE(r.err.contains(QLatin1String(row.says))) << qPrintable(r.err);
        // No refused command may leave either output file behind.
        EXPECT_FALSE(QFileInfo::exists(Path("out.jww")) || QFileInfo::exists(Path("out.dxf")));
    }
}

} // namespace
