/*
 * Checks the numeric helpers: finiteness, rounding to 12 or 14 places or to a chosen place with a
 * mode, tolerance comparisons, strict string-to-number parsing that yields 0 on failure, and the
 * text forms of numbers. Formatting results depend on the default locale, so each test that
 * formats scopes a LocaleGuard, which restores the previous locale when it goes out of scope.
 */
#include "common/numbers.h"
#include "locale_guard.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// US English groups thousands with "," and uses "." for decimals; German swaps the two, which
// shows whether a routine follows the locale.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

TEST(Numbers, IsFiniteVal) {
    EXPECT_TRUE(IsFiniteVal(0));
    EXPECT_TRUE(IsFiniteVal(-1e308));
    EXPECT_FALSE(IsFiniteVal(kInf));
    EXPECT_FALSE(IsFiniteVal(-kInf));
    EXPECT_FALSE(IsFiniteVal(kNaN));
}

// Traced: 1.0000000000004 loses its 4 at 12 places but keeps it at 14, and 1.0000000000006 rounds
// up to 1.000000000001. At 12 places, -2.5e-13 rounds to 0.
TEST(Numbers, Round12And14) {
    struct Row {
        double x, r12, r14;
    } rows[] = {
        {0, 0, 0},
        {1.0000000000004, 1.0, 1.0000000000004},
        {-1.0000000000004, -1.0, -1.0000000000004},
        {1.0000000000006, 1.000000000001, 1.0000000000006},
        {-2.5e-13, 0, -2.5e-13},
        {2.0000000000000004, 2.0, 2.0},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(Round12(r.x), r.r12, 1e-15) << r.x;
        EXPECT_NEAR(Round14(r.x), r.r14, 1e-15) << r.x;
    }
    // Truncation after adding a half: exactly half a unit goes away from zero.
    EXPECT_NEAR(Round12(0.5e-12), 1e-12, 1e-20);
    EXPECT_NEAR(Round12(-0.5e-12), -1e-12, 1e-20);
}

