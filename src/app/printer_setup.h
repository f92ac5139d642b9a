#pragma once

#include "render/print_setup.h"
#include "render/vector_page.h"

#include <QSizeF>

class QPrinter;

// The printer as the open drawing asks to be printed, before the print dialog shows it, and what
// the user chose there.

// The sheet of paper (the drawing's paper at its print scale) in the paper's orientation, no
// margins, and colour or greyscale as the drawing's colour print says; the dialog starts there.
void SetUpPrinterSheet(QPrinter& printer, const TPaperFrame& paper, bool colour);

// The colours the printer's colour mode asks for.
TPageColours ChosenColours(const QPrinter& printer);

// The part of the drawing a printer's sheet of sheetMm shows: centred where the drawing's own
// sheet is, at its print scale. A larger sheet shows margins, a smaller one cuts the drawing at
// its edges, as a print at scale must.
TPaperFrame PrinterFrame(const TPaperFrame& paper, QSizeF sheetMm);
