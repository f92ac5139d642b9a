/*
 * Checks that TAppPaths::RemoveOrphanedTempDirs, run for this process, deletes under the temp root
 * only real folders named exactly rurozu- plus the decimal id of a process that is not running,
 * with all they hold. It must leave every other entry, and anything a link inside them points to.
 */
#include "app/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates an empty file at path, making its parent folders first. A failed ASSERT here returns
// from this helper only, not from the calling test.
void Touch(const QString& path) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(OrphanedTempDirs, OnlyTheFoldersOfEndedInstancesGo) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const qint64 self = QCoreApplication::applicationPid();
    const TAppPaths paths = TAppPaths::Resolve(tmp.filePath("bin/rurozu"), true,
                                               tmp.filePath("config"), tmp.filePath("cache"), self);
    const QString root = paths.TempRoot();
    // Above any system's largest process id: no process has these.
    const QString ended = "rurozu-1073741824";
    const QString endedToo = "rurozu-1073741825";
    const QString outside = tmp.filePath("outside/keep.bmp");
    Touch(outside);

    Touch(root + ended + "/a.bmp");
    Touch(root + ended + "/sub/b.bmp");
    // This link inside an ended folder points at the folder holding keep.bmp. Since keep.bmp must
    // survive, removal has to delete the link, not follow it.
    ASSERT_TRUE(QFile::link(QFileInfo(outside).path(), root + ended + "/sub/link"));
    Touch(root + endedToo + "/c.bmp");
    // Each name differs from an ended instance's folder in one way: a live id, a leading zero, a
    // suffix, an id too large for any integer, another case of the prefix, no number, or another
    // name.
    const QStringList kept = {
        "rurozu-" + QString::number(self), // running: this test
        "rurozu-1",                        // running, and maybe not ours to signal
        "rurozu-0",
        "rurozu-01073741824",
        "rurozu-1073741824.old",
        "rurozu-99999999999999999999",
        "Rurozu-1073741826",
        "rurozu-x",
        "other",
    };
    for (const QString& name : kept)
        Touch(root + name + "/a.bmp");
    // Named as an ended instance names its folder, but a link and a plain file.
    ASSERT_TRUE(QFile::link(QFileInfo(outside).path(), root + "rurozu-1073741827"));
    Touch(root + "rurozu-1073741828");

    paths.RemoveOrphanedTempDirs();

    QStringList expected = kept + QStringList{"rurozu-1073741827", "rurozu-1073741828"};
    expected.sort();
    QStringList left = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    left.sort();
    EXPECT_EQ(left.join(' ').toStdString(), expected.join(' ').toStdString());
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(root + name + "/a.bmp")) << qPrintable(name);
    EXPECT_TRUE(QFileInfo::exists(outside));
}

} // namespace
