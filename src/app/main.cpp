/*
 * Parses the command line by hand before Qt starts, answering help, version and usage errors at
 * once. Then it builds the application, picks the interface language from the saved setting and
 * the system locale, installs it, shows the main window with the one drawing given and runs the
 * event loop. The exit status is 0 for help and version, 2 for bad usage, 1 without a display, and
 * otherwise the loop's own.
 */
#include "app/app_paths.h"
#include "app/interface_language.h"
#include "app/main_window.h"
#include "app/window_settings.h"
#include "common/clean_exit.h"
#include "version.h"
#ifdef Q_OS_UNIX
#include "app/quit_on_signal.h"
#endif

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

const char* const kUsage =
    "Usage: rurozu [FILE]\n"
    "Shows a Jw_cad drawing (.jww, .jws, .jwc, .jwk) and lets you pan and zoom.\n"
    "\n"
    "  FILE           the drawing to open at start\n"
    "  -h, --help     show this help\n"
    "  -v, --version  show the version\n";

// Without a display Qt would abort with a message about platform plugins; say it plainly.
bool DisplayMissing(int argc, char** argv) {
#ifdef Q_OS_LINUX
    // An explicit -platform option chooses Qt's platform itself, so no display variable is needed.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0) return false;
    }
    // Only when none of the three variables is set is the display counted as missing.
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return false;
#endif
}

} // namespace

int main(int argc, char** argv) {
    QStringList files;
    // Arguments are checked in order, so "rurozu -h --bogus" prints help and exits 0, while
    // "rurozu --bogus -h" fails with 2.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == QLatin1String("-v") || arg == QLatin1String("--version")) {
            std::puts("rurozu " RUROZU_VERSION);
            return 0;
        }
        if (arg == QLatin1String("-platform")) {
            // Skipping the value keeps it from counting as a file; QApplication still reads both
            // from argv.
            ++i; // Qt's own option and its value
            continue;
        }
        if (arg.startsWith(QLatin1Char('-'))) {
            std::fprintf(stderr, "rurozu: unknown option %s\n%s", argv[i], kUsage);
            return 2;
        }
        files << arg;
    }
    if (files.size() > 1) {
        std::fprintf(stderr, "rurozu: give at most one drawing\n%s", kUsage);
        return 2;
    }
    if (DisplayMissing(argc, argv)) {
        std::fputs("rurozu: no display is available; run it under a virtual display with "
                   "\"xvfb-run -a rurozu [FILE]\", or headless with "
                   "\"QT_QPA_PLATFORM=offscreen rurozu [FILE]\".\n",
                   stderr);
        return 1;
    }

#ifdef Q_OS_UNIX
    BlockExitSignals(); // until the event loop can hear them; a signal meanwhile waits
#endif
    // Declared before the application, so it is destroyed after the application is.
    const std::unique_ptr<TTempFolder> runtimeFolder = UsePrivateRuntimeFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rurozu"));
    QApplication::setApplicationVersion(QStringLiteral(RUROZU_VERSION));
#ifdef Q_OS_UNIX
    const TQuitOnSignal quitOnSignal;
#endif

    const TAppPaths paths = TAppPaths::ForThisProgram();
    paths.RemoveOrphanedTempDirs();
    const QString language = UiLanguageFor(
        TWindowSettings::Read(paths.IniFile, paths.ExeDir).language, QLocale::system());
    if (!InstallUiLanguage(app, language))
        std::fprintf(stderr, "rurozu: the %s translation could not be loaded\n",
                     qPrintable(language));
    TForm1 form(paths, MakeJwDocuments(paths.TempDir));
    form.show();
    // Opened only after the window is shown, so the window is on screen before its drawing is
    // read.
    if (!files.isEmpty()) form.JwFileOpen(files.constFirst());
    const int status = app.exec();
    // The window's destructor also calls FormClose, which returns at once when this close has
    // already run it.
    form.close(); // still open when a signal ended the loop
    return status;
}
