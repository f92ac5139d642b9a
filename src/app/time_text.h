#pragma once

#include <QLocale>
#include <QString>

// A duration as hours, minutes and seconds in the locale's long time format, without the
// time zone and the AM/PM marker that a clock time would carry ("0:00:01" in en_US).
QString DurationText(qint64 msecs, const QLocale& locale = QLocale());
