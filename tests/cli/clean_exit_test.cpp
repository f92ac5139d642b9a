/*
 * Runs the built command-line program as a child process, in an environment built from a private
 * tmp folder, and checks that no run leaves anything in that folder. Before each test the fixture
 * makes a fresh temporary directory with tmp and out subfolders, and Drawing writes plan.jww there
 * with a picture. One test runs plain commands, including failing ones, and checks their exit
 * codes and output. The other freezes a slow render while its rurozu-cli-* picture folder exists,
 * sends it a signal, then checks the exit status, that tmp is empty and that an older output file
 * is untouched.
 */
#include "program_run.h"

#include "version.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

class CliCleanExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("tmp")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("out")));
        program.setProcessEnvironment(BareEnvironment(tmp));
    }

    QString Drawing(int lines) {
        const QString path = dir.filePath(QStringLiteral("plan.jww"));
        EXPECT_TRUE(SaveDrawingWithPicture(path, lines));
        return path;
    }

    QTemporaryDir dir;
    // Members initialize in declaration order, so dir must stay above tmp and outDir, whose paths
    // are read from it.
    const QString tmp = dir.filePath(QStringLiteral("tmp"));
    const QString outDir = dir.filePath(QStringLiteral("out"));
    QProcess program;
};

TEST_F(CliCleanExitTest, NoRunLeavesAnythingInTmpdir) {
    const QString drawing = Drawing(2);
    const QString png = outDir + QStringLiteral("/plan.png");
    const struct {
        QStringList args;
        int code;
        QByteArray output; // the start of what it prints
    } rows[] = {
        {{"--version"}, 0, "rurozu-cli " RUROZU_VERSION "\n"},
        {{"--help"}, 0, "Usage: "},
        {{}, 0, "Usage: "},
        {{"--frobnicate"}, 1, ""},
        {{"frobnicate"}, 2, ""},
        {{"info", drawing}, 0, "{"},
        {{"render", drawing, png, "--size=40x30"}, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(qPrintable(row.args.join(' ')));
        program.start(QStringLiteral(RUROZU_CLI_PATH), row.args);
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), row.code) << program.readAllStandardError().constData();
        EXPECT_TRUE(program.readAllStandardOutput().startsWith(row.output));
        // This is checked after every row, so the trace ties any leftover to the command that made
        // it.
        EXPECT_EQ(EntriesOf(tmp), "");
    }
    EXPECT_EQ(EntriesOf(outDir), "plan.png");
}

// The render is stopped while its picture folder exists, so that the signal surely finds it
// at work however fast the machine is.
TEST_F(CliCleanExitTest, ASignalEndsARenderWithoutLeftovers) {
    const QString drawing = Drawing(100000);
    const QString png = outDir + QStringLiteral("/keep.png");
    for (const int signo : TriableExitSignals()) {
        SCOPED_TRACE(strsignal(signo));
        QFile keep(png);
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly | QIODevice::Truncate));
        keep.write("old picture");
        keep.close();

        program.start(QStringLiteral(RUROZU_CLI_PATH), {"render", drawing, png});
        const auto pictureFolder = [this] {
            return !QDir(tmp).entryList({QStringLiteral("rurozu-cli-*")}, QDir::Dirs).isEmpty();
        };
        ASSERT_TRUE(WaitWhileRunning(program, pictureFolder))
            << program.readAllStandardError().constData();
        const pid_t pid = pid_t(program.processId());
        // Freezing first keeps the folder in place: the signal then stays pending until SIGCONT
        // resumes the process, which meets it in the middle of the render.
        ASSERT_EQ(kill(pid, SIGSTOP), 0);
        ASSERT_TRUE(pictureFolder()) << "the render ended before it could be stopped";
        ASSERT_EQ(kill(pid, signo), 0);
        ASSERT_EQ(kill(pid, SIGCONT), 0);
        ASSERT_TRUE(program.waitForFinished(60000));

        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        // A normal exit with code 128 plus the signal number (143 for SIGTERM's 15) means the
        // program caught the signal and quit on its own.
        EXPECT_EQ(program.exitCode(), 128 + signo);
        EXPECT_EQ(EntriesOf(tmp), "");
        EXPECT_EQ(EntriesOf(outDir), "keep.png");
        ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
        EXPECT_EQ(keep.readAll(), "old picture");
        keep.close();
    }
}

} // namespace
