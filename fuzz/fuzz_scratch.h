#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

// A private temporary folder for one fuzzing process: "img" for the images a drawing extracts,
// "in" for an input that must be a file, "out" for what a harness writes. Nothing else may ever
// appear in the folder.
class FuzzScratch {
public:
    FuzzScratch() {
        for (const char* sub : {"img", "in", "out"})
            if (!dir.isValid() || !QDir(dir.path()).mkdir(QLatin1String(sub))) std::abort();
    }

    QString ImageFolder() const { return dir.filePath(QStringLiteral("img")) + u'/'; }
    // The input file, named with the extension ext (".jww", …).
    QString InputPath(const QString& ext) const {
        return dir.filePath(QStringLiteral("in/input") + ext);
    }
    // An output file named with the suffix ext.
    QString OutputPath(const QString& ext) const {
        return dir.filePath(QStringLiteral("out/output") + ext);
    }
    // What was written into the output folder goes, pictures beside a DXF included.
    void EmptyOutput() const { Empty(QStringLiteral("out")); }

    // Whatever the document's own clean-up left in the image folder goes, and so do the input
    // and the outputs, so that every run starts alike. Anything beside the three folders was
    // written where no drawing may write: that is a finding.
    void Sweep() const {
        for (const char* sub : {"img", "in", "out"})
            Empty(QLatin1String(sub));
        const QStringList top =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (top !=
            QStringList({QStringLiteral("img"), QStringLiteral("in"), QStringLiteral("out")}))
            std::abort();
    }

private:
    void Empty(const QString& sub) const {
        QDir folder(dir.filePath(sub));
        const QStringList left =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : left)
            if (!QFile::remove(folder.filePath(name)) &&
                !QDir(folder.filePath(name)).removeRecursively())
                std::abort();
    }

    QTemporaryDir dir;
};
