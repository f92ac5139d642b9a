#include "cli/convert_command.h"
#include "cli/command_support.h"

#include "common/clean_exit.h"
#include "common/file_utils.h"
#include "common/string_utils.h"
#include "render/jw_kinds.h"

#include <QCommandLineParser>

#include <memory>

namespace {

const char kUsage[] = "rurozu-cli convert [--version N] IN OUT";

// What the tool can write from a kind of drawing: one row per input kind and output extension.
// A format without versions has 0 for all three.
struct TConversion {
    int from;        // the input's kind
    const char* ext; // the output's extension, upper-cased
    int defaultVersion, minVersion, maxVersion;
};

constexpr TConversion kConversions[] = {
    {kJwJww, ".JWW", 700, 220, 700},
    {kJwJws, ".JWS", 700, 230, 700},
    {kJwJwc, ".JWC", 0, 0, 0},
    {kJwJwk, ".JWK", 0, 0, 0},
};

const TConversion* ConversionOf(int from, const QString& outPath) {
    const QString ext = UpperStr(ExtOf(outPath));
    for (const TConversion& c : kConversions)
        if (c.from == from && ext == QLatin1String(c.ext)) return &c;
    return nullptr;
}

// The version to write: the default, or the one asked for when the format carries it; 0 (and a
// reason in why) when it does not.
int VersionFor(const TConversion& c, const QString& asked, QString& why) {
    if (asked.isEmpty()) return c.defaultVersion;
    bool ok = false;
    const int v = asked.toInt(&ok);
    if (c.minVersion == 0) {
        why = QStringLiteral("%1 files have no versions").arg(QLatin1String(c.ext + 1));
        return 0;
    }
    if (!ok || v < c.minVersion || v > c.maxVersion) {
        why = QStringLiteral("%1 files are written in versions %2 to %3, not \"%4\"")
                  .arg(QLatin1String(c.ext + 1))
                  .arg(c.minVersion)
                  .arg(c.maxVersion)
                  .arg(asked);
        return 0;
    }
    return v;
}

// A well-formed command asking for what cannot be done: one line is enough, the usage would not
// help.
int Refuse(const QString& why, QTextStream& err) {
    err << "rurozu-cli: " << why << '\n';
    return kExitUsage;
}

int Convert(const TJwKind& kind, const QString& path, const QString& outPath, int version,
            QTextStream& err) {
    // Pictures a drawing carries are unpacked here for the writer to store again.
    const TTempFolder pictures;
    const std::unique_ptr<TJwDocument> doc =
        kind.make(pictures.Valid() ? pictures.Path() : QString());
    if (!doc->FileCheck(path)) {
        err << "rurozu-cli: " << path << " is not a " << kind.noun << " of a known version\n";
        return kExitCannotOpen;
    }
    if (!doc->FileIn(path))
        err << "rurozu-cli: warning: " << path << " is damaged (" << doc->LastError()
            << "); converting what could be read\n";
    // A signal waits for the write, so that neither a part of OUT nor a temporary file stays.
    const TCleanupHold hold;
    if (!doc->FileOut(outPath, version)) {
        err << "rurozu-cli: cannot write " << outPath << ": " << doc->LastError() << '\n';
        return kExitCannotOpen;
    }
    return kExitOk;
}

} // namespace

int RunConvert(const QStringList& args, QTextStream& /*out*/, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption versionOption(
        QStringLiteral("version"),
        QStringLiteral("The format version to write (JWW 220..700, JWS 230..700; default 700)."),
        QStringLiteral("N"));
    parser.addOption(versionOption);
    parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("The drawing."));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The file to write."));
    if (!parser.parse(args)) return UsageError(parser.errorText(), kUsage, err);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return UsageError(QStringLiteral("convert takes a drawing and an output file"), kUsage,
                          err);
    const QString& path = files[0];
    const QString& outPath = files[1];
    if (const int code = CheckDrawingFile(path, err); code != kExitOk) return code;
    const TJwKind& kind = *JwKindOf(path);
    const TConversion* conversion = ConversionOf(kind.kind, outPath);
    if (!conversion)
        return Refuse(QStringLiteral("cannot convert a %1 into \"%2\"")
                          .arg(QLatin1String(kind.noun), NameOf(outPath)),
                      err);
    if (SameFile(path, outPath))
        return Refuse(QStringLiteral("the output would overwrite the drawing ") + path, err);
    QString why;
    const int version = VersionFor(*conversion, parser.value(versionOption), why);
    if (!why.isEmpty()) return Refuse(why, err);
    return Convert(kind, path, outPath, version, err);
}
