/*
 * Tests the writer that turns DXF group codes and values into pairs of CRLF-ended lines. It covers
 * how each kind of value is padded, handles written as upper-case hex, and reals checked against a
 * reference built step by step from the number routines. It also covers output that ignores the
 * locale, non-finite reals that set the failure flag but keep the pair structure, text encoding
 * per version, and control characters kept off the line breaks. ValueOf and RealText read back the
 * value line of a writer that wrote a single pair.
 */
#include "dxf/dxf_pair_writer.h"

#include "../common/locale_guard.h"
#include "common/cp932.h"
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Version values passed to the writer's constructor; TextsByVersion shows 0 and 1 encoding text
// with code page 932 plus escapes, and 2 writing UTF-8.
constexpr int kR12 = 0, k2000 = 1, k2007 = 2;

// The value line of a writer that wrote one pair.
QByteArray ValueOf(const TDxfPairWriter& w) {
    const QByteArray& d = w.Data();
    const qsizetype first = d.indexOf("\r\n");
    // The code line ends at the first CRLF and the value starts two bytes later, with its own CRLF
    // dropped: for " 10\r\n1.0\r\n", first is 3, so mid(5, 10 - 3 - 4) yields "1.0".
    return d.mid(first + 2, d.size() - first - 4);
}

QByteArray RealText(double v) {
    TDxfPairWriter w(k2000);
    w.Real(10, v);
    return ValueOf(w);
}

// The real format written out with the number routines, step by step: the reference the
// allocation-free formatter has to match.
QString ReferenceReal(double v) {
    // Anything within 1e-14 of zero, negative zero included, is written as a plain zero, so
    // 2.5e-20 and -0.0 both become "0.0".
    if (std::fabs(v) <= 1e-14) v = 0;
    QString s = FltStrDot(v);
    QString exp;
    // The exponent is set aside so that only the mantissa goes through the rounding below.
    if (const qsizetype e = s.indexOf(u'E'); e >= 0) {
        exp = s.mid(e);
        s.truncate(e);
    }
    // Rounding the mantissa to 14 decimals and formatting it again gives, for 0.7853981633974483,
    // "0.78539816339745".
    s = FltStrDot(Round14(StrToFltZ(s)));
    // A mantissa that rounds to zero drops its exponent, so the result is "0.0" rather than
    // "0.0E-15".
    if (s == u"0") exp.clear();
    // Integral results get ".0": 12 gives "12.0", and 1e20, whose mantissa is "1", gives "1.0E20".
    if (!s.contains(u'.') && !s.contains(u'E')) s += u".0";
    return s + exp;
}

// Codes are right-aligned in three columns unless they have four digits; Int pads to six columns,
// Int9 to nine, Plain not at all, and the 1234567 under code 1070 is unpadded.
TEST(DxfPairWriter, LinesAreCodeAndValueEndedByCrLf) {
    TDxfPairWriter w(kR12);
    w.Keyword(0, "SECTION");
    w.Int(70, 37);
    w.Int(70, -2);
    w.Int9(90, 2);
    w.Plain(370, 13);
    w.Handle(5, 0x1F);
    w.Keyword(999, "x");
    w.Int(1070, 1234567);
    EXPECT_EQ(w.Data(), QByteArray("  0\r\nSECTION\r\n"
                                   " 70\r\n    37\r\n"
                                   " 70\r\n    -2\r\n"
                                   " 90\r\n        2\r\n"
                                   "370\r\n13\r\n"
                                   "  5\r\n1F\r\n"
                                   "999\r\nx\r\n"
                                   "1070\r\n1234567\r\n"));
    EXPECT_FALSE(w.Failed());
}

TEST(DxfPairWriter, Handles) {
    struct Row {
        quint64 h;
        const char* text;
    } rows[] = {{0, "0"},
                {1, "1"},
                {0xA, "A"},
                {0x35, "35"},
                {0xABCDEF, "ABCDEF"},
                {0x100000000ULL, "100000000"}};
    for (const Row& r : rows) {
        TDxfPairWriter w(k2000);
        w.Handle(5, r.h);
        EXPECT_EQ(ValueOf(w), r.text) << r.h;
    }
}

