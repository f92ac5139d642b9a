#pragma once

#include "render/vector_page.h"

#include <QRectF>

class QPainter;
struct TViewState;

// The sheet a drawing prints on (PaperFrameOf), outlined on a view of the drawing, so that one
// sees before printing what a print at scale keeps and what it cuts.

// frame in the pixels of view (y downwards).
QRectF SheetFrameInView(const TViewState& view, const TPaperFrame& frame);

// The outline of frame on painter, which paints view: a dashed line in a colour that shows on a
// white and on a black background.
void DrawSheetFrame(QPainter& painter, const TViewState& view, const TPaperFrame& frame);