// Modes are 0 to cut, 1 to round up and 2 to round half away from zero, and any other mode behaves
// like 2. A place count outside 1..9 rounds to a whole number, for example 2.5 with 10 places
// gives 3.
TEST(Numbers, RoundPlaces) {
    struct Row {
        double x;
        int places, mode;
        double expected;
    } rows[] = {
        {-2.375, 2, 2, -2.38},                   // half up, away from zero
        {2.341, 2, 1, 2.35},                     // up
        {2.349, 2, 0, 2.34},                     // cut
        {-2.349, 2, 0, -2.34}, {2.5, 0, 2, 3.0}, // places 0: whole numbers
        {2.5, 10, 2, 3.0},                       // places outside 1..9: whole numbers
        {2.5, -1, 2, 3.0},     {2.4, 0, 2, 2.0},
        {2.1, 0, 1, 3.0},      {2.0, 0, 1, 2.0}, // up adds 0.9999999999, not 1
        {2.9, 0, 0, 2.0},      {1.23456789012, 9, 2, 1.234567890},
        {1.5, 3, 7, 1.5}, // any other mode rounds half up
        {0, 4, 2, 0},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(RoundPlaces(r.x, r.places, r.mode), r.expected, 1e-12)
            << r.x << " " << r.places << " " << r.mode;
    // In the C locale the separator is ".", so the rounded value can be checked as the text a user
    // would see.
    const LocaleGuard c(QLocale::c());
    EXPECT_EQ(FixStr(RoundPlaces(-2.375, 2, 2), 2), "-2.38");
}

// The tolerance is 1e-12 and includes its end, and SamePt fails if either coordinate is off by
// 1e-11.
TEST(Numbers, SameValAndSamePt) {
    EXPECT_TRUE(SameVal(0, 1e-12)); // inclusive
    EXPECT_TRUE(SameVal(1 + 0.9e-12, 1));
    EXPECT_FALSE(SameVal(1, 1 + 2e-12));
    EXPECT_TRUE(SamePt(1, 2, 1 + 1e-13, 2 - 1e-13));
    EXPECT_FALSE(SamePt(1, 2, 1, 2 + 1e-11));
    EXPECT_FALSE(SamePt(1, 2, 1 - 1e-11, 2));
}

TEST(Numbers, Swap) {
    int a = 1, b = 2;
    SwapInt(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    double x = 1.5, y = -2.5;
    SwapDbl(x, y);
    EXPECT_EQ(x, -2.5);
    EXPECT_EQ(y, 1.5);
}

// Only the whole string counts: leading spaces and one sign are allowed, but trailing spaces,
// letters, points, hex and values beyond 32-bit int all give 0. This makes a failure
// indistinguishable from a real "0".
TEST(Numbers, StrToIntZ) {
    struct Row {
        const char* s;
        int expected;
    } rows[] = {
        {"0", 0},
        {"123", 123},
        {"-45", -45},
        {"+45", 45},
        {"  7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0}, // out of range
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"+", 0},
        {"12 ", 0}, // the whole string
        {"12a", 0},
        {"1.5", 0},
        {"0x10", 0},
        {"- 1", 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(StrToIntZ(QString::fromLatin1(r.s)), r.expected) << r.s;
    // U+FF11 and U+FF12 would be digits to a Unicode-aware parser but are rejected here.
    EXPECT_EQ(StrToIntZ(QStringLiteral("１２")), 0); // full-width digits are not digits here
}

// Run under German so that "1,5" would parse if the locale were followed. Surrounding spaces are
// accepted, and "inf", "nan" and the overflowing "1e999" all give 0 rather than a non-finite
// value.
TEST(Numbers, StrToFltZAlwaysUsesPoint) {
    const LocaleGuard german(kGerman);
    struct Row {
        const char* s;
        double expected;
    } rows[] = {
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"  3.75  ", 3.75},
        {"1e3", 1000},
        {"2.5E-3", 0.0025},
        {"12", 12},
        {"", 0},
        {"abc", 0},
        {"1,5", 0},     // never the locale's
                        // comma
        {"1,234.5", 0}, // no group separators
        {"1.5x", 0},
        {"inf", 0},
        {"nan", 0},
        {"1e999", 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(StrToFltZ(QString::fromLatin1(r.s)), r.expected) << r.s;
}

TEST(Numbers, IntStr) {
    EXPECT_EQ(IntStr(0), "0");
    EXPECT_EQ(IntStr(-42), "-42");
    EXPECT_EQ(IntStr(1234567), "1234567");
    const LocaleGuard us(kUs);
    EXPECT_EQ(IntStr(1234567), "1234567"); // no separators whatever the locale
}

// Up to 15 significant digits, so 1/3 prints fifteen 3s and 0.1 + 0.2 hides its binary error as
// "0.3". Exponent form starts at 1E15 and below 0.00001, and 999999999999999.9 rounds up to 1E15.
// Negative zero prints as "0".
TEST(Numbers, FltStr) {
    const LocaleGuard us(kUs);
    struct Row {
        double x;
        const char* expected;
    } rows[] = {
        {0, "0"},
        {-0.0, "0"},
        {12, "12"},
        {-12, "-12"},
        {0.5, "0.5"},
        {1234.5, "1234.5"}, // no group separators
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {999999999999999.9, "1E15"},
        {1.5e20, "1.5E20"},
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {0.000001, "1E-6"},
        {-2.5e-20, "-2.5E-20"},
        {1e100, "1E100"},
        {0.1 + 0.2, "0.3"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FltStr(r.x), QString::fromLatin1(r.expected)) << r.x;
}

// Only the decimal mark follows the locale; grouping never appears, and FltStrDot keeps "." under
// German.
TEST(Numbers, FltStrUsesLocaleDecimalSeparator) {
    const LocaleGuard german(kGerman);
    EXPECT_EQ(FltStr(1234.5), "1234,5");
    EXPECT_EQ(FltStr(1.5e20), "1,5E20");
    EXPECT_EQ(FltStr(0.00001), "0,00001");
    // What files carry never follows the locale.
    EXPECT_EQ(FltStrDot(1234.5), "1234.5");
    EXPECT_EQ(FltStrDot(-1.5e20), "-1.5E20");
}

// Fixed decimals with no grouping: 0.125 gives "0.13", -0.001 at two places gives "0.00" without a
// sign, and a negative count acts as 0.
TEST(Numbers, FixStr) {
    const LocaleGuard us(kUs);
    struct Row {
        double x;
        int n;
        const char* expected;
    } rows[] = {
        {1234.5, 2, "1234.50"}, // no group separators
        {12, 0, "12"},          {2.345, 1, "2.3"},
        {-1.005, 3, "-1.005"},  {-0.001, 2, "0.00"}, // no negative zero
        {0.125, 2, "0.13"},     {1, -3, "1"},        // negative counts as 0
    };
    for (const Row& r : rows)
        EXPECT_EQ(FixStr(r.x, r.n), QString::fromLatin1(r.expected)) << r.x << " " << r.n;
    const LocaleGuard german(kGerman);
    EXPECT_EQ(FixStr(1234.5, 2), "1234,50");
}

// Unlike FixStr, NumStr inserts the locale's group separators, so the same number gives
// "1,234.50", "1.234,50" or "1234.50".
TEST(Numbers, NumStr) {
    {
        const LocaleGuard us(kUs);
        EXPECT_EQ(NumStr(1234.5, 2), "1,234.50");
        EXPECT_EQ(NumStr(1234567, 0), "1,234,567");
        EXPECT_EQ(NumStr(-1234.5, 1), "-1,234.5");
        EXPECT_EQ(NumStr(12, 0), "12");
    }
    {
        const LocaleGuard german(kGerman);
        EXPECT_EQ(NumStr(1234.5, 2), "1.234,50");
    }
    {
        const LocaleGuard c(QLocale::c());
        EXPECT_EQ(NumStr(1234.5, 2), "1234.50"); // Qt's C locale has no group separators
    }
}

} // namespace
