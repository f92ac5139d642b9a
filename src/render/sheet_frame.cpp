/*
 * Maps a paper frame from drawing coordinates into view pixels and outlines it as a dashed
 * cosmetic line. The painter's pen and brush are saved and restored around the drawing.
 */
#include "render/sheet_frame.h"

#include "graphics/view_state.h"

#include <QPainter>
#include <QPen>

namespace {

const QColor kFrameColour(0, 120, 215);

} // namespace

// As the drawing surface puts a point.
QRectF SheetFrameInView(const TViewState& view, const TPaperFrame& frame) {
    const double s = view.ViewScale;
    // The y axis is flipped, so the frame's top y2 gives the top pixel row: with ViewH 600, scale
    // 2, ViewY1 0 and y2 100, the row is 600 - 200 = 400.
    return QRectF(QPointF((frame.x1 - view.ViewX1) * s, view.ViewH - (frame.y2 - view.ViewY1) * s),
                  QPointF((frame.x2 - view.ViewX1) * s, view.ViewH - (frame.y1 - view.ViewY1) * s));
}

void DrawSheetFrame(QPainter& painter, const TViewState& view, const TPaperFrame& frame) {
    const QRectF rect = SheetFrameInView(view, frame);
    if (!rect.isValid()) return;
    painter.save();
    QPen pen(kFrameColour, 1, Qt::DashLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}
