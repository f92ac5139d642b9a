#pragma once

#include "common/basic_types.h"

#include <QDateTime>

// TDateTime <-> QDateTime in local time, by calendar date and time of day, so that a daylight-
// saving change never moves the date. Before 1899-12-30 the integer part is the (negative) day
// and the fraction still the time of day: -1.25 is 1899-12-29 06:00.
// An invalid QDateTime gives 0; a TDateTime outside years 1..9999 (or not finite) gives an
// invalid QDateTime.
TDateTime DateTimeFromQt(const QDateTime& dt);
QDateTime DateTimeToQt(TDateTime t);
