#pragma once

// Runs of the real programs, rurozu-cli and the viewer, as a user or a script starts them: in an
// environment without a desktop session, with a TMPDIR of their own, and ended by signals.

#include "jww/jww_data.h"
#include "support/jww_packed_image.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <string>
#include <vector>

// No XDG runtime folder named, no display, and tmpdir as TMPDIR.
inline QProcessEnvironment BareEnvironment(const QString& tmpdir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), tmpdir);
    return env;
}

// The names of everything in the folder, hidden entries included, in order and separated by
// spaces: "" for an empty folder.
inline std::string EntriesOf(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                   QDir::Name)
        .join(QLatin1Char(' '))
        .toStdString();
}

// Polls until ready() holds while the program runs, for a minute at most; false when the
// program ended first or the time ran out.
inline bool WaitWhileRunning(QProcess& program, const std::function<bool()>& ready) {
    const QDeadlineTimer deadline(60000);
    while (!ready()) {
        if (deadline.hasExpired() || program.waitForFinished(2)) return false;
    }
    return true;
}

// The signals that end a program cleanly. One that this test was started with ignored is ignored
// by the programs it starts as well, as it should be, and cannot be tried.
inline std::vector<int> TriableExitSignals() {
    std::vector<int> result;
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current = {};
        if (sigaction(signo, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            result.push_back(signo);
    }
    return result;
}

// Writes a drawing with lines (long diagonals, each many pixels to draw) and a packed picture
// that a text shows, so that opening it unpacks "site.bmp"; false when it cannot be written.
inline bool SaveDrawingWithPicture(const QString& path, int lines) {
    TJwwData d;
    d.DataDefaultSet();
    for (int i = 0; i < lines; ++i) {
        if (!d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, i % 997, 1000, 1000 - i % 991)) return false;
    }
    if (!d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 3, 0, 0, 3, 3, 0, 0, QStringLiteral("ＭＳ ゴシック"),
                      QStringLiteral("^@BM%temp%site.bmp,10,10")))
        return false;
    QTemporaryDir images;
    return images.isValid() &&
           AddPackedImage(d, images.path(), QStringLiteral("site.bmp"), QByteArray(3000, 'x')) &&
           d.AddEntPost() && d.FileOut(path, 700);
}
