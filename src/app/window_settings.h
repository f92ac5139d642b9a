#pragma once

#include "app/recent_files.h"

#include <QPoint>
#include <QSize>
#include <QString>

// What the window keeps in its settings file from one run to the next: where it was (the
// "Form" section, F1_X … F1_H), the open dialog's folder ("File/ZFold") and the recent files.
struct TWindowSettings {
    QPoint pos{0, 0};
    QSize size{320, 240};
    // False on the first run, when the file has no placement yet.
    bool placed = false;
    QString ZFolder;
    TRecentFiles recentFiles;

    // The settings of iniFile; a value that is missing or not a number keeps its default, and
    // the folder defaults to exeDir.
    static TWindowSettings Read(const QString& iniFile, const QString& exeDir);
    // Writes them into iniFile, keeping what else it holds; a file that cannot be written is no
    // error.
    void Write(const QString& iniFile) const;
};
