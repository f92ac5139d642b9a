/*
 * Tests that TextVariable turns a string made of exactly one variable code into that code's value
 * and returns true, and leaves any other string as it was and returns false. The fixture fills a
 * drawing's info, its reference variables and a layer scale, which Vars() bundles into the
 * sources. ExpectAll then checks many codes against one clock time. The Japanese locale guard
 * fixes era and weekday names, and the few tests that need another locale declare their own guard
 * inside.
 */
#include "render/text_variables.h"

#include "../common/locale_guard.h"
#include "common/date_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One variable code and the exact text it must become.
struct Case {
    const char16_t* code;
    const char16_t* value;
};

// A drawing C:\work\site\plan.jww saved on Tuesday 5 March 2024 at 09:07:02, drawn on Friday
// 4 July 2025 at 13:05:09, layer group scale 50, print scale 1, on a Japanese system.
class TextVariableTest : public ::testing::Test {
protected:
    // The save time differs from now_ in year, month, day, weekday and every time field, so each
    // expectation shows whether a code reads the file's time or the clock.
    void SetUp() override {
        info.CurFileName = QStringLiteral(u"C:\\work\\site\\plan.jww");
        info.CurFileTime = DateTimeFromQt(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)));
        info.DrawTimeText = QStringLiteral("12 : 34");
        info.MemoLine1 = QStringLiteral(u"一行目");
        info.MemoRest = QStringLiteral(u"二行目　三行目");
        info.MemoText = QStringLiteral(u"一行目　二行目　三行目");
        info.PrintScale = 1;
    }

    // Built anew on every call, so changes a test makes to info, refVars or layerScale reach
    // TextVariable.
    TTextVarSources Vars() const { return {info, refVars, layerScale}; }

    // TextVariable rewrites s in place, so each failure message rebuilds the code from c.code
    // rather than printing s.
    void ExpectAll(std::initializer_list<Case> cases, const QDateTime& now) {
        for (const Case& c : cases) {
            QString s = QString::fromUtf16(c.code);
            EXPECT_TRUE(TextVariable(s, Vars(), now)) << s.toStdString();
            EXPECT_EQ(s, QString::fromUtf16(c.value)) << QString::fromUtf16(c.code).toStdString();
        }
    }

    // Defaults to 13:05:09, so a call with only a date still has a fixed afternoon time.
    static QDateTime At(int y, int m, int d, int hh = 13, int nn = 5, int ss = 9) {
        return QDateTime(QDate(y, m, d), QTime(hh, nn, ss));
    }

    TDrawingInfo info;
    TRefVars refVars;
    double layerScale = 50;
    const QDateTime now_ = At(2025, 7, 4);
    LocaleGuard locale_{QLocale(QLocale::Japanese, QLocale::Japan)};
};

// Folder numbers count upward from the file: F1 is its folder, F2 the next one up, and F9 stops at
// the drive. %f3 keeps the first three characters of the name, and $f and %ff drop its extension.
TEST_F(TextVariableTest, FileNameAndFolders) {
    ExpectAll({{u"%F", u"C:\\work\\site\\plan.jww"},
               {u"$F", u"C:\\work\\site\\plan.jww"},
               {u"$F1", u"site"},
               {u"&F2", u"work"},
               {u"%F3", u"C:"},
               {u"$F9", u"C:"},
               {u"%f", u"plan.jww"},
               {u"$f", u"plan"},
               {u"&f", u"plan"},
               {u"%f3", u"pla"},
               {u"%ff", u"plan"}},
              now_);
}

// The prefix picks the source: _ and = read the file's save time, the others read the clock. For
// one-number codes, $ leaves the number unpadded, & and _ pad it with a space, and % and = pad it
// with a zero.
TEST_F(TextVariableTest, DatesOfTheFileAndTheClock) {
    ExpectAll({{u"_F", u"2024/ 3/ 5 09:07:02"},
               {u"=F", u"2024/03/05 09:07:02"},
               {u"_f", u"2024/ 3/ 5"},
               {u"=f", u"2024/03/05"},
               {u"$j", u"2025/ 7/ 4"},
               {u"%j", u"2025/ 7/ 4"},
               {u"=j", u"2024/ 3/ 5"},
               {u"$J", u"令和7年 7月 4日"},
               {u"_J", u"令和6年 3月 5日"},
               {u"$y", u"25"},
               {u"=y", u"24"},
               {u"$m", u"7"},
               {u"&m", u" 7"},
               {u"%m", u"07"},
               {u"_m", u" 3"},
               {u"=m", u"03"},
               {u"$d", u"4"},
               {u"&d", u" 4"},
               {u"%d", u"04"},
               {u"_d", u" 5"},
               {u"=d", u"05"},
               {u"$w", u"金"},
               {u"%W", u"金"},
               {u"_w", u"火"},
               {u"$ma", u"JUL"},
               {u"=ma", u"MAR"},
               {u"$wa", u"FRI"},
               {u"_wa", u"TUE"}},
              now_);
}

