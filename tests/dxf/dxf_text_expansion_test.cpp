#include "dxf/dxf_model.h"

#include "../common/locale_guard.h"
#include "common/date_time.h"
#include "dxf/dxf_tables.h"

#include "dxf_entity_kinds.h"
#include "dxf_file_check.h"
#include "support/temp_folder_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TDateTime At(int y, int m, int d, int hh, int nn, int ss) {
    return DateTimeFromQt(QDateTime(QDate(y, m, d), QTime(hh, nn, ss)));
}

// A number as the expected lists write it: rounded, so that 3.9000000000000004 reads 3.9.
QString Num(double v) {
    const double r = std::round(v * 1e9) / 1e9;
    return QString::number(r == 0 ? 0 : r, 'g', 12);
}

QString Pt(double x, double y) {
    return Num(x) + u',' + Num(y);
}

// "text@x1,y1>x2,y2 w h col flags" for each text of an expansion, "line@..." for each line.
QStringList Entries(const TDXF_Moji_Exp_Info& e) {
    QStringList out;
    for (const TDXF_Line& l : e.eLine)
        out << "line@" + Pt(l.x1, l.y1) + u'>' + Pt(l.x2, l.y2) + " c" + QString::number(l.col);
    for (const TDXF_Moji& m : e.eMoji)
        out << m.st + u'@' + Pt(m.x1, m.y1) + u'>' + Pt(m.x2, m.y2) + u' ' + Num(m.w) + u' ' +
                   Num(m.h) + " c" + QString::number(m.col) + (m.tate ? " tate" : "") +
                   (m.syat ? " syat" : "");
    return out;
}

struct CodeValue {
    const char16_t* code;
    const char16_t* value;
};

using Check = bool (TDXFmodel::*)(const QString&) const;

// The drawing C:\work\site\site plan A.jww, saved on Tuesday 5 March 2024 at 09:07:02 and
// exported on Friday 4 July 2025 at 13:05:09 after 3725 seconds of editing, on a Japanese
// system. Layer groups 0, 1 and 2 have the scales 50, 0.3 and 1, the print scale is 2, and pen
// n is exported as colour 10 + n.
class DxfTextExpansionTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Info();
    }

    void Info(const QString& file = QStringLiteral(u"C:\\work\\site\\site plan A.jww"),
              TDateTime now = At(2025, 7, 4, 13, 5, 9), int drawTime = 3725, double print = 2) {
        std::array<double, 16> scales;
        scales.fill(1);
        scales[0] = 50;
        scales[1] = 0.3;
        m.SetMojiExpInfo(true, true, file, QStringLiteral(u"一行目"), QStringLiteral(u"二行目"),
                         At(2024, 3, 5, 9, 7, 2), now, drawTime, print, scales,
                         {11, 12, 13, 14, 15, 16, 17, 18, 19});
    }

    // The value of a code on a drawing layer of group 0.
    QString Value(const QString& code, int ly = 4) const { return m.GetMojiExp1(ly, code); }

    void ExpectValues(std::initializer_list<CodeValue> rows) const {
        for (const CodeValue& r : rows)
            EXPECT_EQ(Value(QString::fromUtf16(r.code)), QString::fromUtf16(r.value))
                << QString::fromUtf16(r.code).toStdString();
    }

    void ExpectChecks(Check check, std::initializer_list<const char16_t*> yes,
                      std::initializer_list<const char16_t*> no) const {
        for (bool expected : {true, false})
            for (const char16_t* s : expected ? yes : no)
                EXPECT_EQ((m.*check)(QString::fromUtf16(s)), expected)
                    << QString::fromUtf16(s).toStdString();
    }

    QStringList Layout(int fl, double pitch, double ph, double pa, const QString& s) {
        m.GetMojiExp2exp(5, fl, 0, 0, pitch, ph, pa, s);
        return Entries(m.mexp);
    }

    LocaleGuard locale_{QLocale(QLocale::Japanese, QLocale::Japan)};
    TDXFmodel m;
};

