#include "cli/info_command.h"
#include "cli/render_command.h"

#include "version.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

struct Command {
    const char* name;
    int (*run)(const QStringList& args, QTextStream& out, QTextStream& err);
};
constexpr Command kCommands[] = {
    {"info", RunInfo},
    {"render", RunRender},
};

const char kDescription[] =
    "Reads Jw_cad drawings (.jww, .jws, .jwc, .jwk) without a window.\n"
    "\n"
    "Commands:\n"
    "  info [--entities] FILE  Describes the drawing as one JSON object: format, header,\n"
    "                          layers, entity counts, block definitions and images;\n"
    "                          --entities adds every entity in drawing order.\n"
    "  render [--size WxH] FILE OUT.png\n"
    "                          Draws the drawing as the viewer shows it right after\n"
    "                          opening it, fitted into WxH pixels (default 1600x1200),\n"
    "                          and writes it as PNG.";

QtMessageHandler qtHandler = nullptr;

// Qt warns when a process outside a desktop session has no XDG runtime folder (servers,
// containers, CI); it takes a fallback, and nothing here uses the folder.
void DropRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    qtHandler(type, context, message);
}

} // namespace

// The documents and renderers of the viewer, without a window: for scripts and servers.
int main(int argc, char** argv) {
    // Rendering needs the GUI application (fonts, images) but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(DropRuntimeFolderWarning);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    QCoreApplication::setApplicationName(QStringLiteral("rurozu-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RUROZU_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."),
                                 QStringLiteral("command [options] [arguments]"));
    // Everything from the command on belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    for (const Command& c : kCommands)
        if (args.constFirst() == QLatin1String(c.name)) return c.run(args, out, err);
    err << "rurozu-cli: unknown command \"" << args.constFirst() << "\"\n\n" << parser.helpText();
    return 2;
}
