/*
 * Runs the built viewer as a child process on a saved drawing and sends it each exit signal the
 * test can try. It then checks that the viewer leaves as if closed from its menu: a normal exit,
 * settings written, its picture folders removed and nothing left in the temporary folder it was
 * given.
 */
#include "../cli/program_run.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstring>

namespace {

// The real viewer, copied into a folder of its own: a writable program folder takes its
// settings and its picture folders.
TEST(ViewerCleanExit, ASignalClosesTheWindowAsItsExitCommandDoes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("tmp")));
    const QString program = root.filePath(QStringLiteral("bin/rurozu"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(RUROZU_VIEWER_PATH), program));
    const QString ini = root.filePath(QStringLiteral("bin/rurozu.ini"));
    const QString tempRoot = root.filePath(QStringLiteral("bin/TEMP"));
    const QString tmp = root.filePath(QStringLiteral("tmp"));
    const QString drawing = root.filePath(QStringLiteral("plan.jww"));
    ASSERT_TRUE(SaveDrawingWithPicture(drawing, 2));

    for (const int signo : TriableExitSignals()) {
        SCOPED_TRACE(strsignal(signo));
        // Removed each round, so the settings check below can only pass on what this run wrote.
        QFile::remove(ini);
        QProcess viewer;
        viewer.setProcessEnvironment(BareEnvironment(tmp));
        viewer.start(program, {drawing});
        ASSERT_TRUE(viewer.waitForStarted());
        const QString picture =
            QStringLiteral("%1/rurozu-%2/site.bmp").arg(tempRoot).arg(viewer.processId());
        // The extracted picture proves the drawing is fully open before the signal arrives. On a
        // timeout, the viewer's error output is printed to explain why.
        ASSERT_TRUE(WaitWhileRunning(viewer, [&picture] { return QFileInfo::exists(picture); }))
            << viewer.readAllStandardError().constData();
        ASSERT_EQ(kill(pid_t(viewer.processId()), signo), 0);
        ASSERT_TRUE(viewer.waitForFinished(60000));

        EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
        // The exit code is 128 plus the signal number, the usual shell code for a signal death,
        // yet it must arrive through a normal exit.
        EXPECT_EQ(viewer.exitCode(), 128 + signo);
        EXPECT_FALSE(QFileInfo::exists(tempRoot));
        EXPECT_TRUE(QSettings(ini, QSettings::IniFormat).contains(QStringLiteral("Form/F1_W")));
        EXPECT_EQ(EntriesOf(tmp), "");
    }
}

} // namespace