TEST_F(DxfTextExpansionTest, VariablesOfTheFirstKind) {
    // "$f" is the screen's file name, not the export's; a fitting mark or a space after a code
    // makes it no variable here.
    ExpectChecks(&TDXFmodel::CheckMojiExp1,
                 {u"%%x",  u"%%",       u"&F",   u"%F",  u"$F",  u"$F1",  u"%F12", u"%F1a", u"&f",
                  u"&fs1", u"&fs9",     u"%f",   u"%f1", u"%fa", u"%ff",  u"%f12", u"_F",   u"=f",
                  u"_ma",  u"=GＧＥＥ", u"_j",   u"%mm", u"%m2", u"%SS",  u"%sp",  u"&T",   u"_T",
                  u"$y",   u"&wa",      u"%GＧ", u"&j",  u"&j3", u"$J12", u"%h",   u"$N"},
                 {u"",     u"%",    u"$f",  u"&fs0", u"&fsa",      u"&fs", u"&fs12", u"%f0",
                  u"%fg",  u"%fA",  u"%F0", u"%F9a", u"$Fa",       u"=F1", u"_fs1",  u"#F",
                  u"%m3",  u"$mm",  u"&x",  u"%F･",  u"&T ",       u"=j3", u"$j0",   u"$wa2",
                  u"%F^2", u"$F99", u"x%F", u"_G G", u"$GＧＥＥＥ"});
}

TEST_F(DxfTextExpansionTest, ValuesOfFileNamesMemoAndEditingTime) {
    m.mexp.refVars = {{QStringLiteral("%%site"), QStringLiteral(u"大手町")},
                      {QStringLiteral("%%blank"), QString()}};
    ExpectValues({
        {u"%F", u"C:\\work\\site\\site plan A.jww"},
        {u"$F1", u"site"},
        {u"&F2", u"work"},
        {u"%F3", u"C:"},
        {u"$F12", u"C:"},
        {u"%F1a", u""}, // a rest that is no number asks for the entry after the last folder
        {u"%f", u"site plan A.jww"},
        {u"&f", u"site plan A"},
        {u"&fs1", u"site"},
        {u"&fs2", u"plan"},
        {u"&fs5", u"A"},
        {u"%f3", u"sit"},
        {u"%fa", u"site plan "},
        {u"%f12", u"site plan A.jww"}, // hexadecimal 12 columns and more
        {u"%f1z", u""},
        {u"&T", u"1 : 2"},
        {u"%mm", u"一行目　二行目"},
        {u"%m1", u"一行目"},
        {u"%m2", u"二行目"},
        {u"%%site", u"大手町"},
        {u"%%unknown^u", u"unknown^u"},
        {u"%%blank", u"＿"},
        {u"%%", u"＿"},
        {u"&j3", u"･･･"},
        {u"$J2", u"･･"},
        {u"%j1a", u""},
        {u"plain", u"plain"},
        {u"x%F", u"x%F"},
    });
}

TEST_F(DxfTextExpansionTest, ValuesOfDatesAndTimes) {
    ExpectValues({
        {u"=F", u"2024/03/05 09:07:02"},
        {u"_F", u"2024/ 3/ 5 09:07:02"},
        {u"_f", u"2024/ 3/ 5"},
        {u"$j", u"2025/ 7/ 4"},
        {u"=J", u"令和6年 3月 5日"},
        {u"$y", u"25"},
        {u"$Y", u"37"},
        {u"$E", u"7 "},
        {u"%GＧＥ", u"令和07"},
        // The export pads some one-character values of "$" codes, which the screen leaves alone.
        {u"$m", u"7 "},
        {u"%m", u"07"},
        {u"_m", u" 3"},
        {u"$d", u"4 "},
        {u"=d", u"05"},
        {u"$H", u"13"},
        {u"_H", u" 9"},
        {u"$M", u"5 "},
        {u"=M", u"07"},
        {u"$S", u"9 "},
        {u"&S", u" 9"},
        // The 12-hour clock runs from 1 to 12 here.
        {u"$h", u"1 "},
        {u"&h", u" 1"},
        {u"%h", u"01"},
        {u"_h", u" 9"},
        {u"=h", u"09"},
        {u"$n", u"PM"},
        {u"_N", u"前"},
        {u"$w", u"金"},
        {u"=W", u"火"},
        {u"$wa", u"FRI"},
        {u"_wa", u"TUE"},
        {u"%ma", u"JUL"},
    });

    Info({}, At(2025, 3, 4, 0, 30, 0));
    EXPECT_EQ(Value("$h"), "12");
    EXPECT_EQ(Value("$m"), "3 ");
    Info({}, At(2025, 3, 4, 12, 30, 0));
    EXPECT_EQ(Value("%h"), "12");

    // Weekday names that are not Japanese have no English name to give: the code stays.
    LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Value("$wa"), "$wa");
    EXPECT_EQ(Value("$w"), "Tue");
}

