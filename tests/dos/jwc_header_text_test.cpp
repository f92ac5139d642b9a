/*
 * Tests the header text helpers. SplitParaInt-style parsing is checked through SplitPara, which
 * always returns exactly count values. ParaInt and ParaNum give 0 unless the whole value parses.
 * ParaAddress reads a segment and offset pair as segment * 16 + offset.
 */
#include "dos/jwc_header_text.h"

#include <gtest/gtest.h>

namespace {

TEST(JwcHeaderText, SplitParaFillsMissingValuesWithZero) {
    // The rows show that an empty value inside the list stays empty ("7,, 8"), while a missing or
    // empty value at the tail becomes "0", and extra values are dropped.
    const struct {
        const char* text;
        int count;
        QStringList values;
    } rows[] = {
        {"1,2,3", 3, {"1", "2", "3"}}, {"1,2", 4, {"1", "2", "0", "0"}},
        {"1,2,", 3, {"1", "2", "0"}},  {"", 2, {"0", "0"}},
        {"1,2,3,4", 2, {"1", "2"}},    {"7,, 8", 3, {"7", "", " 8"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SplitPara(QString::fromLatin1(row.text), row.count), row.values) << row.text;
}

// A value counts only as a whole: trailing blanks or other characters make it 0.
TEST(JwcHeaderText, ValuesAreReadAsAWhole) {
    // Leading blanks are accepted ("  -7") but trailing ones are not ("12 "). A value out of range
    // gives 0: "1e400" for both, and "99999999999" for the integer only.
    const struct {
        const char* value;
        int asInt;
        float asNum;
    } rows[] = {
        {"42", 42, 42},   {"  -7", -7, -7}, {"+3", 3, 3},
        {"2.5", 0, 2.5f}, {"1e3", 0, 1000}, {"-1.5E-1", 0, -0.15f},
        {"12 ", 0, 0},    {"12\n", 0, 0},   {"", 0, 0},
        {"abc", 0, 0},    {".5", 0, 0.5f},  {"1.", 0, 1},
        {"1e", 0, 0},     {"1e400", 0, 0},  {"99999999999", 0, 99999999999.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(ParaInt(QString::fromLatin1(row.value)), row.asInt);
        EXPECT_FLOAT_EQ(ParaNum(QString::fromLatin1(row.value)), row.asNum);
    }
}

// An unreadable segment counts as 0 and leaves the offset, as "zzzz:0010" shows.
TEST(JwcHeaderText, AddressesAreSegmentAndOffset) {
    EXPECT_EQ(ParaAddress("6000:0000"), 0x60000);
    EXPECT_EQ(ParaAddress("1234:0010"), 0x12340 + 0x10);
    EXPECT_EQ(ParaAddress("1234-0010"), 0x12340 + 0x10); // the separator is not looked at
    EXPECT_EQ(ParaAddress("zzzz:0010"), 0x10);
    EXPECT_EQ(ParaAddress(""), 0);
}

} // namespace
