#include "render/text_variables.h"

#include "common/date_time.h"
#include "common/date_variables.h"
#include "common/file_utils.h"
#include "common/numbers.h"
#include "common/string_utils.h"

#include <QStringList>

#include <cmath>

namespace {

// The code's last character is a digit that the value uses: "$F1".."$F9", "%f1".."%ff".
enum class Digit { None, Decimal, Hex };

using ValueFn = QString (*)(const TTextVarSources& v, int digit);

// The codes that are no dates; those are in common/date_variables.
struct Row {
    const char16_t* prefixes; // the first characters this row accepts
    const char16_t* suffix;   // the rest of the code, before any digit
    Digit digit;
    ValueFn value;
};

QString FileName(const TTextVarSources& v, int) {
    return v.info.CurFileName;
}

// The folder d levels above the file; the path's first field when there are fewer.
QString Folder(const TTextVarSources& v, int d) {
    QStringList parts;
    const int last = SplitDelim2(v.info.CurFileName, parts, 80);
    const int i = last - d;
    return parts.value(i < 0 ? 0 : i);
}

QString NameWithExt(const TTextVarSources& v, int) {
    return NameOf(v.info.CurFileName);
}

QString NameWithoutExt(const TTextVarSources& v, int) {
    return SwapExt(NameOf(v.info.CurFileName), QString());
}

QString NameHead(const TTextVarSources& v, int n) {
    return NameWithoutExt(v, 0).left(n);
}

QString DrawTime(const TTextVarSources& v, int) {
    return v.info.DrawTimeText;
}

QString Memo(const TTextVarSources& v, int) {
    return v.info.MemoText;
}

QString Memo1(const TTextVarSources& v, int) {
    return v.info.MemoLine1;
}

QString Memo2(const TTextVarSources& v, int) {
    return v.info.MemoRest;
}

// A damaged scale (zero, negative, not finite) counts as 1, as the drawing code does.
double SoundScale(double s) {
    return IsFiniteVal(s) && s > 0 ? s : 1.0;
}

// "1/q" for a reduction q >= 1, else the enlargement Int(inverse10 + 0.5) / 10 and "/1";
// inverse10 is 10 / q, computed by the caller in the order that keeps its rounding.
QString ScaleText(double q, double inverse10, bool withUnit) {
    if (!IsFiniteVal(q) || q <= 0 || (q < 1 && !IsFiniteVal(inverse10))) q = 1;
    if (q >= 1) return (withUnit ? QStringLiteral("1/") : QString()) + FltStr(q);
    const QString r = FltStr(std::trunc(inverse10 + 0.5) / 10);
    return withUnit ? r + QStringLiteral("/1") : r;
}

QString LayerScale(const TTextVarSources& v, bool withUnit) {
    const double s = SoundScale(v.CurGLayScale);
    return ScaleText(s, 10 / s, withUnit);
}

QString PrintRatio(const TTextVarSources& v, bool withUnit) {
    const double g = SoundScale(v.CurGLayScale);
    const double p = SoundScale(v.info.PrintScale);
    return ScaleText(g / p, 10 * p / g, withUnit);
}

QString LayerScaleText(const TTextVarSources& v, int) {
    return LayerScale(v, true);
}

QString LayerScaleNumber(const TTextVarSources& v, int) {
    return LayerScale(v, false);
}

QString PrintRatioText(const TTextVarSources& v, int) {
    return PrintRatio(v, true);
}

QString PrintRatioNumber(const TTextVarSources& v, int) {
    return PrintRatio(v, false);
}

constexpr const char16_t* kNow = u"$&%";

// No string matches two rows, nor a row and a date code.
constexpr Row kRows[] = {
    {kNow, u"F", Digit::None, FileName},
    {kNow, u"F", Digit::Decimal, Folder},
    {u"%", u"f", Digit::None, NameWithExt},
    {u"$&", u"f", Digit::None, NameWithoutExt},
    {u"$&%_=", u"T", Digit::None, DrawTime},
    {u"%", u"mm", Digit::None, Memo},
    {u"%", u"m1", Digit::None, Memo1},
    {u"%", u"m2", Digit::None, Memo2},
    {u"%", u"SS", Digit::None, LayerScaleText},
    {u"%", u"SP", Digit::None, PrintRatioText},
    {u"%", u"ss", Digit::None, LayerScaleNumber},
    {u"%", u"sp", Digit::None, PrintRatioNumber},
    {u"%", u"f", Digit::Hex, NameHead},
};

// The value of a trailing digit, 0 when the character is not one the row accepts.
int DigitValue(Digit kind, QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'1' && u <= u'9') return u - u'0';
    if (kind == Digit::Hex && u >= u'a' && u <= u'f') return u - u'a' + 10;
    return 0;
}

// Matches s against a row; on success gives the digit the value uses.
bool Matches(const Row& row, QStringView s, int& digit) {
    if (!QStringView(row.prefixes).contains(s.front())) return false;
    const QStringView rest = s.mid(1);
    const QStringView suffix(row.suffix);
    if (row.digit == Digit::None) return rest == suffix;
    if (rest.size() != suffix.size() + 1 || !rest.startsWith(suffix)) return false;
    digit = DigitValue(row.digit, rest.back());
    return digit != 0;
}

// The date and time a code shows; the clock is read only when no time was given. A file time
// that is no date (a damaged file) gives an invalid time, which shows nothing.
QDateTime TimeFor(const TTextVarSources& v, DateClock clock, const QDateTime* now) {
    if (clock == DateClock::File) return DateTimeToQt(v.info.CurFileTime);
    return now ? *now : QDateTime::currentDateTime();
}

QString UserVariable(const TRefVars& refVars, const QString& name) {
    for (const TRefVarEntry& var : refVars)
        if (var.name == name) return var.value;
    return name;
}

bool IsCodeStart(QChar c) {
    return c == u'$' || c == u'&' || c == u'%' || c == u'_' || c == u'=';
}

// now may be null: the clock is then read only for a code that shows it.
bool Expand(QString& s, const TTextVarSources& v, const QDateTime* now) {
    if (s.size() < 2 || !IsCodeStart(s.front())) return false;
    if (const auto clock = DateVariableClock(s)) {
        s = DateVariableValue(s, TimeFor(v, *clock, now));
        return true;
    }
    for (const Row& row : kRows) {
        int digit = 0;
        if (Matches(row, s, digit)) {
            s = row.value(v, digit);
            return true;
        }
    }
    if (!s.startsWith(u"%%")) return false;
    s = UserVariable(v.refVars, s);
    return true;
}

} // namespace

bool TextVariable(QString& s, const TTextVarSources& vars, const QDateTime& now) {
    return Expand(s, vars, &now);
}

bool TextVariable(QString& s, const TTextVarSources& vars) {
    return Expand(s, vars, nullptr);
}
