#pragma once

#include "rurozu/document.h"

class TgraAttribute;
class TJwDocument;

// What a document tells of itself besides its entities: its header facts and its layers, the
// same for every kind.
namespace rurozu_api {

rurozu::Header HeaderOf(const TJwDocument& doc);
// The layers' states as the document is drawn: att holds them after the open.
std::vector<rurozu::LayerGroup> LayerGroupsOf(const TJwDocument& doc, const TgraAttribute& att);

} // namespace rurozu_api
