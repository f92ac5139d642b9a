/*
 * Checks the Cp932 codec: decoding bytes to UTF-16, encoding back, and the lead and trail byte
 * tests that decide where a two-byte character starts. Bytes that fail to decode become U+30FB,
 * and characters that fail to encode become '?'. Table rows cover the mapping quirks, and a loop
 * over every single byte and every lead-trail pair checks output sizes and round trips.
 */
#include "common/cp932.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Unsigned values let bytes of 0x80 and above be written without casts.
QByteArray Bytes(std::initializer_list<unsigned char> b) {
    QByteArray out;
    for (unsigned char c : b)
        out += static_cast<char>(c);
    return out;
}

// Raw UTF-16 units allow lone surrogates that a literal could not hold.
QString Units(std::initializer_list<char16_t> u) {
    QString out;
    for (char16_t c : u)
        out += QChar(c);
    return out;
}

TEST(Cp932, DecodeAscii) {
    EXPECT_EQ(Cp932::Decode(QByteArray("C:\\jww\\a~b.jww")), "C:\\jww\\a~b.jww");
    EXPECT_EQ(Cp932::Decode(QByteArray()), "");
    // A null pointer with size 0 gives an empty string.
    EXPECT_EQ(Cp932::Decode(nullptr, 0), "");
}

TEST(Cp932, DecodeMapping) {
    struct Row {
        QByteArray bytes;
        QString expected;
    } rows[] = {
        {Bytes({0x5C}), Units({u'\\'})}, // the backslash, not the yen sign
        {Bytes({0x7E}), Units({u'~'})},  // the tilde, not the overline
        {Bytes({0x82, 0xA0}), QStringLiteral("あ")},
        {Bytes({0x8A, 0xBF, 0x8E, 0x9A}), QStringLiteral("漢字")},
        {Bytes({0xB1, 0xDF}), Units({0xFF71, 0xFF9F})}, // half-width katakana
        {Bytes({0x81, 0x60}), Units({0xFF5E})},         // wave dash as Windows has it
        {Bytes({0x81, 0x7C}), Units({0xFF0D})},         // full-width hyphen-minus
        {Bytes({0x87, 0x40}), Units({0x2460})},         // NEC special: circled one
        {Bytes({0xED, 0x40}), Units({0x7E8A})},         // NEC-selected IBM extension
        {Bytes({0xFA, 0x40}), Units({0x2170})},         // IBM extension
        {Bytes({0xF0, 0x40}), Units({0xE000})},         // user-defined area
        {Bytes({0x41, 0x82, 0xA0, 0x42}), QStringLiteral("AあB")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Cp932::Decode(r.bytes), r.expected) << r.bytes.toHex().constData();
}

TEST(Cp932, DecodeBytesOnlyWindowsAccepts) {
    // None of these five bytes is a lead byte, so each decodes to one unit: 0x80 to U+0080, and
    // 0xA0 and 0xFD to 0xFF to private-use U+F8F0 to U+F8F3.
    EXPECT_EQ(Cp932::Decode(Bytes({0x80, 0xA0, 0xFD, 0xFE, 0xFF})),
              Units({0x0080, 0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3}));
}

TEST(Cp932, DecodeFailuresBecomeTheDefaultCharacter) {
    // After a failing lead byte the trail decides how much is consumed: a pair with a valid trail
    // that maps to nothing takes both bytes, while a byte that cannot be a trail is decoded again
    // on its own.
    struct Row {
        QByteArray bytes;
        QString expected;
    } rows[] = {
        {Bytes({0x85, 0x40, 0x41}), Units({0x30FB, u'A'})}, // unassigned pair: both bytes
        {Bytes({0x81, 0x20}), Units({0x30FB, u' '})},       // bad trail: the lead alone
        {Bytes({0x81, 0x7F}), Units({0x30FB, 0x7F})},
        {Bytes({0x81, 0xFD}), Units({0x30FB, 0xF8F1})},
        {Bytes({0x41, 0x82}), Units({u'A', 0x30FB})}, // lead byte at the very end
        {Bytes({0x82}), Units({0x30FB})},
        {Bytes({0x82, 0x00, 0x41}), Units({0x30FB, 0, u'A'})},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Cp932::Decode(r.bytes), r.expected) << r.bytes.toHex().constData();
}

TEST(Cp932, DecodeFromAPointerAndSize) {
    const QByteArray b = Bytes({0x82, 0xA0, 0x82, 0xA2});
    EXPECT_EQ(Cp932::Decode(b.constData(), 2), QStringLiteral("あ"));
    // A size of 3 cuts the second character after its lead byte, which then decodes as U+30FB,
    // shown as '・'.
    EXPECT_EQ(Cp932::Decode(b.constData(), 3), QStringLiteral("あ・"));
}

TEST(Cp932, Encode) {
    // Encoding maps several characters onto one code: U+301C and U+FF5E both give 81 60, and
    // decoding 81 60 gives U+FF5E, so U+301C does not survive a round trip.
    struct Row {
        QString s;
        QByteArray expected;
    } rows[] = {
        {"C:\\a~b", QByteArray("C:\\a~b")},
        {"", QByteArray()},
        {QStringLiteral("あ"), Bytes({0x82, 0xA0})},
        {QStringLiteral("AあB"), Bytes({0x41, 0x82, 0xA0, 0x42})},
        {Units({0xFF71}), Bytes({0xB1})},
        {Units({0xFF5E}), Bytes({0x81, 0x60})},
        {Units({0x301C}), Bytes({0x81, 0x60})}, // best fit: wave dash
        {Units({0x2212}), Bytes({0x81, 0x7C})}, // best fit: minus sign
        {Units({0x00A5}), Bytes({0x5C})},       // best fit: yen sign
        {Units({0x2460}), Bytes({0x87, 0x40})},
        {Units({0x0080, 0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3}), Bytes({0x80, 0xA0, 0xFD, 0xFE, 0xFF})},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Cp932::Encode(r.s), r.expected) << r.s.toStdString();
}

TEST(Cp932, EncodeFailuresBecomeQuestionMarks) {
    // An unmappable character becomes one '?' and the rest is still encoded.
    EXPECT_EQ(Cp932::Encode(QStringLiteral("éあ")), Bytes({'?', 0x82, 0xA0}));
    EXPECT_EQ(Cp932::Encode(QStringLiteral("a😀b")), "a?b"); // a surrogate pair is one "?"
    EXPECT_EQ(Cp932::Encode(Units({0xD83D, u'a'})), "?a");  // lone high surrogate
    EXPECT_EQ(Cp932::Encode(Units({0xDE00, u'a'})), "?a");  // lone low surrogate
    EXPECT_EQ(Cp932::Encode(Units({u'a', 0xD83D})), "a?");  // high surrogate at the end
}

TEST(Cp932, RoundTrip) {
    const QString s = QStringLiteral("図面ＡＢＣ①ｱｲｳ\\~ 漢字かなカナ");
    EXPECT_EQ(Cp932::Decode(Cp932::Encode(s)), s);
}

TEST(Cp932, EveryByteAndPair) {
    for (int b = 0; b < 256; ++b) {
        const QString one = Cp932::Decode(Bytes({static_cast<unsigned char>(b)}));
        // Every byte alone decodes to exactly one unit, and a lead byte with nothing after it
        // gives U+30FB.
        ASSERT_EQ(one.size(), 1) << b;
        if (Cp932::IsLeadByte(static_cast<unsigned char>(b))) {
            EXPECT_EQ(one[0].unicode(), 0x30FB);
        }
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!Cp932::IsLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0; trail < 256; ++trail) {
            const QByteArray pair =
                Bytes({static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)});
            const QString s = Cp932::Decode(pair);
            // A pair is one character; a bad trail byte stands on its own after U+30FB.
            ASSERT_EQ(s.size(), Cp932::IsTrailByte(static_cast<unsigned char>(trail)) ? 1 : 2)
                << std::hex << lead << " " << trail;
            // Decodings to U+30FB mark failure and are skipped; strings rather than bytes are
            // compared, so two pairs that decode to the same character pass although encoding
            // returns only one of them.
            if (s.size() == 1 && s[0].unicode() != 0x30FB) {
                EXPECT_EQ(Cp932::Decode(Cp932::Encode(s)), s) << std::hex << lead << " " << trail;
            }
        }
    }
}

