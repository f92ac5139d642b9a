#pragma once

// What the text tests share: a canvas that keeps every filled text with its font, corner and
// transform, so that tests measure glyph placement with a tolerance instead of printed numbers.

#include "render_test_support.h"

#include "render/text_draw.h"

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

// The drawing point of a screen point of the test view.
inline QPointF DrawingPt(QPointF screen) {
    const TViewState v = TestView();
    return {v.ViewPixelToX(screen.x()), v.ViewPixelToY(screen.y())};
}

// The render view (drawing x -5..15, y -5..5 at 10 pixels per millimetre) drawn on a glyph
// canvas in place of the plain recording one.
class TextTest : public JwwRenderTest {
protected:
    void SetUp() override {
        JwwRenderTest::SetUp();
        g.C = &glyphCanvas;
    }

    // GLAText3 on g, its text variables read from doc and refVars.
    int Text3(double x1, double y1, double x2, double y2, double h, double w, double sp, int Ftyp,
              const QString& f, const QString& s) {
        return GLAText3(g, {doc.Info, refVars}, x1, y1, x2, y2, h, w, sp, Ftyp, f, s);
    }

    const std::vector<Glyph>& Glyphs() const { return glyphCanvas.glyphs; }
    const Calls& AllCalls() const { return glyphCanvas.calls; }

    GlyphCanvas glyphCanvas;
};
