#include "dos/jwc_header_text.h"

#include <cmath>
#include <limits>

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The length of the number at the start of s (after blanks were skipped), or 0 when there is
// none; fraction and exponent only when asked for.
qsizetype NumberLength(const QString& s, bool real) {
    qsizetype i = 0;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < s.size() && IsDigit(s[i]))
            ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    qsizetype mantissa = digits();
    if (real && i < s.size() && s[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return 0;
    if (real && i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
        if (digits() == 0) return 0;
    }
    return i;
}

// The value without its leading blanks when all of it is one number, else an empty string.
QString WholeNumber(const QString& value, bool real) {
    qsizetype start = 0;
    while (start < value.size() && (value[start] == u' ' || value[start] == u'\t'))
        ++start;
    const QString s = value.mid(start);
    const qsizetype n = NumberLength(s, real);
    if (n == 0 || (n < s.size() && s[n] != QChar(u'\0'))) return {};
    return s.left(n);
}

int Hex(const QString& part) {
    bool ok = false;
    const int v = part.toInt(&ok, 16);
    return ok ? v : 0;
}

} // namespace

QStringList SplitPara(const QString& text, int count) {
    QStringList values(count, QStringLiteral("0"));
    QString rest = text;
    for (int k = 0; k < count && !rest.isEmpty(); ++k) {
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0) {
            values[k] = rest;
            break;
        }
        values[k] = rest.left(comma);
        rest = rest.mid(comma + 1);
    }
    return values;
}

int ParaInt(const QString& value) {
    bool ok = false;
    const int v = WholeNumber(value, false).toInt(&ok);
    return ok ? v : 0;
}

// A value beyond what a Single holds reads as 0 too.
float ParaNum(const QString& value) {
    bool ok = false;
    const double v = WholeNumber(value, true).toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return 0;
    return float(v);
}

int ParaAddress(const QString& value) {
    return Hex(value.mid(0, 4)) * 16 + Hex(value.mid(5, 4));
}
