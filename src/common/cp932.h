#pragma once

#include <QByteArray>
#include <QString>

// The one converter between UTF-16 and Windows code page 932, the 8-bit encoding of every
// Jw_cad file. Byte 0x5C is the backslash and 0x7E the tilde, and the NEC and IBM extension
// characters are mapped, unlike plain Shift_JIS.
namespace Cp932 {

QString Decode(const char* data, qsizetype size);
inline QString Decode(const QByteArray& bytes) { return Decode(bytes.constData(), bytes.size()); }
QByteArray Encode(const QString& s);

} // namespace Cp932
