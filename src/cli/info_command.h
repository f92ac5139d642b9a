#pragma once

#include <QStringList>
#include <QTextStream>

// "rurozu-cli info [--entities] FILE": one JSON object describing the drawing on out, messages
// on err. args begins with the command's own name, as argv begins with the program's. The
// result is the exit code: 0 when the file is a drawing of its kind (a damaged one with a
// warning), 1 when it cannot be opened or is not a drawing of its kind (the JSON still says what
// the check found), 2 for a usage error or a format without a reader.
int RunInfo(const QStringList& args, QTextStream& out, QTextStream& err);
