#include "cli/command_support.h"

#include "common/file_utils.h"
#include "render/jw_kinds.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The check of the file's own header cannot tell a missing file from a foreign one.
bool CanOpen(const QString& path, QTextStream& err) {
    QFile f(path);
    QString why;
    if (!FileThere(path))
        why =
            QFileInfo::exists(path) ? QStringLiteral("not a file") : QStringLiteral("no such file");
    else if (!f.open(QIODevice::ReadOnly))
        why = f.errorString();
    if (why.isEmpty()) return true;
    err << "rurozu-cli: cannot open " << path << ": " << why << '\n';
    return false;
}

} // namespace

int UsageError(const QString& message, const char* usage, QTextStream& err) {
    err << "rurozu-cli: " << message << "\nusage: " << usage << '\n';
    return kExitUsage;
}

int CheckDrawingFile(const QString& path, QTextStream& err) {
    const TJwKind* kind = JwKindOfFile(path);
    if (!kind) {
        err << "rurozu-cli: unknown file type of " << path
            << " (expected .jww, .jws, .jwc or .jwk)\n";
        return kExitUsage;
    }
    return CanOpen(path, err) ? kExitOk : kExitCannotOpen;
}
