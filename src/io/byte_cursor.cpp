#include "io/byte_cursor.h"

#include "common/byte_fields.h"

#include <QtEndian>

#include <cstring>

// The bytes are shared, not copied; nothing ever writes to them.
ByteCursor::ByteCursor(const QByteArray& bytes)
    : buf(bytes), hi(bytes.size()), size(bytes.size()) {}

ByteCursor::ByteCursor(QIODevice& device, qint64 size, qsizetype window)
    : device(&device), origin(device.pos()), window(qMax<qsizetype>(window, 1)),
      size(qMax<qint64>(size, 0)) {}

// A cursor over memory keeps every byte from the first in buf; a device cursor reads its window
// afresh from there.
bool ByteCursor::Seek(qint64 to) {
    if (to < 0 || to > size) return false;
    if (device) {
        if (!device->seek(origin + to)) return false;
        hi = 0;
        lo = 0;
    } else {
        lo = qsizetype(to);
    }
    pos = to;
    failed = false;
    return true;
}

bool ByteCursor::Fail() {
    pos = size;
    lo = hi;
    failed = true;
    return false;
}

// Moves the unread bytes to the front and reads until at least n are buffered: a full window,
// or what is left of the stream when that is less. Only a device cursor gets here, since a
// cursor over memory buffers all that is left.
bool ByteCursor::Fill(qsizetype n) {
    const qsizetype kept = Buffered();
    const qsizetype want = qsizetype(qMin<qint64>(qMax(window, n), Remaining()));
    if (buf.size() < want) buf.resize(want);
    char* p = buf.data();
    std::memmove(p, p + lo, size_t(kept));
    lo = 0;
    hi = kept;
    while (hi < want) {
        const qint64 got = device->read(p + hi, want - hi);
        if (got <= 0) return false;
        hi += qsizetype(got);
    }
    return true;
}

const char* ByteCursor::Take(qsizetype n) {
    if (failed || n < 0 || n > Remaining() || (n > Buffered() && !Fill(n))) {
        Fail();
        return nullptr;
    }
    const char* p = buf.constData() + lo;
    lo += n;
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

// What lies beyond the window is passed over on the device, not read.
bool ByteCursor::Skip(qint64 n) {
    if (failed || n < 0 || n > Remaining()) return Fail();
    if (n <= Buffered()) {
        lo += qsizetype(n);
    } else {
        const qint64 beyond = n - Buffered();
        lo = hi;
        if (!device->seek(device->pos() + beyond)) return Fail();
    }
    pos += n;
    return true;
}

bool ByteCursor::Copy(qint64 n, const Sink& sink) {
    if (failed || n < 0 || n > Remaining()) return Fail();
    const qsizetype piece = device ? window : qsizetype(qMax<qint64>(n, 1));
    while (n > 0) {
        const qsizetype k = qsizetype(qMin<qint64>(n, piece));
        const char* p = Take(k);
        if (!p) return false;
        sink(p, k);
        n -= k;
    }
    return true;
}

bool ByteCursor::ReadCount(std::uint32_t& n) {
    std::uint16_t w = 0;
    if (!U16(w)) return false;
    if (w != 0xFFFF) {
        n = w;
        return true;
    }
    return U32(n);
}

bool ByteCursor::StrLength(qsizetype& len, bool& wide) {
    wide = false;
    std::uint8_t n = 0;
    if (!U8(n)) return false;
    len = n;
    if (n != 0xFF) return true;
    std::uint16_t w = 0;
    if (!U16(w)) return false;
    len = w;
    if (w != 0xFFFE) return true;
    wide = true;
    std::uint8_t m = 0;
    if (!U8(m)) return false;
    std::uint16_t chars = m;
    if (m == 0xFF && !U16(chars)) return false;
    len = 2 * qsizetype(chars);
    return true;
}

// The text is decoded straight from the window: the raw view spares a copy per string.
bool ByteCursor::ReadStr(QString& s, bool& wide) {
    qsizetype len = 0;
    if (!StrLength(len, wide)) return false;
    const char* p = Take(len);
    if (!p) return false;
    const QByteArray view = QByteArray::fromRawData(p, len);
    s = wide ? WideToStr(view) : SjisToStr(view);
    return true;
}

bool ByteCursor::SkipStr() {
    qsizetype len = 0;
    bool wide = false;
    return StrLength(len, wide) && Skip(len);
}
