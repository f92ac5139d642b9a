#pragma once

#include <QStringList>
#include <QTextStream>

// "rurozu-cli info [--entities] FILE": one JSON object describing the drawing on out, messages
// on err. args begins with the command's own name, as argv begins with the program's. The
// result is the exit code: 0 whenever the file could be opened and checked (however its read
// went), 1 when it cannot be opened, 2 for a usage error or a format without a reader.
int RunInfo(const QStringList& args, QTextStream& out, QTextStream& err);
