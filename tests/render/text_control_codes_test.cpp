#include "text_test_support.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A text 2 high with full-width cells 2 wide and no gap, along the x axis from the origin: a
// plain half-width character's box is 1 wide, a full-width one's 2, their tops at y = 2.
class TextCodesTest : public TextTest {
protected:
    // Each glyph of the text as "string x,y hPIXELS wXSCALE sSTYLE": its box's top-left corner
    // in drawing coordinates, its font size and how much it is stretched.
    Strings Layout(const char16_t* s, double sp = 0) {
        glyphCanvas.Forget();
        glyphCanvas.glyphs.clear();
        Text3(0, 0, 10, 0, 2, 2, sp, 0, "F", QString::fromUtf16(s));
        Strings out;
        for (const Glyph& glyph : Glyphs()) {
            const QPointF p = DrawingPt(glyph.topLeft);
            out.push_back(glyph.s.toStdString() + " " + Num(p.x()) + "," + Num(p.y()) + " h" +
                          Num(glyph.font.pixelSize) + " w" + Num(glyph.m.m11()) + " s" +
                          std::to_string(glyph.font.style));
        }
        return out;
    }

    // Rounded so that a sum like 2 - 1.6 prints as 0.4; never "-0".
    static std::string Num(double v) {
        return RecordingCanvas::Num(std::round(v * 1e9) / 1e9 + 0.0);
    }

    void ExpectLayouts(const std::vector<std::pair<const char16_t*, Strings>>& cases) {
        for (const auto& [s, want] : cases)
            EXPECT_EQ(Layout(s), want) << QString::fromUtf16(s).toStdString();
    }
};

TEST_F(TextCodesTest, StyleCodesChangeTheTextAfterThem) {
    ExpectLayouts({
        {u"A^!B^#C", {"A 0,2 h20 w1 s0", "B 1,2 h20 w1 s1", "C 2,2 h20 w1 s0"}},
        {u"A^/B^_C^-D",
         {"A 0,2 h20 w1 s0", "B 1,2 h20 w1 s2", "C 2,2 h20 w1 s6", "D 3,2 h20 w1 s14"}},
        // The run before a code is drawn whole; the pen moves on by its cells and gaps.
        {u"Aあ^!B", {"A 0,2 h20 w1 s0", "あ 1,2 h20 w1 s0", "B 3,2 h20 w1 s1"}},
    });
    EXPECT_EQ(Layout(u"AB^!C", 1),
              (Strings{"A 0,2 h20 w1 s0", "B 1.5,2 h20 w1 s0", "C 3,2 h20 w1 s1"}));
}

TEST_F(TextCodesTest, ModesPlaceTheNextCharacterApart) {
    // After a full-width circle (the pen at x = 2), each mode on a full-width and on a
    // half-width character, then a plain character to show where the pen went.
    const std::string circle = "○ 0,2 h20 w1 s0";
    const std::string movedOn = "あ 3,2 h20 w1 s0", stayed = "あ 2,2 h20 w1 s0";
    ExpectLayouts({
        {u"○^uいあ", {circle, "い 2,2 h10 w1 s0", movedOn}},
        {u"○^dいあ", {circle, "い 2,1 h10 w1 s0", movedOn}},
        {u"○^oいあ", {circle, "い 0.5,1.5 h10 w1 s0", stayed}},
        {u"○^nいあ", {circle, "い 0,2 h20 w1 s0", stayed}},
        {u"○^bいあ", {circle, "い 0.5,2 h20 w1 s0", stayed}},
        {u"○^Bいあ", {circle, "い 0.4,2 h20 w1 s0", stayed}},
        {u"○^cいあ", {circle, "い 2,1.5 h10 w1 s0", movedOn}},
        {u"○^uYあ", {circle, "Y 2,2 h10 w2 s0", movedOn}},
        {u"○^dYあ", {circle, "Y 2,1 h10 w2 s0", movedOn}},
        {u"○^oYあ", {circle, "Y 0.75,1.5 h10 w1 s0", stayed}},
        {u"○^nYあ", {circle, "Y 0.5,2 h20 w1 s0", stayed}},
        {u"○^bYあ", {circle, "Y 0.75,2 h20 w1 s0", stayed}},
        {u"○^BYあ", {circle, "Y 0.7,2 h20 w1 s0", stayed}},
        {u"○^cYあ", {circle, "Y 2,1.5 h10 w2 s0", movedOn}},
        {u"○^wYあ", {circle, "Y 0.75,1.5 h10 w1 s0", stayed}},
        // Two half-width characters at quarter size over the circle.
        {u"○^w12", {circle, "1 0.5,1.5 h10 w1 s0", "2 1,1.5 h10 w1 s0"}},
        // After a half-width letter the overlay goes back less.
        {u"A^nBC", {"A 0,2 h20 w1 s0", "B 0,2 h20 w1 s0", "C 1,2 h20 w1 s0"}},
        // At the start only the fixed part of the way back is left.
        {u"^nあ", {"あ -1,2 h20 w1 s0"}},
    });
}

