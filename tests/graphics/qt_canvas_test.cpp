/*
 * Paints through QtCanvas onto small ARGB32 images and checks the resulting pixels: lines, fills
 * and outlines, one-call strokes, many colours, clearing, and where text glyphs land, at what
 * size, in which face and style and under a transform. Each test clears the image first, so any
 * non-white pixel counts as ink. The canvas lives in an inner scope, so it is destroyed before any
 * pixel is read. Text expectations come either from IPA Gothic's own glyph outlines or from a
 * plain QPainter rendering of the same string.
 */
#include "graphics/qt_canvas.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>

namespace {

// Colours are 0xAARRGGBB, the form QImage::pixel returns for Format_ARGB32, so all three are fully
// opaque.
constexpr Cardinal kWhite = 0xFFFFFFFF;
constexpr Cardinal kRed = 0xFFFF0000;
constexpr Cardinal kBlue = 0xFF0000FF;

// Pixel tests only: what the painter puts where.
class QtCanvasTest : public ::testing::Test {
protected:
    // Constructing the QImage leaves its pixels uninitialised, so every test clears it before
    // drawing.
    QImage image{20, 20, QImage::Format_ARGB32};

    Cardinal At(int x, int y) const { return image.pixel(x, y); }
    // Scans row by row and stops at the first pixel of exactly that colour.
    bool Holds(Cardinal color) const {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(x, y) == color) return true;
        return false;
    }
};

// At y = 10.5 the 1-pixel pen is centred on row 10, so it covers that row alone. From x = 3 to 16
// it covers columns 3 to 15, so columns 1 and 18 stay white.
TEST_F(QtCanvasTest, LineCoversItsPixelsOnly) {
    {
        QtCanvas c(image);
        c.Clear(kWhite);
        c.SetStroke({kRed, 1, Canvas::Dash::Solid});
        c.DrawLine(QPointF(3, 10.5), QPointF(16, 10.5));
    }
    EXPECT_EQ(At(3, 10), kRed);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(15, 10), kRed);
    EXPECT_EQ(At(10, 9), kWhite);
    EXPECT_EQ(At(10, 11), kWhite);
    EXPECT_EQ(At(1, 10), kWhite);
    EXPECT_EQ(At(18, 10), kWhite);
}

// The square's edges lie on pixel borders, so it fills columns 2 to 7 and column 8 stays white.
// The rectangle's edges lie on pixel centres, so the pen covers rows and columns 11 and 17
// exactly.
TEST_F(QtCanvasTest, FillHasNoOutlineAndOutlinesAreNotFilled) {
    const QPointF square[] = {QPointF(2, 2), QPointF(8, 2), QPointF(8, 8), QPointF(2, 8)};
    {
        QtCanvas c(image);
        c.Clear(kWhite);
        c.SetStroke({kRed, 1, Canvas::Dash::Solid});
        c.SetFill(kBlue);
        c.FillPolygon(square, 4);
        c.DrawRect(QRectF(QPointF(11.5, 11.5), QPointF(17.5, 17.5)));
    }
    EXPECT_EQ(At(2, 5), kBlue);
    EXPECT_EQ(At(5, 5), kBlue);
    EXPECT_EQ(At(7, 7), kBlue);
    EXPECT_EQ(At(1, 5), kWhite);
    EXPECT_EQ(At(8, 5), kWhite);
    EXPECT_EQ(At(11, 14), kRed);   // the outline after a fill has its pen back
    EXPECT_EQ(At(14, 14), kWhite); // and no brush
    EXPECT_EQ(At(14, 17), kRed);
}

// The stroke passed with a single DrawLine applies to that call only. The next DrawLine without
// one goes back to the red stroke set by SetStroke.
TEST_F(QtCanvasTest, DotStrokeIsUsedForTheDotOnly) {
    {
        QtCanvas c(image);
        c.Clear(kWhite);
        c.SetStroke({kRed, 1, Canvas::Dash::Solid});
        c.DrawLine(QPointF(2, 2.5), QPointF(3, 2.5), {kBlue, 1, Canvas::Dash::Solid});
        c.DrawLine(QPointF(3, 10.5), QPointF(16, 10.5));
    }
    EXPECT_EQ(At(2, 2), kBlue);
    EXPECT_EQ(At(10, 10), kRed);
}