// Y keeps counting Heisei years: 2025 - 1988 = 37 and 2024 - 1988 = 36. E is the Reiwa year, 2025
// - 2018 = 7; $ pads it on the right, & on the left, and % with a zero.
TEST_F(TextVariableTest, EraYearsAndNames) {
    ExpectAll({{u"$Y", u"37"},
               {u"=Y", u"36"},
               {u"$E", u"7 "},
               {u"&E", u" 7"},
               {u"%E", u"07"},
               {u"_G", u" 6"},
               {u"=G", u"06"},
               {u"$GＧ", u"令和"},
               {u"=GＧ", u"令和"},
               {u"%GＧＥ", u"令和07"},
               {u"$GＧＥ", u"令和7 "},
               {u"&GＧＥＥ", u"令和 7年"}},
              now_);
    // Reiwa's first year, and a Heisei year of one digit in the old count.
    ExpectAll({{u"$E", u"元"}, {u"%G", u"元"}, {u"$J", u"令和元年 5月 1日"}, {u"&Y", u"31"}},
              At(2019, 5, 1));
    // 1990 - 1988 = 2, a one-digit Heisei year.
    ExpectAll({{u"$Y", u"2 "}, {u"&Y", u" 2"}, {u"%Y", u"02"}, {u"$GＧ", u"平成"}}, At(1990, 1, 1));
    // y is the year's last two digits, so 2009 gives 9, padded by & and %.
    ExpectAll({{u"$y", u"9"}, {u"&y", u" 9"}, {u"%y", u"09"}}, At(2009, 1, 1));
    // Before Meiji there is no era.
    ExpectAll({{u"$Y", u""}, {u"$GＧＥ", u""}}, At(1800, 1, 1));
}

// The twelve-hour h runs 0 to 11: 13:05 gives 1, and both 0:30 and 12:30 give 0, told apart only
// by n.
TEST_F(TextVariableTest, TimesOfDay) {
    ExpectAll({{u"$n", u"PM"}, {u"=n", u"AM"}, {u"$N", u"後"}, {u"_N", u"前"}, {u"$h", u"1"},
               {u"&h", u" 1"}, {u"%h", u"01"}, {u"_h", u" 9"}, {u"=h", u"09"}, {u"$H", u"13"},
               {u"_H", u" 9"}, {u"=H", u"09"}, {u"$M", u"5"},  {u"&M", u" 5"}, {u"%M", u"05"},
               {u"_M", u" 7"}, {u"=M", u"07"}, {u"$S", u"9"},  {u"&S", u" 9"}, {u"%S", u"09"},
               {u"_S", u" 2"}, {u"=S", u"02"}},
              now_);
    ExpectAll({{u"$h", u"0"}, {u"$n", u"AM"}}, At(2025, 7, 4, 0, 30));
    ExpectAll({{u"$h", u"0"}, {u"$n", u"PM"}}, At(2025, 7, 4, 12, 30));
    ExpectAll({{u"%H", u"09"}, {u"&H", u" 9"}, {u"$H", u"9"}}, At(2025, 7, 4, 9, 5));
}

TEST_F(TextVariableTest, HeaderTexts) {
    ExpectAll({{u"$T", u"12 : 34"},
               {u"_T", u"12 : 34"},
               {u"%mm", u"一行目　二行目　三行目"},
               {u"%m1", u"一行目"},
               {u"%m2", u"二行目　三行目"}},
              now_);
}

// %SS writes the layer scale as 1/n, or as n/1 with n = 1/scale when the scale is below 1, keeping
// one decimal: 0.3 gives 3.33…, written 3.3, while 1/3 gives 3.0, written 3. %SP divides the layer
// scale by the print scale: 100 / 2 = 50. Zero, negative, NaN, infinite and subnormal scales all
// count as 1.
TEST_F(TextVariableTest, Scales) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct ScaleCase {
        double layer, print;
        const char16_t* code;
        const char16_t* value;
    } cases[] = {
        {50, 1, u"%SS", u"1/50"},
        {50, 1, u"%ss", u"50"},
        {0.5, 1, u"%SS", u"2/1"},
        {0.5, 1, u"%ss", u"2"},
        {0.3, 1, u"%SS", u"3.3/1"},
        {1.0 / 3, 1, u"%SS", u"3/1"},
        {2.5, 1, u"%SS", u"1/2.5"},
        {100, 2, u"%SP", u"1/50"},
        {100, 2, u"%sp", u"50"},
        {1, 2, u"%SP", u"2/1"},
        {1, 2, u"%sp", u"2"},
        // Damaged scales count as 1.
        {0, 1, u"%SS", u"1/1"},
        {-20, 1, u"%ss", u"1"},
        {nan, 1, u"%SS", u"1/1"},
        {inf, 1, u"%SS", u"1/1"},
        {-inf, 1, u"%SS", u"1/1"},
        {4e-320, 1, u"%SS", u"1/1"},
        {50, 0, u"%SP", u"1/50"},
        {50, nan, u"%SP", u"1/50"},
        {4e-320, 1e300, u"%SP", u"1/1"},
    };
    for (const ScaleCase& c : cases) {
        layerScale = c.layer;
        info.PrintScale = c.print;
        QString s = QString::fromUtf16(c.code);
        EXPECT_TRUE(TextVariable(s, Vars(), now_));
        EXPECT_EQ(s, QString::fromUtf16(c.value)) << c.layer << " " << c.print;
    }
}

