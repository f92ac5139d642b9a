#pragma once

#include "common/extents_box.h"

class TJwcData;
class TJwkData;

// The drawing extents. A drawing's box starts at its first line, arc,
// non-degenerate text, point or virtual point; a symbol's at its origin. Arcs count by their
// ends and the axis points they pass, texts by both ends unless degenerate. A box that is one
// point is widened by 10 every way; a drawing without points gets the start-up box.
TExtents GetMinMaxZahyo(const TJwcData& doc);
TExtents GetMinMaxZahyo(const TJwkData& doc);
// The same box before it is resolved into extents.
TExtentsBox ExtentsOf(const TJwcData& doc);
TExtentsBox ExtentsOf(const TJwkData& doc);
