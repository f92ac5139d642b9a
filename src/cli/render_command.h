#pragma once

#include <QStringList>
#include <QTextStream>

// "rurozu-cli render [--size WxH] [--sheet-frame] [--fit] [--color|--mono] FILE OUT": the drawing
// written to OUT, chosen by OUT's extension. PNG (any name but .pdf and .svg): the drawing as the
// viewer shows it right after opening it in a panel of that size (1600x1200 unless given), with
// --sheet-frame the sheet it prints on outlined (the view fitted to both). PDF or SVG: one page of
// the sheet the drawing prints on, at its print scale (or, with --fit, the drawing fitted to it),
// lines as lines and texts as text, in colour or in black and white as the drawing asks unless
// --color or --mono says otherwise. args begins with the command's own name. Messages go to err;
// out is not used. The result is the exit code: 0 when OUT was written (also for a drawing read
// only in part, with a warning), 1 when the drawing cannot be opened or is not one, or OUT cannot
// be written (OUT is then left as it was), 2 for a usage error or a kind of drawing without a
// reader.
int RunRender(const QStringList& args, QTextStream& out, QTextStream& err);

// "rurozu-cli thumbnail [-s SIZE] FILE OUT.png", the preview a file manager asks for: the drawing
// fitted as the viewer fits it right after opening, into a PNG whose longer side is SIZE pixels
// (256 unless given) and whose shape follows the drawing's extents. Exit codes as RunRender's.
int RunThumbnail(const QStringList& args, QTextStream& out, QTextStream& err);