TEST(DxfPairWriter, RealFormat) {
    struct Row {
        double v;
        const char* text;
    } rows[] = {
        {12, "12.0"},
        {0.5, "0.5"},
        {2.5e20, "2.5E20"},
        {2.5e-20, "0.0"}, // below 1e-14: noise, not a length
        {-0.0, "0.0"},
        {1e-15, "0.0"},
        {1e-14, "0.0"},
        {-1e-14, "0.0"},
        {1.5e-14, "1.5E-14"},
        {-3.25, "-3.25"},
        {0.1 + 0.2, "0.3"},
        {1e20, "1.0E20"},
        {-1e20, "-1.0E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {999999999999999, "999999999999999.0"},
        {1e15, "1.0E15"},
        {0.00001, "0.00001"},
        {0.000001, "1.0E-6"},
        {0.03937007874016, "0.03937007874016"},
        {0.7853981633974483, "0.78539816339745"}, // 15 digits, then to 1e-14
        {21000, "21000.0"},
        {1e300, "1.0E300"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RealText(r.v), r.text) << r.v;
}

TEST(DxfPairWriter, RealFormatAgreesWithTheNumberRoutines) {
    // The fixed seed makes the 20000 random values repeat on every run.
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-22, 22);
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes run from about 1e-22 to 1e23, crossing both the 1e-14 cut to zero and the
        // switch to exponent form.
        const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        ASSERT_EQ(QString::fromLatin1(RealText(v)), ReferenceReal(v)) << v;
    }
    // Sixteen digits ending in 5, which tie in the shortest form but not in the double, ties
    // the double holds exactly (to even: down, then up), and nines that carry into a new first
    // digit.
    for (const char* text : {"0.1234567890123445", "1.000000000000005", "2.675000000000005",
                             "9.999999999999995", "100000000000000.5", "100000000000001.5",
                             "99999999999999.95", "999999999999999.5", "0.00009999999999999996"}) {
        const double v = StrToFltZ(text);
        // Each value, its negation and both neighbouring doubles, so ties are approached from
        // either side.
        for (double w : {v, -v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)})
            ASSERT_EQ(QString::fromLatin1(RealText(w)), ReferenceReal(w)) << text;
    }
    // Decimals of up to 15 digits, whose shortest form is shorter than the 15-digit rounding,
    // and the doubles next to them.
    std::uniform_int_distribution<int> digits(1, 15);
    for (int i = 0; i < 20000; ++i) {
        const int n = digits(rng);
        // A mantissa of up to n digits (10^n itself included) scaled by a power of ten, so its
        // shortest decimal form is at most 15 digits.
        const auto m = std::uniform_int_distribution<qint64>(1, qint64(std::pow(10.0, n)))(rng);
        const double v = StrToFltZ(QStringLiteral("%1E%2").arg(m).arg(exponent(rng)));
        for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)})
            ASSERT_EQ(QString::fromLatin1(RealText(w)), ReferenceReal(w)) << w;
    }
}

TEST(DxfPairWriter, NumbersIgnoreTheLocale) {
    // German formatting would use a decimal comma and digit grouping, so this expected output only
    // holds if the writer bypasses QLocale.
    const LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    TDxfPairWriter w(k2000);
    w.Real(40, 1234.5);
    w.Int(70, 12345);
    EXPECT_EQ(w.Data(), QByteArray(" 40\r\n1234.5\r\n 70\r\n 12345\r\n"));
}

TEST(DxfPairWriter, NonFiniteRealsFailTheWriterAndNeverReachTheOutput) {
    for (double v :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        TDxfPairWriter w(k2000);
        w.Real(10, 1);
        // The bad value is written as 0.0 so the pair count stays intact; the writer records the
        // failure with group 20 in its message and still writes the pair after it.
        w.Real(20, v);
        w.Real(30, 2);
        EXPECT_TRUE(w.Failed()) << v;
        EXPECT_TRUE(w.Error().contains(u"20")) << w.Error().toStdString();
        EXPECT_EQ(w.Data(), QByteArray(" 10\r\n1.0\r\n 20\r\n0.0\r\n 30\r\n2.0\r\n"));
    }
}

TEST(DxfPairWriter, TextsByVersion) {
    struct Row {
        int ver;
        QString text;
        QByteArray bytes;
    } rows[] = {
        {kR12, u"Layer-1"_qs, "Layer-1"},
        {k2000, u"壁"_qs, Cp932::Encode(u"壁"_qs)},
        {kR12, u"ソ\\"_qs, QByteArray("\x83\x5C\x5C")},
        {k2007, u"壁"_qs, QString(u"壁"_qs).toUtf8()},
        // Characters code page 932 lacks: kept as escapes, not as "?"
        {k2000, u"a€b?"_qs, "a\\U+20ACb?"},
        {kR12, u"한"_qs, "\\U+D55C"},
        {k2000, QString::fromUcs4(U"x\U0001F600", 2), "x\\U+D83D\\U+DE00"},
        // ...and straight UTF-8 for 2007, beyond the BMP too
        {k2007, u"€한"_qs, QString(u"€한"_qs).toUtf8()},
        {k2007, QString::fromUcs4(U"\U0001F600", 1), "\xF0\x9F\x98\x80"},
        {k2007, QString(QChar(0xD800)), "\xEF\xBF\xBD"},
    };
    for (const Row& r : rows) {
        TDxfPairWriter w(r.ver);
        w.Text(1, r.text);
        EXPECT_EQ(ValueOf(w), r.bytes) << r.ver << " " << r.text.toStdString();
        // EncodeText must give the same bytes that Text writes.
        EXPECT_EQ(w.EncodeText(r.text), r.bytes);
        EXPECT_FALSE(w.Failed());
    }
}

TEST(DxfPairWriter, NoValueBreaksTheTwoLineRecord) {
    for (int ver : {kR12, k2000, k2007}) {
        TDxfPairWriter w(ver);
        // CR, LF, tab and 0x01 must come out in caret form (^M, ^J, ^I, ^A) so every value stays
        // on one line.
        w.Text(1, u"a\r\nb\t壁\x01"_qs);
        w.Keyword(3, "x\ny");
        w.Encoded(7, "p\rq");
        const QList<QByteArray> lines = w.Data().split('\n');
        ASSERT_EQ(lines.size(), 7) << ver; // six lines and the empty rest
        // On each of the six lines, the only CR must be the one just before the LF that split it
        // off.
        for (const QByteArray& line : lines.first(6))
            EXPECT_EQ(line.indexOf('\r'), line.size() - 1) << ver;
        EXPECT_TRUE(lines[1].startsWith("a^M^Jb^I")) << ver;
        EXPECT_TRUE(lines[1].endsWith("^A\r")) << ver;
        EXPECT_EQ(lines[3], "x^Jy\r");
        EXPECT_EQ(lines[5], "p^Mq\r");
    }
}

} // namespace
