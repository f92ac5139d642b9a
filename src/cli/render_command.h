#pragma once

#include <QStringList>
#include <QTextStream>

// "rurozu-cli render [--size WxH] FILE OUT.png": the drawing as the viewer shows it right after
// opening it in a panel of that size (1600x1200 unless given), written to OUT as PNG. args
// begins with the command's own name. Messages go to err; out is not used. The result is the
// exit code: 0 when the PNG was written (also for a drawing read only in part, with a warning),
// 1 when the drawing cannot be opened or is not one, or OUT cannot be written, 2 for a usage
// error or a kind of drawing without a reader.
int RunRender(const QStringList& args, QTextStream& out, QTextStream& err);
