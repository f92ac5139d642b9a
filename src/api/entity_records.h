#pragma once

#include "rurozu/entities.h"

#include "common/drawing_info.h"

#include <vector>

class TJwDocument;

// A document's entities and block definitions as the library's plain records. Texts show their
// text variables' values as the renderer shows them, from the document's file facts and refVars.
namespace rurozu_api {

std::vector<rurozu::Entity> EntityRecords(const TJwDocument& doc, const TRefVars& refVars);
std::vector<rurozu::BlockDefinition> BlockDefinitionRecords(const TJwDocument& doc,
                                                            const TRefVars& refVars);

} // namespace rurozu_api
