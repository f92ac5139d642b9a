#include "jww/jws_data.h"
#include "jww/jww_data.h"
#include "support/file_contents.h"
#include "support/temp_folder_test.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QString kExamples = QStringLiteral(RUROZU_EXAMPLES_DIR "/");

class BatchConvertTest : public TempFolderTest {
protected:
    // The real program, since a batch runs it once per drawing.
    int Run(const QStringList& args, QString& err) {
        QProcess p;
        p.start(QStringLiteral(RUROZU_CLI_PATH), QStringList{"convert"} + args);
        EXPECT_TRUE(p.waitForFinished(300000));
        err = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitCode();
    }
    void Copy(const QString& from, const QString& to) {
        QDir().mkpath(QFileInfo(Path(to)).absolutePath());
        ASSERT_TRUE(QFile::copy(kExamples + from, Path(to)));
    }
};

// --hide reaches the conversion of every drawing: the batch's PNG is render's with the same
// layers left out.
TEST_F(BatchConvertTest, HiddenLayersReachEveryDrawing) {
    Copy("floor_plan.jww", "in/plan.jww");
    QString err;
    ASSERT_EQ(Run({"--to", "png", "--out", Path("out"), "--hide", "0-*", Path("in")}, err), 0)
        << qPrintable(err);
    QProcess render;
    render.start(QStringLiteral(RUROZU_CLI_PATH),
                 {"render", "--hide", "0-*", Path("in/plan.jww"), Path("rendered.png")});
    ASSERT_TRUE(render.waitForFinished(300000));
    ASSERT_EQ(render.exitCode(), 0);
    EXPECT_EQ(FileContents(Path("out/plan.png")), FileContents(Path("rendered.png")));
    ASSERT_EQ(Run({"--to", "png", "--out", Path("all"), Path("in")}, err), 0) << qPrintable(err);
    EXPECT_NE(FileContents(Path("all/plan.png")), FileContents(Path("rendered.png")));
}

// A folder with two drawings of one name in different subfolders, one of them in capitals, a
// file that is no drawing and an output that exists already.
TEST_F(BatchConvertTest, AFolderWithClashesAFailureAndAnExistingOutput) {
    Copy("floor_plan.jww", "in/a/plan.jww");
    Copy("floor_plan.jww", "in/b/PLAN.JWW");
    Copy("old_house.jwc", "in/b/house.jwc");
    Copy("wc_symbol.jwk", "symbol.jwk"); // named alone, beside the folder
    QFile junk(Path("in/b/junk.jww"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a drawing");
    junk.close();
    QDir().mkpath(Path("out/b"));
    QFile existing(Path("out/b/house.dxf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();

    QString err;
    const QStringList args = {"--to",   "dxf", "--out",    Path("out"),
                              "--jobs", "2",   Path("in"), Path("symbol.jwk")};
    EXPECT_EQ(Run(args, err), 1);
    for (const char* out : {"out/a/plan.dxf", "out/b/PLAN.dxf", "out/symbol.dxf"})
        EXPECT_TRUE(FileContents(Path(out)).contains("AC1021")) << out;
    EXPECT_EQ(FileContents(Path("out/b/house.dxf")), "mine");
    EXPECT_FALSE(QFile::exists(Path("out/b/junk.dxf")));
    EXPECT_EQ(err.count("failed: "), 1) << qPrintable(err);
    EXPECT_TRUE(err.contains("junk.jww")) << qPrintable(err);
    EXPECT_TRUE(err.contains("house.dxf exists, kept")) << qPrintable(err);
    EXPECT_TRUE(err.contains("3 converted, 1 failed, 1 kept")) << qPrintable(err);

    // --force replaces it; the same drawing named twice gets a second name.
    EXPECT_EQ(Run({"--to", "pdf", "--out", Path("pdf"), kExamples + "desk_set.jws",
                   kExamples + "desk_set.jws"},
                  err),
              0)
        << qPrintable(err);
    EXPECT_TRUE(FileContents(Path("pdf/desk_set.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(FileContents(Path("pdf/desk_set_2.pdf")).startsWith("%PDF"));
    EXPECT_EQ(Run({"--to", "dxf", "--out", Path("out"), "--force", Path("in")}, err), 1);
    EXPECT_TRUE(FileContents(Path("out/b/house.dxf")).contains("AC1021"));
}

// DOS-era drawings and symbols upgrade to either newer kind; other kinds need no upgrade.
TEST_F(BatchConvertTest, DosEraFilesUpgrade) {
    Copy("old_house.jwc", "in/house.jwc");
    Copy("wc_symbol.jwk", "in/symbol.jwk");
    QString err;
    EXPECT_EQ(Run({"--to", "jww", "--out", Path("jww"), Path("in")}, err), 0) << qPrintable(err);
    EXPECT_TRUE(err.contains("2 converted, 0 failed")) << qPrintable(err);
    for (const char* out : {"jww/house.jww", "jww/symbol.jww"}) {
        TJwwData d;
        EXPECT_TRUE(d.FileIn(Path(out))) << out;
        EXPECT_GT(d.EntLineN, 0) << out;
    }
    EXPECT_EQ(Run({"--to", "jws", "--out", Path("jws"), Path("in")}, err), 0) << qPrintable(err);
    // What a figure cannot hold of the drawing is told, not failed.
    EXPECT_TRUE(err.contains("not carried into " + Path("jws/house.jws"))) << qPrintable(err);
    TJwsData figure;
    EXPECT_TRUE(figure.FileIn(Path("jws/symbol.jws")));
}

TEST_F(BatchConvertTest, WhatItRefuses) {
    QString err;
    EXPECT_EQ(Run({"--to", "dwg", "--out", Path("o"), kExamples}, err), 2);
    EXPECT_TRUE(err.contains("--to takes")) << qPrintable(err);
    EXPECT_EQ(Run({"--to", "dxf", "--out", Path("o"), "--jobs", "0", kExamples}, err), 2);
    EXPECT_TRUE(err.contains("--jobs takes")) << qPrintable(err);
    EXPECT_EQ(Run({"--to", "dxf", kExamples}, err), 2);
    EXPECT_TRUE(err.contains("--to and --out go together")) << qPrintable(err);
    EXPECT_EQ(Run({"--to", "dxf", "--out", Path("o"), "--mono", kExamples}, err), 2);
    EXPECT_TRUE(err.contains("--color and --mono are for --to pdf and svg")) << qPrintable(err);
    EXPECT_EQ(Run({"--to", "pdf", "--out", Path("o"), "--color", "--mono", kExamples}, err), 2);
    EXPECT_TRUE(err.contains("not both")) << qPrintable(err);
}

// The sample plan prints in black and white; --color gives its pages the print colours (pen 1
// is a dark cyan).
TEST_F(BatchConvertTest, PagesInColourOnRequest) {
    Copy("floor_plan.jww", "in/plan.jww");
    const QByteArray cyan = "stroke=\"#00a0a0\"";
    QString err;
    ASSERT_EQ(Run({"--to", "svg", "--out", Path("mono"), Path("in")}, err), 0) << qPrintable(err);
    EXPECT_FALSE(FileContents(Path("mono/plan.svg")).contains(cyan));
    ASSERT_EQ(Run({"--to", "svg", "--out", Path("colour"), "--color", Path("in")}, err), 0)
        << qPrintable(err);
    EXPECT_TRUE(FileContents(Path("colour/plan.svg")).contains(cyan));
}

} // namespace
