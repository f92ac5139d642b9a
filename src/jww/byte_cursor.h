#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// A bounded little-endian reader over bytes held in memory. Every read checks what is left; a
// read that does not fit fails, leaves its destination unchanged and consumes the rest, so that
// every later read fails too (a stream that hit its end stays there).
class ByteCursor {
public:
    explicit ByteCursor(const QByteArray& bytes) : data(bytes) {}

    qsizetype Pos() const { return pos; }
    qsizetype Remaining() const { return data.size() - pos; }
    bool Failed() const { return failed; }

    bool U8(std::uint8_t& v);
    bool U16(std::uint16_t& v);
    bool U32(std::uint32_t& v);
    bool I32(int& v);
    bool F64(double& v);
    bool Bytes(qsizetype n, QByteArray& out);
    // A view of the next n bytes, valid while the underlying array lives; nullptr on failure.
    const char* Take(qsizetype n);
    bool Skip(qsizetype n);

    // A count: a 16-bit word, or 0xFFFF and a 32-bit count.
    bool ReadCount(std::uint32_t& n);
    // An archive string: 8-bit (code page 932) text of a byte or word length, or, after the word
    // 0xFFFE, UTF-16LE text; wide tells which. Both forms stop at the first zero character.
    bool ReadStr(QString& s, bool& wide);

private:
    bool Fail();
    template <class T>
    bool ReadLE(T& v);

    const QByteArray& data;
    qsizetype pos = 0;
    bool failed = false;
};
