#include "common/clean_exit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <mutex>

#ifdef Q_OS_UNIX
#include <pthread.h>
#include <unistd.h>

#include <thread>
#endif

namespace {

// The temporary folders that exist now. Recursive, so that a thread holding off the clean-up
// may still make folders.
struct TRegistry {
    std::recursive_mutex mutex;
    QStringList folders;
};

// Never destroyed: the waiting thread may still use it while the process ends.
TRegistry& Registry() {
    static TRegistry* const registry = new TRegistry;
    return *registry;
}

} // namespace

TTempFolder::TTempFolder(const QString& templatePath) {
    TRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    dir_.emplace(templatePath);
    if (dir_->isValid()) registry.folders.append(dir_->path());
}

TTempFolder::~TTempFolder() {
    TRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    if (dir_->isValid()) registry.folders.removeOne(dir_->path());
    dir_.reset();
}

bool TTempFolder::Valid() const {
    return dir_->isValid();
}

QString TTempFolder::Path() const {
    return dir_->isValid() ? dir_->path() : QString();
}

TCleanupHold::TCleanupHold() {
    Registry().mutex.lock();
}

TCleanupHold::~TCleanupHold() {
    Registry().mutex.unlock();
}

std::unique_ptr<TTempFolder> UsePrivateRuntimeFolder() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return nullptr;
    // Made with owner-only access, as Qt wants of a runtime folder.
    auto folder = std::make_unique<TTempFolder>(QDir::tempPath() + "/rurozu-runtime-XXXXXX");
    if (!folder->Valid()) return nullptr;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->Path()));
    return folder;
#else
    return nullptr;
#endif
}

#ifdef Q_OS_UNIX

namespace {

// The interrupted thread keeps running while its folder goes, and may be writing a file into it
// just then: the removal is repeated until the folder itself is gone.
void RemoveFolder(const QString& path) {
    constexpr int kAttempts = 100;
    for (int i = 0; i < kAttempts && QFileInfo::exists(path); ++i)
        QDir(path).removeRecursively();
}

[[noreturn]] void ServeExitSignals(sigset_t exitSignals) {
    int signo = 0;
    while (sigwait(&exitSignals, &signo) != 0) {
    }
    TRegistry& registry = Registry();
    // Waits for a held step, and is never released: nothing new starts before the end.
    registry.mutex.lock();
    for (const QString& folder : std::as_const(registry.folders))
        RemoveFolder(folder);
    _exit(128 + signo);
}

} // namespace

sigset_t ExitSignals() {
    sigset_t exitSignals;
    sigemptyset(&exitSignals);
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current = {};
        if (sigaction(signo, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            sigaddset(&exitSignals, signo);
    }
    return exitSignals;
}

void BlockExitSignals() {
    const sigset_t exitSignals = ExitSignals();
    pthread_sigmask(SIG_BLOCK, &exitSignals, nullptr);
}

void CleanUpOnExitSignals() {
    BlockExitSignals();
    std::thread(ServeExitSignals, ExitSignals()).detach();
}

#endif
