/*
 * Helpers the command-line commands share: reporting usage errors, checking the named drawing, and
 * handling the page colour options.
 */
#include "cli/command_support.h"

#include "render/drawing_file_check.h"

#include <QCommandLineParser>

namespace {

const QString kColour = QStringLiteral("color");
const QString kMono = QStringLiteral("mono");

} // namespace

int UsageError(const QString& message, const char* usage, QTextStream& err) {
    err << "rurozu-cli: " << message << "\nusage: " << usage << '\n';
    return kExitUsage;
}

int CheckDrawingFile(const QString& path, QTextStream& err) {
    const TDrawingFileCheck check = CheckDrawingFileOpens(path);
    if (check.problem == TFileProblem::None) return kExitOk;
    err << "rurozu-cli: " << check.message << '\n';
    // A file whose kind has no reader counts as a usage error; any other problem means the file
    // could not be opened.
    return check.problem == TFileProblem::UnknownKind ? kExitUsage : kExitCannotOpen;
}

QList<QCommandLineOption> PageColourOptions() {
    return {
        QCommandLineOption(
            kColour,
            QStringLiteral("PDF and SVG: in the print colours, whatever the drawing says.")),
        QCommandLineOption(
            kMono, QStringLiteral("PDF and SVG: in black and white, whatever the drawing says."))};
}

QStringList PageColourArguments(const QCommandLineParser& parser) {
    QStringList args;
    for (const QString& name : {kColour, kMono}) {
        // Rebuilds each option as it is written on the command line, such as "--mono", so a
        // command can pass it on to another process.
        if (parser.isSet(name)) args << QStringLiteral("--") + name;
    }
    return args;
}

std::optional<TPageColours> PageColoursOf(const QCommandLineParser& parser, QString& error) {
    if (parser.isSet(kColour) && parser.isSet(kMono)) {
        error = QStringLiteral("give --color or --mono, not both");
        return std::nullopt;
    }
    // With neither option set, the drawing's own colours apply.
    return parser.isSet(kColour) ? TPageColours::Colour
           : parser.isSet(kMono) ? TPageColours::Mono
                                 : TPageColours::AsDrawing;
}
