#pragma once

#include "common/basic_types.h"

// ARGB colours (alpha in the top byte) as the drawing surface takes them.
Cardinal RgbArgb(int r, int g, int b);
// A Windows COLORREF (0x00BBGGRR) as stored in Jw_cad files, to ARGB.
Cardinal ColorRefArgb(Cardinal c);
