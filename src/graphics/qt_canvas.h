#pragma once

#include "graphics/canvas.h"
#include "graphics/kept_slots.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>

#include <array>
#include <vector>

// The canvas of the screen: a QPainter over a QImage (or over a page of a PDF or SVG file),
// antialiased, painting from construction to destruction. It stays thin: the painter's pen and
// brush change only when a call needs other ones, and it allocates nothing of its own per call.
class QtCanvas final : public Canvas {
public:
    explicit QtCanvas(QPaintDevice& device);
    // A canvas that paints only the pixels of rows, a part of device, and leaves the rest as it
    // is. A band of an image is drawn so, on a device of the whole image, so that Qt lays every
    // primitive out exactly as when it paints the whole image (a smaller device would cut lines
    // at its edges first, and lay their pixels out again from there).
    QtCanvas(QPaintDevice& device, const QRect& rows);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    void Clear(Cardinal color) override;
    void SetStroke(const Stroke& stroke) override;
    void SetFill(Cardinal color) override;
    void DrawLine(QPointF a, QPointF b) override;
    void DrawLine(QPointF a, QPointF b, const Stroke& stroke) override;
    void DrawRect(const QRectF& r) override;
    void DrawRoundRect(const QRectF& r, double rx, double ry) override;
    void DrawEllipse(const QRectF& r) override;
    void DrawArc(QPointF centre, double rx, double ry, double startDeg, double sweepDeg) override;
    void DrawPolyline(const QPointF* pts, int n) override;
    void DrawPolygon(const QPointF* pts, int n) override;
    void FillPolygon(const QPointF* pts, int n) override;
    void FillText(const QString& s, const TextFont& font, QPointF topLeft,
                  const QTransform& m) override;
    void DrawImage(const QImage& img, const QRectF& source, const QRectF& target,
                   const QTransform& m) override;
    bool MissesRows(double top, double bottom) const override;

private:
    // A band's canvas skips what cannot reach its rows: what spans the screen rows top..bottom
    // with a stroke or antialiasing that reaches margin pixels beyond them. Qt would lay each
    // such primitive out in full only to paint none of its pixels.
    bool Misses(double top, double bottom, double margin) const;
    bool Misses(const QPointF* pts, int n, double margin) const;
    // How far a stroke reaches beyond its points at the most: a mitred join up to twice the
    // thickness (Qt's default miter limit), round caps half of it, and antialiasing a pixel,
    // with a pixel to spare.
    static double Reach(const Stroke& stroke) { return 2 * stroke.thickness + 2; }
    // Outlines: the given stroke, nothing filled.
    void UsePen(const Stroke& stroke);
    void UseNoBrush();
    // Fills: the fill colour, no outline.
    void UseFill();
    // A solid brush of the colour. Qt makes a new brush for every colour it is given; these are
    // kept and shared instead, so that the changes between a drawing's colours allocate nothing
    // once each colour has been used.
    const QBrush& SolidBrush(Cardinal color);
    // After every paint call: leave the vector registers as plain code expects them.
    void Settle();
    // A font of a drawing at a whole pixel size, and the face made for it.
    struct FontKey {
        QString family;
        int pixelSize = 0;
        int style = 0;
        bool operator==(const FontKey&) const = default;
    };
    struct Face {
        QFont font;
        QRawFont raw;
    };
    static Face MakeFace(const FontKey& key);
    // The glyphs of s in the face's own font, in glyphRun_; false when it lacks one of them.
    bool LayOutGlyphs(const Face& face, int style, const QString& s);

    QPainter painter_;
    QRect bounds_;
    // Painting only the rows of a band.
    bool band_ = false;
    // Painting pixels (a QImage), not a vector page (PDF, SVG).
    bool pixels_ = true;
    Stroke stroke_;
    Cardinal fill_ = 0xFF000000;
    // Two pens, so that dots and lines alternating costs no pen rebuild; the painter holds
    // pens_[penSlot_] unless penOn_ is false (a fill took the pen away).
    QPen pens_[2];
    Stroke penStrokes_[2];
    int penSlot_ = 0;
    bool penOn_ = false;
    bool brushOn_ = false;
    Cardinal brushColor_ = 0;
    KeptSlots<Cardinal, QBrush, 32> brushes_;
    QPainterPath arc_;
    // Texts: the baseline lies where a Windows Japanese font has it, 220/256 of the em below
    // the top of the line box, whatever the substitute's own ascent. The fonts of the latest
    // (name, whole pixel size, style) are kept with their faces, so that texts alternating
    // between them build no font and look none up; the glyph buffers only grow.
    static constexpr double kTextAscent = 220.0 / 256;
    KeptSlots<FontKey, Face, 64> faces_;
    std::vector<quint32> glyphIndexes_;
    std::vector<QPointF> glyphPositions_;
    QGlyphRun glyphRun_;
};
