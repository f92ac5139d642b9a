/*
 * Carries the drawing's paper frame onto a Qt printer and back. Before the dialog it sets the
 * sheet size, orientation and colour mode; afterwards it reads the chosen colours and works out
 * the part of the drawing a given sheet shows.
 */
#include "app/printer_setup.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>

void SetUpPrinterSheet(QPrinter& printer, const TPaperFrame& paper, bool colour) {
    const double w = paper.PageWidth(), h = paper.PageHeight();
    // Printers name their sheets: the nearest standard size, as the drawing's papers are.
    const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    // The page size is given short side first, with the orientation set separately. A 420 by 297
    // mm frame thus becomes a 297 by 420 page turned to landscape; a square frame is portrait.
    printer.setPageLayout(
        QPageLayout(size, w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    printer.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
}

TPageColours ChosenColours(const QPrinter& printer) {
    return printer.colorMode() == QPrinter::Color ? TPageColours::Colour : TPageColours::Mono;
}

TPaperFrame PrinterFrame(const TPaperFrame& paper, QSizeF sheetMm) {
    const double cx = (paper.x1 + paper.x2) / 2, cy = (paper.y1 + paper.y2) / 2;
    // Sheet millimetres divided by the print scale give the drawing's extent. For example, a 420
    // mm sheet at scale 2 spans 210 units, half on each side of cx.
    const double w = sheetMm.width() / paper.scale, h = sheetMm.height() / paper.scale;
    return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, paper.scale};
}
