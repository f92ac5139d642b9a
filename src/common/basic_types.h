#pragma once

#include <cstdint>

// Jw_cad's own vocabulary of scalar types, so that record layouts and colour values read as in
// the file formats: a Cardinal is an unsigned 32-bit value (ARGB or COLORREF colours, flags).
using Cardinal = std::uint32_t;

// Days since 1899-12-30 with the time of day as the fraction, in local time. The text variables
// and the file formats count dates this way; date_time.h converts to and from Qt.
using TDateTime = double;
