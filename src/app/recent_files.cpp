/*
 * Keeps the recent files in memory, most recent first, and copies them to and from the settings
 * under the keys Recent/File1 to Recent/File10. Add canonicalizes each path, so a file reached by
 * different names appears once.
 */
#include "app/recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kRecentSection = QStringLiteral("Recent");

QString RecentKey(int index) {
    // Index 0 gives "Recent/File1".
    return kRecentSection + QStringLiteral("/File") + QString::number(index + 1);
}

// A file that has gone since it was opened still gets one clean name.
QString CanonicalPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that no longer exists, so the cleaned absolute path is
    // used instead.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

void TRecentFiles::Add(const QString& path) {
    const QString entry = CanonicalPath(path);
    // Removing before prepending moves an existing entry to the front instead of listing it twice.
    files_.removeAll(entry);
    files_.prepend(entry);
    while (files_.size() > kMax)
        files_.removeLast();
}

void TRecentFiles::Remove(const QString& entry) {
    files_.removeAll(entry);
}

void TRecentFiles::Clear() {
    files_.clear();
}

void TRecentFiles::Load(const QSettings& ini) {
    files_.clear();
    for (int i = 0; i < kMax; ++i) {
        const QString entry = ini.value(RecentKey(i)).toString();
        if (!entry.isEmpty() && !files_.contains(entry)) files_.append(entry);
    }
}

void TRecentFiles::Save(QSettings& ini) const {
    // The whole section is removed first, so keys left over from a longer list do not survive.
    ini.remove(kRecentSection);
    for (int i = 0; i < files_.size(); ++i)
        ini.setValue(RecentKey(i), files_[i]);
}

QString RecentMenuText(int index, const QString& path) {
    // The last digit is the accelerator: "&1" … "&9", then "1&0".
    QString number = QString::number(index + 1);
    number.insert(number.size() - 1, QLatin1Char('&'));
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return number + QLatin1Char(' ') + shown;
}
