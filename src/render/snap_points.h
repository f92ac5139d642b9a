#pragma once

#include "render/drawing_items.h"

#include <optional>
#include <vector>

class TgraAttribute;

// Where the measuring tool's points snap: the end points, midpoints, centres and crossings of
// what is shown, and the points themselves, in drawing coordinates.

enum class TSnapKind { EndPoint, MidPoint, Centre, Intersection, Point };

struct TSnap {
    double x = 0, y = 0;
    TSnapKind kind = TSnapKind::EndPoint;
    int layer = 0; // the layer of the item it belongs to, for its scale
};

// The snap point nearest to (x, y), at most radius away, among the items on layers att shows;
// nullopt when there is none. Crossings are found among the lines and circular arcs that pass
// within radius of (x, y).
std::optional<TSnap> SnapNear(const std::vector<TDrawingItem>& items, const TgraAttribute& att,
                              double x, double y, double radius);

// A distance measured between two points of the drawing: in paper millimetres, in real size
// (paper millimetres times the scale of the layer's group), and its direction in degrees,
// counter-clockwise from the x axis, in (-180, 180].
struct TMeasurement {
    double paper = 0;
    double real = 0;
    double angle = 0;
};
TMeasurement Measure(double x1, double y1, double x2, double y2, double realScale);

// Paper millimetres to real size on a layer: its group's scale, as att holds it.
double RealScaleOf(const TgraAttribute& att, int layer);
