#include "common/byte_fields.h"

#include "common/cp932.h"

#include <QtEndian>

#include <cstring>

namespace {

// Fill field[0..n) with pad, then copy the Shift-JIS bytes of s that fit; a two-byte character
// that would not fit whole ends the copy.
void StrToSjisPadded(char* field, const QString& s, int n, char pad) {
    if (!field || n <= 0) return;
    std::memset(field, pad, static_cast<size_t>(n));
    const QByteArray bytes = Cp932::Encode(s);
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype len = Cp932::IsLeadByte(bytes[i]) && i + 1 < bytes.size() ? 2 : 1;
        if (i + len > n) break;
        std::memcpy(field + i, bytes.constData() + i, static_cast<size_t>(len));
        i += len;
    }
}

} // namespace

QByteArray StrToSjis(const QString& s) {
    return Cp932::Encode(s);
}

// A zero byte is never part of a two-byte character, so the first zero byte is the first zero
// character.
QString SjisToStr(const QByteArray& bytes) {
    return Cp932::Decode(bytes.constData(), CStrLen(bytes));
}

int SjisLen(const QString& s) {
    return CStrLen(Cp932::Encode(s));
}

int CStrLen(const QByteArray& bytes) {
    return static_cast<int>(qstrnlen(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void StrToSjisZ(char* field, const QString& s, int n) {
    StrToSjisPadded(field, s, n, '\0');
}

void StrToSjisSp(char* field, const QString& s, int n) {
    StrToSjisPadded(field, s, n, ' ');
}

QByteArray StrToWide(const QString& s) {
    QByteArray out(s.size() * 2, Qt::Uninitialized);
    char* p = out.data();
    for (QChar c : s) {
        qToLittleEndian<quint16>(c.unicode(), p);
        p += 2;
    }
    return out;
}

QString WideToStr(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const quint16 u = qFromLittleEndian<quint16>(bytes.constData() + i);
        if (u == 0) break;
        out += QChar(u);
    }
    return out;
}

void FillBytes(char* field, char v, int n) {
    if (field && n > 0) std::memset(field, v, static_cast<size_t>(n));
}
