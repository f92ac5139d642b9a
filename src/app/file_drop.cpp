/*
 * Picks the first local, existing drawing out of dropped URLs, and accepts a drop only as a copy
 * and only when such a drawing is there.
 */
#include "app/file_drop.h"

#include "common/file_utils.h"
#include "render/jw_kinds.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

QString DroppedDrawing(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        // Both the extension and the file's existence must hold; otherwise the next URL is tried.
        if (JwKindOfFile(path) && FileThere(path)) return path;
    }
    return {};
}

QString AcceptDrawingDrop(QDropEvent& event) {
    const QString path = DroppedDrawing(event.mimeData());
    if (path.isEmpty() || !(event.possibleActions() & Qt::CopyAction)) {
        event.ignore();
        return {};
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return path;
}
