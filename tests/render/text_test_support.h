#pragma once

// What the text tests share: a canvas that keeps every filled text with its font, corner and
// transform, so that tests measure glyph placement with a tolerance instead of printed numbers.

#include "render_test_support.h"

#include <QTransform>

#include <cmath>
#include <string>
#include <vector>

struct Glyph {
    QString s;
    Canvas::TextFont font;
    QPointF topLeft;
    QTransform m;
};

class GlyphCanvas : public RecordingCanvas {
public:
    std::vector<Glyph> glyphs;

    void FillText(const QString& s, const TextFont& f, QPointF topLeft,
                  const QTransform& m) override {
        glyphs.push_back({s, f, topLeft, m});
        RecordingCanvas::FillText(s, f, topLeft, m);
    }
};

// The glyphs' strings one after the other.
inline QString Joined(const std::vector<Glyph>& glyphs) {
    QString s;
    for (const Glyph& g : glyphs)
        s += g.s;
    return s;
}

// The drawing point of a screen point of the view.
inline QPointF DrawingPt(QPointF screen) {
    return {ViewX1 + screen.x() / ViewScale, ViewY1 + (ViewH - screen.y()) / ViewScale};
}

// The render view (drawing x -5..15, y -5..5 at 10 pixels per millimetre) drawn on a glyph
// canvas in place of the plain recording one.
class TextTest : public JwwRenderTest {
protected:
    void SetUp() override {
        JwwRenderTest::SetUp();
        g.C = &glyphCanvas;
    }

    const std::vector<Glyph>& Glyphs() const { return glyphCanvas.glyphs; }
    const Calls& AllCalls() const { return glyphCanvas.calls; }

    GlyphCanvas glyphCanvas;
};
