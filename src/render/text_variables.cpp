#include "render/text_variables.h"

#include "common/date_time.h"
#include "common/file_utils.h"
#include "common/globals.h"
#include "common/numbers.h"
#include "common/string_utils.h"
#include "common/wareki.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// How a value of exactly one character is widened.
enum class Pad { None, Space, Zero, Trailing };

// How a row chooses its padding: never, always with spaces, or from the code's first character
// ("&" and "_" spaces, "%" and "=" zeros, "$" none — or a trailing space for the era years).
enum class PadRule { None, Space, ByPrefix, ByPrefixTrailing };

// The code's last character is a digit that the value uses: "$F1".."$F9", "%f1".."%ff".
enum class Digit { None, Decimal, Hex };

// A date and time to show: the clock's ("$", "&", "%") or the file's ("_", "=").
struct Stamp {
    QDate date;
    QTime time;
};

struct Context {
    Stamp at;
    Pad pad = Pad::None;
    int digit = 0;
};

using ValueFn = QString (*)(const Context&);

struct Row {
    const char16_t* prefixes; // the first characters this row accepts
    const char16_t* suffix;   // the rest of the code, before any digit
    Digit digit;
    bool timed; // the value is a date or time
    PadRule pad;
    ValueFn value;
};

QString Padded(const QString& v, Pad pad) {
    if (v.size() != 1) return v;
    switch (pad) {
    case Pad::Space:
        return u' ' + v;
    case Pad::Zero:
        return u'0' + v;
    case Pad::Trailing:
        return v + u' ';
    case Pad::None:
        break;
    }
    return v;
}

QString Num(int n, Pad pad) {
    return Padded(QString::number(n), pad);
}

QString TwoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

// "yyyy/" then the month and the day, padded as asked, with "/" between.
QString DateText(const Context& c) {
    const QDate d = c.at.date;
    return QString::number(d.year()).rightJustified(4, u'0') + u'/' + Num(d.month(), c.pad) + u'/' +
           Num(d.day(), c.pad);
}

QString DateTimeText(const Context& c) {
    const QTime t = c.at.time;
    return DateText(c) + u' ' + TwoDigits(t.hour()) + u':' + TwoDigits(t.minute()) + u':' +
           TwoDigits(t.second());
}

struct Era {
    QString name;    // with Reiwa
    QString year;    // with Reiwa
    QString oldYear; // counted as if Heisei went on
};

Era EraOf(const QDate& date) {
    const auto day = static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(date));
    QString gregorian, oldName;
    Era e;
    WarekiOf(day, gregorian, oldName, e.oldYear, e.name, e.year);
    return e;
}

QString EraYearOrGan(const Era& e, Pad pad) {
    return e.year == u"1" ? QStringLiteral("元") : Padded(e.year, pad);
}

QString FileName(const Context&) {
    return CurFileName;
}

// The folder d levels above the file; the path's first field when there are fewer.
QString Folder(const Context& c) {
    QStringList parts;
    const int last = SplitDelim2(CurFileName, parts, 80);
    const int i = last - c.digit;
    return parts.value(i < 0 ? 0 : i);
}

QString NameWithExt(const Context&) {
    return NameOf(CurFileName);
}

QString NameWithoutExt(const Context&) {
    return SwapExt(NameOf(CurFileName), QString());
}

QString NameHead(const Context& c) {
    return NameWithoutExt(c).left(c.digit);
}

QString JapaneseDate(const Context& c) {
    const Era e = EraOf(c.at.date);
    return e.name + EraYearOrGan(e, Pad::None) + u'年' + Num(c.at.date.month(), c.pad) + u'月' +
           Num(c.at.date.day(), c.pad) + u'日';
}

QString ShortYear(const Context& c) {
    return Num(c.at.date.year() % 100, c.pad);
}

QString EraOldYear(const Context& c) {
    return Padded(EraOf(c.at.date).oldYear, c.pad);
}

QString EraYear(const Context& c) {
    return EraYearOrGan(EraOf(c.at.date), c.pad);
}

QString EraName(const Context& c) {
    return EraOf(c.at.date).name;
}

QString EraNameYear(const Context& c) {
    const Era e = EraOf(c.at.date);
    return e.name + EraYearOrGan(e, c.pad);
}

QString EraNameYearNen(const Context& c) {
    return EraNameYear(c) + u'年';
}

QString Month(const Context& c) {
    return Num(c.at.date.month(), c.pad);
}

QString Day(const Context& c) {
    return Num(c.at.date.day(), c.pad);
}

QString LocaleWeekday(const Context& c) {
    return QLocale().dayName(c.at.date.dayOfWeek(), QLocale::ShortFormat);
}

