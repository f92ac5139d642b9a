#include "cli/info_command.h"
#include "cli/command_support.h"
#include "cli/json_writer.h"
#include "cli/jww_json.h"

#include "jww/jww_data.h"

#include <QCommandLineParser>

namespace {

const char kUsage[] = "rurozu-cli info [--entities] FILE";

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
    doc.GetMinMaxZahyo();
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
    if (!parser.parse(args)) return UsageError(parser.errorText(), kUsage, err);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(QStringLiteral("info takes one file"), kUsage, err);

    const QString& path = files.constFirst();
    if (const int code = CheckDrawingFile(path, err); code != kExitOk) return code;
    WriteJww(path, parser.isSet(entities), out);
    return kExitOk;
}