TEST_F(DxfTextExpansionTest, EditingTimeIsRoundedToTheMinute) {
    for (const auto& [seconds, value] : {std::pair{3725, "1 : 2"},
                                         {3570, "1 : 0"},
                                         {29, "0 : 0"},
                                         {std::numeric_limits<int>::max(), "596523 : 14"}}) {
        Info(QString(), At(2025, 7, 4, 13, 5, 9), seconds);
        EXPECT_EQ(Value("%T"), value) << seconds;
    }
}

TEST_F(DxfTextExpansionTest, ScalesOfTheTextsLayerGroup) {
    struct Row {
        int ly;
        double print;
        const char16_t* code;
        const char16_t* value;
    } rows[] = {
        {0, 2, u"%SS", u"1/1"}, // the four default layers
        {3, 2, u"%SP", u"1/0.5"},
        {4, 2, u"%SS", u"1/50"}, // group 0
        {19, 2, u"%ss", u"50"},
        {4, 2, u"%SP", u"1/25"},
        {20, 2, u"%SS", u"3.333/1"}, // group 1, enlarged
        {35, 2, u"%ss", u"3.333"},
        {20, 2, u"%SP", u"6.666/1"},
        {20, 2, u"%sp", u"6.666"},
        {36, 2, u"%SP", u"1/0.5"}, // group 2: big follows the group, not the ratio
        {36, 2, u"%sp", u"0.5"},
        // Damaged input: layers beyond the groups, a print scale of 0.
        {4 + 16 * 16, 2, u"%SS", u"1/1"},
        {-7, 2, u"%SS", u"1/1"},
        {std::numeric_limits<int>::max(), 2, u"%ss", u"1"},
        {4, 0, u"%SP", u"1/50"},
        {4, kNaN, u"%sp", u"50"},
    };
    for (const Row& r : rows) {
        Info(QStringLiteral("a.jww"), At(2025, 7, 4, 13, 5, 9), 0, r.print);
        EXPECT_EQ(Value(QString::fromUtf16(r.code), r.ly), QString::fromUtf16(r.value))
            << r.ly << " " << QString::fromUtf16(r.code).toStdString();
    }
    // Damaged group scales count as 1.
    for (double s : {0.0, -3.0, kNaN, std::numeric_limits<double>::infinity(), 4e-320}) {
        m.mexp.scale[0] = s;
        EXPECT_EQ(Value("%SS"), "1/1") << s;
    }
}

TEST_F(DxfTextExpansionTest, FolderCodesOfDeepAndShallowPaths) {
    QString deep = QStringLiteral("C:");
    for (int i = 1; i <= 40; ++i)
        deep += QStringLiteral("\\d%1").arg(i);
    Info(deep + QStringLiteral("\\plan.jww"));
    EXPECT_EQ(Value("$F1"), "d40");
    EXPECT_EQ(Value("$F9"), "d32");
    // Only the 32 folders nearest the file are seen; asking beyond them gives the farthest.
    EXPECT_EQ(Value("$F50"), "d9");
    EXPECT_EQ(Value("$F2147483647"), "d9");
    EXPECT_EQ(Value("$F1a"), "");

    Info(QStringLiteral("plan.jww"));
    EXPECT_EQ(Value("$F1"), "");
    Info(QStringLiteral("/home/kenta//site/plan.jww"));
    EXPECT_EQ(Value("$F1"), "site");
    EXPECT_EQ(Value("$F3"), "home");
}

