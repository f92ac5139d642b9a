#include "api/gui_application.h"

#include "common/clean_exit.h"

#include <QGuiApplication>

#include <clocale>
#include <memory>
#include <string>

namespace rurozu_api {

namespace {

// Never destroyed: Qt's own statics may be gone before ours are.
QGuiApplication* madeApplication = nullptr;

// The application made here, and the private runtime folder Qt is given instead of a shared one
// it would leave behind; the folder goes when the process ends.
struct TGuiApplication {
    std::unique_ptr<TTempFolder> runtimeFolder;

    TGuiApplication() {
        if (QCoreApplication::instance()) return;
        // Nothing is ever shown, and a display that happens to be there is not ours to use.
        static int argc = 3;
        static char arg0[] = "rurozu", arg1[] = "-platform", arg2[] = "offscreen";
        static char* argv[] = {arg0, arg1, arg2, nullptr};
        runtimeFolder = UsePrivateRuntimeFolder();
        // Qt takes the user's C locale for the whole process; a library leaves the program's.
        const std::string programLocale = std::setlocale(LC_ALL, nullptr);
        madeApplication = new QGuiApplication(argc, argv);
        std::setlocale(LC_ALL, programLocale.c_str());
    }
};

} // namespace

bool EnsureGuiApplication() {
    static const TGuiApplication once;
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace rurozu_api
