/*
 * Table-driven checks of ParseBmText, which splits a `^@BM` picture text into a file name, width,
 * height, four factors, three integers and a result code. Parse starts every output at a sentinel,
 * so a field the parser leaves untouched fails the comparison. Expect supplies the values a row
 * leaves out.
 */
#include "common/image_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every field starts at -9 or "stale", which no expected row uses, so a field the parser never
// writes always shows up as a mismatch; the defaulted == compares all eleven fields.
struct Parsed {
    std::string name = "stale";
    double w = -9, h = -9, f3 = -9, f4 = -9, f5 = -9, f6 = -9;
    int k1 = -9, k2 = -9, k3 = -9;
    int result = -9;

    bool operator==(const Parsed&) const = default;
};

// Lets gtest print a failing Parsed field by field instead of as raw bytes.
void PrintTo(const Parsed& p, std::ostream* os) {
    *os << "{" << p.name << " w=" << p.w << " h=" << p.h << " f=" << p.f3 << "," << p.f4 << ","
        << p.f5 << "," << p.f6 << " k=" << p.k1 << "," << p.k2 << "," << p.k3
        << " result=" << p.result << "}";
}

// The name goes through its own QString, preset to "stale", and is converted to std::string only
// after the call.
Parsed Parse(const QString& s) {
    Parsed p;
    QString name = "stale";
    p.result = ParseBmText(s, name, p.w, p.h, p.f3, p.f4, p.f5, p.f6, p.k1, p.k2, p.k3);
    p.name = name.toStdString();
    return p;
}

// The arguments put result third, but the brace list must follow the struct's order, so result is
// passed last; the defaults (factors 0, 0, 1, 0 and integers -1) are what a text that stops early
// should yield.
Parsed Expect(std::string name, double w, double h, int result, double f3 = 0, double f4 = 0,
              double f5 = 1, double f6 = 0, int k1 = -1, int k2 = -1, int k3 = -1) {
    return {std::move(name), w, h, f3, f4, f5, f6, k1, k2, k3, result};
}

TEST(ImageTextTest, ParseBmText) {
    struct Row {
        const char* text;
        Parsed expected;
    };
    // Result is 1 when the text ends at the height and 0 once a fourth field is there, even "0". A
    // single size is used for both sides (",80" gives 80 by 80), and a non-number such as "x"
    // reads as 0.
    const std::vector<Row> rows = {
        {"^@BMa.bmp,100,50", Expect("a.bmp", 100, 50, 1)},
        {"^@BMa.bmp,100,50,0", Expect("a.bmp", 100, 50, 0)},
        {"^@BMa.bmp,80", Expect("a.bmp", 80, 80, 1)},
        {"^@BMa.bmp,", Expect("a.bmp", 0, 0, 1)},
        {"^@BMC:\\jww\\図.bmp,10.5,x", Expect("C:\\jww\\図.bmp", 10.5, 0, 1)},
        {"^@BM,10", Expect("", 10, 10, 1)},
        {"^@BMa.bmp,100,50,1.5,2.5,0.5,30", Expect("a.bmp", 100, 50, 0, 1.5, 2.5, 0.5, 30)},
        // once k1 is there, the missing k2 and k3 are 0, not -1
        {"^@BMa.bmp,100,50,1,2,3,4,7", Expect("a.bmp", 100, 50, 0, 1, 2, 3, 4, 7, 0, 0)},
        {"^@BMa.bmp,100,50,1,2,3,4,7,-1", Expect("a.bmp", 100, 50, 0, 1, 2, 3, 4, 7, -1, 0)},
        {"^@BMa.bmp,100,50,1,2,3,4,7,8,9,10", Expect("a.bmp", 100, 50, 0, 1, 2, 3, 4, 7, 8, 9)},
        {"^@BMa.bmp,100,50,1,2,3,4,x", Expect("a.bmp", 100, 50, 0, 1, 2, 3, 4, 0, 0, 0)},
        // not an image text: the defaults
        {"^@BMa.bmp", Expect("", 0, 0, 1)},
        {"^@bma.bmp,100,50", Expect("", 0, 0, 1)},
        {"a.bmp,100,50", Expect("", 0, 0, 1)},
        {"", Expect("", 0, 0, 1)},
    };
    // SCOPED_TRACE puts the input text on any failure inside the loop.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(Parse(r.text), r.expected);
    }
}

} // namespace
