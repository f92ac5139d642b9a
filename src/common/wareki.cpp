/*
 * Finds a date's Japanese era by turning the date into a yyyymmdd number and taking the first era
 * in a newest-first table that starts on or before it. The era year is the Gregorian year minus
 * that era's offset. The second era pair differs from the first only from Reiwa's first day on.
 */
#include "common/wareki.h"

#include "common/date_time.h"
#include "common/numbers.h"

namespace {

struct Era {
    int firstDay; // yyyymmdd
    const char16_t* name;
    int yearOffset; // Gregorian year - era year
};

// Newest first. The first era columns stop at Heisei; Reiwa only enters the second ones.
constexpr Era kEras[] = {
    {19890108, u"平成", 1988},
    {19261225, u"昭和", 1925},
    {19120730, u"大正", 1911},
    {18681023, u"明治", 1867},
};
constexpr Era kReiwa = {20190501, u"令和", 2018};

const Era* EraOf(int day) {
    // The table must stay newest first, because the first start day at or before the date wins; in
    // any other order an older era would match first.
    for (const Era& e : kEras)
        if (day >= e.firstDay) return &e;
    return nullptr;
}

void SetEra(const Era* e, int year, QString& name, QString& eraYear) {
    // With no era, both strings are empty.
    name = e ? QString::fromUtf16(e->name) : QString();
    eraYear = e ? IntStr(year - e->yearOffset) : QString();
}

} // namespace

void WarekiOf(TDateTime dt, QString& year, QString& era, QString& eraYear, QString& era2,
              QString& eraYear2) {
    const QDate date = DateTimeToQt(dt).date();
    const int y = date.year();
    // An invalid date gives day 0, which is before every era, so the year and all era strings come
    // out empty.
    const int day = date.isValid() ? y * 10000 + date.month() * 100 + date.day() : 0;
    year = date.isValid() ? IntStr(y) : QString();
    const Era* e = EraOf(day);
    SetEra(e, y, era, eraYear);
    // For example, 2020-03-01 gives Heisei 32 in the first pair (2020 - 1988) and Reiwa 2 in the
    // second (2020 - 2018).
    SetEra(day >= kReiwa.firstDay ? &kReiwa : e, y, era2, eraYear2);
}
