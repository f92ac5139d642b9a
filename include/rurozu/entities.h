#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A drawing's entities as plain values, the same for every kind of drawing. Lengths are
// millimetres at real size (a symbol's stored units already divided by its scale), angles are
// radians counter-clockwise except a text's, which is degrees as the drawings store it.

namespace rurozu {

struct Point2 {
    double x = 0, y = 0;
};

// What every entity carries: where it lies and how it is drawn.
struct Attributes {
    int layer_group = 0; // 0..15
    int layer = 0;       // 0..15 within the group
    int pen = 0;         // pen colour: 1..9 standard, 10 a solid's own colour, 101..356 extended
    int line_type = 0;   // 1 continuous, 2..9, 11..19, 31..62 patterns
    int line_width = 0;  // in 1/100 mm; 0 the pen's width
    std::uint32_t group = 0; // the number shared by entities that belong together; 0 none

    // The layer's index in a drawing's 256 layers.
    int layer_index() const { return layer_group * 16 + layer; }
};

struct Line {
    Attributes att;
    Point2 start, end;
};

// A circle, an ellipse or an arc of either: the ellipse's major radius, its minor radius as
// radius * flatness, its major axis turned by tilt, and the arc from start over sweep.
struct Arc {
    Attributes att;
    Point2 centre;
    double radius = 0;
    double start_angle = 0, sweep_angle = 0;
    double tilt = 0;
    double flatness = 1;
    bool full = false; // a whole circle or ellipse
};

// A point, with a marker when marker_code is not 0.
struct Point {
    Attributes att;
    Point2 at;
    bool temporary = false; // a reference point that is not printed
    int marker_code = 0;
    double marker_angle = 0;
    double marker_scale = 1;
};

struct Text {
    Attributes att;
    Point2 start, end;                         // the base line
    int text_type = 0;                         // 1..10 a type of the drawing's table, 0 a free size
    double width = 0, height = 0, spacing = 0; // of one character, in paper millimetres
    double angle = 0;                          // degrees
    std::string font;                          // as the drawing names it; empty when it names none
    std::string text;                          // as stored
    std::string display_text;                  // as drawn: a text variable shows its value
};

// A dimension: its line, its value text and, when the drawing stores them, its extension lines,
// end marks and measured points.
struct Dimension {
    Attributes att;
    Line line;
    Text text;
    bool has_parts = false; // the parts below are stored
    Line extension1, extension2;
    Point end_mark1, end_mark2;
    Point measured1, measured2;
};

// A filled quadrilateral (a triangle repeats a corner), or with arc_shaped a filled circle,
// ellipse, sector or ring, whose numbers corners then hold as the drawing stores them: centre;
// (radius, flatness); (tilt, start angle); (sweep angle, shape).
struct Solid {
    Attributes att;
    std::array<Point2, 4> corners;
    bool arc_shaped = false;
    bool own_colour = false;  // pen 10: colour below, not the pen's
    std::uint32_t colour = 0; // 0xRRGGBB
};

// A placed block definition.
struct BlockReference {
    Attributes att;
    Point2 insertion;
    double scale_x = 1, scale_y = 1;
    double rotation = 0;
    int definition = 0; // the number of the definition it places
    std::string name;   // that definition's name; empty when the drawing has none of that number
};

using Entity = std::variant<Line, Arc, Point, Text, Dimension, Solid, BlockReference>;

// "line", "arc", "point", "text", "dimension", "solid" or "block", in the order of Entity.
inline std::string_view type_name(const Entity& e) {
    constexpr std::string_view kNames[] = {"line",      "arc",   "point", "text",
                                           "dimension", "solid", "block"};
    return kNames[e.index()];
}

inline const Attributes& attributes_of(const Entity& e) {
    return std::visit([](const auto& v) -> const Attributes& { return v.att; }, e);
}

// A block definition: its entities in their own coordinates, the base point at the origin.
struct BlockDefinition {
    int number = 0;
    std::string name;
    std::vector<Entity> entities;
};

} // namespace rurozu
