#include "common/text_box.h"

#include <gtest/gtest.h>

namespace {

constexpr double kEps = 1e-12;

TEST(TextBox, MojiOriginByCode) {
    // Box 4 x 2 with its base point at (10, 10), not turned.
    struct Row {
        int code;
        double ox, oy;
    } rows[] = {
        {0, 10, 10}, {1, 8, 10}, {2, 6, 10}, {3, 10, 9},  {4, 8, 9},    {5, 6, 9},
        {6, 10, 8},  {7, 8, 8},  {8, 6, 8},  {9, 10, 10}, {-1, 10, 10},
    };
    for (const Row& r : rows) {
        double ox, oy;
        MojiOrigin(r.code, 10, 10, 4, 2, 0, ox, oy);
        EXPECT_EQ(ox, r.ox) << r.code;
        EXPECT_EQ(oy, r.oy) << r.code;
    }
}

TEST(TextBox, MojiOriginTurned) {
    double ox, oy;
    MojiOrigin(4, 10, 10, 4, 2, 90, ox, oy); // offset (-2, -1) turned to (1, -2)
    EXPECT_NEAR(ox, 11, kEps);
    EXPECT_NEAR(oy, 8, kEps);
}

TEST(TextBox, MojiBaseConv) {
    struct Row {
        int from, to;
        double deg, ox, oy;
    } rows[] = {
        {4, 4, 90, 10, 10}, // same code: the point itself
        {0, 2, 0, 14, 10},  {0, 8, 0, 14, 12}, {4, 8, 0, 12, 11}, {4, 0, 0, 8, 9},
        {8, 0, 0, 6, 8},    {9, 0, 0, 10, 10}, // an unknown code is the bottom left
        {4, 8, 90, 9, 12}, // the top-right corner of the box turned about its centre
        {0, 2, 90, 10, 14},
    };
    for (const Row& r : rows) {
        double ox, oy;
        MojiBaseConv(r.from, r.to, 10, 10, 4, 2, r.deg, ox, oy);
        EXPECT_NEAR(ox, r.ox, kEps) << r.from << "->" << r.to;
        EXPECT_NEAR(oy, r.oy, kEps) << r.from << "->" << r.to;
    }
}

TEST(TextBox, SjisMojiWidth) {
    struct Row {
        const char* s;
        double expected;
    } rows[] = {
        {"", 0},      {"a", 2}, {"ab", 5}, // 2 + 1 + 2
        {"漢字", 10},                      // 4 + 2 + 4
        {"漢a", 8},                        // 4 + 2 + 2
        {"a漢", 7},                        // 2 + 1 + 4
        {"ｱｲ", 5},                         // half-width katakana are one byte each
        {"😀", 2},                          // not in code page 932: one "?"
    };
    for (const Row& r : rows)
        EXPECT_EQ(SjisMojiWidth(QString::fromUtf8(r.s), 4, 2), r.expected) << r.s;
}

TEST(TextBox, HanMojiWidth) {
    struct Row {
        const char* s;
        double expected;
    } rows[] = {
        {"", 0},
        {"a", 2},
        {"ab", 5},
        {"漢字", 10},
        {"漢a", 8},
        {"a漢", 7},
        {"ｱｲ", 5},
        {"a\tb", 7}, // the tab adds no width, and the gap after it is a full
                     // one
        {"😀", 4},    // a surrogate pair is one full-width character
        {"😀a", 8},
        {"±", 4}, // everything outside the half-width ranges is full-width
    };
    for (const Row& r : rows)
        EXPECT_EQ(HanMojiWidth(4, 2, QString::fromUtf8(r.s)), r.expected) << r.s;
}

TEST(TextBox, FixMojiWidth) {
    EXPECT_EQ(FixMojiWidth(4, 2, "abc"), 16);
    EXPECT_EQ(FixMojiWidth(4, 2, QStringLiteral("漢字")), 10);
    EXPECT_EQ(FixMojiWidth(4, 2, QStringLiteral("😀a")), 10);
    EXPECT_EQ(FixMojiWidth(4, 2, ""), -2); // n*w + (n - 1)*sp, literally
}

} // namespace
