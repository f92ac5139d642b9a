#pragma once

#include "common/basic_types.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

// What the drawing surface needs of a platform canvas, in screen pixels (y grows downwards).
// Colours are ARGB. QtCanvas paints on a QImage; tests record the calls instead.
class Canvas {
public:
    // The dash pattern of a canvas stroke; Jw_cad's own line types never use it (they are laid
    // out by the drawing surface), only the screen-level pen of a caller may.
    enum class Dash { Solid, Dash, Dot, DashDot, DashDotDot };

    // Strokes have round caps and mitred joins.
    struct Stroke {
        Cardinal color = 0xFF000000;
        double thickness = 1;
        Dash dash = Dash::Solid;
        bool operator==(const Stroke&) const = default;
    };

    // A font as a drawing names it ("ＭＳ ゴシック", without the "@" of vertical writing); the
    // canvas finds the face. The size is the em height in pixels and may be fractional.
    struct TextFont {
        QString family;
        double pixelSize = 0;
        int style = 0; // 1 bold, 2 italic, 4 underline, 8 strike-out
        bool operator==(const TextFont&) const = default;
    };

    virtual ~Canvas() = default;

    virtual void Clear(Cardinal color) = 0;
    virtual void SetStroke(const Stroke& stroke) = 0;
    virtual void SetFill(Cardinal color) = 0;

    // With the current stroke unless one is given.
    virtual void DrawLine(QPointF a, QPointF b) = 0;
    virtual void DrawLine(QPointF a, QPointF b, const Stroke& stroke) = 0;
    virtual void DrawRect(const QRectF& r) = 0;
    virtual void DrawRoundRect(const QRectF& r, double rx, double ry) = 0;
    virtual void DrawEllipse(const QRectF& r) = 0;
    // Elliptic arc about centre with radii rx, ry; angles in degrees, positive from +x towards +y
    // (clockwise on screen).
    virtual void DrawArc(QPointF centre, double rx, double ry, double startDeg,
                         double sweepDeg) = 0;
    virtual void DrawPolyline(const QPointF* pts, int n) = 0;
    virtual void DrawPolygon(const QPointF* pts, int n) = 0;
    // Filled with the current fill colour.
    virtual void FillPolygon(const QPointF* pts, int n) = 0;
    // Fills s in the fill colour on one line, the top-left corner of its line box at topLeft;
    // every point goes through m before it reaches the canvas.
    virtual void FillText(const QString& s, const TextFont& font, QPointF topLeft,
                          const QTransform& m) = 0;
    // The source rectangle of img (pixels) into target, smoothly scaled, at full opacity;
    // every point goes through m before it reaches the canvas.
    virtual void DrawImage(const QImage& img, const QRectF& source, const QRectF& target,
                           const QTransform& m) = 0;

    // Whether whatever is outlined with the current stroke, or marked as a dot, wholly within the
    // screen rows top..bottom leaves every pixel as it is. A canvas that paints one band of an
    // image drawn in bands says so of rows beyond its band, so that the drawing surface need not
    // work such shapes out point by point.
    virtual bool MissesRows(double /*top*/, double /*bottom*/) const { return false; }
};
