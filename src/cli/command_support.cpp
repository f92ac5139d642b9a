#include "cli/command_support.h"

#include "common/file_utils.h"
#include "common/string_utils.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The kinds by upper-cased extension; only JWW has a reader so far.
struct FormatByExt {
    const char* ext;
    const char* format;
    bool readable;
};
constexpr FormatByExt kFormats[] = {
    {".JWW", "jww", true},
    {".JWS", "jws", false},
    {".JWC", "jwc", false},
    {".JWK", "jwk", false},
};

const FormatByExt* FormatOf(const QString& path) {
    const QString ext = UpperStr(ExtOf(path));
    for (const FormatByExt& f : kFormats)
        if (ext == QLatin1String(f.ext)) return &f;
    return nullptr;
}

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
    const FormatByExt* format = FormatOf(path);
    if (!format) {
        err << "rurozu-cli: unknown file type of " << path
            << " (expected .jww, .jws, .jwc or .jwk)\n";
        return kExitUsage;
    }
    if (!format->readable) {
        err << "rurozu-cli: reading ." << format->format << " files is not supported yet\n";
        return kExitUsage;
    }
    return CanOpen(path, err) ? kExitOk : kExitCannotOpen;
}
