#pragma once

#include "app/measure_tool.h"
#include "render/drawing_items.h"

#include <QPointF>
#include <QPolygonF>

#include <optional>

class QPainter;
struct TViewState;

// What the window draws over the rendered drawing, in drawing coordinates: the outline of the
// entity found or clicked, and the measuring tool's points, the line between them and the mark
// of the snap point under the cursor.
struct TViewOverlay {
    QPolygonF highlight;
    bool highlightClosed = false;
    // The point the cursor snaps to (or is at) while measuring.
    std::optional<TMeasurePoint> hover;
    bool hoverSnapped = false;

    void ClearHighlight() { highlight.clear(); }
    // The outline of item: a text's box, a line, an arc, a mark around a point.
    void Highlight(const TDrawingItem& item, double markSize);
    void Paint(QPainter& painter, const TViewState& view, const TMeasureTool& measure) const;
};
