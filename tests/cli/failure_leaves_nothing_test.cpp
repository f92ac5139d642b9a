#include "program_run.h"
#include "support/temp_folder_test.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

namespace {

const QString kExamples = QStringLiteral(RUROZU_EXAMPLES_DIR "/");

// A full disk as the program meets it: a write past limit bytes fails (EFBIG, as ENOSPC would)
// instead of ending the program with SIGXFSZ. Unlike a small tmpfs this needs no mount, so it
// works as root and in containers alike.
std::function<void()> FileSizeLimit(rlim_t limit) {
    return [limit] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
    };
}

class FailureLeavesNothingTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath("in/dir.jww") && QDir(dir.path()).mkpath("out") &&
                    QDir(dir.path()).mkpath("tmp"));
        ASSERT_TRUE(QFile::copy(kExamples + "floor_plan.jww", Path("in/plan.jww")));
        ASSERT_TRUE(QFile::copy(kExamples + "old_house.jwc", Path("in/house.jwc")));
        for (const auto& [name, bytes] : {std::pair{"in/junk.jww", QByteArray("not a drawing")},
                                          std::pair{"in/empty.jwc", QByteArray()},
                                          std::pair{"plain", QByteArray("a file, no folder")}}) {
            QFile f(Path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
    }

    // rurozu-cli run in the test's folder with a TMPDIR of its own; its exit code.
    int Run(const QStringList& args, const std::function<void()>& childSetUp) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.setProcessEnvironment(BareEnvironment(Path("tmp")));
        if (childSetUp) p.setChildProcessModifier(childSetUp);
        p.start(QStringLiteral(RUROZU_CLI_PATH), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        err = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Everything below the test's folder, each entry with its size.
    QStringList Everything() const {
        QStringList entries;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            entries << QDir(dir.path()).relativeFilePath(it.filePath()) + u' ' +
                           QString::number(it.fileInfo().size());
        }
        entries.sort();
        return entries;
    }

    QString err;
};

// Every command that fails leaves the folders as they were: no output, no part of one, no
// temporary file beside it or in TMPDIR, no picture copied beside a DXF that was not written.
TEST_F(FailureLeavesNothingTest, EveryFailingCommand) {
    const auto fullDisk = FileSizeLimit(8192);
    const struct {
        QStringList args;
        std::function<void()> childSetUp;
        const char* says;
    } rows[] = {
        // An output folder that cannot be: under a file, or missing.
        {{"render", "in/plan.jww", "plain/x.png"}, {}, "cannot write"},
        {{"render", "in/plan.jww", "plain/x.pdf"}, {}, "cannot write"},
        {{"thumbnail", "in/plan.jww", "plain/x.png"}, {}, "cannot write"},
        {{"convert", "in/plan.jww", "plain/x.jww"}, {}, "cannot write"},
        {{"convert", "in/plan.jww", "plain/x.dxf"}, {}, "cannot write"},
        {{"convert", "in/house.jwc", "plain/x.jww"}, {}, "cannot write"},
        {{"convert", "in/house.jwc", "missing/x.svg"}, {}, "cannot write"},
        {{"convert", "--to", "dxf", "--out", "plain/out", "in/plan.jww"},
         {},
         "cannot make the folder"},
        // Inputs that are no drawing: foreign bytes, an empty file, a folder, nothing.
        {{"render", "in/junk.jww", "out/x.png"}, {}, "is not a JWW drawing"},
        {{"thumbnail", "in/empty.jwc", "out/x.png"}, {}, "is not a JWC drawing"},
        {{"convert", "in/junk.jww", "out/x.dxf"}, {}, "is not a JWW drawing"},
        {{"convert", "in/empty.jwc", "out/x.jww"}, {}, "is not a JWC drawing"},
        {{"convert", "in/dir.jww", "out/x.pdf"}, {}, "not a file"},
        {{"convert", "in/missing.jwk", "out/x.jws"}, {}, "no such file"},
        {{"convert", "--to", "jww", "--out", "out", "in/junk.jww", "in/empty.jwc"},
         {},
         "0 converted, 2 failed"},
        // A disk that fills up during the write.
        {{"render", "in/plan.jww", "out/x.png"}, fullDisk, "cannot write"},
        {{"render", "in/plan.jww", "out/x.pdf"}, fullDisk, "cannot write"},
        {{"render", "in/plan.jww", "out/x.svg"}, fullDisk, "cannot write"},
        {{"thumbnail", "--size", "2048", "in/plan.jww", "out/x.png"}, fullDisk, "cannot write"},
        {{"convert", "in/plan.jww", "out/x.jww"}, fullDisk, "cannot write"},
        // The DXF is too large, the picture copied beside it is not.
        {{"convert", "in/plan.jww", "out/x.dxf"}, FileSizeLimit(100000), "cannot write"},
        {{"convert", "in/house.jwc", "out/x.jww"}, fullDisk, "cannot write"},
        {{"convert", "--to", "dxf", "--out", "out", "in/plan.jww", "in/house.jwc"},
         fullDisk,
         "failed"},
    };
    const QStringList before = Everything();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args.join(u' ').toStdString());
        const int code = Run(row.args, row.childSetUp);
        EXPECT_TRUE(code == 1 || code == 2) << code << ' ' << qPrintable(err);
        EXPECT_TRUE(err.contains(QLatin1String(row.says))) << qPrintable(err);
        EXPECT_EQ(Everything(), before) << qPrintable(err);
    }
}

// A picture already beside the DXF (an earlier export's, changed since) stays as it is: the new
// export's copy takes another name, and the DXF names the copy it uses.
TEST_F(FailureLeavesNothingTest, APictureAlreadyBesideTheDxfIsKept) {
    ASSERT_EQ(Run({"convert", "in/plan.jww", "a.dxf"}, {}), 0) << qPrintable(err);
    QFile picture(Path("site_photo.bmp"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly) && picture.write("another picture") > 0);
    picture.close();
    ASSERT_EQ(Run({"convert", "in/plan.jww", "b.dxf"}, {}), 0) << qPrintable(err);
    EXPECT_TRUE(QFile::exists(Path("site_photo_1.bmp")));
    QFile dxf(Path("b.dxf"));
    ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dxf.readAll().contains("site_photo_1.bmp"));
    QFile kept(Path("site_photo.bmp"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "another picture");
}

} // namespace
