#include "render/drawing_file_check.h"

#include "common/file_utils.h"
#include "render/jw_kinds.h"

#include <QFile>
#include <QFileInfo>

TDrawingFileCheck CheckDrawingFileOpens(const QString& path) {
    if (!JwKindOfFile(path))
        return {TFileProblem::UnknownKind,
                QStringLiteral("unknown file type of %1 (expected .jww, .jws, .jwc or .jwk)")
                    .arg(path)};
    // The check of the file's own header cannot tell a missing file from a foreign one.
    QString why;
    QFile f(path);
    if (!FileThere(path))
        why =
            QFileInfo::exists(path) ? QStringLiteral("not a file") : QStringLiteral("no such file");
    else if (!f.open(QIODevice::ReadOnly))
        why = f.errorString();
    if (why.isEmpty()) return {};
    return {TFileProblem::CannotOpen, QStringLiteral("cannot open %1: %2").arg(path, why)};
}
