#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// The date and time codes among the text variables: "$j" today's date, "=F" the file's date and
// time, "%m" the month with a leading zero, "$GＧ" the era name, and so on. The first character
// chooses the clock ("$", "&", "%" now; "_", "=" the file's time) and, for most codes, how a
// value of one character is padded ("&", "_" a leading space; "%", "=" a leading zero).
// The screen and the DXF export both show these; each adds codes of its own.

enum class DateClock { Now, File };

// The clock that s shows when the whole of s is a date code; nothing otherwise.
std::optional<DateClock> DateVariableClock(QStringView s);

// The value of the date code s at time t; empty when t is invalid or s is no date code.
QString DateVariableValue(QStringView s, const QDateTime& t);

// The locale's abbreviated name of the weekday of d.
QString ShortWeekdayName(const QDate& d);

// "SUN" to "SAT" for the seven Japanese weekday names 日 to 土; empty for any other name.
QString EnglishWeekdayOf(const QString& japanese);
