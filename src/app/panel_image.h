#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>

class QPainter;
class QRect;
class QString;
struct TViewState;

// What the panel shows while no render of its view is ready: a finished image moved, and scaled,
// onto white.

// A white image of size with src drawn at offset, scaled by k.
QImage OnWhite(QSize size, const QImage& src, QPointF offset, double k = 1);

// last, drawn for lastView, where view puts it, in a panel of size: scaled by the ratio of the
// scales and moved by the shift of the top-left drawing point. While view is lastView, or only
// resized from it (the top-left point kept), the image stays where it is.
QImage LastImageInView(const QImage& last, const TViewState& lastView, const TViewState& view,
                       QSize size);

// What the panel shows while no drawing is open: on white, hint centred and wrapped in rect.
void DrawOpenHint(QPainter& painter, const QRect& rect, const QString& hint);