// More colours than the canvas keeps brushes for, twice round: each stroke and fill still gets
// its own colour after the kept ones were replaced.
TEST(QtCanvasColours, ManyColoursEachPaintTheirOwn) {
    constexpr int kColours = 40;
    // The channel multipliers never carry into each other for i < 40, so all 40 colours are
    // distinct and opaque; for example, i = 1 gives 0xFF060503 and i = 39 gives 0xFFEAC375.
    const auto colour = [](int i) { return Cardinal(0xFF000000u | (i * 0x060503u)); };
    QImage image(2 * kColours, 4, QImage::Format_ARGB32);
    {
        QtCanvas c(image);
        c.Clear(kWhite);
        // Column x gets a stroke over rows 0–1 and a fill over rows 2–3. The fill colour runs
        // backwards, so stroke and fill differ in the same column: column 0 gets colour 0 and
        // colour 39. Columns 40 to 79 repeat the same colours a second time.
        for (int x = 0; x < 2 * kColours; ++x) {
            c.SetStroke({colour(x % kColours), 1, Canvas::Dash::Solid});
            c.DrawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, 2));
            c.SetFill(colour(kColours - 1 - x % kColours));
            const QPointF cell[] = {QPointF(x, 2), QPointF(x + 1, 2), QPointF(x + 1, 4),
                                    QPointF(x, 4)};
            c.FillPolygon(cell, 4);
        }
    }
    for (int x = 0; x < 2 * kColours; ++x) {
        // Row 1 checks the stroke and row 3 the fill. The streamed x reports which column failed.
        EXPECT_EQ(image.pixel(x, 1), colour(x % kColours)) << x;
        EXPECT_EQ(image.pixel(x, 3), colour(kColours - 1 - x % kColours)) << x;
    }
}

// A second Clear with an all-transparent colour must replace the red. Compositing it over the red
// would leave the image unchanged.
TEST_F(QtCanvasTest, ClearReplacesEvenWithTransparency) {
    {
        QtCanvas c(image);
        c.Clear(kRed);
        c.Clear(0x00000000);
    }
    EXPECT_FALSE(Holds(kRed));
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(19, 19), 0u);
}

// Texts: where the glyphs land, at what size, in which face and style. Blue on white.
class QtCanvasTextTest : public ::testing::Test {
protected:
    // Takes a char16_t family name, so full-width and other non-ASCII family names reach QString
    // unchanged. Style defaults to plain.
    static Canvas::TextFont Font(const char16_t* family, double size, int style = 0) {
        return {QString::fromUtf16(family), size, style};
    }

    // The red stroke and blue fill are both set, so a test can tell which of the two the text was
    // painted with. By default the text's top-left corner is at (20, 10) and no transform is
    // applied.
    static QImage Draw(const QString& s, const Canvas::TextFont& font,
                       QPointF topLeft = QPointF(20, 10), const QTransform& m = QTransform()) {
        QImage image(160, 130, QImage::Format_ARGB32);
        QtCanvas c(image);
        c.Clear(kWhite);
        c.SetStroke({kRed, 1, Canvas::Dash::Solid});
        c.SetFill(kBlue);
        c.FillText(s, font, topLeft, m);
        return image;
    }

    // The bounding box of every pixel that is not white, and their number.
    static QRect Ink(const QImage& image, int* count = nullptr) {
        // A default QRect is null, and uniting a null rect with another gives the other. An
        // all-white image therefore returns a null, empty box.
        QRect box;
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kWhite) {
                    box |= QRect(x, y, 1, 1);
                    ++n;
                }
        if (count) *count = n;
        return box;
    }
};

