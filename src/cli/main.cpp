/*
 * Dispatches the command-line tool to its commands. main sets up a windowless Qt application and a
 * private runtime folder, and parses only the options that come before the command name. It
 * answers --version and --help itself and passes the rest of the positional list, command name
 * first, to the matching entry of kCommands. That command's result becomes the exit code. main
 * itself leaves only by return, so the runtime folder is destroyed on each of its paths.
 */
#include "cli/convert_command.h"
#include "cli/find_command.h"
#include "cli/info_command.h"
#include "cli/render_command.h"

#include "common/clean_exit.h"
#include "version.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// Every command shares one signature: the arguments from its own name on, and the streams for
// results and for messages.
struct Command {
    const char* name;
    int (*run)(const QStringList& args, QTextStream& out, QTextStream& err);
};
// Names are matched exactly and case-sensitively; thumbnail is a command of its own, although its
// code sits with render.
constexpr Command kCommands[] = {
    {"info", RunInfo},       {"render", RunRender}, {"thumbnail", RunThumbnail},
    {"convert", RunConvert}, {"find", RunFind},
};

// Becomes the application description at the head of helpText, shown both for --help and after an
// unknown command.
const char kDescription[] =
    "Reads Jw_cad drawings (.jww, .jws, .jwc, .jwk) without a window.\n"
    "\n"
    "Commands:\n"
    "  info [--entities] FILE  Describes the drawing as one JSON object: format, header,\n"
    "                          layers, entity counts, block definitions and images;\n"
    "                          --entities adds every entity in drawing order.\n"
    "  render [--size WxH] [--sheet-frame] [--hide G-L,...] FILE OUT.png\n"
    "                          Draws the drawing as the viewer shows it right after\n"
    "                          opening it, fitted into WxH pixels (default 1600x1200),\n"
    "                          and writes it as PNG; --sheet-frame outlines the sheet\n"
    "                          it prints on, fitted with it.\n"
    "  render [--fit] [--color|--mono] [--hide G-L,...] FILE OUT.pdf|OUT.svg\n"
    "                          Writes one page as the drawing prints: on its paper (A4\n"
    "                          landscape when it has none) at its print origin and\n"
    "                          scale, in its print pens and widths, black and white\n"
    "                          unless it prints in colour; lines stay lines, texts stay\n"
    "                          text. --fit fits the drawing to the page; --color and\n"
    "                          --mono override the drawing's colour print.\n"
    "                          Any other OUT than .pdf or .svg is written as PNG.\n"
    "                          --hide leaves out layers: group-layer in hexadecimal,\n"
    "                          G-* for a whole group (2-A,3-*).\n"
    "                          --window X1,Y1,X2,Y2 draws only that rectangle of the\n"
    "                          drawing (millimetres, as info gives the extents), fitted\n"
    "                          as the viewer fits a zoom window.\n"
    "  thumbnail [-s SIZE] FILE OUT.png\n"
    "                          A preview for file managers: the drawing fitted into a\n"
    "                          PNG whose longer side is SIZE pixels (default 256).\n"
    "  convert [--version N] IN OUT\n"
    "                          Reads IN and writes it to OUT in its own format: .jww\n"
    "                          (versions 220 to 700, default 700), .jws (230 to 700),\n"
    "                          .jwc or .jwk. OUT is replaced only by a complete file.\n"
    "                          A .jwc or .jwk upgrades to .jww or .jws; what the newer\n"
    "                          format cannot hold is listed on stderr.\n"
    "  convert [--color|--mono] [--hide G-L,...] IN OUT.pdf|OUT.svg|OUT.png\n"
    "                          Writes what render writes of IN.\n"
    "  convert [--dxf r12|2000|2007] [--space model|paper|layouts]\n"
    "          [--join-lines] [--no-dim-groups] [--hide G-L,...] IN OUT.dxf\n"
    "                          Writes any drawing as DXF (default 2007, model space);\n"
    "                          its pictures are copied beside OUT.dxf. --hide turns the\n"
    "                          layers off.\n"
    "  convert --to pdf|svg|png|dxf|jww|jws|jwc|jwk --out DIR [--jobs N] [--force]\n"
    "          [--color|--mono] [--hide G-L,...] FILE_OR_FOLDER...\n"
    "                          Converts many drawings (folders are searched for the four\n"
    "                          kinds) into DIR, keeping their folders apart, on all\n"
    "                          processors; existing outputs are kept unless --force.\n"
    "  find [--regex] PATTERN FILE_OR_FOLDER...\n"
    "                          Prints each text containing PATTERN (as displayed or as\n"
    "                          stored, also inside blocks) as one JSON object per line;\n"
    "                          exit 0 when found, 1 when not, 2 on trouble.";

} // namespace

// The documents and renderers of the viewer, without a window: for scripts and servers.
int main(int argc, char** argv) {
#ifdef Q_OS_UNIX
    CleanUpOnExitSignals(); // before Qt starts any thread
#endif
    // Rendering needs the GUI application (fonts, images) but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made before the application object, so as a local it is destroyed after that object when
    // main returns.
    const std::unique_ptr<TTempFolder> runtimeFolder = UsePrivateRuntimeFolder();
    // Constructed only after QT_QPA_PLATFORM is settled, because Qt chooses the platform plugin
    // when the application object is made.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rurozu-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RUROZU_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."),
                                 QStringLiteral("command [options] [arguments]"));
    // Everything from the command on belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // Not QCommandLineParser::process: it ends the program with exit(), past the clean-up of
    // the runtime folder.
    if (!parser.parse(QCoreApplication::arguments())) {
        // A malformed global option ends with exit code 1, unlike the 2 of an unknown command.
        std::fprintf(stderr, "rurozu-cli: %s\n", qPrintable(parser.errorText()));
        return 1;
    }
    if (parser.isSet(versionOption)) {
        // Checked before any command, so "--version info" prints only the version; puts adds the
        // newline.
        std::puts("rurozu-cli " RUROZU_VERSION);
        return 0;
    }

    const QStringList args = parser.positionalArguments();
    // help-all is the extra option that Qt's addHelpOption registers; with no command at all the
    // help is printed and the exit code is still 0.
    if (args.isEmpty() || parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    // args is passed whole, so the command's own parser takes the command name as its program
    // name, as parse does with argv: "info --entities f.jww" reaches RunInfo as all three strings.
    for (const Command& c : kCommands)
        if (args.constFirst() == QLatin1String(c.name)) return c.run(args, out, err);
    // The help text follows the message on err, and the exit code is 2, the same as the commands'
    // usage errors.
    err << "rurozu-cli: unknown command \"" << args.constFirst() << "\"\n\n" << parser.helpText();
    return 2;
}
