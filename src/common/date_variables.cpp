/*
 * Looks up a date code in a table of rows, each matching a set of first characters and a fixed
 * rest, and has the row's function build the text from the date and time. The padding a value gets
 * comes from the row's rule and the code's first character. It is worked out once and passed to
 * the function inside a Context. Era values come from WarekiOf, given the date as a whole-day
 * TDateTime.
 */
#include "common/date_variables.h"

#include "common/wareki.h"

#include <QLocale>

namespace {

// How a value of exactly one character is widened.
enum class Pad { None, Space, Zero, Trailing };

// How a row chooses its padding: never, always with spaces, or from the code's first character
// ("&" and "_" spaces, "%" and "=" zeros, "$" none — or a trailing space for the era years).
enum class PadRule { None, Space, ByPrefix, ByPrefixTrailing };

// The date and time of one lookup, with the padding already settled from the row and the first
// character.
struct Context {
    QDate date;
    QTime time;
    Pad pad = Pad::None;
};

using ValueFn = QString (*)(const Context&);

struct Row {
    const char16_t* prefixes; // the first characters this row accepts
    const char16_t* suffix;   // the rest of the code
    PadRule pad;
    ValueFn value;
};

// Only one-character values are widened, so 5 with Pad::Zero gives "05" while 12 stays "12".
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

// Always two digits, whatever padding the code asks for, for the time in DateTimeText.
QString TwoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

// "yyyy/" then the month and the day, padded as asked, with "/" between.
QString DateText(const Context& c) {
    // The year is zero-filled to four digits, so year 987 shows as "0987".
    return QString::number(c.date.year()).rightJustified(4, u'0') + u'/' +
           Num(c.date.month(), c.pad) + u'/' + Num(c.date.day(), c.pad);
}

QString DateTimeText(const Context& c) {
    return DateText(c) + u' ' + TwoDigits(c.time.hour()) + u':' + TwoDigits(c.time.minute()) +
           u':' + TwoDigits(c.time.second());
}

struct Era {
    QString name;    // with Reiwa
    QString year;    // with Reiwa
    QString oldYear; // counted as if Heisei went on
};

// WarekiOf takes a TDateTime, and the whole days since 1899-12-30 stand for midnight of the date;
// its Gregorian text and its other era name are not used here.
Era EraOf(const QDate& date) {
    const auto day = static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(date));
    QString gregorian, oldName;
    Era e;
    WarekiOf(day, gregorian, oldName, e.oldYear, e.name, e.year);
    return e;
}

// The first year of an era shows as 元 rather than 1, and it is never padded.
QString EraYearOrGan(const Era& e, Pad pad) {
    return e.year == u"1" ? QStringLiteral("元") : Padded(e.year, pad);
}

// The year here is never padded; only the month and the day follow the code's padding.
QString JapaneseDate(const Context& c) {
    const Era e = EraOf(c.date);
    return e.name + EraYearOrGan(e, Pad::None) + u'年' + Num(c.date.month(), c.pad) + u'月' +
           Num(c.date.day(), c.pad) + u'日';
}

QString ShortYear(const Context& c) {
    return Num(c.date.year() % 100, c.pad);
}

QString EraOldYear(const Context& c) {
    return Padded(EraOf(c.date).oldYear, c.pad);
}

QString EraYear(const Context& c) {
    return EraYearOrGan(EraOf(c.date), c.pad);
}

QString EraName(const Context& c) {
    return EraOf(c.date).name;
}

QString EraNameYear(const Context& c) {
    const Era e = EraOf(c.date);
    return e.name + EraYearOrGan(e, c.pad);
}

QString EraNameYearNen(const Context& c) {
    return EraNameYear(c) + u'年';
}

QString Month(const Context& c) {
    return Num(c.date.month(), c.pad);
}

QString Day(const Context& c) {
    return Num(c.date.day(), c.pad);
}

QString Weekday(const Context& c) {
    return ShortWeekdayName(c.date);
}

