#include "cli/info_command.h"

#include "version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

struct Command {
    const char* name;
    int (*run)(const QStringList& args, QTextStream& out, QTextStream& err);
};
constexpr Command kCommands[] = {
    {"info", RunInfo},
};

const char kDescription[] =
    "Reads Jw_cad drawings (.jww, .jws, .jwc, .jwk) without a window.\n"
    "\n"
    "Commands:\n"
    "  info [--entities] FILE  Describes the drawing as one JSON object: format, header,\n"
    "                          layers, entity counts, block definitions and images;\n"
    "                          --entities adds every entity in drawing order.";

} // namespace

// The documents and renderers of the viewer, without a window: for scripts and servers.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
