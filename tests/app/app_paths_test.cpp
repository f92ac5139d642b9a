/*
 * Checks how TAppPaths::Resolve places the settings file and the per-process picture folder, given
 * the program path, whether its folder is writable, the user config and cache folders and a
 * process id. It also checks the order in which JwfFile searches for a settings file.
 */
#include "app/app_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates an empty file. A failing ASSERT here ends only this helper, not the calling test.
void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(AppPaths, BesideTheProgramWhenItsFolderIsWritable) {
    // The program folder is writable, so the settings file and TEMP/rurozu-<pid>/ both sit under
    // /opt/rurozu/. TempRoot is the TEMP folder one level above the per-process folder.
    const TAppPaths p = TAppPaths::Resolve("/opt/rurozu/rurozu", true, "/home/u/.config/rurozu",
                                           "/home/u/.cache/rurozu", 42);
    EXPECT_EQ(p.ExeDir, "/opt/rurozu/");
    EXPECT_EQ(p.IniFile, "/opt/rurozu/rurozu.ini");
    EXPECT_EQ(p.TempDir, "/opt/rurozu/TEMP/rurozu-42/");
    EXPECT_EQ(p.TempRoot(), "/opt/rurozu/TEMP/");
}

TEST(AppPaths, UserFoldersWhenTheProgramFolderIsReadOnly) {
    const TAppPaths p = TAppPaths::Resolve("/usr/bin/rurozu", false, "/home/u/.config/rurozu",
                                           "/home/u/.cache/rurozu", 7);
    EXPECT_EQ(p.ExeDir, "/usr/bin/");
    EXPECT_EQ(p.IniFile, "/home/u/.config/rurozu/rurozu.ini");
    EXPECT_EQ(p.TempDir, "/home/u/.cache/rurozu/TEMP/rurozu-7/");
    EXPECT_EQ(p.TempRoot(), "/home/u/.cache/rurozu/TEMP/");
}

TEST(AppPaths, TwoInstancesNeverShareAnImageFolder) {
    // Only the process id differs between the two calls. That alone must keep two viewers' picture
    // folders apart while they share one root.
    const auto a = TAppPaths::Resolve("/opt/r/rurozu", true, "/c", "/k", 100);
    const auto b = TAppPaths::Resolve("/opt/r/rurozu", true, "/c", "/k", 101);
    EXPECT_NE(a.TempDir, b.TempDir);
    EXPECT_EQ(a.TempRoot(), b.TempRoot());
}

TEST(AppPaths, JwcadSettingsBesideTheProgramComeFirst) {
    QTemporaryDir tmp;
    const QString exeDir = tmp.filePath("bin");
    const QString configDir = tmp.filePath("config");
    QDir().mkpath(exeDir);
    QDir().mkpath(configDir);
    // JwfFile looks at the disk on each call. It is empty before any file exists, then finds the
    // config copy, and the copy beside the program wins once both exist.
    const TAppPaths p = TAppPaths::Resolve(exeDir + "/rurozu", true, configDir, tmp.path(), 1);

    EXPECT_EQ(p.JwfFile(), "");
    Touch(configDir + "/Jw_win.jwf");
    EXPECT_EQ(p.JwfFile(), configDir + "/Jw_win.jwf");
    Touch(exeDir + "/Jw_win.jwf");
    EXPECT_EQ(p.JwfFile(), exeDir + "/Jw_win.jwf");
}

} // namespace
