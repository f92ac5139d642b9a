#include "version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// The documents and renderers of the viewer, without a window: for scripts and servers.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rurozu-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RUROZU_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads Jw_cad drawings (.jww, .jws, .jwc, .jwk) without a window."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "rurozu-cli: unknown command \"%s\"\n\n%s",
                     qPrintable(parser.positionalArguments().constFirst()),
                     qPrintable(parser.helpText()));
        return 2;
    }
    std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
}