// The em box fills the line box as in the Windows fonts, 220/256 of it above the baseline,
// although IPA Gothic's own ascent is larger: the glyph lands where its outline says, measured
// from that baseline.
TEST_F(QtCanvasTextTest, FullWidthGlyphSitsInItsCellOnTheWindowsBaseline) {
    // k = 100 / 256 ≈ 0.39, so the baseline lies 220 × 0.39 ≈ 85.9 px below the top at y = 10, at
    // about y = 95.9.
    const double size = 100;
    const QRect ink = Ink(Draw(QStringLiteral(u"国"), Font(u"ＭＳ ゴシック", size)));

    QFont ipa(QStringLiteral("IPAGothic"));
    ipa.setPixelSize(256);
    // Unhinted at 256 px, the outline is in 256ths of the em, and scaling by k gives its box at
    // 100 px. Its y values are measured from the baseline, negative above it.
    ipa.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont raw = QRawFont::fromFont(ipa);
    const QRectF outline = raw.boundingRect(raw.glyphIndexesForString(QStringLiteral(u"国"))[0]);
    const double k = size / 256;
    EXPECT_NEAR(ink.top(), 10 + (220 + outline.top()) * k, 1);
    EXPECT_NEAR(ink.bottom() + 1, 10 + (220 + outline.bottom()) * k, 1);
    EXPECT_NEAR(ink.left(), 20 + outline.left() * k, 1);
    EXPECT_NEAR(ink.right() + 1, 20 + outline.right() * k, 1);

    // The glyph must stay inside the 100-pixel em cell starting at y = 10 and fill at least 80
    // pixels of its height.
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.bottom(), 10 + size);
    EXPECT_GE(ink.height(), 0.8 * size);
}

// 40.5 px must differ from both 40 and 41 px, so the size is neither truncated nor rounded up.
TEST_F(QtCanvasTextTest, FractionalSizesAreNotRounded) {
    const QString s = QStringLiteral(u"国");
    const QImage between = Draw(s, Font(u"IPAGothic", 40.5));
    EXPECT_NE(between, Draw(s, Font(u"IPAGothic", 40)));
    EXPECT_NE(between, Draw(s, Font(u"IPAGothic", 41)));
}

// An unknown family and the full-width Gothic name must draw the same pixels as IPAGothic. The
// full-width Mincho name must match IPAMincho, which differs from the Gothic.
TEST_F(QtCanvasTextTest, FacesGoThroughTheSubstitution) {
    const QString s = QStringLiteral(u"国あA");
    const QImage gothic = Draw(s, Font(u"IPAGothic", 30));
    EXPECT_EQ(Draw(s, Font(u"No Such Font", 30)), gothic);
    EXPECT_EQ(Draw(s, Font(u"ＭＳ ゴシック", 30)), gothic);
    const QImage mincho = Draw(s, Font(u"IPAMincho", 30));
    EXPECT_NE(mincho, gothic);
    EXPECT_EQ(Draw(s, Font(u"ＭＳ 明朝", 30)), mincho);
}

TEST_F(QtCanvasTextTest, GlyphsAreFilledInTheFillColour) {
    QImage image(160, 130, QImage::Format_ARGB32);
    {
        QtCanvas c(image);
        c.Clear(kWhite);
        c.SetStroke({kRed, 1, Canvas::Dash::Solid});
        c.SetFill(kBlue);
        c.FillText(QStringLiteral(u"国"), Font(u"IPAGothic", 100), QPointF(20, 10), QTransform());
    }
    bool blue = false, red = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            blue = blue || image.pixel(x, y) == kBlue;
            // Antialiased edges mix blue with white and keep red at or below blue. Any pixel with
            // more red than blue means the red stroke touched the glyph.
            red = red || qRed(image.pixel(x, y)) > qBlue(image.pixel(x, y));
        }
    EXPECT_TRUE(blue);
    EXPECT_FALSE(red);
}

// The style bits are 1 bold, 2 italic, 4 underline and 8 strike-out, as the failure messages name
// them. Bold needs over 10% more ink. The strike-out line adds ink inside the glyph without moving
// its bottom.
TEST_F(QtCanvasTextTest, StyleBitsChangeTheGlyphs) {
    const QString s = QStringLiteral(u"口");
    int plainInk = 0;
    const QImage plainImage = Draw(s, Font(u"IPAGothic", 60));
    const QRect plain = Ink(plainImage, &plainInk);

    int boldInk = 0;
    Ink(Draw(s, Font(u"IPAGothic", 60, 1)), &boldInk);
    EXPECT_GT(boldInk, plainInk * 1.1) << "bold";

    const QImage italic = Draw(s, Font(u"IPAGothic", 60, 2));
    EXPECT_NE(italic, plainImage) << "italic";
    EXPECT_GT(Ink(italic).right(), plain.right()) << "italic leans right at the top";

    const QRect underline = Ink(Draw(s, Font(u"IPAGothic", 60, 4)));
    EXPECT_GT(underline.bottom(), plain.bottom()) << "underline";

    int strikeInk = 0;
    const QRect strike = Ink(Draw(s, Font(u"IPAGothic", 60, 8)), &strikeInk);
    EXPECT_GT(strikeInk, plainInk) << "strike-out";
    EXPECT_EQ(strike.bottom(), plain.bottom()) << "strike-out";
}