TEST_F(TextCodesTest, IncompleteOrUnknownCodesAreDrawnAsTyped) {
    ExpectLayouts({
        {u"AB^", {"A 0,2 h20 w1 s0", "B 1,2 h20 w1 s0", "^ 2,2 h20 w1 s0"}},
        {u"AB^u", {"A 0,2 h20 w1 s0", "B 1,2 h20 w1 s0", "^ 2,2 h20 w1 s0", "u 3,2 h20 w1 s0"}},
        {u"A^u^!B", {"A 0,2 h20 w1 s0", "^ 1,2 h20 w1 s0", "u 2,2 h20 w1 s0", "B 3,2 h20 w1 s1"}},
        {u"A^^B", {"A 0,2 h20 w1 s0", "^ 1,2 h20 w1 s0", "^ 2,2 h20 w1 s0", "B 3,2 h20 w1 s0"}},
        {u"A^zB", {"A 0,2 h20 w1 s0", "^ 1,2 h20 w1 s0", "z 2,2 h20 w1 s0", "B 3,2 h20 w1 s0"}},
        {u"A^$", {"A 0,2 h20 w1 s0", "^ 1,2 h20 w1 s0", "$ 2,2 h20 w1 s0"}},
        {u"^$0", {"^ 0,2 h20 w1 s0", "$ 1,2 h20 w1 s0", "0 2,2 h20 w1 s0"}},
        // "^w" before a full-width character.
        {u"あ^wい", {"あ 0,2 h20 w1 s0", "^ 2,2 h20 w1 s0", "w 3,2 h20 w1 s0", "い 4,2 h20 w1 s0"}},
        // "^*" turns the codes off until "^^".
        {u"A^*^!B^^^!C",
         {"A 0,2 h20 w1 s0", "^ 1,2 h20 w1 s0", "! 2,2 h20 w1 s0", "B 3,2 h20 w1 s0",
          "C 4,2 h20 w1 s1"}},
    });
}

TEST_F(TextCodesTest, ColourCodeRepaintsTheRunsAfterIt) {
    const std::string pen3 = QString::asprintf("#%08x", att.GetAttrColcol(3)).toStdString();
    Layout(u"A^$3B^!C");
    Calls drawn;
    for (const std::string& c : AllCalls())
        drawn.push_back(c.rfind("Text", 0) == 0 ? c.substr(0, 8) : c);
    EXPECT_EQ(drawn, (Calls{"Text(\"A\"", "Fill(" + pen3 + ")", "Stroke(" + pen3 + ",1,Solid)",
                            "Text(\"B\"", "Text(\"C\""}));

    Layout(u"A^$xB");
    EXPECT_EQ(Joined(Glyphs()), "A^$xB");
    for (const std::string& c : AllCalls())
        EXPECT_EQ(c.rfind("Text", 0), 0u) << c;
}

TEST_F(TextCodesTest, ResultTellsWhetherAnyPieceWasDrawn) {
    EXPECT_EQ(Text3(0, 0, 10, 0, 2, 2, 0, 0, "F", QStringLiteral(u"A^!B")), 0);
    // Every piece beyond the right edge of the view.
    EXPECT_EQ(Text3(20, 0, 30, 0, 2, 2, 0, 0, "F", QStringLiteral(u"A^!B^uC")), 1);
}

} // namespace
