#pragma once

#include "dxf/dxf_byte_buffer.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>
#include <utility>

// The one formatter of DXF (group code, value) pairs: every line of a DXF file goes through
// it, into a byte buffer that the caller drains into the file, each line ended by CR LF. Numbers
// never follow the locale.
//
// A value that cannot be written faithfully does not end writing: the pair is still written
// (a non-finite real as "0.0"), the first such fault is kept, and the caller fails the save
// when Failed() says so. No value is ever written with a line break: control characters in a
// text become DXF's caret notation ("^J" for LF, "^M" for CR).
//
// Texts are UTF-8 for 2007 files. For R12 and 2000 they are code page 932, and a character it
// lacks is written as DXF's escape "\U+XXXX" of its UTF-16 unit; a character beyond the BMP
// becomes the escapes of its two surrogates, which readers join as UTF-16.
class TDxfPairWriter {
public:
    // ver as in the model: 0 R12, 1 2000, any other 2007.
    explicit TDxfPairWriter(int ver);

    // Right-aligned in six characters ("%6d"): the ordinary integer groups.
    void Int(int code, int v);
    // Right-aligned in nine characters ("%9d"): the 32-bit groups 90..92 of some records.
    void Int9(int code, int v);
    // Plain decimal: the line weights of entity records.
    void Plain(int code, int v);
    // The DXF real format: at most 15 significant digits rounded to 1e-14, always with a
    // decimal point ("12.0", "0.5", "2.5E-20"); "0.0" for |v| <= 1e-14.
    void Real(int code, double v);
    // Upper-case hexadecimal without leading zeros.
    void Handle(int code, quint64 h);
    // A text of the model (names, texts, file names), encoded for the version.
    void Text(int code, QStringView s);
    // A fixed ASCII keyword of the format ("SECTION", "AcDbEntity").
    void Keyword(int code, std::string_view s);
    // A constant of the format given as text: integer groups (by the ranges of their codes)
    // right-aligned like Int, any other written as it stands.
    void Fixed(int code, std::string_view value);
    // A value encoded before by EncodeText: names written many times are encoded once.
    void Encoded(int code, const QByteArray& value);
    QByteArray EncodeText(QStringView s) const;

    bool Failed() const { return !error_.isEmpty(); }
    const QString& Error() const { return error_; }
    QByteArray Data() const { return QByteArray(buf_.data(), qsizetype(buf_.size())); }
    size_t Size() const { return buf_.size(); }
    // Writes what was formatted so far to out and starts afresh; false when out failed.
    bool DrainTo(QIODevice& out);
    // Hands what was formatted so far over to bytes and goes on in the storage bytes held, which
    // must be empty.
    void SwapBuffer(TDxfByteBuffer& bytes) { std::swap(buf_, bytes); }

private:
    void Code(int code);
    void PaddedInt(long long v, int width);
    void EndLine() { buf_.append("\r\n", 2); }
    template <class Buffer>
    void AppendText(Buffer& to, QStringView s) const;

    TDxfByteBuffer buf_;
    bool utf8_;
    QString error_;
};
