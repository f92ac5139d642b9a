#include "render_test_support.h"

#include "../common/locale_guard.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// A block transform: where the definition's origin lands and the 2x2 matrix.
constexpr Xf kIdentityAt{-5, 0, 1, 0, 0, 1}; // moved only
constexpr Xf kScaled2{-5, 0, 2, 0, 0, 2};    // at (-5, 0), scaled by 2

enum Part { kHo1, kHo2, kTe1, kTe2, kKt1, kKt2, kSen, kMoji };
const std::vector<Part> kSxfParts = {kHo1, kHo2, kTe1, kTe2, kSen, kMoji};

// An SXF dimension along (0, 0)-(6, 0) with its text "12.35" above the middle; every part has a
// pen of its own, and the measured points lie apart from everything else.
TEntJwwSunpo Sunpo() {
    TEntJwwSunpo e;
    e.att = MakeAttr({.ltype = 1, .pen = 1});
    e.bSxfMode = 1;
    e.Sen = {MakeAttr({.ltype = 1, .pen = 1}), 0, 0, 6, 0};
    e.Ho1 = {MakeAttr({.ltype = 1, .pen = 2}), 0, -2, 0, 0};
    e.Ho2 = {MakeAttr({.ltype = 1, .pen = 2}), 6, -2, 6, 0};
    e.Te1 = {MakeAttr({.ltype = 1, .pen = 3}), 0, 0, 0, 0, 0, 1};
    e.Te2 = {MakeAttr({.ltype = 1, .pen = 3}), 6, 0, 0, 0, 0, 1};
    e.Kt1 = {MakeAttr({.ltype = 1, .pen = 4}), 0, -3, 0, 0, 0, 1};
    e.Kt2 = {MakeAttr({.ltype = 1, .pen = 4}), 6, -3, 0, 0, 0, 1};
    e.Moji.att = MakeAttr({.ltype = 1, .pen = 5});
    e.Moji.start_x = 1;
    e.Moji.start_y = 0.5;
    e.Moji.end_x = 5;
    e.Moji.end_y = 0.5;
    e.Moji.dSizeX = 0.5;
    e.Moji.dSizeY = 0.5;
    e.Moji.strFontName = QStringLiteral("ＭＳ ゴシック");
    e.Moji.str = QStringLiteral("12.35");
    return e;
}

using PartRef = std::variant<const TEntJwwLine*, const TEntJwwTen*, const TEntJwwMoji*>;

PartRef PartOf(const TEntJwwSunpo& e, Part p) {
    const PartRef parts[] = {&e.Ho1, &e.Ho2, &e.Te1, &e.Te2, &e.Kt1, &e.Kt2, &e.Sen, &e.Moji};
    return parts[p];
}

// The routines of the simple entities, plain or through the block t.
struct PartDrawer {
    TJwwRenderer r;
    std::optional<Xf> t;

    void operator()(const TEntJwwLine& l) {
        t ? r.GLDrawLine2(false, 0, l, InBlock(*t)) : r.GLDrawLine(false, 0, l);
    }
    void operator()(const TEntJwwTen& p) {
        t ? r.GLDrawTen2(false, 0, p, InBlock(*t)) : r.GLDrawTen(false, 0, p);
    }
    void operator()(const TEntJwwMoji& m) {
        t ? r.GLDrawMoji2(false, 0, m, InBlock(*t)) : r.GLDrawMoji(false, 0, m);
    }
};

// The view of JwwRenderTest: a drawing point (x, y) lands on the pixel (10x + 50, 50 - 10y).
class JwwDrawDimensionTest : public JwwRenderTest {
protected:
    void SetUp() override {
        JwwRenderTest::SetUp();
        doc.EntLgrp.resize(16);
        for (TEntJwwLayerGroup& g : doc.EntLgrp)
            g.adScale = 1;
    }

    Calls Take() {
        Calls c = canvas.calls;
        canvas.Forget();
        return c;
    }
    using JwwRenderTest::Draw;
    Calls Draw(const TEntJwwSunpo& e, bool hojof, std::optional<Xf> t = std::nullopt) {
        if (t)
            Draw().GLDrawSunpo2(false, hojof, 0, e, InBlock(*t));
        else
            Draw().GLDrawSunpo(false, hojof, 0, e);
        return Take();
    }
    // The given parts drawn one by one with the routines of the simple entities, plain or
    // through the block t.
    Calls DrawParts(const TEntJwwSunpo& e, const std::vector<Part>& parts,
                    std::optional<Xf> t = std::nullopt) {
        PartDrawer draw{Draw(), t};
        for (Part p : parts)
            std::visit([&](const auto* part) { draw(*part); }, PartOf(e, p));
        return Take();
    }
};

// An SXF dimension draws its extension lines and end points, then its line and text; the points
// at the measured places never. Inside a block every part goes through the block.
TEST_F(JwwDrawDimensionTest, PartsAndTheirOrder) {
    TEntJwwSunpo e = Sunpo();
    for (std::optional<Xf> t : {std::optional<Xf>(), std::optional<Xf>(kScaled2)}) {
        SCOPED_TRACE(t ? "in a block" : "in the drawing");
        e.bSxfMode = 1;
        const Calls sxf = Draw(e, false, t);
        EXPECT_EQ(Glyphs(sxf), "12.35");
        EXPECT_EQ(sxf, DrawParts(e, kSxfParts, t));
        e.bSxfMode = 0;
        EXPECT_EQ(Draw(e, false, t), DrawParts(e, {kSen, kMoji}, t));
    }
    // The measured points would show if they were drawn.
    EXPECT_FALSE(Drawn(DrawParts(e, {kKt1, kKt2})).empty());
}

