/*
 * Checks the string helpers: index routines that return empty text rather than failing outside the
 * string, repetition, surrogate detection, half-width tests, cutting by display column, half-width
 * to full-width conversion, removal of spaces, breaks and control characters, splitting on "/" and
 * "\", and casing. U8 turns results into UTF-8 std::string so that failures print readably.
 */
#include "common/string_utils.h"
#include "locale_guard.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string U8(const QString& s) {
    return s.toStdString();
}

// Out-of-range starts and negative counts give "", while a length running past the end is cut to
// the string, for example SubStr(s, 1, 10) gives "bc". PosIdx is zero-based and returns -1 when
// the text is not found.
TEST(StringUtilsTest, IndexRoutinesStayInsideTheString) {
    const QString s = "abc";
    EXPECT_EQ(U8(CharAt(s, 0)), "a");
    EXPECT_EQ(U8(CharAt(s, 2)), "c");
    EXPECT_EQ(U8(CharAt(s, 3)), "");
    EXPECT_EQ(U8(CharAt(s, -1)), "");
    EXPECT_EQ(U8(CharAt("", 0)), "");

    EXPECT_EQ(U8(SubStr(s, 1, 1)), "b");
    EXPECT_EQ(U8(SubStr(s, 1, 10)), "bc");
    EXPECT_EQ(U8(SubStr(s, 3, 1)), "");
    EXPECT_EQ(U8(SubStr(s, -1, 2)), "");
    EXPECT_EQ(U8(SubStr(s, 0, -1)), "");

    EXPECT_EQ(U8(SubFrom(s, 1)), "bc");
    EXPECT_EQ(U8(SubFrom(s, 3)), "");
    EXPECT_EQ(U8(SubFrom(s, -2)), "");

    EXPECT_EQ(U8(RightChars(s, 2)), "bc");
    EXPECT_EQ(U8(RightChars(s, 5)), "abc");
    EXPECT_EQ(U8(RightChars(s, 0)), "");
    EXPECT_EQ(U8(RightChars(s, -1)), "");

    EXPECT_EQ(PosIdx("c", s), 2);
    EXPECT_EQ(PosIdx("bc", s), 1);
    EXPECT_EQ(PosIdx("x", s), -1);
}

TEST(StringUtilsTest, RepeatStr) {
    EXPECT_EQ(U8(RepeatStr("ab", 3)), "ababab");
    EXPECT_EQ(U8(RepeatStr("ab", 0)), "");
    EXPECT_EQ(U8(RepeatStr("ab", -2)), "");
}

// The character after "a" needs two UTF-16 units at indices 1 and 2, reported as 1 for the high
// half and 2 for the low half; an ordinary unit gives 0 and an index outside the string gives -1.
TEST(StringUtilsTest, SurrogateAt) {
    const QString s = QString("a") + QString::fromUcs4(U"\U00020B9F") + "b"; // a, 𠮟, b
    EXPECT_EQ(SurrogateAt(s, 0), 0);
    EXPECT_EQ(SurrogateAt(s, 1), 1);
    EXPECT_EQ(SurrogateAt(s, 2), 2);
    EXPECT_EQ(SurrogateAt(s, 3), 0);
    EXPECT_EQ(SurrogateAt(s, 4), -1);
    EXPECT_EQ(SurrogateAt(s, -1), -1);
}

// Half-width here means 0x20..0x7E or 0xFF61..0xFF9F; control characters, hiragana, the
// ideographic space and the empty string are not.
TEST(StringUtilsTest, IsHankakuBoundaries) {
    struct Row {
        char16_t c;
        bool hankaku;
    };
    const std::vector<Row> rows = {
        {0x1F, false},  {0x20, true},   {0x7E, true},    {0x7F, false},  {0xFF60, false},
        {0xFF61, true}, {0xFF9F, true}, {0xFFA0, false}, {u'あ', false}, {0x3000, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.c));
        EXPECT_EQ(IsHankaku(QString(QChar(r.c))), r.hankaku);
    }
    EXPECT_FALSE(IsHankaku(""));
}

// The start column counts half-width characters as one column and full-width ones as two.
TEST(StringUtilsTest, SubStrColByDisplayColumns) {
    // Columns are 1-based: in "ab漢字", a is column 1, b is 2, 漢 covers 3 and 4, and 字 covers 5 and
    // 6. So column 7 lies past the end and gives "".
    struct Row {
        const char* s;
        int col, cols;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"ab漢字", 2, 3, "b漢"},
        {"ab漢字", 2, 2, "b漢"}, // a full-width character may end one column beyond
        {"ab漢字", 1, 1, "a"},
        {"ab漢字", 3, 2, "漢"},
        {"ab漢字", 4, 2, "字"}, // column 4 is inside 漢: start at the next character
        {"ab漢字", 1, 100, "ab漢字"},
        {"ab漢字", 7, 2, ""},
        {"ab漢字", 1, 0, ""},
        {"ｱｲ漢", 2, 3, "ｲ漢"}, // half-width katakana take one column
        {"", 1, 3, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.s + std::to_string(r.col) + "," + std::to_string(r.cols));
        EXPECT_EQ(U8(SubStrCol(r.s, r.col, r.cols)), r.expected);
    }
}