QString MonthAbbrev(const Context& c) {
    static constexpr const char16_t* kMonths[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                  u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
    // month() runs from 1 to 12, so January picks JAN at index 0.
    return QString::fromUtf16(kMonths[c.date.month() - 1]);
}

// Only the Japanese names are translated; any other locale's name stays as it is.
QString WeekdayInEnglish(const Context& c) {
    const QString name = ShortWeekdayName(c.date);
    const QString english = EnglishWeekdayOf(name);
    return english.isEmpty() ? name : english;
}

QString AmPm(const Context& c) {
    return c.time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

QString ZenGo(const Context& c) {
    return c.time.hour() < 12 ? QStringLiteral("前") : QStringLiteral("後");
}

// The 12-hour clock with 12 shown as 0.
QString Hour12(const Context& c) {
    // 15:00 gives 3 and 12:00 gives 0.
    return Num(c.time.hour() % 12, c.pad);
}

QString Hour(const Context& c) {
    return Num(c.time.hour(), c.pad);
}

QString Minute(const Context& c) {
    return Num(c.time.minute(), c.pad);
}

QString Second(const Context& c) {
    return Num(c.time.second(), c.pad);
}

// Codes served only by the file's clock begin with "_" or "=", which DateVariableClock maps to
// DateClock::File.
constexpr const char16_t* kAll = u"$&%_=";
constexpr const char16_t* kFile = u"_=";

// No string matches two rows.
constexpr Row kRows[] = {
    {kFile, u"F", PadRule::ByPrefix, DateTimeText},
    {kFile, u"f", PadRule::ByPrefix, DateText},
    {kAll, u"j", PadRule::Space, DateText},
    {kAll, u"J", PadRule::Space, JapaneseDate},
    {kAll, u"y", PadRule::ByPrefix, ShortYear},
    {kAll, u"Y", PadRule::ByPrefixTrailing, EraOldYear},
    {kAll, u"E", PadRule::ByPrefixTrailing, EraYear},
    {kAll, u"G", PadRule::ByPrefixTrailing, EraYear},
    {kAll, u"GＧ", PadRule::None, EraName},
    {kAll, u"GＧＥ", PadRule::ByPrefixTrailing, EraNameYear},
    {kAll, u"GＧＥＥ", PadRule::ByPrefixTrailing, EraNameYearNen},
    {kAll, u"m", PadRule::ByPrefix, Month},
    {kAll, u"d", PadRule::ByPrefix, Day},
    {kAll, u"w", PadRule::None, Weekday},
    {kAll, u"W", PadRule::None, Weekday},
    {kAll, u"ma", PadRule::None, MonthAbbrev},
    {kAll, u"wa", PadRule::None, WeekdayInEnglish},
    {kAll, u"n", PadRule::None, AmPm},
    {kAll, u"N", PadRule::None, ZenGo},
    {kAll, u"h", PadRule::ByPrefix, Hour12},
    {kAll, u"H", PadRule::ByPrefix, Hour},
    {kAll, u"M", PadRule::ByPrefix, Minute},
    {kAll, u"S", PadRule::ByPrefix, Second},
};

// For ByPrefix rows "$" gives no padding, while for ByPrefixTrailing rows it gives a trailing
// space. So in era year 5, "$E" shows "5 " and "%E" shows "05".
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

// A code needs a first character and at least one more, and the rest must equal a suffix exactly.
// So "$ma" matches MonthAbbrev and not Month, and "$mx" matches nothing.
const Row* FindRow(QStringView s) {
    if (s.size() < 2) return nullptr;
    for (const Row& row : kRows)
        if (QStringView(row.prefixes).contains(s.front()) && s.mid(1) == QStringView(row.suffix))
            return &row;
    return nullptr;
}

} // namespace

// Once a row matches, only the first character decides the clock: "=F" gives File, "$j" gives Now.
std::optional<DateClock> DateVariableClock(QStringView s) {
    if (!FindRow(s)) return std::nullopt;
    return s.front() == u'_' || s.front() == u'=' ? DateClock::File : DateClock::Now;
}

// The padding comes from the row and the first character: in March, "%m" gives "03" and "&m" gives
// " 3".
QString DateVariableValue(QStringView s, const QDateTime& t) {
    const Row* row = FindRow(s);
    if (!row || !t.isValid()) return {};
    return row->value({t.date(), t.time(), PadOf(row->pad, s.front())});
}

QString ShortWeekdayName(const QDate& d) {
    return QLocale().dayName(d.dayOfWeek(), QLocale::ShortFormat);
}

// Only a name of exactly one character can match. Any other name gives an empty string, and
// WeekdayInEnglish then keeps the locale's name.
QString EnglishWeekdayOf(const QString& japanese) {
    static constexpr struct {
        char16_t japanese;
        const char16_t* english;
    } kDays[] = {{u'日', u"SUN"}, {u'月', u"MON"}, {u'火', u"TUE"}, {u'水', u"WED"},
                 {u'木', u"THU"}, {u'金', u"FRI"}, {u'土', u"SAT"}};
    for (const auto& d : kDays)
        if (japanese == QChar(d.japanese)) return QString::fromUtf16(d.english);
    return {};
}