// While auxiliary lines are hidden, a part in pen 9, or a line of line type 9, is left out; the
// dimension's own attributes do not count here.
TEST_F(JwwDrawDimensionTest, AuxiliaryPartsAreLeftOutWhileHidden) {
    const std::vector<Part> withoutHo1 = {kHo2, kTe1, kTe2, kSen, kMoji};
    const struct {
        const char* name;
        std::function<void(TEntJwwSunpo&)> change;
        bool hojof;
        std::vector<Part> drawn;
    } rows[] = {
        {"extension line type 9", [](TEntJwwSunpo& e) { e.Ho1.att.nPenStyle = 9; }, true,
         withoutHo1},
        {"extension line type 9, shown", [](TEntJwwSunpo& e) { e.Ho1.att.nPenStyle = 9; }, false,
         kSxfParts},
        {"extension line pen 9",
         [](TEntJwwSunpo& e) { e.Ho2.att.nPenColor = 9; },
         true,
         {kHo1, kTe1, kTe2, kSen, kMoji}},
        {"end point pen 9",
         [](TEntJwwSunpo& e) { e.Te1.att.nPenColor = 9; },
         true,
         {kHo1, kHo2, kTe2, kSen, kMoji}},
        {"end point style 9", [](TEntJwwSunpo& e) { e.Te2.att.nPenStyle = 9; }, true, kSxfParts},
        {"dimension line type 9",
         [](TEntJwwSunpo& e) { e.Sen.att.nPenStyle = 9; },
         true,
         {kHo1, kHo2, kTe1, kTe2, kMoji}},
        {"text pen 9",
         [](TEntJwwSunpo& e) { e.Moji.att.nPenColor = 9; },
         true,
         {kHo1, kHo2, kTe1, kTe2, kSen}},
        {"dimension pen 9", [](TEntJwwSunpo& e) { e.att = MakeAttr({.ltype = 9, .pen = 9}); }, true,
         kSxfParts},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TEntJwwSunpo e = Sunpo();
        row.change(e);
        EXPECT_EQ(Draw(e, row.hojof), DrawParts(e, row.drawn));
        EXPECT_EQ(Draw(e, row.hojof, kScaled2), DrawParts(e, row.drawn, kScaled2));
    }
}

// In a block that scales, a text that shows the measured length shows the length the dimension
// line has there, times its layer group's scale, in the form its flags ask for: 6.1725 * 2 * 200.
TEST_F(JwwDrawDimensionTest, MeasuredTextIsRemeasuredInAScaledBlock) {
    const LocaleGuard us(QLocale(QLocale::English, QLocale::UnitedStates));
    constexpr int kPlaces2 = 2 * 4096;
    const struct {
        const char* name;
        int flags, sFlg;
        Xf t;
        const char* glyphs;
    } rows[] = {
        {"fixed decimals, zeros removed", 0x42 | kPlaces2, 0, kScaled2, "2,469."},
        {"fixed decimals kept", 0xC2 | kPlaces2, 0, kScaled2, "2,469.00"},
        {"0x80 alone", 0x82, 0, kScaled2, "2469"},
        {"shortest form", 0x02 | kPlaces2, 0, kScaled2, "2469"},
        {"radius sign in front", 0x402, 0x100, kScaled2, "R2469"},
        {"not the measured length", 0x40 | kPlaces2, 0, kScaled2, "12.35"},
        {"identity transform", 0x42 | kPlaces2, 0, kIdentityAt, "12.35"},
    };
    doc.EntLgrp[1].adScale = 200;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TEntJwwSunpo e = Sunpo();
        e.bSxfMode = 0;
        e.Sen = {MakeAttr({.ltype = 1, .pen = 1, .group = 1}), 0, 0, 6.1725, 0};
        e.Moji.att.nPenWidth = static_cast<std::uint16_t>(row.flags);
        e.Moji.att.sFlg = static_cast<std::uint16_t>(row.sFlg);
        EXPECT_EQ(Glyphs(Draw(e, false, row.t)), row.glyphs);
    }
}

// The new text is centred where the stored one was: "2469" (width 4 * 0.5) around (1, 1) starts
// at (0, 1), so its first glyph's box has its top left at (0, 2).
TEST_F(JwwDrawDimensionTest, RemeasuredTextIsCentredOnTheStoredOne) {
    TEntJwwSunpo e = Sunpo();
    e.bSxfMode = 0;
    e.Sen = {MakeAttr({.ltype = 1, .pen = 1, .group = 1}), 0, 0, 6.1725, 0};
    e.Moji.att.nPenWidth = 0x02;
    doc.EntLgrp[1].adScale = 200;
    const Calls calls = Draw(e, false, kScaled2);
    ASSERT_EQ(Glyphs(calls), "2469");
    const auto first = std::find_if(calls.begin(), calls.end(),
                                    [](const std::string& c) { return c.starts_with("Text("); });
    EXPECT_EQ(first->rfind("Text(\"2\",ＭＳ ゴシック,10,0,50 30,", 0), 0u) << *first;
}

} // namespace
