#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

// A private temporary folder for one fuzzing process, for the images a drawing extracts. The
// inputs are read from memory; nothing else may ever appear in the folder.
class FuzzScratch {
public:
    FuzzScratch() {
        if (!dir.isValid() || !QDir(dir.path()).mkdir(QStringLiteral("img"))) std::abort();
    }

    QString ImageFolder() const { return dir.filePath(QStringLiteral("img")) + u'/'; }

    // Whatever the document's own clean-up left in the image folder goes, so that every run
    // starts alike. Anything beside the image folder was written where no drawing may write:
    // that is a finding.
    void Sweep() const {
        const QStringList left = QDir(ImageFolder()).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : left)
            QFile::remove(ImageFolder() + name);
        const QStringList top =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (top != QStringList({QStringLiteral("img")})) std::abort();
    }

private:
    QTemporaryDir dir;
};