// A half-width kana followed by a voicing mark becomes one voiced full-width kana; a mark that
// cannot join, or a second mark, stays a separate full-width mark. ASCII goes to its full-width
// form, except that the backslash becomes the yen sign and the quotes become typographic ones.
TEST(StringUtilsTest, HanToZen) {
    struct Row {
        const char* in;
        const char* out;
    };
    const std::vector<Row> rows = {
        {"ｶﾞｷﾞ", "ガギ"},
        {"ｱﾞｶ", "ア゛カ"}, // mark-then-ka straddles two pairs of the table
        {"ﾟ", "°"},
        {"ﾞ", "゛"},
        {"ﾊﾟﾝ", "パン"},
        {"ｳﾞ", "ヴ"},
        {"ﾎﾟ", "ポ"}, // last pair of the table
        {"ｶﾞﾞ", "ガ゛"},
        {"ｱﾟ", "ア°"},
        {"ｶ", "カ"},
        {"｡｢｣､･ｦｰﾝ", "。「」、・ヲーン"},
        {" ", "\u3000"},
        {"\\", "￥"},
        {"\"", "”"},
        {"'", "’"},
        {"`", "｀"},
        {"!09AZaz~", "！０９ＡＺａｚ～"},
        {"x=1.5-y", "ｘ＝１．５－ｙ"},
        {"漢字ガ\t", "漢字ガ\t"}, // full-width and control characters pass through
        {"", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(U8(HanToZen(r.in)), r.out);
    }
}

// DelSpaces removes spaces, ideographic spaces and control characters. DelBreaks keeps spaces but
// removes CR, LF, control characters and the lower-case codes "^m" and "\n", and turns a non-empty
// input that ends up empty into one space. DelCtrl removes control characters only.
TEST(StringUtilsTest, DeletingRoutines) {
    struct Row {
        const char* in;
        const char* spaces;
        const char* breaks;
        const char* ctrl;
    };
    const std::vector<Row> rows = {
        {"", "", "", ""},
        {"a b\u3000c", "abc", "a b\u3000c", "a b\u3000c"},
        {"a\tb\r\nc\x1f", "abc", "abc", "abc"},
        {"line1^mline2", "line1^mline2", "line1line2", "line1^mline2"},
        {"line1\\nline2", "line1\\nline2", "line1line2", "line1\\nline2"},
        {"^M\\N", "^M\\N", "^M\\N", "^M\\N"}, // the codes are lower case
        {"^m", "^m", " ", "^m"},              // nothing left becomes one space
        {"\\n\r\n", "\\n", " ", "\\n"},
        {" \u3000", "", " \u3000", " \u3000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(U8(DelSpaces(r.in)), r.spaces);
        EXPECT_EQ(U8(DelBreaks(r.in)), r.breaks);
        EXPECT_EQ(U8(DelCtrl(r.in)), r.ctrl);
    }
}

// The list starts with a stale entry to show that it is replaced, not appended to; the return
// value is the part count.
TEST(StringUtilsTest, SplitDelimDropsEmptyParts) {
    struct Row {
        const char* in;
        QStringList parts;
    };
    const std::vector<Row> rows = {
        {"a/b\\c", {"a", "b", "c"}},
        {"//a\\\\/b//", {"a", "b"}},
        {"C:\\jww\\図面.jww", {"C:", "jww", "図面.jww"}},
        {"abc", {"abc"}},
        {"/\\/", {}},
        {"", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        QStringList parts = {"stale"};
        EXPECT_EQ(SplitDelim(r.in, parts), r.parts.size());
        EXPECT_EQ(parts, r.parts);
    }
}

// The list is resized to last + 1 entries, and the result is the delimiter count capped at last:
// "a/b/c/d" with last 1 returns 1. A pair of the same delimiter counts once, so "a//b" splits like
// "a/b". A last of -1 returns -1 and an empty list.
TEST(StringUtilsTest, SplitDelim2CountsDoubledDelimitersOnce) {
    struct Row {
        const char* in;
        int last;
        int result;
        QStringList parts;
    };
    const std::vector<Row> rows = {
        {"a/b\\c", 3, 2, {"a", "b", "c", ""}},
        {"a//b\\\\c", 3, 2, {"a", "b", "c", ""}},
        {"a///b", 3, 2, {"a", "", "b", ""}}, // a doubled delimiter, then a single one
        {"a/\\b", 3, 2, {"a", "", "b", ""}}, // mixed delimiters are not doubled
        {"/a", 2, 1, {"", "a", ""}},
        {"a/", 2, 1, {"a", "", ""}},
        {"a/b/c/d", 1, 1, {"a", "d"}}, // beyond the last part it starts again
        {"a/b/c/", 1, 1, {"a", ""}},
        {"abc", 0, 0, {"abc"}},
        {"a/b", 0, 0, {"b"}},
        {"", 2, 0, {"", "", ""}},
        {"a/b", -1, -1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.in) + " last " + std::to_string(r.last));
        QStringList parts = {"stale", "stale", "stale", "stale", "stale"};
        EXPECT_EQ(SplitDelim2(r.in, parts, r.last), r.result);
        EXPECT_EQ(parts, r.parts);
    }
}

// Full-width Latin letters change case, while kanji and half-width kana do not. Under Turkish the
// dotted and dotless i pair up, which shows that the default locale is used.
TEST(Casing, UpperAndLowerFollowTheDefaultLocale) {
    EXPECT_EQ(U8(UpperStr("")), "");
    EXPECT_EQ(U8(LowerStr("")), "");
    EXPECT_EQ(U8(UpperStr("abc.jww")), "ABC.JWW");
    EXPECT_EQ(U8(LowerStr("ABC.JWW")), "abc.jww");
    EXPECT_EQ(U8(UpperStr("ａｂ漢ｶ")), "ＡＢ漢ｶ");

    const LocaleGuard turkish(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(U8(UpperStr("i")), "İ");
    EXPECT_EQ(U8(LowerStr("I")), "ı");
}

} // namespace
