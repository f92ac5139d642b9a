#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// A private temporary folder for one fuzzing process: the input file and a folder for the
// images a drawing extracts. The readers take a file name, so every input goes to disk.
class FuzzScratch {
public:
    FuzzScratch() {
        if (!dir.isValid() || !QDir(dir.path()).mkdir(QStringLiteral("img"))) std::abort();
    }

    const QString& Input(const std::uint8_t* data, std::size_t size) {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        if (f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
        return input;
    }

    QString ImageFolder() const { return dir.filePath(QStringLiteral("img")) + u'/'; }

    // Whatever the document's own clean-up left in the image folder goes, so that every run
    // starts alike. Anything beside the input and the image folder was written where no
    // drawing may write: that is a finding.
    void Sweep() const {
        const QStringList left = QDir(ImageFolder()).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : left)
            QFile::remove(ImageFolder() + name);
        const QStringList top =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (top != QStringList({QStringLiteral("img"), QStringLiteral("input.jww")})) std::abort();
    }

private:
    QTemporaryDir dir;
    QString input = dir.filePath(QStringLiteral("input.jww"));
};
