/*
 * Reads bounded little-endian values from a byte array held by reference, so the array must
 * outlive the cursor. Every read goes through Take, which checks what is left and hands back a
 * pointer into the array. Typed reads decode from that pointer, and ReadStr reads a length prefix
 * before the text.
 */
#include "jww/byte_cursor.h"

#include "common/byte_fields.h"

#include <QtEndian>

#include <cstring>

bool ByteCursor::Fail() {
    // Moving pos to the end makes Remaining() zero, so every later Take fails as well.
    pos = data.size();
    failed = true;
    return false;
}

const char* ByteCursor::Take(qsizetype n) {
    // pos never passes the size, so Remaining() is never negative, and n < 0 is caught separately.
    if (failed || n < 0 || n > Remaining()) {
        Fail();
        return nullptr;
    }
    const char* p = data.constData() + pos;
    pos += n;
    return p;
}

template <class T>
bool ByteCursor::ReadLE(T& v) {
    const char* p = Take(sizeof(T));
    if (!p) return false;
    v = qFromLittleEndian<T>(p);
    return true;
}

bool ByteCursor::U8(std::uint8_t& v) {
    return ReadLE(v);
}

bool ByteCursor::U16(std::uint16_t& v) {
    return ReadLE(v);
}

bool ByteCursor::U32(std::uint32_t& v) {
    return ReadLE(v);
}

bool ByteCursor::I32(int& v) {
    std::int32_t i = 0;
    if (!ReadLE(i)) return false;
    v = i;
    return true;
}

bool ByteCursor::F64(double& v) {
    // The value is read as a 64-bit integer and its bits are copied into the double.
    std::uint64_t bits = 0;
    if (!ReadLE(bits)) return false;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool ByteCursor::Bytes(qsizetype n, QByteArray& out) {
    const char* p = Take(n);
    if (!p) return false;
    out = QByteArray(p, n);
    return true;
}

bool ByteCursor::Skip(qsizetype n) {
    return Take(n) != nullptr;
}

// Example: FF FF 10 00 00 00 gives 16, and 05 00 gives 5.
bool ByteCursor::ReadCount(std::uint32_t& n) {
    std::uint16_t w = 0;
    if (!U16(w)) return false;
    if (w != 0xFFFF) {
        n = w;
        return true;
    }
    return U32(n);
}

// Example: 03 61 62 63 is three 8-bit bytes. FF FE FF 02 is followed by two UTF-16 characters,
// four bytes in all.
bool ByteCursor::ReadStr(QString& s, bool& wide) {
    wide = false;
    std::uint8_t n = 0;
    if (!U8(n)) return false;
    qsizetype len = n;
    if (n == 0xFF) {
        std::uint16_t w = 0;
        if (!U16(w)) return false;
        if (w == 0xFFFE) {
            wide = true;
            std::uint8_t m = 0;
            if (!U8(m)) return false;
            std::uint16_t chars = m;
            if (m == 0xFF && !U16(chars)) return false;
            QByteArray bytes;
            // Two bytes per UTF-16 character.
            if (!Bytes(2 * qsizetype(chars), bytes)) return false;
            s = WideToStr(bytes);
            return true;
        }
        len = w;
    }
    QByteArray bytes;
    if (!Bytes(len, bytes)) return false;
    s = SjisToStr(bytes);
    return true;
}
