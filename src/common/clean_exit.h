#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

// Ending without leaving anything behind, also when a signal ends the run. The temporary folders
// of the work in progress are known in one place, so that whoever serves the signal can remove
// them; a short step that must not be cut in half holds that clean-up off until it is done.

// A temporary folder (a QTemporaryDir from templatePath, or from the application's name when it
// is empty), removed when the object ends, or by the clean-up when a signal ends the run first.
// Creating and registering it is one step, and so are forgetting and removing it: the clean-up
// never finds it half-known.
class TTempFolder {
public:
    explicit TTempFolder(const QString& templatePath = QString());
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    bool Valid() const;
    // Without a trailing "/"; empty when the folder could not be made.
    QString Path() const;

private:
    std::optional<QTemporaryDir> dir_;
};

// While one exists, the clean-up after a signal waits: for a step that must end before the
// process does, such as writing a file through a temporary file whose name only Qt knows. Keep
// the step short; the same thread may make temporary folders meanwhile.
class TCleanupHold {
public:
    TCleanupHold();
    ~TCleanupHold();
    TCleanupHold(const TCleanupHold&) = delete;
    TCleanupHold& operator=(const TCleanupHold&) = delete;
};

// Outside a desktop session (servers, containers, CI) nothing names an XDG runtime folder, and
// Qt then makes a shared "runtime-<user>" folder in TMPDIR at start-up and leaves it there. This
// gives Qt a private TTempFolder instead when the variable is unset or empty: call it before the
// Qt application is made and keep the result until after the application has gone. Null when
// the session has its own, or on systems without XDG folders.
std::unique_ptr<TTempFolder> UsePrivateRuntimeFolder();

#ifdef Q_OS_UNIX
// The signals that ask a program to end: SIGTERM, SIGINT and SIGHUP, except those that the
// process was started with ignored (SIGHUP under nohup), which stay ignored.
sigset_t ExitSignals();

// Blocks the exit signals in the calling thread; threads started later inherit the block.
void BlockExitSignals();

// For a program without an event loop to hear them: blocks the exit signals in every thread,
// and has one waiting thread take them, remove the temporary folders that still exist and end
// the process with status 128 + the signal number. Call it first in main, before any other
// thread has started.
void CleanUpOnExitSignals();
#endif