TEST_F(DxfTextExpansionTest, AHugeDotCountIsBounded) {
    const QString dots = Value("&j2147483647");
    EXPECT_FALSE(dots.isEmpty());
    EXPECT_LE(dots.size(), 1000);
    EXPECT_EQ(dots, QString(dots.size(), u'･'));
}

TEST_F(DxfTextExpansionTest, FieldsSeparatedBySpaces) {
    struct Row {
        const char* f;
        int n;
        const char* field;
    } rows[] = {
        {"site plan A", 1, "site"},
        {"site plan A", 2, "plan"},
        {"site plan A", 3, "A"},
        {"site plan A", 5, "A"},
        {"site plan A", 0, "A"},
        {"site plan A", -1, "A"},
        {"a  b", 2, " b"},
        {"a  b", 3, "b"},
        {" a", 1, " a"},
        {"a ", 1, "a"},
        {"a ", 2, ""},
        {"", 1, ""},
        {"abc", 1, "abc"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(m.GetStrNSpace(r.f, r.n), r.field) << r.f << " " << r.n;
}

TEST_F(DxfTextExpansionTest, TextsThatNeedTheSecondKind) {
    ExpectChecks(
        &TDXFmodel::CheckMojiExp2,
        {u"ab･", u"ab・", u"a^!b", u"a^$3", u"ab^5", u"^*x", u"^^x", u"a^ub", u"a^wb", u"a^\\b",
         u"^Bx", u"x^%"},
        {u"a･", u"^u", u"abc", u"a^$x", u"a^$0", u"a^zb", u"ab^", u"ab^0", u"・x", u"a･b"});
}

TEST_F(DxfTextExpansionTest, CharactersThatStayInTheRunningText) {
    struct Row {
        const char16_t* s;
        const char16_t* running;
    } rows[] = {
        {u"abc･", u"abc"},
        {u"ab・・", u"ab"},
        {u"ab・･", u"ab"},
        {u"ab･・", u"ab･"}, // the half-width mark is only taken first
        {u"abcdef^2", u"abcdef"},
        {u"ab^_cd^#ef", u"abcdef"},
        {u"a^u1b", u"ab"},
        {u"a^$3b", u"ab"},
        {u"a^$xb", u"ab"}, // "^$" takes whatever follows it
        {u"^!^/", u""},
        {u"^oa", u"^oa"}, // nothing yet to set it over
        {u"a^ob^nc", u"a"},
        {u"a^w12b", u"ab"},
        {u"a^w1あb", u"aあb"},
        {u"a^wあb", u"ab"},
        {u"a^*^!b^^^!c", u"a^!bc"},
        {u"ab^u", u"ab"},
        {u"ab^", u"ab^"},
        {u"^・", u"^"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(m.GetMojiExp2Str(0, QString::fromUtf16(r.s)), QString::fromUtf16(r.running))
            << QString::fromUtf16(r.s).toStdString();
}

TEST_F(DxfTextExpansionTest, LengthOfTheTextLine) {
    struct Row {
        int fl;
        double pw, pd;
        const char16_t* s;
        double len;
    } rows[] = {
        {0, 2, 0, u"abc･", 4},
        {0, 2, 1, u"abc･", 5.5},    // 1 + .5 + 1 + .5 + 1, and .5 + 1 for
                                    // the dot
        {0, 2, 1, u"あい・・", 11}, // 2 + 1 + 2, and 1 + 2 for each mark
        {1, 2, 1, u"ab･", 7},       // vertical: 2 + 1 + 2, and 1 + 1 for the dot
        {0, 2, 0, u"abcdef^2", 4},  // two half-width cells taken away
        {0, 2, 0, u"ab^9", 2},      // never below one cell
        {0, 2, 0, u"ab^_cd^#ef", 6},
        {0, 2, 0, u"a^u1b", 3},     // a raised character takes half a cell
                                    // of its own
        {1, 2, 0.5, u"a^u1b", 4.5}, // in vertical text none
        {0, 2, 1, u"ab^!c", 4},
        {0, 2, 0, u"^oa", 3},
        {0, 2, 0, u"a^ob", 1},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(m.GetMojiExp2Len(r.fl, r.pw, r.pd, QString::fromUtf16(r.s)), r.len)
            << QString::fromUtf16(r.s).toStdString();
}

TEST_F(DxfTextExpansionTest, UnderlineStrikeOutAndStyleRuns) {
    // Lines come first; the running text is cut a tenth of a pitch either side of a code.
    EXPECT_EQ(
        Layout(0, 1, 1, 0, "ab^_cd^#ef"),
        QStringList({"line@2,-0.1>4,-0.1 c5", "abcd@0,0>3.9,0 1 1 c5", "ef@4.1,0>6,0 1 1 c5"}));
    EXPECT_EQ(Layout(0, 1, 2, 0, "ab^-cd"),
              QStringList({"line@2,1>4,1 c5", "abcd@0,0>4,0 1 2 c5"}));
    EXPECT_EQ(
        Layout(0, 1, 1, 0, "ab^/cd^#ef"),
        QStringList({"ab@0,0>1.9,0 1 1 c5", "cd@2.1,0>3.9,0 1 1 c5 syat", "ef@4.1,0>6,0 1 1 c5"}));
    // Vertical texts never turn oblique.
    EXPECT_EQ(Layout(1, 1, 1, 0, "ab^/cd"), QStringList({"abcd@0,0>4,0 1 1 c5 tate"}));
    // Codes that DXF texts cannot show leave the run in one piece.
    EXPECT_EQ(Layout(0, 1, 1, 0, "a^!b^\\c^&d^%e"), QStringList({"abcde@0,0>5,0 1 1 c5"}));
    // With codes off, "^_" is text; "^^" turns them on again.
    EXPECT_EQ(Layout(0, 1, 1, 0, "^*^_ab^^^_cd"),
              QStringList({"line@4,-0.1>6,-0.1 c5", "^_abcd@0,0>6,0 1 1 c5"}));
}

TEST_F(DxfTextExpansionTest, ColourRunsTakeThePensExportColour) {
    EXPECT_EQ(Layout(0, 1, 1, 0, "ab^$3cd"),
              QStringList({"ab@0,0>1.9,0 1 1 c5", "cd@2.1,0>4,0 1 1 c13"}));
    // The underline is cut at the change and goes on in the new colour.
    EXPECT_EQ(Layout(0, 1, 1, 0, "^_ab^$2cd"),
              QStringList({"line@0,-0.1>2,-0.1 c5", "line@2,-0.1>4,-0.1 c12", "ab@0,0>1.9,0 1 1 c5",
                           "cd@2.1,0>4,0 1 1 c12"}));
    // Anything but a pen digit is dropped with the code.
    EXPECT_EQ(Layout(0, 1, 1, 0, "ab^$0cd^$x"), QStringList({"abcd@0,0>4,0 1 1 c5"}));
}

TEST_F(DxfTextExpansionTest, RaisedLoweredAndOverlaidCharacters) {
    // The running text keeps a space where a raised character went; the raised one is made
    // when it is met, the run around it at the end.
    EXPECT_EQ(Layout(0, 1.5, 2, 0, "a^u1b"),
              QStringList({"1@1.875,1>2.625,1 0.75 1 c5", "a b@0,0>4.5,0 1.5 2 c5"}));
    EXPECT_EQ(Layout(0, 1, 1, 0, "a^d1^c2"),
              QStringList({"1@1.25,0>1.75,0 0.5 0.5 c5", "2@2.25,0.25>2.75,0.25 0.5 0.5 c5",
                           "a  @0,0>3,0 1 1 c5"}));
    // Overlays go back over the previous character and leave the pen where it was.
    EXPECT_EQ(
        Layout(0, 1, 1, 0, "a^ob^bc^Bd^ne^w12^wあ"),
        QStringList({"b@0.25,0.25>0.75,0.25 0.5 0.5 c5", "c@0.4,0>1.4,0 1 1 c5",
                     "d@0.2,0>1.2,0 1 1 c5", "e@0,0>1,0 1 1 c5", "12@0.1,0.3>0.9,0.3 0.4 0.4 c5",
                     "あ@0.3,0.3>0.7,0.3 0.4 0.4 c5", "a@0,0>1,0 1 1 c5"}));
    // In vertical text a raised character goes beside the previous one; the pen stays.
    EXPECT_EQ(Layout(1, 1, 1, 0, "a^u1^d2^c3b"),
              QStringList({"1@0,1>0.5,1 0.5 0.5 c5 tate", "2@0.5,1>1,1 0.5 0.5 c5 tate",
                           "3@0.25,1>0.75,1 0.5 0.5 c5 tate", "ab@0,0>2,0 1 1 c5 tate"}));
    // Along a turned line, "up" turns with it.
    EXPECT_EQ(Layout(0, 1, 1, 90, "a^ub"),
              QStringList({"b@-0.5,1.25>-0.5,1.75 0.5 0.5 c5", "a @0,0>0,2 1 1 c5"}));
    // A code at the very end is dropped; one at the very start has nothing to overlay.
    EXPECT_EQ(Layout(0, 1, 1, 0, "ab^u"), QStringList({"ab@0,0>2,0 1 1 c5"}));
    EXPECT_EQ(Layout(0, 1, 1, 0, "^nab"), QStringList({"^nab@0,0>4,0 1 1 c5"}));
}

TEST_F(DxfTextExpansionTest, AddMojiWritesTheValueOverItsOwnLength) {
    m.AddMoji(0, 4, 7, 1, 2, 0, 10, 20, 99, 99, 2, 3, 0, 0, "MS", "%F");
    m.AddMoji(0, 4, 7, 1, 2, 0, 10, 20, 99, 99, 2, 3, 0, 90, "MS", "%f");
    m.AddMoji(0, 4, 7, 1, 2, 1, 10, 20, 99, 99, 2, 3, 1, 0, "MS", "&fs2"); // vertical
    ASSERT_EQ(m.de.Moji.size(), 3);
    const TDXF_Moji& path = m.de.Moji[0];
    EXPECT_EQ(path.st, "C:\\work\\site\\site plan A.jww");
    EXPECT_DOUBLE_EQ(path.x2, 10 + path.st.size());
    EXPECT_DOUBLE_EQ(path.y2, 20);
    EXPECT_EQ(path.col, 7);
    EXPECT_EQ(path.typ, 1);
    EXPECT_EQ(path.bas, 2);
    EXPECT_EQ(path.fo, "MS");
    EXPECT_NEAR(m.de.Moji[1].x2, 10, 1e-12);
    EXPECT_DOUBLE_EQ(m.de.Moji[1].y2, 20 + 15);
    EXPECT_EQ(m.de.Moji[2].st, "plan");
    EXPECT_DOUBLE_EQ(m.de.Moji[2].x2, 10 + 4 * 2 + 3 * 1);
    EXPECT_TRUE(m.de.Moji[2].tate);

    // A fitting dot inside the value ends the text but not its length.
    m.mexp.refVars = {{QStringLiteral("%%fit"), QStringLiteral(u"ab･cd")},
                      {QStringLiteral("%%lead"), QStringLiteral(u"･ab")}};
    m.AddMoji(0, 4, 7, 1, 2, 0, 0, 0, 99, 99, 2, 3, 0, 0, "MS", "%%fit");
    m.AddMoji(0, 4, 7, 1, 2, 0, 0, 0, 99, 99, 2, 3, 0, 0, "MS", "%%lead");
    EXPECT_EQ(m.de.Moji[3].st, "ab");
    EXPECT_DOUBLE_EQ(m.de.Moji[3].x2, 5);
    EXPECT_EQ(m.de.Moji[4].st, u"･ab");
}

TEST_F(DxfTextExpansionTest, AddMojiLaysOutCodesAsTextsAndLines) {
    const int layer = m.AddLayer("L", 5, 1, 0, true, true);
    // pw 2 and pd 0: a half-width character takes 1.
    EXPECT_TRUE(m.AddMoji(0, layer, 5, 1, 2, 0, 0, 0, 9, 9, 2, 3, 0, 0, "MS", "ab^_cd^#ef"));
    EXPECT_EQ(Kinds(m.de), QList<int>({1, 8, 8}));
    const TDXF_Line& l = m.de.Line[0];
    EXPECT_EQ(l.col, 0); // the layer's colour
    EXPECT_EQ(l.typ, 0);
    EXPECT_EQ(l.wid, 0);
    const TDXF_Moji& t = m.de.Moji[0];
    EXPECT_EQ(t.st, "abcd");
    EXPECT_EQ(t.typ, 1);
    EXPECT_EQ(t.bas, 2);
    EXPECT_EQ(t.fo, "MS");
    EXPECT_EQ(t.d, 0);
    EXPECT_EQ(m.de.Moji[1].st, "ef");
    EXPECT_TRUE(m.mexp.eLine.isEmpty());
    EXPECT_TRUE(m.mexp.eMoji.isEmpty());

    // Three letters and a fitting dot: one text from the start over the fitted length.
    m.AddMoji(0, layer, 7, 1, 2, 0, 0, 0, 9, 9, 2, 3, 0, 0, "MS", "abc･");
    EXPECT_EQ(m.de.Moji[2].st, "abc");
    EXPECT_DOUBLE_EQ(m.de.Moji[2].x2, 4);
    EXPECT_EQ(m.de.Moji[2].col, 7);
    // A code followed by a fitting mark is no variable: it is fitted as typed.
    m.AddMoji(0, layer, 7, 1, 2, 0, 0, 0, 9, 9, 2, 3, 0, 0, "MS", "%F･");
    EXPECT_EQ(m.de.Moji[3].st, "%F");
    EXPECT_DOUBLE_EQ(m.de.Moji[3].x2, 3);
    EXPECT_DOUBLE_EQ(m.de.Moji[3].w, 1.5);
}

TEST_F(DxfTextExpansionTest, AddMojiLeavesOtherTextsAsTheyAre) {
    struct Row {
        bool flag1, flag2;
        const char* s;
    } rows[] = {
        {false, true, "%F"},        {true, false, "ab^_cd"}, {true, true, "^!^/"},
        {true, true, "plain text"}, {false, false, "abc･"},  {true, true, "$f"},
    };
    for (const Row& r : rows) {
        TDXFmodel fresh;
        fresh.mexp = m.mexp;
        fresh.mexp.flag1 = r.flag1;
        fresh.mexp.flag2 = r.flag2;
        EXPECT_TRUE(fresh.AddMoji(0, 0, 7, 1, 2, 3, 1, 2, 9, 8, -2, 0, 0.5, 30, "MS", r.s));
        ASSERT_EQ(Kinds(fresh.de), QList<int>({8})) << r.s;
        const TDXF_Moji& t = fresh.de.Moji[0];
        EXPECT_EQ(t.st, r.s);
        EXPECT_EQ(QList<double>({t.x1, t.y1, t.x2, t.y2, t.w, t.h, t.d, t.a}),
                  QList<double>({1, 2, 9, 8, 2, 1e-10, 0.5, 30}))
            << r.s;
        EXPECT_TRUE(t.tate);
    }
}

TEST_F(DxfTextExpansionTest, AMojiOfABlockExpandsIntoTheBlock) {
    const int b = m.AddBlockDef("B", 1);
    EXPECT_TRUE(
        m.AddMoji(TDxfOwner::Block(b), 0, 7, 1, 2, 0, 0, 0, 9, 9, 2, 3, 0, 0, "MS", "ab^-cd"));
    EXPECT_TRUE(m.AddMoji(TDxfOwner::Block(b), 0, 7, 1, 2, 0, 0, 0, 9, 9, 2, 3, 0, 0, "MS", "%m1"));
    EXPECT_EQ(Kinds(m.deBlockDef[b].dm), QList<int>({1, 8, 8}));
    EXPECT_EQ(m.deBlockDef[b].dm.Moji[1].st, u"一行目");
    EXPECT_TRUE(m.de.No.isEmpty());

    EXPECT_FALSE(
        m.AddMoji(TDxfOwner::Block(b + 1), 0, 7, 1, 2, 0, 0, 0, 9, 9, 2, 3, 0, 0, "MS", "ab^-cd"));
    EXPECT_FALSE(
        m.AddMoji(TDxfOwner::Block(-1), 0, 7, 1, 2, 0, 0, 0, 9, 9, 2, 3, 0, 0, "MS", "%F"));
    EXPECT_EQ(Kinds(m.deBlockDef[b].dm).size(), 3);
    EXPECT_TRUE(m.mexp.eLine.isEmpty());
}

TEST_F(DxfTextExpansionTest, HostileTextsEndAndStayInBounds) {
    // Every short string of code characters, in every direction: nothing may read outside the
    // text or loop.
    const QString alphabet = QStringLiteral(u"^$u*wo_a1・･あ");
    QStringList texts = {QString()};
    for (int len = 1; len <= 4; ++len) {
        QStringList longer;
        for (const QString& t : texts)
            if (t.size() == len - 1)
                for (QChar c : alphabet)
                    longer << t + c;
        texts += longer;
    }
    for (const QString& s : texts) {
        for (int fl : {0, 1, 2}) {
            const QString running = m.GetMojiExp2Str(fl, s);
            const double len = m.GetMojiExp2Len(fl, 2, 1, s);
            EXPECT_TRUE(std::isfinite(len)) << s.toStdString();
            m.GetMojiExp2exp(5, fl, 0, 0, 1, 1, 45, s);
            EXPECT_LE(m.mexp.eMoji.size(), s.size()) << s.toStdString();
            EXPECT_LE(running.size(), s.size());
        }
    }
    // Sizes and angles that are not numbers still end.
    EXPECT_TRUE(m.AddMoji(0, 4, 7, 1, 2, 0, 0, 0, 9, 9, kNaN, kNaN, kNaN, kNaN, "MS", "a^ub^_c"));
    EXPECT_TRUE(m.AddMoji(0, 4, 7, 1, 2, 0, 0, 0, 9, 9, kNaN, 1, 0, kNaN, "MS", "%F"));
    EXPECT_TRUE(
        m.AddMoji(0, 4, 7, 1000000000, -5, 0, 0, 0, 9, 9, 1, 1, 0, 1e300, "MS", "&j99999999"));
    // A style index out of range passes through to the writer, which falls back to the first.
    EXPECT_EQ(m.de.Moji.last().typ, 1000000000);
}

// An independent reader takes the expanded texts and lines.
TEST_F(DxfTextExpansionTest, EzdxfReadsTheExpandedTexts) {
    m.SetDXFVer(1, 0);
    AddStdLtypes(m);
    AddDefLayers(m);
    AddDefStyles(m);
    m.AddMoji(0, 0, 7, 0, 0, 0, 0, 0, 9, 9, 2, 3, 0, 0, "MS", "ab^_c^u2d^#ef");
    m.AddMoji(0, 0, 7, 0, 0, 0, 0, 10, 9, 9, 2, 3, 0, 0, "MS", "%f");
    const QString path = Path("expanded.dxf");
    ASSERT_TRUE(Saved(m, path));
    const QJsonObject s = EzdxfSummary(path);
    ASSERT_FALSE(s.contains("error")) << s["error"].toString().toStdString();
    EXPECT_EQ(s["errors"].toArray(), QJsonArray());
    QStringList seen;
    for (const QJsonValue& e : s["modelspace"].toArray())
        seen << e["type"].toString() + u' ' + e["text"].toString();
    EXPECT_EQ(seen,
              QStringList({"LINE ", "TEXT 2", "TEXT abc d", "TEXT ef", "TEXT site plan A.jww"}));
}

} // namespace
