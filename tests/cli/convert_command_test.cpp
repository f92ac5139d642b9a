#include "cli/convert_command.h"
#include "cli/render_command.h"

#include "../dxf/dxf_file_check.h"
#include "../jww/jww_test_support.h"
#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "jww/jws_data.h"
#include "quiet_command.h"
#include "support/file_contents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>
#include <filesystem>

namespace {

const QString kExamples = QStringLiteral(RUROZU_EXAMPLES_DIR "/");

QuietCommandResult Convert(const QStringList& args) {
    return RunQuietCommand(RunConvert, "convert", args);
}

class ConvertCommandTest : public JwwFileTest {};

// Every sample converts to its own format and comes back byte for byte: the samples are written
// by the same writers, so anything a read loses or a write adds shows here.
TEST_F(ConvertCommandTest, EverySampleConverts) {
    for (const char* name : {"old_house.jwc", "wc_symbol.jwk", "floor_plan.jww", "desk_set.jws"}) {
        SCOPED_TRACE(name);
        const QString out =
            Path(QLatin1String("out.") + QString::fromLatin1(name).section(u'.', 1));
        const QuietCommandResult r = Convert({kExamples + name, out});
        ASSERT_EQ(r.code, 0) << qPrintable(r.err);
        EXPECT_TRUE(r.err.isEmpty()) << qPrintable(r.err);
        EXPECT_EQ(FileContents(out), FileContents(kExamples + name));
    }
    TJwwData plan;
    ASSERT_TRUE(plan.FileIn(kExamples + "floor_plan.jww"));
    ASSERT_EQ(Convert({"--version", "351", kExamples + "floor_plan.jww", Path("old.jww")}).code, 0);
    TJwwData older;
    ASSERT_TRUE(older.FileIn(Path("old.jww")));
    EXPECT_EQ(older.Enthd.jwVer, 351);
    // That version has no extended dimensions: theirs become two lines and four points each.
    const int extended =
        int(std::count_if(plan.EntSunpo.begin(), plan.EntSunpo.begin() + plan.EntSunpoN,
                          [](const TEntJwwSunpo& s) { return s.bSxfMode != 0; }));
    ASSERT_GT(extended, 0);
    EXPECT_EQ(older.EntLineN, plan.EntLineN + 2 * extended);
    EXPECT_EQ(older.EntTenN, plan.EntTenN + 4 * extended);
    EXPECT_EQ(older.EntSunpoN, plan.EntSunpoN);
}

// Every sample becomes a DXF file of each version that ezdxf reads with a clean audit; the plan
// also in paper space and in layouts.
TEST_F(ConvertCommandTest, EverySampleConvertsToDxf) {
    const char* const kVersions[][2] = {{"r12", "AC1009"}, {"2000", "AC1015"}, {"2007", "AC1021"}};
    for (const char* name : {"old_house.jwc", "wc_symbol.jwk", "floor_plan.jww", "desk_set.jws"}) {
        for (const auto& [ver, acad] : kVersions) {
            for (const char* space : {"model", "paper", "layouts"}) {
                if (QLatin1String(name) != "floor_plan.jww" && QLatin1String(space) != "model")
                    continue;
                SCOPED_TRACE(std::string(name) + " " + ver + " " + space);
                const QString out = Path("out.dxf");
                const QuietCommandResult r =
                    Convert({"--dxf", ver, "--space", space, kExamples + name, out});
                ASSERT_EQ(r.code, 0) << qPrintable(r.err);
                EXPECT_TRUE(r.err.isEmpty()) << qPrintable(r.err);
                const QJsonObject s = EzdxfSummary(out);
                EXPECT_EQ(s["version"].toString(), acad) << s["error"].toString().toStdString();
                EXPECT_EQ(s["errors"].toArray(), QJsonArray());
                for (const QJsonValue& fix : s["fixes"].toArray()) // ezdxf's own R12 quirk
                    EXPECT_TRUE(QLatin1String(ver) == "r12" &&
                                fix.toString().contains("Deleted SEQEND"));
                EXPECT_FALSE(s["modelspace"].toArray().isEmpty() &&
                             s["layouts"].toObject().isEmpty());
            }
        }
    }
    // The plan's embedded picture is copied beside the DXF file.
    EXPECT_TRUE(QFile::exists(Path("site_photo.bmp")));
}

// A DOS-era drawing or symbol upgrades to either newer kind, in the version asked for; what the
// newer kind cannot hold is told, one line each, and the conversion still succeeds.
TEST_F(ConvertCommandTest, DosEraFilesUpgrade) {
    TJwcData house;
    ASSERT_TRUE(house.FileIn(kExamples + "old_house.jwc"));
    QuietCommandResult r =
        Convert({"--version", "351", kExamples + "old_house.jwc", Path("h.jww")});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.err.isEmpty()) << qPrintable(r.err);
    TJwwData drawing;
    ASSERT_TRUE(drawing.FileIn(Path("h.jww")));
    EXPECT_EQ(drawing.Enthd.jwVer, 351);
    EXPECT_EQ(drawing.EntLineN, house.lineN);
    EXPECT_EQ(drawing.EntLgrp[0].aStrGLayName, house.EntLgrp[0].name);

