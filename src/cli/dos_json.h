#pragma once

#include "common/extents.h"
#include "dos/jwc_data.h"
#include "dos/jwk_data.h"

class JsonWriter;

// The members of the "info" object that describe a DOS-era JWC drawing: its header, record
// counts, text types, virtual points, layer groups, layers, its extents (the document's
// GetMinMaxZahyo) and, when asked for, every record. The caller has opened the object and closes
// it.
void WriteJwcInfo(JsonWriter& w, const TJwcData& doc, const TExtents& extents, bool entities);

// The same for a JWK symbol, without what a symbol lacks (virtual points, layer tables).
void WriteJwkInfo(JsonWriter& w, const TJwkData& doc, const TExtents& extents, bool entities);
