#pragma once

#include <QString>
#include <QTextStream>

// What the commands share: their exit codes, usage errors and the check of the drawing named on
// the command line.

enum { kExitOk = 0, kExitCannotOpen = 1, kExitUsage = 2 };

// Says what is wrong and how the command is used; gives kExitUsage.
int UsageError(const QString& message, const char* usage, QTextStream& err);

// kExitOk when path names a kind of drawing the tool reads and a file it can open; otherwise
// says why on err and gives kExitUsage (a kind without a reader) or kExitCannotOpen.
int CheckDrawingFile(const QString& path, QTextStream& err);
