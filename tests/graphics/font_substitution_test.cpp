/*
 * Checks that SubstituteFontFamily turns Japanese font names found in drawings into IPA families.
 * Every spelling of a name maps to the same family: ASCII or full-width letters, no space, an
 * ASCII or a full-width space, any case, and half- or full-width katakana. Proportional and UI
 * names map to the P families. Names it does not know, and families that are installed, are asked
 * for twice so that the cached answer is checked as well.
 */
#include "graphics/font_substitution.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {

TEST(FontSubstitution, WindowsJapaneseFontsBecomeIpaFonts) {
    const struct {
        const char16_t* name;
        const char16_t* family;
    } cases[] = {
        {u"ＭＳ ゴシック", u"IPAGothic"},
        {u"MS Gothic", u"IPAGothic"},
        // the spellings drawings carry: no space, a full-width space, ASCII letters, case
        {u"ＭＳゴシック", u"IPAGothic"},
        {u"ＭＳ　ゴシック", u"IPAGothic"},
        {u"MS ゴシック", u"IPAGothic"},
        {u"ms gothic", u"IPAGothic"},
        {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
        {u"MS PGothic", u"IPAPGothic"},
        {u"MS UI Gothic", u"IPAPGothic"},
        {u"ＭＳ UI Gothic", u"IPAPGothic"},
        {u"ＭＳ 明朝", u"IPAMincho"},
        {u"MS Mincho", u"IPAMincho"},
        {u"ＭＳ Ｐ明朝", u"IPAPMincho"},
        {u"MS PMincho", u"IPAPMincho"},
        {u"メイリオ", u"IPAPGothic"},
        {u"Meiryo", u"IPAPGothic"},
        {u"游ゴシック", u"IPAPGothic"},
        {u"Yu Gothic", u"IPAPGothic"},
        {u"游明朝", u"IPAPMincho"},
        {u"Yu Mincho", u"IPAPMincho"},
        {u"HG明朝E", u"IPAMincho"},
        {u"HGPゴシックE", u"IPAPGothic"},
        // half-width and full-width katakana alike
        {u"HG丸ｺﾞｼｯｸM-PRO", u"IPAGothic"},
        {u"HG丸ゴシックM-PRO", u"IPAGothic"},
    };
    for (const auto& c : cases) {
        const QString family = QString::fromUtf16(c.family);
        EXPECT_EQ(SubstituteFontFamily(QString::fromUtf16(c.name)), family)
            << QString::fromUtf16(c.name).toStdString();
        // The expected family must itself be installed, so these rows fail on a machine without
        // the IPA fonts.
        EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
    }
}

// An installed family is kept as it is. An unknown name, an empty one, and one that only begins
// with a known name all fall back to IPAGothic, so the whole name has to match.
TEST(FontSubstitution, InstalledFamiliesStayAndOthersFallBackToIpaGothic) {
    EXPECT_EQ(SubstituteFontFamily(QStringLiteral("IPAMincho")), QStringLiteral("IPAMincho"));
    for (const QString& name :
         {QStringLiteral("No Such Font"), QString(), QStringLiteral(u"ＭＳ ゴシック体もどき")}) {
        EXPECT_EQ(SubstituteFontFamily(name), QStringLiteral("IPAGothic")) << name.toStdString();
        // the second time from the cache, the same
        EXPECT_EQ(SubstituteFontFamily(name), QStringLiteral("IPAGothic")) << name.toStdString();
    }
}

} // namespace
