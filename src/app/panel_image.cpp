#include "app/panel_image.h"

#include "graphics/view_state.h"

#include <QPainter>

QImage OnWhite(QSize size, const QImage& src, QPointF offset, double k) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    if (!src.isNull()) {
        QPainter p(&img);
        if (k == 1)
            p.drawImage(offset, src);
        else
            p.drawImage(QRectF(offset, QSizeF(src.size()) * k), src);
    }
    return img;
}

// Pixel (px, py) of last shows the drawing point (x1 + px / s0, y2 - py / s0), which view puts
// at ((x - ViewX1) s, (ViewY2 - y) s).
QImage LastImageInView(const QImage& last, const TViewState& lastView, const TViewState& view,
                       QSize size) {
    const QPointF offset((lastView.ViewX1 - view.ViewX1) * view.ViewScale,
                         (view.ViewY2 - lastView.ViewY2) * view.ViewScale);
    return OnWhite(size, last, offset, view.ViewScale / lastView.ViewScale);
}

void DrawOpenHint(QPainter& painter, const QRect& rect, const QString& hint) {
    painter.fillRect(rect, Qt::white);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    const int margin = rect.width() / 10;
    painter.drawText(rect.adjusted(margin, 0, -margin, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     hint);
}
