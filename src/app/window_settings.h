#pragma once

#include "app/recent_files.h"

#include <QPoint>
#include <QSize>
#include <QString>

// What the window keeps in its settings file from one run to the next: where it was (the
// "Form" section, F1_X … F1_H), the open dialog's folder ("File/ZFold"), the recent files, the
// wheel's zoom step and the interface language.
struct TWindowSettings {
    QPoint pos{0, 0};
    QSize size{320, 240};
    // False on the first run, when the file has no placement yet.
    bool placed = false;
    QString ZFolder;
    TRecentFiles recentFiles;
    // The zoom factor of one wheel step or "+"/"-" ("View/WheelStep"), kept within
    // [kMinWheelStep, kMaxWheelStep].
    double wheelStep = kDefaultWheelStep;
    // The interface language ("View/Language"): "ja", "en", or empty to follow the system.
    QString language;

    static constexpr double kDefaultWheelStep = 1.25;
    static constexpr double kMinWheelStep = 1.05;
    static constexpr double kMaxWheelStep = 4.0;

    // The settings of iniFile; a value that is missing or not a number keeps its default, and
    // the folder defaults to exeDir.
    static TWindowSettings Read(const QString& iniFile, const QString& exeDir);
    // Writes them into iniFile, keeping what else it holds; a file that cannot be written is no
    // error.
    void Write(const QString& iniFile) const;
};