// The transform moves the text and nothing drawn after it; the outline pen comes back.
TEST_F(QtCanvasTextTest, TransformAppliesToTheTextOnly) {
    const QString s = QStringLiteral(u"国");
    // The transform works in image coordinates, not about the text's corner. A 0.5 x-scale moves
    // the left edge from about 20 to about 10 and halves the width, while y is untouched.
    const QRect wide = Ink(Draw(s, Font(u"IPAGothic", 60)));
    const QRect narrow =
        Ink(Draw(s, Font(u"IPAGothic", 60), QPointF(20, 10), QTransform::fromScale(0.5, 1)));
    EXPECT_NEAR(narrow.left(), 0.5 * wide.left(), 1);
    EXPECT_NEAR(narrow.width(), 0.5 * wide.width(), 1.5);
    EXPECT_EQ(narrow.top(), wide.top());

    QImage image(160, 130, QImage::Format_ARGB32);
    {
        QtCanvas c(image);
        c.Clear(kWhite);
        c.SetStroke({kRed, 1, Canvas::Dash::Solid});
        c.SetFill(kBlue);
        // 20 px text scaled by 3 at the origin. If the scale outlived FillText, the line after it
        // would land near y = 361, off the image, and be 3 px thick. Instead it must cover row 120
        // alone.
        c.FillText(s, Font(u"IPAGothic", 20), QPointF(0, 0), QTransform::fromScale(3, 3));
        c.DrawLine(QPointF(100, 120.5), QPointF(150, 120.5));
    }
    EXPECT_EQ(image.pixel(120, 120), kRed);
    EXPECT_EQ(image.pixel(120, 119), kWhite);
}

// A run puts its glyphs one after the other; a character IPA Gothic lacks is still drawn, in a
// face that has it.
TEST_F(QtCanvasTextTest, RunsAndCharactersTheFaceLacks) {
    // A second half-width A at 40 px starts one advance further right, so only the right edge of
    // the ink moves.
    const QRect one = Ink(Draw(QStringLiteral("A"), Font(u"IPAGothic", 40)));
    const QRect two = Ink(Draw(QStringLiteral("AA"), Font(u"IPAGothic", 40)));
    EXPECT_NEAR(two.right() - one.right(), 20, 1.5); // one half-width advance
    EXPECT_EQ(two.left(), one.left());

    // Hebrew letter alef. IPA Gothic must lack it; the rest of the test is skipped when no
    // installed family supports it.
    const QChar alef(0x05D0);
    QFont ipa(QStringLiteral("IPAGothic"));
    ASSERT_FALSE(QRawFont::fromFont(ipa).supportsCharacter(alef));
    bool installed = false;
    for (const QString& family : QFontDatabase::families())
        installed = installed || QRawFont::fromFont(QFont(family)).supportsCharacter(alef);
    if (!installed) GTEST_SKIP() << "no installed font has the Hebrew letter";
    // As Qt's own text layout draws it, with the face that has the letter, not IPA Gothic's box.
    QImage expected(160, 130, QImage::Format_ARGB32);
    expected.fill(kWhite);
    {
        // Antialiased, unhinted IPA Gothic at 40 px in the fill colour. The baseline sits 40 × 220
        // / 256 = 34.375 px below the corner at (20, 10). Qt's own font fallback then picks the
        // face that draws the letter.
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing);
        ipa.setPixelSize(40);
        ipa.setHintingPreference(QFont::PreferNoHinting);
        p.setFont(ipa);
        p.setPen(QColor::fromRgba(kBlue));
        p.translate(20, 10);
        p.drawText(QPointF(0, 40 * 220.0 / 256), QString(alef));
    }
    const QImage drawn = Draw(QString(alef), Font(u"IPAGothic", 40));
    // The canvas must match that rendering pixel for pixel, and must actually have drawn
    // something.
    EXPECT_EQ(drawn, expected);
    EXPECT_FALSE(Ink(drawn).isEmpty());
}

} // namespace
