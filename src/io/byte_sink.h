#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

// The writers' side of ByteCursor: little-endian values appended to bytes held in memory, which
// the caller then saves whole (SaveFileAtomically), so that a file is never left half-written.
class ByteSink {
public:
    void U8(std::uint8_t v) { bytes.append(char(v)); }
    void U16(std::uint16_t v) { Put(v); }
    void I32(std::int32_t v) { Put(v); }
    void U32(std::uint32_t v) { Put(v); }
    void F32(float v) { Put(v); }
    void F64(double v) { Put(v); }
    void Bytes(const QByteArray& b) { bytes.append(b); }
    // A fixed field of n bytes: Shift-JIS text padded with zeros, or with blanks.
    void SjisZ(const QString& s, int n);
    void SjisSp(const QString& s, int n);

    const QByteArray& Data() const { return bytes; }

private:
    template <class T>
    void Put(T v) {
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        bytes.append(b, sizeof v);
    }

    QByteArray bytes;
};
