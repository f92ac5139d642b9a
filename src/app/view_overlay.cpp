/*
 * Keeps the outline of one drawing item and paints it, together with the measuring tool's marks,
 * over the rendered view. Highlight stores the outline in drawing coordinates, so it stays valid
 * as the view zooms or pans. Paint maps each point to panel pixels through the view at paint time.
 */
#include "app/view_overlay.h"

#include "common/geometry.h"
#include "graphics/view_state.h"

#include <QPainter>

namespace {

constexpr int kArcSteps = 48;
const QColor kHighlightColour(255, 0, 0);
const QColor kMeasureColour(255, 96, 0);

// Drawing y grows upwards and pixel y grows downwards, so y is measured down from the view's top
// edge ViewY2. With ViewX1 100, ViewY2 50 and ViewScale 2, the point (110, 40) lands on pixel (20,
// 20).
QPointF Pixel(const TViewState& view, double x, double y) {
    return {(x - view.ViewX1) * view.ViewScale, (view.ViewY2 - y) * view.ViewScale};
}

QPointF Pixel(const TViewState& view, const TMeasurePoint& p) {
    return Pixel(view, p.x, p.y);
}

} // namespace

void TViewOverlay::Highlight(const TDrawingItem& item, double markSize) {
    highlight.clear();
    // Texts, solids and point marks enclose an area and are drawn as closed polygons; lines and
    // arcs stay open polylines.
    highlightClosed =
        item.hasText || item.kind == TItemKind::Solid || item.kind == TItemKind::Point;
    if (item.hasText) {
        double x[4], y[4];
        TextBoxCorners(item, x, y);
        for (int i = 0; i < 4; ++i)
            highlight << QPointF(x[i], y[i]);
        return;
    }
    switch (item.kind) {
    case TItemKind::Arc:
        // This takes kArcSteps + 1 points, so both ends of the sweep are included: the 49th point
        // sits at start + sweep.
        for (int i = 0; i <= kArcSteps; ++i) {
            double x, y;
            EllipsePt(item.x1, item.y1, item.radius, item.flatness, item.tilt,
                      item.start + item.sweep * i / kArcSteps, x, y);
            highlight << QPointF(x, y);
        }
        break;
    case TItemKind::Point:
        highlight << QPointF(item.x1 - markSize, item.y1 - markSize)
                  << QPointF(item.x1 + markSize, item.y1 - markSize)
                  << QPointF(item.x1 + markSize, item.y1 + markSize)
                  << QPointF(item.x1 - markSize, item.y1 + markSize);
        break;
    case TItemKind::Solid:
        highlight << QPointF(item.x1, item.y1) << QPointF(item.x2, item.y2)
                  << QPointF(item.x3, item.y3) << QPointF(item.x4, item.y4);
        break;
    default:
        highlight << QPointF(item.x1, item.y1) << QPointF(item.x2, item.y2);
        break;
    }
}

void TViewOverlay::Paint(QPainter& painter, const TViewState& view,
                         const TMeasureTool& measure) const {
    painter.setRenderHint(QPainter::Antialiasing);
    if (!highlight.isEmpty()) {
        QPolygonF shape;
        for (const QPointF& p : highlight)
            shape << Pixel(view, p.x(), p.y());
        painter.setPen(QPen(kHighlightColour, 3));
        painter.setBrush(Qt::NoBrush);
        if (highlightClosed)
            painter.drawPolygon(shape);
        else
            painter.drawPolyline(shape);
    }
    painter.setPen(QPen(kMeasureColour, 2));
    const std::optional<TMeasurePoint>& first = measure.First();
    // Until the tool has its second point, the line runs from the first point to the hover point
    // and follows the cursor.
    const std::optional<TMeasurePoint> second = measure.Second() ? measure.Second() : hover;
    if (first && second) painter.drawLine(Pixel(view, *first), Pixel(view, *second));
    // Round marks go only on placed points, never on the hover point.
    for (const std::optional<TMeasurePoint>& p : {first, measure.Second()})
        if (p) painter.drawEllipse(Pixel(view, *p), 4, 4);
    // A snapped hover point gets a 12-pixel square centred on it.
    if (hover && hoverSnapped) {
        const QPointF at = Pixel(view, *hover);
        painter.drawRect(QRectF(at - QPointF(6, 6), QSizeF(12, 12)));
    }
}
