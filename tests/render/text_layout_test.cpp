#include "text_test_support.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const QString kGothic = QStringLiteral(u"ＭＳ ゴシック");

// A glyph as the canvas should get it: its string, the drawing point of its box's top-left
// corner, the pixel size, where the transform sends the glyph's own axes (along its line and
// down it, per pixel) and where it sends the top-left corner (offset in pixels: a mirrored glyph
// starts on the far side of its box).
struct Placed {
    const char16_t* s;
    double x, y;
    double px;
    QPointF along, down;
    QPointF corner = {0, 0};
};

void ExpectNear(QPointF got, QPointF want, const char* what) {
    EXPECT_NEAR(got.x(), want.x(), 1e-9) << what;
    EXPECT_NEAR(got.y(), want.y(), 1e-9) << what;
}

void ExpectPlaced(const std::vector<Glyph>& glyphs, const std::vector<Placed>& want) {
    ASSERT_EQ(glyphs.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("glyph " + std::to_string(i));
        const Glyph& g = glyphs[i];
        const Placed& w = want[i];
        EXPECT_EQ(g.s, QString::fromUtf16(w.s));
        ExpectNear(DrawingPt(g.topLeft), {w.x, w.y}, "top-left");
        EXPECT_NEAR(g.font.pixelSize, w.px, 1e-9);
        ExpectNear({g.m.m11(), g.m.m12()}, w.along, "along");
        ExpectNear({g.m.m21(), g.m.m22()}, w.down, "down");
        ExpectNear(g.m.map(g.topLeft) - g.topLeft, w.corner, "corner");
    }
}

// Drawing x of each glyph's top-left corner.
std::vector<double> Lefts(const std::vector<Glyph>& glyphs) {
    std::vector<double> xs;
    for (const Glyph& g : glyphs)
        xs.push_back(DrawingPt(g.topLeft).x());
    return xs;
}

using TextLayoutTest = TextTest;

struct LayoutCase {
    const char* name;
    double x1, y1, x2, y2, h, w, sp;
    QString font;
    const char16_t* s;
    std::vector<Placed> glyphs;
};

