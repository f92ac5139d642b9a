#pragma once

#include "common/extents.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"

class JsonWriter;

// The members of the "info" object that describe a JWW drawing: version, memo, paper, layer
// tables, entity counts, block definitions, block tree size, images, its extents (the document's
// GetMinMaxZahyo) and, when asked for, every entity in drawing order. The caller has opened the
// object and closes it.
void WriteJwwInfo(JsonWriter& w, const TJwwData& doc, const TExtents& extents, bool entities);

// The same for a JWS figure, without what a figure lacks (memo, paper, layers) and with its base
// point and extent rectangle.
void WriteJwsInfo(JsonWriter& w, const TJwsData& doc, const TExtents& extents, bool entities);

// "extents": the box the viewer fits to, as the document's GetMinMaxZahyo gives it; every kind
// describes it alike.
void WriteExtents(JsonWriter& w, const TExtents& e);