QString MonthAbbrev(const Context& c) {
    static constexpr const char16_t* kMonths[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                  u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
    return QString::fromUtf16(kMonths[c.at.date.month() - 1]);
}

// Only the Japanese names are translated; any other locale's name stays as it is.
QString EnglishWeekday(const Context& c) {
    static constexpr struct {
        char16_t japanese;
        const char16_t* english;
    } kDays[] = {{u'日', u"SUN"}, {u'月', u"MON"}, {u'火', u"TUE"}, {u'水', u"WED"},
                 {u'木', u"THU"}, {u'金', u"FRI"}, {u'土', u"SAT"}};
    const QString name = LocaleWeekday(c);
    for (const auto& d : kDays)
        if (name == QChar(d.japanese)) return QString::fromUtf16(d.english);
    return name;
}

QString AmPm(const Context& c) {
    return c.at.time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

QString ZenGo(const Context& c) {
    return c.at.time.hour() < 12 ? QStringLiteral("前") : QStringLiteral("後");
}

// The 12-hour clock with 12 shown as 0.
QString Hour12(const Context& c) {
    return Num(c.at.time.hour() % 12, c.pad);
}

QString Hour(const Context& c) {
    return Num(c.at.time.hour(), c.pad);
}

QString Minute(const Context& c) {
    return Num(c.at.time.minute(), c.pad);
}

QString Second(const Context& c) {
    return Num(c.at.time.second(), c.pad);
}

QString DrawTime(const Context&) {
    return DrawTimeText;
}

QString Memo(const Context&) {
    return MemoText;
}

QString Memo1(const Context&) {
    return MemoLine1;
}

QString Memo2(const Context&) {
    return MemoRest;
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

QString LayerScale(bool withUnit) {
    const double s = SoundScale(CurGLayScale);
    return ScaleText(s, 10 / s, withUnit);
}

QString PrintRatio(bool withUnit) {
    const double g = SoundScale(CurGLayScale);
    const double p = SoundScale(PrintScale);
    return ScaleText(g / p, 10 * p / g, withUnit);
}

QString LayerScaleText(const Context&) {
    return LayerScale(true);
}

QString LayerScaleNumber(const Context&) {
    return LayerScale(false);
}

QString PrintRatioText(const Context&) {
    return PrintRatio(true);
}

QString PrintRatioNumber(const Context&) {
    return PrintRatio(false);
}

constexpr const char16_t* kAll = u"$&%_=";
constexpr const char16_t* kNow = u"$&%";
constexpr const char16_t* kFile = u"_=";

// Tried from top to bottom; the first row that matches gives the value.
constexpr Row kRows[] = {
    {kNow, u"F", Digit::None, false, PadRule::None, FileName},
    {kNow, u"F", Digit::Decimal, false, PadRule::None, Folder},
    {kFile, u"F", Digit::None, true, PadRule::ByPrefix, DateTimeText},
    {u"%", u"f", Digit::None, false, PadRule::None, NameWithExt},
    {u"$&", u"f", Digit::None, false, PadRule::None, NameWithoutExt},
    {kFile, u"f", Digit::None, true, PadRule::ByPrefix, DateText},
    {kAll, u"j", Digit::None, true, PadRule::Space, DateText},
    {kAll, u"J", Digit::None, true, PadRule::Space, JapaneseDate},
    {kAll, u"y", Digit::None, true, PadRule::ByPrefix, ShortYear},
    {kAll, u"Y", Digit::None, true, PadRule::ByPrefixTrailing, EraOldYear},
    {kAll, u"E", Digit::None, true, PadRule::ByPrefixTrailing, EraYear},
    {kAll, u"G", Digit::None, true, PadRule::ByPrefixTrailing, EraYear},
    {kAll, u"GＧ", Digit::None, true, PadRule::None, EraName},
    {kAll, u"GＧＥ", Digit::None, true, PadRule::ByPrefixTrailing, EraNameYear},
    {kAll, u"GＧＥＥ", Digit::None, true, PadRule::ByPrefixTrailing, EraNameYearNen},
    {kAll, u"m", Digit::None, true, PadRule::ByPrefix, Month},
    {kAll, u"d", Digit::None, true, PadRule::ByPrefix, Day},
    {kAll, u"w", Digit::None, true, PadRule::None, LocaleWeekday},
    {kAll, u"W", Digit::None, true, PadRule::None, LocaleWeekday},
    {kAll, u"ma", Digit::None, true, PadRule::None, MonthAbbrev},
    {kAll, u"wa", Digit::None, true, PadRule::None, EnglishWeekday},
    {kAll, u"n", Digit::None, true, PadRule::None, AmPm},
    {kAll, u"N", Digit::None, true, PadRule::None, ZenGo},
    {kAll, u"h", Digit::None, true, PadRule::ByPrefix, Hour12},
    {kAll, u"H", Digit::None, true, PadRule::ByPrefix, Hour},
    {kAll, u"M", Digit::None, true, PadRule::ByPrefix, Minute},
    {kAll, u"S", Digit::None, true, PadRule::ByPrefix, Second},
    {kAll, u"T", Digit::None, false, PadRule::None, DrawTime},
    {u"%", u"mm", Digit::None, false, PadRule::None, Memo},
    {u"%", u"m1", Digit::None, false, PadRule::None, Memo1},
    {u"%", u"m2", Digit::None, false, PadRule::None, Memo2},
    {u"%", u"SS", Digit::None, false, PadRule::None, LayerScaleText},
    {u"%", u"SP", Digit::None, false, PadRule::None, PrintRatioText},
    {u"%", u"ss", Digit::None, false, PadRule::None, LayerScaleNumber},
    {u"%", u"sp", Digit::None, false, PadRule::None, PrintRatioNumber},
    {u"%", u"f", Digit::Hex, false, PadRule::None, NameHead},
};

bool IsFileTimePrefix(QChar c) {
    return c == u'_' || c == u'=';
}

Pad PadOf(PadRule rule, QChar prefix) {
    switch (rule) {
    case PadRule::None:
        return Pad::None;
    case PadRule::Space:
        return Pad::Space;
    case PadRule::ByPrefix:
    case PadRule::ByPrefixTrailing:
        break;
    }
    if (prefix == u'&' || prefix == u'_') return Pad::Space;
    if (prefix == u'%' || prefix == u'=') return Pad::Zero;
    return rule == PadRule::ByPrefixTrailing ? Pad::Trailing : Pad::None;
}

// The value of a trailing digit, 0 when the character is not one the row accepts.
int DigitValue(Digit kind, QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'1' && u <= u'9') return u - u'0';
    if (kind == Digit::Hex && u >= u'a' && u <= u'f') return u - u'a' + 10;
    return 0;
}

// Matches s against a row; on success fills the digit and the padding of the context.
bool Matches(const Row& row, QStringView s, Context& c) {
    if (!QStringView(row.prefixes).contains(s.front())) return false;
    const QStringView rest = s.mid(1);
    const QStringView suffix(row.suffix);
    if (row.digit == Digit::None) {
        if (rest != suffix) return false;
    } else {
        if (rest.size() != suffix.size() + 1 || !rest.startsWith(suffix)) return false;
        c.digit = DigitValue(row.digit, rest.back());
        if (c.digit == 0) return false;
    }
    c.pad = PadOf(row.pad, s.front());
    return true;
}

const Row* FindRow(QStringView s, Context& c) {
    for (const Row& row : kRows)
        if (Matches(row, s, c)) return &row;
    return nullptr;
}

// The date and time a code shows: the file's for "_" and "=", else the clock's.
QDateTime TimeFor(QChar prefix, const QDateTime* now) {
    if (IsFileTimePrefix(prefix)) return DateTimeToQt(CurFileTime);
    return now ? *now : QDateTime::currentDateTime();
}

QString UserVariable(const QString& name) {
    const qsizetype n = qMin<qsizetype>(RefVarN, RefVars.size());
    for (qsizetype i = 0; i < n; ++i)
        if (RefVars[i].name == name) return RefVars[i].value;
    return name;
}

bool IsCodeStart(QChar c) {
    return c == u'$' || c == u'&' || c == u'%' || IsFileTimePrefix(c);
}

// now may be null: the clock is then read only for a code that shows it.
bool Expand(QString& s, const QDateTime* now) {
    if (s.size() < 2 || !IsCodeStart(s.front())) return false;
    Context c;
    const Row* row = FindRow(s, c);
    if (!row) {
        if (!s.startsWith(u"%%")) return false;
        s = UserVariable(s);
        return true;
    }
    if (row->timed) {
        const QDateTime t = TimeFor(s.front(), now);
        // A time that is no date (a damaged file time) shows nothing.
        if (!t.isValid()) {
            s.clear();
            return true;
        }
        c.at = {t.date(), t.time()};
    }
    s = row->value(c);
    return true;
}

} // namespace

bool TextVariable(QString& s, const QDateTime& now) {
    return Expand(s, &now);
}

bool TextVariable(QString& s) {
    return Expand(s, nullptr);
}