TEST_F(TextLayoutTest, LaysOutEachCharacterInItsCell) {
    const QString vertical = "@" + kGothic;
    const QPointF right{1, 0}, left{-1, 0}, up{0, -1}, downward{0, 1};
    const LayoutCase cases[] = {
        // Half-width cells are half as wide, their gap half the gap; glyphs stretch to w / h.
        {"horizontal",
         0,
         0,
         10,
         0,
         2,
         3,
         0.5,
         kGothic,
         u"AあB",
         {{u"A", 0, 2, 20, 1.5 * right, downward},
          {u"あ", 1.75, 2, 20, 1.5 * right, downward},
          {u"B", 5.25, 2, 20, 1.5 * right, downward}}},
        {"surrogate pair is one full-width character",
         0,
         0,
         10,
         0,
         2,
         2,
         0,
         kGothic,
         u"𠮷A",
         {{u"𠮷", 0, 2, 20, right, downward}, {u"A", 2, 2, 20, right, downward}}},
        // Up the screen: the glyph's top points to drawing -x.
        {"rotated",
         0,
         -4,
         0,
         10,
         2,
         3,
         0.5,
         kGothic,
         u"Aあ",
         {{u"A", -2, -4, 20, 1.5 * up, right}, {u"あ", -2, -2.25, 20, 1.5 * up, right}}},
        // From the end point backwards, upside down.
        {"negative width",
         0,
         0,
         10,
         0,
         2,
         -2,
         0,
         kGothic,
         u"AB",
         {{u"A", 10, -2, 20, left, up}, {u"B", 9, -2, 20, left, up}}},
        // Down the column: brackets turn with it, "ー" turns and mirrors into a vertical
        // stroke, "．" stands upright away from the column's edge, the rest stands upright.
        {"vertical",
         0,
         5,
         0,
         -5,
         2,
         2,
         0,
         vertical,
         u"（あ）ー．",
         {{u"（", 2, 5, 20, downward, left},
          {u"あ", 0, 3, 20, right, downward},
          {u"）", 2, 1, 20, downward, left},
          {u"ー", 2, -1, 20, downward, right, {-20, 0}},
          {u"．", 0.8, -3, 20, right, downward}}},
        // Only boxes with a corner in the view are drawn.
        {"culled per character",
         -6.5,
         0,
         10,
         0,
         2,
         2,
         0,
         kGothic,
         u"AB",
         {{u"B", -5.5, 2, 20, right, downward}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        glyphCanvas.Forget();
        glyphCanvas.glyphs.clear();
        EXPECT_EQ(Text3(c.x1, c.y1, c.x2, c.y2, c.h, c.w, c.sp, 0, c.font, QString::fromUtf16(c.s)),
                  0);
        ExpectPlaced(Glyphs(), c.glyphs);
        for (const Glyph& glyph : Glyphs())
            EXPECT_EQ(glyph.font.family, kGothic);
    }
}

TEST_F(TextLayoutTest, StyleBitsBecomeTheFontStyle) {
    for (int ftyp : {0, 1, 2, 3, 4, 8}) {
        glyphCanvas.glyphs.clear();
        Text3(0, 0, 10, 0, 2, 2, 0, ftyp, kGothic, "A");
        ASSERT_EQ(Glyphs().size(), 1u);
        EXPECT_EQ(Glyphs()[0].font.style, ftyp);
    }
}

TEST_F(TextLayoutTest, AlignmentCodePlacesTheBoxAroundTheReferencePoint) {
    struct Case {
        int fm;
        double h;
        double x, y;
    };
    // A full-width box 4 wide and 2 high at (5, 0); a mirrored box (negative height) swaps top
    // and bottom.
    const Case cases[] = {{0, 2, 5, 2},  {1, 2, 3, 2},  {2, 2, 1, 2},  {3, 2, 5, 1},
                          {4, 2, 3, 1},  {5, 2, 1, 1},  {6, 2, 5, 0},  {7, 2, 3, 0},
                          {8, 2, 1, 0},  {9, 2, 5, 2},  {-1, 2, 5, 2}, {0, -2, 5, 0},
                          {8, -2, 1, 2}, {4, -2, 3, 1}, {3, -2, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Fm " + std::to_string(c.fm) + " h " + std::to_string(c.h));
        glyphCanvas.glyphs.clear();
        EXPECT_EQ(GLAText1(g, 5, 0, c.h, 4, 0, c.fm, QStringLiteral(u"あ")), 0);
        const bool mirrored = c.h < 0;
        ExpectPlaced(
            Glyphs(),
            {{u"あ", c.x, c.y, 20, {2, 0}, {0, mirrored ? -1.0 : 1.0}, {0, mirrored ? 20.0 : 0}}});
    }
}

TEST_F(TextLayoutTest, FittingMarksKeepTheTextLength) {
    struct Case {
        const char16_t* s;
        double w, sp;
        const char16_t* drawn;
        std::vector<double> lefts;
        double xScale;
    };
    const Case cases[] = {
        // The dot's half cell goes to the gaps: 3 letters over the length of 4.
        {u"ABC･", 4, 0, u"ABC", {0, 3, 6}, 2},
        // Two dots' cells go to the gaps: 3 characters over the length of 5.
        {u"あいう・・", 2, 0, u"あいう", {0, 4, 8}, 1},
        // "^2" squeezes six letters to the width of four.
        {u"ABCDEF^2", 3, 0.6, u"ABCDEF", {0, 1.2, 2.4, 3.6, 4.8, 6}, 1},
        // Not when fewer than two cells would be left.
        {u"AB^1", 2, 0, u"AB", {0, 1}, 1},
        // A dot before the end is a character.
        {u"A･B", 2, 0, u"A･B", {0, 1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.s).toStdString());
        glyphCanvas.glyphs.clear();
        EXPECT_EQ(Text3(0, 0, 10, 0, 2, c.w, c.sp, 0, kGothic, QString::fromUtf16(c.s)), 0);
        EXPECT_EQ(Joined(Glyphs()), QString::fromUtf16(c.drawn));
        const std::vector<double> lefts = Lefts(Glyphs());
        ASSERT_EQ(lefts.size(), c.lefts.size());
        for (size_t i = 0; i < lefts.size(); ++i) {
            EXPECT_NEAR(lefts[i], c.lefts[i], 1e-9) << i;
            EXPECT_NEAR(Glyphs()[i].m.m11(), c.xScale, 1e-9) << i;
        }
    }
}

TEST_F(TextLayoutTest, TinyBlankAndOversizedTextsDrawNoGlyph) {
    struct Case {
        const char* name;
        double h, w, sp;
        const char16_t* s;
        int result;
        Calls drawn;
    };
    const Case cases[] = {
        {"empty", 2, 2, 0, u"", 2, {}},
        {"blank", 2, 2, 0, u" 　 ", 2, {}},
        {"2 pixels high", 0.2, 2, 0, u"AB", 2, {}},
        {"2 pixels long", 1, 0.4, 0, u"A", 2, {}},
        // Long enough as a whole, but each box is 2 pixels wide: a dot each, none drawn.
        {"tiny boxes", 1, 0.4, 0.2, u"AB", 1, {"Dot", "Dot"}},
        {"over 3000 pixels high", 300.1, 2, 0, u"A", 1, {}},
        {"over 3000 pixels wide", 2, 300.1, 0, u"A", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glyphCanvas.Forget();
        EXPECT_EQ(Text3(0, 0, 10, 0, c.h, c.w, c.sp, 0, kGothic, QString::fromUtf16(c.s)),
                  c.result);
        EXPECT_EQ(Drawn(AllCalls()), c.drawn);
    }
}

TEST_F(TextLayoutTest, BoxWithoutACornerInViewIsNotDrawn) {
    // A box 30 wide and 20 high around the view's centre covers it with all corners outside.
    EXPECT_EQ(GLAText1(g, 5, 0, 20, 30, 0, 4, QStringLiteral(u"あ")), 1);
    EXPECT_EQ(Text3(-10, -10, 20, -10, 20, 30, 0, 0, kGothic, QStringLiteral(u"あ")), 1);
    EXPECT_TRUE(AllCalls().empty());
}

// A text is first tested as a whole against the view; one that reaches into it still draws every
// character with a corner in view, one that stays outside draws nothing.
TEST_F(TextLayoutTest, TextsReachingIntoTheViewDrawTheirVisibleCharacters) {
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const QString kana = QStringLiteral(u"あいうえおかきくけこ");
    const struct {
        const char* name;
        double x1, y1, x2, y2;
        QString font, s;
        int result;
        QString drawn;
    } cases[] = {
        {"from the left", -30, 0, 10, 0, kGothic, letters, 0, QStringLiteral("MNOPQRST")},
        {"all left of it", -80, 0, -40, 0, kGothic, letters, 1, QString()},
        {"a column from above", 0, 30, 0, 0, "@" + kGothic, kana, 0, QStringLiteral(u"きくけ")},
        // Its base line is outside the view, its boxes reach in.
        {"a column left of it", -7, 30, -7, 0, "@" + kGothic, kana, 0, QStringLiteral(u"きくけ")},
        {"a column right of it", 16, 30, 16, 0, "@" + kGothic, kana, 1, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        glyphCanvas.Forget();
        glyphCanvas.glyphs.clear();
        EXPECT_EQ(Text3(c.x1, c.y1, c.x2, c.y2, 4, 4, 0, 0, c.font, c.s), c.result);
        EXPECT_EQ(Joined(Glyphs()), c.drawn);
    }
}

TEST_F(TextLayoutTest, NonFiniteValuesDrawOnlyFiniteGlyphs) {
    struct Case {
        double x1, y1, x2, y2, h, w, sp;
    };
    const Case cases[] = {
        {kNaN, 0, 10, 0, 2, 2, 0},  {0, 0, kNaN, 0, 2, 2, 0},  {0, 0, 10, 0, kNaN, 2, 0},
        {0, 0, 10, 0, 2, kNaN, 0},  {0, 0, 10, 0, 2, 2, kNaN}, {0, 0, 10, 0, kInf, 2, 0},
        {0, 0, 10, 0, 2, -kInf, 0}, {0, 0, 10, 0, 2, 2, kInf}, {kInf, 0, -kInf, 0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        Text3(c.x1, c.y1, c.x2, c.y2, c.h, c.w, c.sp, 0, kGothic, QStringLiteral(u"AあB^!C"));
        GLAText1(g, 0, 0, 2, 2, kNaN, 4, QStringLiteral(u"A"));
    }
    for (const Glyph& glyph : Glyphs()) {
        EXPECT_TRUE(std::isfinite(glyph.font.pixelSize));
        EXPECT_TRUE(std::isfinite(glyph.topLeft.x()) && std::isfinite(glyph.topLeft.y()));
        EXPECT_TRUE(std::isfinite(glyph.m.m11()) && std::isfinite(glyph.m.dx()));
    }
}

TEST_F(TextLayoutTest, TextVariableIsFittedThenDrawnAsItsValue) {
    doc.Info.CurFileName = QStringLiteral(u"C:\\work\\site\\plan.jww");
    refVars = {{QStringLiteral("%%a"), QStringLiteral("x^!y")}};
    // Fitted as the two-character code: the half cell of "･" spread over one gap.
    Text3(0, 0, 10, 0, 2, 2, 0, 0, kGothic, QStringLiteral(u"%f･"));
    EXPECT_EQ(Joined(Glyphs()), "plan.jww");
    ASSERT_GE(Glyphs().size(), 2u);
    EXPECT_NEAR(Lefts(Glyphs())[1], 2, 1e-9);

    // A variable's value is drawn as it stands, codes and all.
    glyphCanvas.glyphs.clear();
    Text3(0, 0, 10, 0, 2, 2, 0, 0, kGothic, QStringLiteral(u"%%a"));
    EXPECT_EQ(Joined(Glyphs()), "x^!y");
    for (const Glyph& glyph : Glyphs())
        EXPECT_EQ(glyph.font.style, 0);
}

} // namespace
