#pragma once

#include "common/basic_types.h"

#include <QString>

// The Gregorian year and the Japanese era of a date. era/eraYear follow the eras up to Heisei;
// era2/eraYear2 also know Reiwa (from 1 May 2019). Before Meiji the era strings are empty.
void WarekiOf(TDateTime dt, QString& year, QString& era, QString& eraYear, QString& era2,
              QString& eraYear2);
