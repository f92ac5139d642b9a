/*
 * Checks WarekiOf, which turns a TDateTime into the Western year and two forms of the Japanese era
 * and era year, and the conversions between TDateTime and QDateTime. The day count is local wall
 * time, so a fixture sets the TZ variable to a zone with daylight saving time and restores it
 * after each test.
 */
#include "common/wareki.h"

#include "common/date_time.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(WarekiTest, EraBoundaries) {
    struct Row {
        QDate date;
        const char* year;
        const char* era;
        const char* eraYear;
        const char* era2;
        const char* eraYear2;
    };
    // The first era pair never moves on from 平成, so 2024 is 平成36 there and 令和6 in the second pair.
    // Before 1868-10-23 both pairs are empty, while the year is still filled in.
    const std::vector<Row> rows = {
        {QDate(2019, 4, 30), "2019", "平成", "31", "平成", "31"},
        {QDate(2019, 5, 1), "2019", "平成", "31", "令和", "1"},
        {QDate(2024, 1, 1), "2024", "平成", "36", "令和", "6"},
        {QDate(1989, 1, 7), "1989", "昭和", "64", "昭和", "64"},
        {QDate(1989, 1, 8), "1989", "平成", "1", "平成", "1"},
        {QDate(1926, 12, 24), "1926", "大正", "15", "大正", "15"},
        {QDate(1926, 12, 25), "1926", "昭和", "1", "昭和", "1"},
        {QDate(1912, 7, 29), "1912", "明治", "45", "明治", "45"},
        {QDate(1912, 7, 30), "1912", "大正", "1", "大正", "1"},
        {QDate(1868, 10, 23), "1868", "明治", "1", "明治", "1"},
        {QDate(1868, 10, 22), "1868", "", "", "", ""},
        {QDate(1800, 1, 1), "1800", "", "", "", ""},
    };
    for (const Row& r : rows) {
        // Late in the day, so that the time of day cannot push the date over.
        const TDateTime dt = DateTimeFromQt(QDateTime(r.date, QTime(23, 59, 59)));
        SCOPED_TRACE(r.date.toString(Qt::ISODate).toStdString());
        QString year, era, eraYear, era2, eraYear2;
        WarekiOf(dt, year, era, eraYear, era2, eraYear2);
        EXPECT_EQ(year.toStdString(), r.year);
        EXPECT_EQ(era.toStdString(), r.era);
        EXPECT_EQ(eraYear.toStdString(), r.eraYear);
        EXPECT_EQ(era2.toStdString(), r.era2);
        EXPECT_EQ(eraYear2.toStdString(), r.eraYear2);
    }
}

TEST(WarekiTest, DateOutsideTheCalendarGivesEmptyStrings) {
    // Outputs start as "x", so the check proves that a NaN clears every one of them, the year
    // included.
    QString year = "x", era = "x", eraYear = "x", era2 = "x", eraYear2 = "x";
    WarekiOf(std::numeric_limits<double>::quiet_NaN(), year, era, eraYear, era2, eraYear2);
    EXPECT_TRUE(year.isEmpty());
    EXPECT_TRUE(era.isEmpty());
    EXPECT_TRUE(eraYear.isEmpty());
    EXPECT_TRUE(era2.isEmpty());
    EXPECT_TRUE(eraYear2.isEmpty());
}

// One TDateTime and the QDateTime it should match, used in both directions.
struct DateTimeRow {
    TDateTime t;
    QDateTime qt;
};

// Days since 1899-12-30; before it the integer part is the day and the fraction still the time.
const std::vector<DateTimeRow> kDateTimeRows = {
    {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
    {1.5, QDateTime(QDate(1899, 12, 31), QTime(12, 0))},
    {43586.75, QDateTime(QDate(2019, 5, 1), QTime(18, 0))},
    {-1, QDateTime(QDate(1899, 12, 29), QTime(0, 0))},
    {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
    {-693593, QDateTime(QDate(1, 1, 1), QTime(0, 0))},
    {2958465.5, QDateTime(QDate(9999, 12, 31), QTime(12, 0))},
};

// Each row must convert exactly both ways; -693593 and 2958465.5 are the first and last days that
// convert.
TEST(DateTimeTest, ConvertsBothWays) {
    for (const DateTimeRow& r : kDateTimeRows) {
        SCOPED_TRACE(r.t);
        EXPECT_DOUBLE_EQ(DateTimeFromQt(r.qt), r.t);
        EXPECT_EQ(DateTimeToQt(r.t), r.qt);
    }
}

TEST(DateTimeTest, EdgesAndInvalidValues) {
    // An invalid QDateTime converts to 0, which is 1899-12-30 at midnight. For -0.5 the whole part
    // gives the day and the fraction's size gives the time, so the result is 12:00 on the same
    // day.
    EXPECT_EQ(DateTimeFromQt(QDateTime()), 0);
    // A time of day that rounds to midnight belongs to the next day.
    EXPECT_EQ(DateTimeToQt(1.99999999999), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(DateTimeToQt(-0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
    // NaN, infinities, huge values and one day beyond either end of years 1 to 9999 all give an
    // invalid QDateTime.
    for (double t :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1e300,
          1e300, -693594.0, 2958466.0}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(DateTimeToQt(t).isValid());
    }
}

// Runs under a time zone with daylight saving time, restoring the process's own afterwards.
class DaylightSavingTest : public ::testing::Test {
protected:
    // The old TZ is saved before it is overwritten, and tzset makes the C library read the new
    // value.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (hadTz_) savedTz_ = tz;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    // Restoring means unsetting TZ if it was not there before, so later tests see the process's
    // original zone.
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool hadTz_ = false;
    std::string savedTz_;
};

// 00:30 local on 2019-07-01 is day 43647 plus half an hour. The same wall time given in UTC is
// 02:30 in Berlin's summer time, which is 2.5 hours into the day.
TEST_F(DaylightSavingTest, SummerDatesKeepTheirDayAndTime) {
    const QDateTime summer(QDate(2019, 7, 1), QTime(0, 30));
    // The offset of 7200 seconds confirms that summer time is in effect, and ASSERT stops the test
    // if it is not.
    ASSERT_EQ(summer.offsetFromUtc(), 7200); // the zone is really in effect
    const TDateTime t = 43647 + 0.5 / 24;
    EXPECT_DOUBLE_EQ(DateTimeFromQt(summer), t);
    EXPECT_EQ(DateTimeToQt(t), summer);
    EXPECT_DOUBLE_EQ(DateTimeFromQt(QDateTime(QDate(2019, 7, 1), QTime(0, 30), Qt::UTC)),
                     43647 + 2.5 / 24);
}

} // namespace
