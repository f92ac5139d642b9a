#include "common/numbers.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// sign(x) * Int(|x| / unit + 0.5) * unit, Int truncating towards zero.
double RoundToUnit(double x, double unit) {
    const double v = std::trunc(std::fabs(x) / unit + 0.5) * unit;
    return x < 0 ? -v : v;
}

// The default locale's decimal separator; Qt 6 gives it as a string.
QString DecimalPoint() {
    return QLocale().decimalPoint();
}

// A locale's fixed notation of x with n decimals; a text that rounds to zero loses its minus
// sign ("-0.00" -> "0.00").
QString FixedText(const QLocale& loc, double x, int n) {
    n = n < 0 ? 0 : (n > 18 ? 18 : n); // Delphi's Format precision for fixed notation is 0..18
    const QString s = loc.toString(x, 'f', n);
    const QString minus = loc.negativeSign();
    if (!s.startsWith(minus)) return s;
    for (QChar c : s)
        if (c.digitValue() > 0) return s;
    return s.mid(minus.size());
}

} // namespace

bool IsFiniteVal(double x) {
    return std::isfinite(x);
}

double Round12(double x) {
    return RoundToUnit(x, 1e-12);
}

double Round14(double x) {
    return RoundToUnit(x, 1e-14);
}

double RoundPlaces(double x, int places, int mode) {
    static constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double m = (places >= 1 && places <= 9) ? kPow10[places] : 1.0;
    double v = std::fabs(x) * m;
    if (mode == 1)
        v += 0.9999999999;
    else if (mode != 0)
        v += 0.5;
    const double r = std::trunc(v) / m;
    return x < 0 ? -r : r;
}

bool SameVal(double a, double b) {
    return std::fabs(b - a) <= 1e-12;
}

bool SamePt(double x1, double y1, double x2, double y2) {
    return SameVal(x1, x2) && SameVal(y1, y2);
}

void SwapInt(int& a, int& b) {
    std::swap(a, b);
}

void SwapDbl(double& a, double& b) {
    std::swap(a, b);
}

int StrToIntZ(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    if (i == s.size()) return 0;
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return 0;
        v = v * 10 + (c - u'0');
        if (v > limit) return 0;
    }
    return static_cast<int>(negative ? -v : v);
}

double StrToFltZ(const QString& s) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(s.trimmed(), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString IntStr(long long n) {
    return QString::number(n);
}

// Delphi's FloatToStr: the value rounded to 15 significant digits, fixed notation when it has
// at most 15 integer digits and is at least 0.00001 in magnitude, otherwise "d.dddE[-]x".
namespace {

// FltStr's digits with the given decimal separator.
QString FltText(double x, const QString& point) {
    if (std::isnan(x)) return QStringLiteral("NAN");
    if (std::isinf(x)) return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (x == 0) return QStringLiteral("0");

    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x)); // "d.ddddddddddddddde[+-]xx"
    QString digits = QString::fromLatin1(buf, 1) + QString::fromLatin1(buf + 2, 14);
    const int exp = std::atoi(buf + 17);
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString out = x < 0 ? QStringLiteral("-") : QString();
    if (exp >= -5 && exp < 15) {
        if (exp < 0) {
            out += u'0' + point + QString(-exp - 1, u'0') + digits;
        } else if (digits.size() <= exp + 1) {
            out += digits + QString(exp + 1 - digits.size(), u'0');
        } else {
            out += digits.left(exp + 1) + point + digits.mid(exp + 1);
        }
        return out;
    }
    out += digits.left(1);
    if (digits.size() > 1) out += point + digits.mid(1);
    return out + u'E' + QString::number(exp);
}

} // namespace

QString FltStr(double x) {
    return FltText(x, DecimalPoint());
}

QString FltStrDot(double x) {
    return FltText(x, QStringLiteral("."));
}

QString FixStr(double x, int n) {
    QLocale loc;
    loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
    return FixedText(loc, x, n);
}

QString NumStr(double x, int n) {
    return FixedText(QLocale(), x, n);
}
