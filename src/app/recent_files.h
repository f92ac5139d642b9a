#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The drawings opened lately, most recent first, each once however it was reached (the canonical
// path, links followed), at most kMax. The settings file keeps them in its "Recent" section as
// File1, File2, …
class TRecentFiles {
public:
    static constexpr int kMax = 10;

    const QStringList& Files() const { return files_; }
    // Puts path first; an earlier entry of the same file goes, and the oldest beyond kMax.
    void Add(const QString& path);
    // Removes the entry exactly as Files() gives it.
    void Remove(const QString& entry);
    void Clear();

    // Replaces the list by the settings file's. The file may have been edited by hand: empty and
    // repeated entries, and those beyond kMax, are dropped.
    void Load(const QSettings& ini);
    void Save(QSettings& ini) const;

private:
    QStringList files_;
};

// The menu text of the entry at index (0 the most recent): its number as the accelerator, and the
// path with its ampersands doubled so that they show instead of marking an accelerator.
QString RecentMenuText(int index, const QString& path);
