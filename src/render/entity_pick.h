#pragma once

#include "render/drawing_items.h"

#include <optional>
#include <vector>

class TgraAttribute;

// Which entity a click on the drawing means: the one nearest to the point among those on layers
// att shows, at most tolerance away (drawing coordinates). A point inside a text's box or a
// solid is on it. Of items equally near, the one drawn later (on top) wins.
std::optional<std::size_t> PickItem(const std::vector<TDrawingItem>& items,
                                    const TgraAttribute& att, double x, double y, double tolerance);

// How far (x, y) lies from the item's drawn shape; 0 inside a text's box or a solid.
double DistanceToItem(const TDrawingItem& item, double x, double y);
