#pragma once

#include <QByteArray>
#include <QString>

// The one converter between UTF-16 and Windows code page 932, the 8-bit encoding of every
// Jw_cad file. Byte 0x5C is the backslash and 0x7E the tilde, and the NEC and IBM extension
// characters are mapped, unlike plain Shift_JIS. Bytes and characters that cannot be converted
// become U+30FB (decoding) or "?" (encoding), as on Windows.
namespace Cp932 {

QString Decode(const char* data, qsizetype size);
inline QString Decode(const QByteArray& bytes) {
    return Decode(bytes.constData(), bytes.size());
}
QByteArray Encode(const QString& s);
// Encode into out, which has room for 2 * s.size() bytes; the number of bytes written. For
// writers that fill one buffer with many strings.
qsizetype EncodeInto(QStringView s, char* out);

// A byte that opens a two-byte character (0x81..0x9F, 0xE0..0xFC).
constexpr bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsLeadByte(char b) {
    return IsLeadByte(static_cast<unsigned char>(b));
}
// A byte that can close a two-byte character (0x40..0x7E, 0x80..0xFC).
constexpr bool IsTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}
constexpr bool IsTrailByte(char b) {
    return IsTrailByte(static_cast<unsigned char>(b));
}

} // namespace Cp932
