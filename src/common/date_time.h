#pragma once

#include "common/basic_types.h"

#include <QDateTime>

// TDateTime <-> QDateTime in local time. An invalid QDateTime gives 0.
TDateTime DateTimeFromQt(const QDateTime& dt);
QDateTime DateTimeToQt(TDateTime t);
