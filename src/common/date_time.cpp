/*
 * Converts between Qt local date-times and TDateTime, whose integer part counts days from
 * 1899-12-30 and whose fraction is the time of day.
 */
#include "common/date_time.h"

#include <cmath>

namespace {

constexpr double kMsecsPerDay = 86400000.0;
// TDateTime of 0001-01-01 and of 9999-12-31.
constexpr double kMinDateTime = -693593.0;
constexpr double kMaxDateTime = 2958466.0;

QDate Epoch() {
    return QDate(1899, 12, 30);
}

} // namespace

TDateTime DateTimeFromQt(const QDateTime& dt) {
    if (!dt.isValid()) return 0;
    const QDateTime local = dt.toLocalTime();
    const double days = static_cast<double>(Epoch().daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / kMsecsPerDay;
    // For negative days the fraction is subtracted: 1899-12-29 06:00 gives -1 - 0.25 = -1.25.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime DateTimeToQt(TDateTime t) {
    if (!std::isfinite(t) || t <= kMinDateTime - 1 || t >= kMaxDateTime) return {};
    const double days = std::trunc(t);
    auto msecs = static_cast<qint64>(std::llround(std::fabs(t - days) * kMsecsPerDay));
    QDate date = Epoch().addDays(static_cast<qint64>(days));
    // Rounding can reach a whole day; that becomes midnight of the next date.
    if (msecs >= qint64(kMsecsPerDay)) {
        date = date.addDays(1);
        msecs = 0;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}