TEST(Cp932, WorksOnOtherThreads) {
    QString decoded;
    QByteArray encoded;
    // Both directions must also work on a thread other than the one running the tests.
    std::thread t([&] {
        decoded = Cp932::Decode(Bytes({0x82, 0xA0}));
        encoded = Cp932::Encode(QStringLiteral("い"));
    });
    t.join();
    EXPECT_EQ(decoded, QStringLiteral("あ"));
    EXPECT_EQ(encoded, Bytes({0x82, 0xA2}));
}

TEST(Cp932, LeadAndTrailBytes) {
    struct Row {
        unsigned char b;
        bool lead, trail;
    } rows[] = {
        {0x3F, false, false}, {0x40, false, true}, {0x7E, false, true}, {0x7F, false, false},
        {0x80, false, true},  {0x81, true, true},  {0x9F, true, true},  {0xA0, false, true},
        {0xDF, false, true},  {0xE0, true, true},  {0xFC, true, true},  {0xFD, false, false},
    };
    // Lead bytes run from 0x81 to 0x9F and 0xE0 to 0xFC, and trail bytes from 0x40 to 0x7E and
    // 0x80 to 0xFC; the rows probe each edge.
    for (const Row& r : rows) {
        EXPECT_EQ(Cp932::IsLeadByte(r.b), r.lead) << std::hex << int(r.b);
        EXPECT_EQ(Cp932::IsTrailByte(r.b), r.trail) << std::hex << int(r.b);
        // A plain char may hold bytes above 0x7F as negative values; the answer must not change.
        EXPECT_EQ(Cp932::IsLeadByte(static_cast<char>(r.b)), r.lead);
    }
}

} // namespace
