/*
 * Formats a duration by reading it as a time of day, using the locale's long time format with its
 * AM/PM and time-zone parts removed.
 */
#include "app/time_text.h"

#include <QRegularExpression>
#include <QTime>

QString DurationText(qint64 msecs, const QLocale& locale) {
    static const QRegularExpression clockOnly(QStringLiteral("\\s*(?:t+|[aA][pP]?)\\s*"));
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.replace(clockOnly, QStringLiteral(" "));
    format = format.trimmed();
    const qint64 day = 24LL * 60 * 60 * 1000;
    // The duration is clamped to one millisecond short of a day, because QTime cannot hold 24
    // hours or more.
    return QTime::fromMSecsSinceStartOfDay(int(qBound<qint64>(0, msecs, day - 1))).toString(format);
}
