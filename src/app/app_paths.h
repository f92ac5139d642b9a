#pragma once

#include <QString>

// Where the viewer keeps its settings, its extracted images and looks for Jw_cad's settings.
//
// Beside the program when its folder is writable, as a portable install expects; otherwise in the
// user's config and cache folders, so that an installed program still keeps its settings and
// extracts images. The image folder is private to the running instance (a per-process subfolder),
// so that two viewers open at once never delete each other's images.
struct TAppPaths {
    QString ExePath;   // the program's full path
    QString ExeDir;    // its folder, with a trailing "/"
    QString IniFile;   // the settings file
    QString TempDir;   // this instance's image folder, with a trailing "/"
    QString ConfigDir; // the user's config folder, with a trailing "/"

    // exeDirWritable decides between the two places; configDir and cacheDir are the user's
    // folders (QStandardPaths in production, temporary folders in tests).
    static TAppPaths Resolve(const QString& exePath, bool exeDirWritable, const QString& configDir,
                             const QString& cacheDir, qint64 pid);
    // The paths of the running program.
    static TAppPaths ForThisProgram();

    // Jw_cad's own settings file: beside the program, else in the config folder; empty when
    // neither exists.
    QString JwfFile() const;
    // The shared parent of the per-process image folders, removed at exit when empty.
    QString TempRoot() const;
    // Removes from TempRoot the image folders of instances that have ended without removing
    // theirs (killed, or crashed). A folder whose process id is in use is kept, whatever program
    // has the id now; only real folders named exactly as an instance names its own are touched,
    // and links inside them are removed, never followed.
    void RemoveOrphanedTempDirs() const;
};
