#include "cli/info_command.h"
#include "cli/json_writer.h"
#include "cli/jww_json.h"

#include "common/file_utils.h"
#include "common/string_utils.h"
#include "jww/jww_data.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

namespace {

enum { kExitOk = 0, kExitCannotOpen = 1, kExitUsage = 2 };

// The "format" names by upper-cased extension; only JWW has a reader so far.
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

int Usage(const QString& message, QTextStream& err) {
    err << "rurozu-cli: " << message << "\nusage: rurozu-cli info [--entities] FILE\n";
    return kExitUsage;
}

void WriteJww(const QString& path, bool entities, QTextStream& out) {
    TJwwData doc;
    doc.BindImageExp = false; // never write the images anywhere, only list them
    doc.BindImageExr = true;
    JsonWriter w(out);
    w.BeginObject();
    w.Field("format", "jww");
    const bool check = doc.FileCheck(path);
    w.Field("check", check);
    if (!check) {
        w.Key("read");
        w.Null();
        w.EndObject();
        return;
    }
    w.Field("read", doc.FileIn(path));
    WriteJwwInfo(w, doc, entities);
    w.EndObject();
}

} // namespace

int RunInfo(const QStringList& args, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption entities(QStringLiteral("entities"),
                                      QStringLiteral("List every entity in drawing order."));
    parser.addOption(entities);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The drawing."));
    if (!parser.parse(args)) return Usage(parser.errorText(), err);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return Usage(QStringLiteral("info takes one file"), err);

    const QString& path = files.constFirst();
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
    if (!CanOpen(path, err)) return kExitCannotOpen;
    WriteJww(path, parser.isSet(entities), out);
    return kExitOk;
}
