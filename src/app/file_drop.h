#pragma once

#include <QString>

class QDropEvent;
class QMimeData;

// Drawings dragged onto the window from a file manager.

// The first local file among data's URLs with a drawing's extension (any case); "" when there
// is none.
QString DroppedDrawing(const QMimeData* data);

// Accepts a drag or drop that carries a drawing, as a copy, and gives the drawing's path;
// refuses any other and gives "". A file manager deletes the source of an accepted move, so a
// drag that cannot be a copy is refused too.
QString AcceptDrawingDrop(QDropEvent& event);
