#pragma once

#include <QCoreApplication>
#include <QString>

// Why the window could not open a file, in words a user can act on, and the message box that
// says so. A file that opened, even in part, has no problem to tell.
class TOpenProblem {
    Q_DECLARE_TR_FUNCTIONS(TOpenProblem)

public:
    // kind is the document kind the file was taken for (kJwNone when neither its extension nor
    // its content tells one); the reason looks at the file itself first, since a missing file, a
    // folder, an unreadable or an empty one is said better so than by its kind.
    static QString Reason(const QString& fn, int kind);
    // The message box's text: the file, then the reason.
    static QString Message(const QString& fn, int kind);
};
