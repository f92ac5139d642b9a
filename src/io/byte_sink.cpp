/*
 * Builds a field of n pad bytes, lets the converter write the text into it, then appends the whole
 * field.
 */
#include "io/byte_sink.h"

#include "common/byte_fields.h"

void ByteSink::SjisZ(const QString& s, int n) {
    QByteArray field(n, '\0');
    StrToSjisZ(field.data(), s, n);
    bytes.append(field);
}

void ByteSink::SjisSp(const QString& s, int n) {
    QByteArray field(n, ' ');
    StrToSjisSp(field.data(), s, n);
    bytes.append(field);
}
