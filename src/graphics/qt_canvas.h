#pragma once

#include "graphics/canvas.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>

#include <array>
#include <vector>

// The canvas of the screen: a QPainter over a QImage, antialiased, painting from construction to
// destruction. It stays thin: the painter's pen and brush change only when a call needs other
// ones, and it allocates nothing of its own per call.
class QtCanvas final : public Canvas {
public:
    explicit QtCanvas(QImage& image);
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

private:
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
    // The kept font for a text at a whole pixel size, made when it is new.
    struct KeptFont;
    const KeptFont& KeptFontFor(const TextFont& font, int pixelSize);
    // The glyphs of s in f's own face, in glyphRun_; false when the face lacks one of them.
    bool LayOutGlyphs(const KeptFont& f, const QString& s);

    QPainter painter_;
    QRect bounds_;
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
    static constexpr int kKeptBrushes = 32;
    std::array<QBrush, kKeptBrushes> brushes_;
    std::array<Cardinal, kKeptBrushes> brushColors_{};
    int brushesKept_ = 0;
    int nextBrush_ = 0; // the slot a new colour replaces once all are taken
    QPainterPath arc_;
    // Texts: the baseline lies where a Windows Japanese font has it, 220/256 of the em below
    // the top of the line box, whatever the substitute's own ascent. The fonts of the latest
    // (name, whole pixel size, style) are kept with their faces, so that texts alternating
    // between them build no font and look none up; the glyph buffers only grow.
    static constexpr double kTextAscent = 220.0 / 256;
    struct KeptFont {
        QString family;
        int pixelSize = 0;
        int style = 0;
        QFont font;
        QRawFont raw;
    };
    static constexpr int kKeptFonts = 64;
    std::array<KeptFont, kKeptFonts> fonts_;
    int fontsKept_ = 0;
    int nextFont_ = 0;
    int lastFont_ = -1;
    std::vector<quint32> glyphIndexes_;
    std::vector<QPointF> glyphPositions_;
    QGlyphRun glyphRun_;
};