    r = Convert({kExamples + "old_house.jwc", Path("h.jws")});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.err.startsWith("rurozu-cli: not carried into " + Path("h.jws") +
                                 ": a figure has no memo"))
        << qPrintable(r.err);
    EXPECT_EQ(r.err.count("not carried into"), 4) << qPrintable(r.err);

    TJwkData symbol;
    ASSERT_TRUE(symbol.FileIn(kExamples + "wc_symbol.jwk"));
    for (const char* out : {"s.jws", "s.jww"}) {
        SCOPED_TRACE(out);
        r = Convert({kExamples + "wc_symbol.jwk", Path(out)});
        ASSERT_EQ(r.code, 0) << qPrintable(r.err);
    }
    TJwsData figure;
    ASSERT_TRUE(figure.FileIn(Path("s.jws")));
    EXPECT_EQ(figure.EntEnkoN, symbol.arcN);
    EXPECT_EQ(figure.Enthd.jwVer, 700);
}

// A page asked of convert is what render writes, for a batch and for one drawing alike.
TEST_F(ConvertCommandTest, PagesAreWhatRenderWrites) {
    TJwwData d; // lines only: this test program has no fonts
    d.DataDefaultSet();
    ASSERT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 40, 10));
    ASSERT_TRUE(d.AddEntLine(0, 0, 1, 3, 2, 0, 0, 0, 10, 40, 30));
    ASSERT_TRUE(d.AddEntPost());
    const QString drawing = Save(d);
    for (const char* ext : {"png", "svg", "pdf"}) {
        SCOPED_TRACE(ext);
        const QString converted = Path(QStringLiteral("c.") + ext);
        const QString rendered = Path(QStringLiteral("r.") + ext);
        const QuietCommandResult r = Convert({drawing, converted});
        ASSERT_EQ(r.code, 0) << qPrintable(r.err);
        ASSERT_EQ(RunQuietCommand(RunRender, "render", {drawing, rendered}).code, 0);
        if (QLatin1String(ext) == "pdf") // its creation time may differ
            EXPECT_TRUE(FileContents(converted).startsWith("%PDF"));
        else
            EXPECT_EQ(FileContents(converted), FileContents(rendered));
    }
}

// Refusals: one line naming the fault, a non-zero status, and no file written.
TEST_F(ConvertCommandTest, WhatItRefuses) {
    const QString plan = kExamples + "floor_plan.jww";
    const QString copy = Path("copy.jwc");
    ASSERT_TRUE(QFile::copy(kExamples + "old_house.jwc", copy));
    ASSERT_TRUE(QFile::link(copy, Path("link.jwc")));
    std::filesystem::create_hard_link(QFileInfo(copy).filesystemFilePath(),
                                      QFileInfo(Path("hard.jwc")).filesystemFilePath());
    const struct {
        QStringList args;
        int code;
        const char* says;
    } rows[] = {
        {{plan, Path("x.jwc")}, 2, "cannot convert a JWW drawing into \"x.jwc\""},
        {{plan, Path("x.txt")}, 2, "cannot convert"},
        {{"--version", "100", plan, Path("x.jww")}, 2, "versions 220 to 700"},
        {{"--version", "7OO", plan, Path("x.jww")}, 2, "versions 220 to 700"},
        {{"--version", "3", copy, Path("x.jwc")}, 2, "JWC files have no versions"},
        {{copy, copy}, 2, "would overwrite the drawing"},
        {{copy, Path("link.jwc")}, 2, "would overwrite the drawing"},
        {{copy, Path("hard.jwc")}, 2, "would overwrite the drawing"},
        {{copy, Path("missing/x.jwc")}, 1, "cannot write"},
        {{Path("none.jww"), Path("x.jww")}, 1, "no such file"},
        {{plan}, 2, "takes a drawing and an output file"},
        {{"--dxf", "r13", plan, Path("x.dxf")}, 2, "--dxf takes r12, 2000 or 2007"},
        {{"--space", "sky", plan, Path("x.dxf")}, 2, "--space takes model, paper or layouts"},
        {{"--version", "700", plan, Path("x.dxf")}, 2, "DXF versions are chosen with --dxf"},
        {{"--join-lines", plan, Path("x.jww")}, 2, "the DXF options apply to a .dxf output"},
        {{plan, Path("missing/x.dxf")}, 1, "cannot write"},
        {{"--version", "100", copy, Path("x.jww")}, 2, "versions 220 to 700"},
        {{"--version", "231", copy, Path("missing/x.jws")}, 1, "cannot write"},
        {{"--dxf", "r12", copy, Path("x.jws")}, 2, "the DXF options apply to a .dxf output"},
        {{"--version", "600", plan, Path("x.pdf")}, 2, "PDF files have no versions"},
        {{"--space", "paper", plan, Path("x.png")}, 2, "the DXF options apply to a .dxf output"},
        {{plan, Path("missing/x.svg")}, 1, "cannot write"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args.join(u' ').toStdString());
        const QuietCommandResult r = Convert(row.args);
        EXPECT_EQ(r.code, row.code);
        EXPECT_TRUE(r.err.contains(QLatin1String(row.says))) << qPrintable(r.err);
        // A refusal is one line; a malformed command adds the usage.
        EXPECT_EQ(r.err.count(u'\n'), row.args.size() == 1 ? 3 : 1); // the usage has two lines
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({"copy.jwc", "hard.jwc", "link.jwc"}));
    EXPECT_EQ(FileContents(copy), FileContents(kExamples + "old_house.jwc"));
}

} // namespace
