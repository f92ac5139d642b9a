#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <functional>

// A bounded little-endian reader over bytes held in memory or read from a device through a
// window of bounded size. The size of the whole stream is known up front, so every read checks
// what is left, wherever the window stands. A read that does not fit fails, leaves its
// destination unchanged and consumes the rest, so that every later read fails too (a stream that
// hit its end stays there). A device that delivers fewer bytes than its size promised fails the
// same way.
class ByteCursor {
public:
    static constexpr qsizetype kDefaultWindow = 256 * 1024;

    explicit ByteCursor(const QByteArray& bytes);
    // The device's next size bytes, from its current position; window is the buffer's usual size.
    ByteCursor(QIODevice& device, qint64 size, qsizetype window = kDefaultWindow);

    qint64 Pos() const { return pos; }
    qint64 Remaining() const { return size - pos; }
    bool Failed() const { return failed; }
    // Back to the first byte with nothing failed, for a second read of the same stream; false
    // when the device cannot seek back.
    bool Rewind() { return Seek(0); }
    // To byte `to` of the stream with nothing failed, for a second read of a part of it; false,
    // with nothing changed, when `to` lies outside the stream or the device cannot seek there.
    bool Seek(qint64 to);

    bool U8(std::uint8_t& v);
    bool U16(std::uint16_t& v);
    bool U32(std::uint32_t& v);
    bool I32(int& v);
    bool F64(double& v);
    bool Bytes(qsizetype n, QByteArray& out);
    // A view of the next n bytes, valid until the next read; nullptr on failure. A view longer
    // than the window widens it: pass large spans with Copy instead.
    const char* Take(qsizetype n);
    bool Skip(qint64 n);
    // Hands the next n bytes to sink in pieces of at most the window's size.
    using Sink = std::function<void(const char* data, qsizetype n)>;
    bool Copy(qint64 n, const Sink& sink);

    // A count: a 16-bit word, or 0xFFFF and a 32-bit count.
    bool ReadCount(std::uint32_t& n);
    // An archive string: 8-bit (code page 932) text of a byte or word length, or, after the word
    // 0xFFFE, UTF-16LE text; wide tells which. Both forms stop at the first zero character.
    bool ReadStr(QString& s, bool& wide);
    // Passes over an archive string without decoding it.
    bool SkipStr();

private:
    bool Fail();
    bool Fill(qsizetype n);
    qsizetype Buffered() const { return hi - lo; }
    template <class T>
    bool ReadLE(T& v);
    // The length in bytes of the archive string that starts here, and whether it is UTF-16LE.
    bool StrLength(qsizetype& len, bool& wide);

    QIODevice* device = nullptr; // none: every byte is already in buf
    qint64 origin = 0;           // the device's position at the first byte
    qsizetype window = 0;
    QByteArray buf;
    qsizetype lo = 0; // unread bytes are buf[lo, hi)
    qsizetype hi = 0;
    qint64 pos = 0;
    qint64 size = 0;
    bool failed = false;
};