// The decimal separator follows the current locale, here a comma.
TEST_F(TextVariableTest, ScalesUseTheLocaleDecimalSeparator) {
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    layerScale = 2.5;
    ExpectAll({{u"%SS", u"1/2,5"}}, now_);
    layerScale = 0.3;
    ExpectAll({{u"%ss", u"3,3"}}, now_);
}

// Under an English locale the weekday codes give English names in title case, including $w.
TEST_F(TextVariableTest, WeekdaysOfAnEnglishSystemStayEnglish) {
    LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    ExpectAll({{u"$wa", u"Fri"}, {u"=wa", u"Tue"}, {u"$w", u"Fri"}}, now_);
}

// With a duplicated name the first entry wins. An unknown %% name, or %% alone, still counts as a
// variable but keeps its text.
TEST_F(TextVariableTest, UserVariables) {
    refVars = {{QStringLiteral("%%site"), QStringLiteral(u"大手町")},
               {QStringLiteral("%%site"), QStringLiteral("second")}};
    ExpectAll({{u"%%site", u"大手町"}, {u"%%unknown^m", u"%%unknown^m"}, {u"%%", u"%%"}}, now_);
}

// Each of these strings must come back false and untouched: a code with text around it, a folder
// number out of range, an unknown letter, or too many era marks.
TEST_F(TextVariableTest, OtherStringsAreNoVariables) {
    for (const char16_t* text :
         {u"",    u"%",    u"$",   u"x%F", u"%F ",        u" %F", u"%f0", u"%fg",
          u"%fA", u"%f10", u"$F0", u"$Fa", u"%F10",       u"$f1", u"_F1", u"%m3",
          u"$mm", u"$x",   u"#F",  u"%s",  u"$GＧＥＥＥ", u"$GG"}) {
        QString s = QString::fromUtf16(text);
        const QString before = s;
        EXPECT_FALSE(TextVariable(s, Vars(), now_)) << before.toStdString();
        EXPECT_EQ(s, before);
    }
}

// An empty info gives empty file values. A NaN save time empties only the codes that read it,
// while $d still reads the clock. An invalid clock time empties the clock codes.
TEST_F(TextVariableTest, MissingSourcesGiveEmptyValues) {
    info = {};
    ExpectAll({{u"%f", u""}, {u"$F1", u""}, {u"%F", u""}, {u"%mm", u""}, {u"$T", u""}}, now_);
    info.CurFileTime = std::numeric_limits<double>::quiet_NaN();
    ExpectAll({{u"=F", u""}, {u"_d", u""}, {u"=wa", u""}, {u"$d", u"4"}}, now_);
    ExpectAll({{u"$ma", u""}, {u"%w", u""}, {u"=ma", u""}}, QDateTime());
}

// With a leading slash, the part above home is empty, so $F4 gives nothing. Only the last dot
// starts the extension.
TEST_F(TextVariableTest, ForwardSlashesSeparateFoldersToo) {
    info.CurFileName = QStringLiteral("/home/kenta/site/plan.v2.jww");
    ExpectAll({{u"$F1", u"site"}, {u"$F3", u"home"}, {u"$F4", u""}, {u"$f", u"plan.v2"}}, now_);
}

// Without a time argument the system clock is read. The date is taken before and after the call,
// so a run that crosses midnight still matches one of them. Replacing "/0" with "/ " turns zero
// padding into the space padding $j uses.
TEST_F(TextVariableTest, WithoutATimeTheClockIsRead) {
    const QString before = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    QString s = QStringLiteral("=j");
    ASSERT_TRUE(TextVariable(s, Vars()));
    EXPECT_EQ(s, QStringLiteral("2024/ 3/ 5"));
    s = QStringLiteral("$j");
    ASSERT_TRUE(TextVariable(s, Vars()));
    const QString after = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    auto spaced = [](QString d) { return d.replace(QStringLiteral("/0"), QStringLiteral("/ ")); };
    EXPECT_TRUE(s == spaced(before) || s == spaced(after)) << s.toStdString();
}

} // namespace
