#pragma once

#include "common/drawing_info.h"

#include <QString>

#include <vector>

class TgraAttribute;
class TJwDocument;

// What an open document shows, as plain geometry in drawing coordinates (paper millimetres, as
// the view has them), one item per entity and per entity inside every block reference: what the
// window's search, snapping and picking look at, and what the command-line search prints. It is
// taken once per document; layer states are asked of the attribute table when it is used, so
// that hiding a layer needs no new list.

enum class TItemKind { Line, Arc, Point, Text, Dimension, Solid };

struct TDrawingItem {
    TItemKind kind = TItemKind::Line;
    int layer = 0; // group * 16 + layer
    int pen = 0;
    int lineType = 0;
    // Line and dimension line: (x1, y1)-(x2, y2). Text: its base line from its start point.
    // Point: (x1, y1). Arc: centre (x1, y1). Solid: corners (x1, y1) … (x4, y4).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    // Arc: radius, flatness (minor / major axis), tilt, start and swept angle in radians.
    double radius = 0, flatness = 1, tilt = 0, start = 0, sweep = 0;
    bool whole = false;
    double height = 0;     // a text's character height
    bool vertical = false; // a text written in columns
    // A text, or a dimension's value text (a dimension's line is an item of its own).
    bool hasText = false;
    QString stored;    // the text as the file holds it
    QString displayed; // the same after its text variable, if it is one
    QString blockName; // the block the item is drawn in, "" for the drawing itself
};

// The items of doc; refVars are the user text variables its texts may show.
std::vector<TDrawingItem> DrawingItemsOf(const TJwDocument& doc, const TRefVars& refVars);

// Whether the item lies on a layer att draws.
bool ItemShown(const TDrawingItem& item, const TgraAttribute& att);

// The four corners of a text's box, counter-clockwise from its start point: its base line and
// the same line raised by its height.
void TextBoxCorners(const TDrawingItem& item, double (&x)[4], double (&y)[4]);
