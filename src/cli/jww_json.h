#pragma once

#include "jww/jws_data.h"
#include "jww/jww_data.h"

class JsonWriter;

// The members of the "info" object that describe a JWW drawing: version, memo, paper, layer
// tables, entity counts, block definitions, block tree size, images, the extents (ExtX1 .. ExtY2,
// set by the caller through GetMinMaxZahyo) and, when asked for, every entity in drawing order.
// The caller has opened the object and closes it.
void WriteJwwInfo(JsonWriter& w, const TJwwData& doc, bool entities);

// The same for a JWS figure, without what a figure lacks (memo, paper, layers) and with its base
// point and extent rectangle.
void WriteJwsInfo(JsonWriter& w, const TJwsData& doc, bool entities);

// "extents": the box the viewer fits to, as the document's GetMinMaxZahyo left it; every kind
// describes it alike.
void WriteExtents(JsonWriter& w);
