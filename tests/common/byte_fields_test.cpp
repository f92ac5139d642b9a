/*
 * Checks the helpers that move text between QString and byte fields: Shift-JIS conversion both
 * ways, zero- or space-padded writes into a field of n bytes, UTF-16 little-endian conversion,
 * length counts and byte fills. Writers run against an 8-byte field pre-filled with 'X', so any
 * 'X' left past n shows the routine stayed inside its bound.
 */
#include "common/byte_fields.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A field of 8 bytes pre-filled with 'X', to see what a routine writes and what it leaves.
using Field = std::array<char, 8>;

// A fresh field per call keeps one row from seeing another row's writes.
Field Filled() {
    Field f;
    f.fill('X');
    return f;
}

QByteArray Of(const Field& f) {
    return QByteArray(f.data(), static_cast<qsizetype>(f.size()));
}

// The explicit size keeps embedded zeros, which the one-argument QByteArray constructor would stop
// at.
QByteArray Raw(const char* s, qsizetype n) {
    return QByteArray(s, n);
}

TEST(ByteFields, StrToSjis) {
    EXPECT_EQ(StrToSjis(QStringLiteral("aあ\\")), Raw("a\x82\xa0\\", 4));
    EXPECT_EQ(StrToSjis(""), QByteArray());
}

TEST(ByteFields, SjisToStrStopsAtZero) {
    // The zero after 'b' ends the text, so "cd" is never decoded.
    EXPECT_EQ(SjisToStr(Raw("\x82\xa0"
                            "b\0cd",
                            6)),
              QStringLiteral("あb"));
    EXPECT_EQ(SjisToStr(Raw("\0abc", 4)), "");
    EXPECT_EQ(SjisToStr(QByteArray()), "");
    EXPECT_EQ(SjisToStr(QByteArray("C:\\a~")), "C:\\a~");
}

TEST(ByteFields, SjisLenAndCStrLen) {
    // SjisLen counts encoded bytes up to the first zero: 'a' is one byte and あ two, giving 3.
    EXPECT_EQ(SjisLen(QStringLiteral("aあ")), 3);
    EXPECT_EQ(SjisLen(QString::fromLatin1("ab\0c", 4)), 2);
    EXPECT_EQ(SjisLen(""), 0);
    EXPECT_EQ(CStrLen(QByteArray("abc")), 3);
    EXPECT_EQ(CStrLen(Raw("ab\0c", 4)), 2);
    EXPECT_EQ(CStrLen(QByteArray()), 0);
}

TEST(ByteFields, StrToSjisZAndSp) {
    using Routine = void (*)(char*, const QString&, int);
    // StrToSjisZ pads with zeros and StrToSjisSp with spaces up to n bytes; neither splits a
    // two-byte character, and neither adds a terminator when the text fills all n.
    struct Row {
        Routine fill;
        const char* s;
        int n;
        QByteArray expected;
    } rows[] = {
        {StrToSjisZ, "abc", 5, Raw("abc\0\0XXX", 8)},
        {StrToSjisZ, "abcdef", 3, Raw("abcXXXXX", 8)},
        {StrToSjisZ, "abcdあ", 5, Raw("abcd\0XXX", 8)}, // the 5th and 6th bytes are one character
        {StrToSjisZ, "abcdあ", 6, Raw("abcd\x82\xa0XX", 8)},
        {StrToSjisZ, "あい", 3, Raw("\x82\xa0\0XXXXX", 8)},
        {StrToSjisZ, "", 4, Raw("\0\0\0\0XXXX", 8)},
        {StrToSjisZ, "abc", 0, Raw("XXXXXXXX", 8)}, // n <= 0 writes nothing
        {StrToSjisZ, "abc", -2, Raw("XXXXXXXX", 8)},
        {StrToSjisSp, "abc", 5, Raw("abc  XXX", 8)},
        {StrToSjisSp, "abcdあ", 5, Raw("abcd XXX", 8)},
        {StrToSjisSp, "abcdefgh", 6, Raw("abcdefXX", 8)},
        {StrToSjisSp, "abc", 0, Raw("XXXXXXXX", 8)},
    };
    for (const Row& r : rows) {
        Field f = Filled();
        r.fill(f.data(), QString::fromUtf8(r.s), r.n);
        EXPECT_EQ(Of(f), r.expected) << (r.fill == StrToSjisZ ? "Z " : "Sp ") << r.s << " " << r.n;
    }
}

TEST(ByteFields, StrToWideAndWideToStr) {
    EXPECT_EQ(StrToWide(QStringLiteral("aあ")), Raw("a\0\x42\x30", 4));
    EXPECT_EQ(StrToWide(""), QByteArray());
    EXPECT_EQ(WideToStr(Raw("a\0\x42\x30", 4)), QStringLiteral("aあ"));
    EXPECT_EQ(WideToStr(Raw("a\0\0\0b\0", 6)), "a"); // stops at the first zero character
    EXPECT_EQ(WideToStr(Raw("a\0b", 3)), "a");       // an odd last byte is no character
    // The high byte comes second, so 00 30 is U+3000 and not a zero character.
    EXPECT_EQ(WideToStr(Raw("\0\x30", 2)), QStringLiteral("\u3000"));
    const QString pair = QStringLiteral("😀");
    EXPECT_EQ(WideToStr(StrToWide(pair)), pair);
}

TEST(ByteFields, FillBytes) {
    Field f = Filled();
    FillBytes(f.data(), '\x20', 3);
    EXPECT_EQ(Of(f), Raw("   XXXXX", 8));
    // Counts of zero and below write nothing, so the spaces from the first call remain.
    FillBytes(f.data(), 0, 0);
    FillBytes(f.data(), 0, -1);
    EXPECT_EQ(Of(f), Raw("   XXXXX", 8));
}

} // namespace
