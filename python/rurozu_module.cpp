// The Python module rurozu: librurozu's documents, entities, renders and exports as Python
// objects. Reading, rendering and writing run without the GIL, so threads work at once.
#include <rurozu/rurozu.h>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;
using namespace py::literals;

namespace {

// ---- exceptions ----

struct ErrorClasses {
    // base is rurozu.Error itself; each other member is one subclass of it, picked for a
    // rurozu::ErrorKind by Of.
    py::object base, cannotOpen, unknownFormat, notADrawing, damaged, cannotWrite, cannotRender,
        invalidArgument;

    // Maps a kind to its Python class. A kind the switch does not list falls through to base, so a
    // translated error is at least a rurozu.Error.
    const py::object& Of(rurozu::ErrorKind kind) const {
        switch (kind) {
        case rurozu::ErrorKind::CannotOpen:
            return cannotOpen;
        case rurozu::ErrorKind::UnknownFormat:
            return unknownFormat;
        case rurozu::ErrorKind::NotADrawing:
            return notADrawing;
        case rurozu::ErrorKind::Damaged:
            return damaged;
        case rurozu::ErrorKind::CannotWrite:
            return cannotWrite;
        case rurozu::ErrorKind::CannotRender:
            return cannotRender;
        case rurozu::ErrorKind::InvalidArgument:
            return invalidArgument;
        }
        return base;
    }
};

// Lives as long as the module; never freed, as Python may still raise them while it ends.
ErrorClasses* errors = nullptr;

// Makes an exception class whose qualified name is "rurozu." + name, so Python shows it as
// rurozu.CannotOpenError and so on. reinterpret_steal takes over the new reference
// PyErr_NewExceptionWithDoc returns. A null result means Python already has an error set, which
// error_already_set carries out. The class is also bound as a module attribute under its short
// name.
py::object NewError(py::module_& m, const char* name, py::tuple bases, const char* doc) {
    py::object cls = py::reinterpret_steal<py::object>(PyErr_NewExceptionWithDoc(
        (std::string("rurozu.") + name).c_str(), doc, bases.ptr(), nullptr));
    if (!cls) throw py::error_already_set();
    m.attr(name) = cls;
    return cls;
}

// Must run before any binding can throw rurozu::Error, since the translator reads the global
// errors. base is made first because every subclass below lists it among its bases.
void DefineErrors(py::module_& m) {
    errors = new ErrorClasses;
    ErrorClasses& e = *errors;
    e.base = NewError(m, "Error", py::make_tuple(py::handle(PyExc_Exception)),
                      "What goes wrong reading, drawing or writing a drawing. The message is the "
                      "one rurozu-cli prints.");
    // With also, the class has two bases: CannotOpenError is also an OSError and ArgumentError a
    // ValueError, so plain `except OSError` or `except ValueError` catches them too.
    const auto sub = [&](const char* name, const char* doc, py::handle also = py::handle()) {
        return NewError(m, name, also ? py::make_tuple(e.base, also) : py::make_tuple(e.base), doc);
    };
    e.cannotOpen = sub("CannotOpenError", "No such file, not a file, or no permission to read it.",
                       PyExc_OSError);
    e.unknownFormat = sub("UnknownFormatError",
                          "Neither the name nor the first bytes say which kind of drawing it is.");
    e.notADrawing = sub("NotADrawingError", "Not a drawing of its kind in a version rurozu reads.");
    e.damaged = sub("DamagedDrawingError",
                    "The drawing could be read only in part; open(..., allow_damaged=True) keeps "
                    "that part.");
    e.cannotWrite = sub("WriteError", "The output could not be written; an existing file is "
                                      "left as it was.");
    e.cannotRender = sub("RenderError", "The image could not be made.");
    e.invalidArgument =
        sub("ArgumentError", "A version, size, window or option the operation cannot take.",
            PyExc_ValueError);
    // Rethrows the pending exception to look at its type. Only rurozu::Error is handled here:
    // anything else leaves the lambda, and pybind11 passes it on to its other translators. The
    // Python message is the C++ what() unchanged.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const rurozu::Error& err) {
            PyErr_SetString(errors->Of(err.kind()).ptr(), err.what());
        }
    });
}

// ---- values ----

py::tuple XY(const rurozu::Point2& p) {
    // A point as the tuple (x, y), the form every position property returns.
    return py::make_tuple(p.x, p.y);
}

// Shown, and any value the switch does not list, give "shown".
const char* StateName(rurozu::LayerState s) {
    switch (s) {
    case rurozu::LayerState::Hidden:
        return "hidden";
    case rurozu::LayerState::Reference:
        return "reference";
    case rurozu::LayerState::Shown:
        break;
    }
    return "shown";
}

// The properties every entity has: its type and its attributes.
template <class T>
py::class_<T> EntityClass(py::module_& m, const char* name, const char* type, const char* doc) {
    // Each attribute is a read-only property reading e.att. type returns the captured string,
    // which the callers below pass as the same name type_name uses. The class_ is returned so each
    // caller can chain its own members.
    py::class_<T> c(m, name, doc);
    c.def_property_readonly(
        "type", [type](const T&) { return type; },
        "\"line\", \"arc\", \"point\", \"text\", \"dimension\", \"solid\" or \"block\".");
    c.def_property_readonly(
        "layer_group", [](const T& e) { return e.att.layer_group; }, "Layer group 0..15.");
    c.def_property_readonly(
        "layer", [](const T& e) { return e.att.layer; }, "Layer 0..15 within its group.");
    c.def_property_readonly(
        "layer_index", [](const T& e) { return e.att.layer_index(); },
        "The layer's index among the drawing's 256: group * 16 + layer.");
    c.def_property_readonly(
        "pen", [](const T& e) { return e.att.pen; },
        "Pen colour: 1..9 standard, 10 a solid's own colour, 101..356 extended.");
    c.def_property_readonly(
        "line_type", [](const T& e) { return e.att.line_type; },
        "1 continuous; 2..9, 11..19 and 31..62 patterns.");
    c.def_property_readonly(
        "line_width", [](const T& e) { return e.att.line_width; },
        "Line width in 1/100 mm; 0 the pen's.");
    c.def_property_readonly(
        "group", [](const T& e) { return e.att.group; },
        "The number shared by entities that belong together; 0 none.");
    return c;
}

void DefineEntities(py::module_& m) {
    // Each alternative of the Entity variant gets its own class. The stl caster then turns a
    // vector<Entity> into a list of these objects, each of the type the variant holds.
    EntityClass<rurozu::Line>(m, "Line", "line", "A line from start to end.")
        .def_property_readonly("start", [](const rurozu::Line& e) { return XY(e.start); })
        .def_property_readonly("end", [](const rurozu::Line& e) { return XY(e.end); })
        .def("__repr__", [](const rurozu::Line& e) {
            // Example: a line from (0, 0) to (10, 5) shows as <rurozu.Line (0.0, 0.0) (10.0,
            // 5.0)>.
            return py::str("<rurozu.Line {} {}>").format(XY(e.start), XY(e.end));
        });
    EntityClass<rurozu::Arc>(m, "Arc", "arc",
                             "A circle, an ellipse or an arc of either: the major radius, the "
                             "minor radius as radius * flatness, the major axis turned by tilt, "
                             "the arc from start_angle over sweep_angle (radians).")
        .def_property_readonly("centre", [](const rurozu::Arc& e) { return XY(e.centre); })
        .def_readonly("radius", &rurozu::Arc::radius)
        .def_readonly("start_angle", &rurozu::Arc::start_angle)
        .def_readonly("sweep_angle", &rurozu::Arc::sweep_angle)
        .def_readonly("tilt", &rurozu::Arc::tilt)
        .def_readonly("flatness", &rurozu::Arc::flatness)
        .def_readonly("full", &rurozu::Arc::full, "A whole circle or ellipse.")
        .def("__repr__", [](const rurozu::Arc& e) {
            return py::str("<rurozu.Arc {} r={}>").format(XY(e.centre), e.radius);
        });
    EntityClass<rurozu::Point>(m, "Point", "point",
                               "A point, with a marker when marker_code is not 0.")
        .def_property_readonly("at", [](const rurozu::Point& e) { return XY(e.at); })
        .def_readonly("temporary", &rurozu::Point::temporary,
                      "A reference point that is not printed.")
        .def_readonly("marker_code", &rurozu::Point::marker_code)
        .def_readonly("marker_angle", &rurozu::Point::marker_angle)
        .def_readonly("marker_scale", &rurozu::Point::marker_scale)
        .def("__repr__",
             [](const rurozu::Point& e) { return py::str("<rurozu.Point {}>").format(XY(e.at)); });
    EntityClass<rurozu::Text>(m, "Text", "text",
                              "A text on its base line from start to end. text is the string as "
                              "stored, display_text as drawn (a text variable shows its value).")
        .def_property_readonly("start", [](const rurozu::Text& e) { return XY(e.start); })
        .def_property_readonly("end", [](const rurozu::Text& e) { return XY(e.end); })
        .def_readonly("text_type", &rurozu::Text::text_type,
                      "1..10 a text type of the drawing, 0 a free size.")
        .def_readonly("width", &rurozu::Text::width, "Character width in paper millimetres.")
        .def_readonly("height", &rurozu::Text::height, "Character height in paper millimetres.")
        .def_readonly("spacing", &rurozu::Text::spacing, "Gap between characters.")
        .def_readonly("angle", &rurozu::Text::angle, "Degrees.")
        .def_readonly("font", &rurozu::Text::font)
        .def_readonly("text", &rurozu::Text::text)
        .def_readonly("display_text", &rurozu::Text::display_text)
        .def("__repr__", [](const rurozu::Text& e) {
            return py::str("<rurozu.Text {!r} {}>").format(e.display_text, XY(e.start));
        });
    // line, text and the parts are members of class type. def_readonly returns them with
    // pybind11's reference_internal policy, so each such object keeps its Dimension alive. When
    // has_parts is false they hold their default values.
    EntityClass<rurozu::Dimension>(m, "Dimension", "dimension",
                                   "A dimension: its line, its value text and, when the drawing "
                                   "stores them (has_parts), its extension lines, end marks and "
                                   "measured points.")
        .def_readonly("line", &rurozu::Dimension::line)
        .def_readonly("text", &rurozu::Dimension::text)
        .def_readonly("has_parts", &rurozu::Dimension::has_parts)
        .def_readonly("extension1", &rurozu::Dimension::extension1)
        .def_readonly("extension2", &rurozu::Dimension::extension2)
        .def_readonly("end_mark1", &rurozu::Dimension::end_mark1)
        .def_readonly("end_mark2", &rurozu::Dimension::end_mark2)
        .def_readonly("measured1", &rurozu::Dimension::measured1)
        .def_readonly("measured2", &rurozu::Dimension::measured2)
        .def("__repr__", [](const rurozu::Dimension& e) {
            return py::str("<rurozu.Dimension {!r}>").format(e.text.display_text);
        });
    EntityClass<rurozu::Solid>(m, "Solid", "solid",
                               "A filled quadrilateral (a triangle repeats a corner), or with "
                               "arc_shaped a filled circle, ellipse, sector or ring whose numbers "
                               "corners hold as stored: centre, (radius, flatness), (tilt, start "
                               "angle), (sweep angle, shape).")
        .def_property_readonly("corners",
                               [](const rurozu::Solid& e) {
                                   // A new list of (x, y) tuples on each access. For an arc-shaped
                                   // solid the pairs are the stored numbers, not points.
                                   py::list corners;
                                   for (const rurozu::Point2& p : e.corners)
                                       corners.append(XY(p));
                                   return corners;
                               })
        .def_readonly("arc_shaped", &rurozu::Solid::arc_shaped)
        .def_readonly("own_colour", &rurozu::Solid::own_colour,
                      "Filled with colour, not the pen's colour.")
        .def_readonly("colour", &rurozu::Solid::colour, "0xRRGGBB.")
        .def("__repr__", [](const rurozu::Solid& e) {
            return py::str("<rurozu.Solid {}>").format(XY(e.corners[0]));
        });
    EntityClass<rurozu::BlockReference>(m, "BlockReference", "block", "A placed block definition.")
        .def_property_readonly("insertion",
                               [](const rurozu::BlockReference& e) { return XY(e.insertion); })
        .def_readonly("scale_x", &rurozu::BlockReference::scale_x)
        .def_readonly("scale_y", &rurozu::BlockReference::scale_y)
        .def_readonly("rotation", &rurozu::BlockReference::rotation, "Radians.")
        .def_readonly("definition", &rurozu::BlockReference::definition,
                      "The number of the definition it places.")
        .def_readonly("name", &rurozu::BlockReference::name,
                      "That definition's name; empty when the drawing has none of that number.")
        .def("__repr__", [](const rurozu::BlockReference& e) {
            return py::str("<rurozu.BlockReference {!r} {}>").format(e.name, XY(e.insertion));
        });
    // entities is converted to a new Python list on each access, its elements of the entity
    // classes above.
    py::class_<rurozu::BlockDefinition>(
        m, "BlockDefinition", "A block definition: its entities around its base point (0, 0).")
        .def_readonly("number", &rurozu::BlockDefinition::number)
        .def_readonly("name", &rurozu::BlockDefinition::name)
        .def_readonly("entities", &rurozu::BlockDefinition::entities)
        .def("__repr__", [](const rurozu::BlockDefinition& d) {
            return py::str("<rurozu.BlockDefinition {} {!r}>").format(d.number, d.name);
        });
}

// Header, Layer and LayerGroup are read-only views of the library's value structs. State enums are
// shown as strings through StateName.
void DefineFacts(py::module_& m) {
    py::class_<rurozu::Header>(m, "Header", "What a drawing's header says.")
        .def_property_readonly(
            "format", [](const rurozu::Header& h) { return std::string(format_name(h.format)); },
            "\"jww\", \"jws\", \"jwc\" or \"jwk\".")
        .def_readonly("version", &rurozu::Header::version,
                      "The format version; 0 for the kinds without versions.")
        .def_readonly("memo", &rurozu::Header::memo)
        .def_readonly("editing_time", &rurozu::Header::editing_time)
        .def_readonly("paper", &rurozu::Header::paper,
                      "The paper code (0 A0 ... 4 A4, ...); -1 when the kind has none.")
        .def_property_readonly(
            "paper_size",
            [](const rurozu::Header& h) -> py::object {
                // The paper code alone decides: any negative code gives None, whatever width and
                // height hold.
                if (h.paper < 0) return py::none();
                return py::make_tuple(h.paper_width, h.paper_height);
            },
            "(width, height) of the paper in millimetres, or None.")
        .def_readonly("print_scale", &rurozu::Header::print_scale)
        .def_readonly("images", &rurozu::Header::images, "Pictures embedded in a JWW drawing.");
    py::class_<rurozu::Layer>(m, "Layer", "A layer and its state as the drawing is drawn.")
        .def_readonly("index", &rurozu::Layer::index, "0..255: group * 16 + layer.")
        .def_readonly("name", &rurozu::Layer::name)
        .def_property_readonly(
            "state", [](const rurozu::Layer& l) { return StateName(l.state); },
            "\"shown\", \"reference\" (drawn grey) or \"hidden\", its group's state included.")
        .def("__repr__", [](const rurozu::Layer& l) {
            return py::str("<rurozu.Layer {} {!r} {}>").format(l.index, l.name, StateName(l.state));
        });
    py::class_<rurozu::LayerGroup>(m, "LayerGroup", "A layer group with its 16 layers.")
        .def_readonly("index", &rurozu::LayerGroup::index, "0..15.")
        .def_readonly("name", &rurozu::LayerGroup::name)
        .def_property_readonly(
            "state", [](const rurozu::LayerGroup& g) { return StateName(g.state); },
            "\"shown\", \"reference\" or \"hidden\".")
        .def_readonly("scale", &rurozu::LayerGroup::scale, "The scale's denominator: 50 for 1/50.")
        .def_readonly("write_layer", &rurozu::LayerGroup::write_layer,
                      "The layer drawn into last; -1 when not recorded.")
        .def_readonly("layers", &rurozu::LayerGroup::layers)
        .def("__repr__", [](const rurozu::LayerGroup& g) {
            return py::str("<rurozu.LayerGroup {} {!r}>").format(g.index, g.name);
        });
}

// ---- the document ----

std::string PathOf(const std::filesystem::path& p) {
    // The path as the platform's narrow string, the form the library's std::string parameters
    // take.
    return p.string();
}

// The GIL is released only while the library builds the list. release is destroyed on return, so
// the GIL is held again before the caller casts the vector to Python objects.
std::vector<rurozu::Entity> EntitiesWithoutGil(const rurozu::Document& doc) {
    const py::gil_scoped_release release;
    return doc.entities();
}

// The layers an argument names: an index 0..255 or a layer name.
std::vector<bool> LayersNamed(const rurozu::Document& doc, const py::object& layer, bool groups) {
    // groups chooses among the 16 layer groups, otherwise among the 256 layers. An int outside
    // that range leaves every entry false, and a filter with it then matches nothing (layer=300
    // gives no entities). Python's bool is an int here, so True chooses index 1.
    std::vector<bool> chosen(groups ? 16 : 256, false);
    if (py::isinstance<py::int_>(layer)) {
        const int i = layer.cast<int>();
        if (i >= 0 && i < int(chosen.size())) chosen[std::size_t(i)] = true;
        return chosen;
    }
    // Any other type than int is cast to a string; a value that is neither makes the cast throw.
    const std::string name = layer.cast<std::string>();
    // Every group or layer with that exact name is chosen, so duplicate names all count; no match
    // leaves all false. A JWK symbol's groups have no layers, so a layer name chooses nothing
    // there.
    for (const rurozu::LayerGroup& g : doc.layer_groups()) {
        if (groups && g.name == name) chosen[std::size_t(g.index)] = true;
        if (!groups)
            for (const rurozu::Layer& l : g.layers)
                if (l.name == name) chosen[std::size_t(l.index)] = true;
    }
    return chosen;
}

// An empty vector means that choice is open. This is why LayersNamed always returns a full-size
// one, so that a choice matching nothing still filters. An empty list for type likewise leaves
// types empty and lets every type pass.
std::vector<rurozu::Entity> Filtered(const rurozu::Document& doc, const py::object& type,
                                     const py::object& layer, const py::object& layerGroup) {
    std::vector<std::string> types;
    if (py::isinstance<py::str>(type))
        types.push_back(type.cast<std::string>());
    else if (!type.is_none())
        types = type.cast<std::vector<std::string>>();
    const std::vector<bool> layers =
        layer.is_none() ? std::vector<bool>() : LayersNamed(doc, layer, false);
    const std::vector<bool> groups =
        layerGroup.is_none() ? std::vector<bool>() : LayersNamed(doc, layerGroup, true);
    // Fetched only after every argument is converted, since those conversions need the GIL that
    // EntitiesWithoutGil gives up.
    std::vector<rurozu::Entity> all = EntitiesWithoutGil(doc);
    std::vector<rurozu::Entity> out;
    for (rurozu::Entity& e : all) {
        const rurozu::Attributes& a = rurozu::attributes_of(e);
        // An entity passes when its type_name string is one of the given names. "Line" or an
        // unknown name matches nothing.
        if (!types.empty() &&
            std::find(types.begin(), types.end(), rurozu::type_name(e)) == types.end())
            continue;
        // layer_index is group * 16 + layer, so layer 3 of group 2 tests entry 35.
        if (!layers.empty() && !layers[std::size_t(a.layer_index())]) continue;
        if (!groups.empty() && !groups[std::size_t(a.layer_group)]) continue;
        // all is dropped after the loop, so each kept entity is moved, not copied.
        out.push_back(std::move(e));
    }
    return out;
}

// Turns the Python strings into DxfOptions. The table values follow the order of DxfVersion and
// DxfSpace: "2000" gives 1, which is DxfVersion::R2000. Matching is exact and case-sensitive, so
// "R12" is refused.
rurozu::DxfOptions DxfOptionsOf(const std::string& version, const std::string& space,
                                bool joinLines, bool dimensionGroups) {
    struct Named {
        const char* name;
        int value;
    };
    static constexpr Named kVersions[] = {{"r12", 0}, {"2000", 1}, {"2007", 2}};
    static constexpr Named kSpaces[] = {{"model", 0}, {"paper", 1}, {"layouts", 2}};
    const auto find = [](const auto& table, const std::string& text) {
        for (const Named& n : table)
            if (text == n.name) return n.value;
        return -1;
    };
    // Both are looked up first; when both are wrong, the version's error is the one raised.
    const int v = find(kVersions, version), s = find(kSpaces, space);
    // Thrown as rurozu::Error, so the translator raises it as ArgumentError before any file is
    // touched.
    if (v < 0)
        throw rurozu::Error(rurozu::ErrorKind::InvalidArgument,
                            "version takes r12, 2000 or 2007, not \"" + version + "\"");
    if (s < 0)
        throw rurozu::Error(rurozu::ErrorKind::InvalidArgument,
                            "space takes model, paper or layouts, not \"" + space + "\"");
    // Aggregate order of DxfOptions: version, space, join_lines, dimension_groups.
    return {rurozu::DxfVersion(v), rurozu::DxfSpace(s), joinLines, dimensionGroups};
}

// No range check here: size and window go to the library as given, in the order width, height and
// x1, y1, x2, y2. Without a window, the library's default of the whole drawing stays.
rurozu::RenderOptions RenderOptionsOf(std::pair<int, int> size,
                                      std::optional<std::array<double, 4>> window, bool fitPage) {
    rurozu::RenderOptions o;
    o.width = size.first;
    o.height = size.second;
    if (window) o.window = rurozu::Window{(*window)[0], (*window)[1], (*window)[2], (*window)[3]};
    o.fit_page = fitPage;
    return o;
}

// Binds Document and the module functions open and open_bytes. Properties call the library anew
// each time, and the calls that read, draw or write release the GIL around the library call.
void DefineDocument(py::module_& m) {
    py::class_<rurozu::Document>(
        m, "Document",
        "An open drawing, read once. Its properties are computed on each access; keep what you "
        "use often in a variable. Documents may be used from several threads at once.")
        .def_property_readonly("path", &rurozu::Document::path,
                               "The path it was opened from, or the name given with its bytes.")
        .def_property_readonly(
            "format",
            [](const rurozu::Document& d) { return std::string(format_name(d.format())); },
            "\"jww\", \"jws\", \"jwc\" or \"jwk\".")
        .def_property_readonly("read_error", &rurozu::Document::read_error,
                               "\"\" after a complete read; what was wrong after a damaged one "
                               "opened with allow_damaged=True.")
        .def_property_readonly("header", &rurozu::Document::header, "The header facts (Header).")
        .def_property_readonly("layer_groups", &rurozu::Document::layer_groups,
                               "The 16 layer groups with their layers (none in a JWK symbol).")
        .def_property_readonly(
            "extents",
            [](const rurozu::Document& d) {
                // The extents as a flat tuple in the order x1, y1, x2, y2.
                const rurozu::Extents e = d.extents();
                return py::make_tuple(e.x1, e.y1, e.x2, e.y2);
            },
            "(x1, y1, x2, y2): the box a view of the whole drawing fits to.")
        .def_property_readonly(
            "entities", [](const rurozu::Document& d) { return py::cast(EntitiesWithoutGil(d)); },
            "Every entity in drawing order: Line, Arc, Point, Text, Dimension, Solid and "
            "BlockReference objects, each with its type name in .type.")
        .def("filter", &Filtered, "type"_a = py::none(), "layer"_a = py::none(),
             "layer_group"_a = py::none(),
             "The entities in drawing order of a type (\"text\", or a list of types), on a layer "
             "(its index 0..255 or its name) and in a layer group (0..15 or its name); None "
             "leaves that choice open.")
        .def(
            "line_coordinates",
            [](const rurozu::Document& d, const py::object& layer, const py::object& group) {
                // Goes through Filtered with type "line", so every element is a Line and std::get
                // cannot throw. No lines give an array of shape (0, 4).
                const std::vector<rurozu::Entity> lines =
                    Filtered(d, py::str("line"), layer, group);
                py::array_t<double> a({py::ssize_t(lines.size()), py::ssize_t(4)});
                // Unchecked access with no bounds tests; row i < lines.size() and columns 0..3
                // stay inside the shape just allocated.
                auto view = a.mutable_unchecked<2>();
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    const auto& l = std::get<rurozu::Line>(lines[i]);
                    view(py::ssize_t(i), 0) = l.start.x;
                    view(py::ssize_t(i), 1) = l.start.y;
                    view(py::ssize_t(i), 2) = l.end.x;
                    view(py::ssize_t(i), 3) = l.end.y;
                }
                return a;
            },
            "layer"_a = py::none(), "layer_group"_a = py::none(),
            "The lines as a numpy array of shape (n, 4): x1, y1, x2, y2 per row, in drawing "
            "order, chosen by layer and layer group as filter() chooses them. Needs numpy.")
        .def_property_readonly("block_definitions", &rurozu::Document::block_definitions,
                               "The block definitions (BlockDefinition).")
        .def(
            "render",
            [](const rurozu::Document& d, const std::filesystem::path& path,
               std::pair<int, int> size, std::optional<std::array<double, 4>> window,
               bool fitPage) {
                // Built while the GIL is held. An Error from render is thrown after release's
                // destructor has taken the GIL back, so the translator can set the Python
                // exception.
                const rurozu::RenderOptions o = RenderOptionsOf(size, window, fitPage);
                const py::gil_scoped_release release;
                d.render(PathOf(path), o);
            },
            "path"_a, "size"_a = std::pair<int, int>(1600, 1200), "window"_a = py::none(),
            "fit_page"_a = false,
            "Draws the drawing as the viewer draws it into path: a PNG of size (width, height) "
            "pixels, of the whole drawing or of window (x1, y1, x2, y2 in drawing coordinates, "
            "as large as it fits); or, when path ends in .pdf or .svg, one page of the drawing's "
            "paper at true scale (fit_page=True fits the drawing to the page, a window fits "
            "the window to it). path is replaced only by a complete file.")
        .def(
            "save",
            [](const rurozu::Document& d, const std::filesystem::path& path,
               std::optional<int> version) {
                // None becomes 0, which the library takes as its latest version for JWW and JWS
                // and as the only value for JWC and JWK.
                const py::gil_scoped_release release;
                d.save(PathOf(path), version.value_or(0));
            },
            "path"_a, "version"_a = py::none(),
            "Writes the drawing in its own format (path's extension must be its kind's): JWW "
            "in versions 220..700, JWS 230..700 (the latest when None); JWC and JWK have none. "
            "path is replaced only by a complete file.")
        .def(
            "to_dxf",
            [](const rurozu::Document& d, const std::filesystem::path& path,
               const std::string& version, const std::string& space, bool joinLines,
               bool dimensionGroups) {
                // Converted before the GIL is released: a bad version or space name fails here,
                // with no DXF written.
                const rurozu::DxfOptions o =
                    DxfOptionsOf(version, space, joinLines, dimensionGroups);
                const py::gil_scoped_release release;
                d.save_dxf(PathOf(path), o);
            },
            "path"_a, "version"_a = "2007", "space"_a = "model", "join_lines"_a = false,
            "dimension_groups"_a = true,
            "Writes the drawing as DXF: version \"r12\", \"2000\" or \"2007\"; space \"model\" "
            "(real size), \"paper\" (the reference layer group on paper, one viewport per group "
            "scale) or \"layouts\" (one layout per drawing frame); join_lines makes grouped "
            "lines and arcs polylines; dimension_groups makes grouped dimension parts DXF "
            "dimensions. Texts show their variables' values; the drawing's pictures are copied "
            "beside path.")
        .def("__repr__", [](const rurozu::Document& d) {
            // Example: a drawing opened from "plan.jww" shows as <rurozu.Document jww 'plan.jww'>.
            return py::str("<rurozu.Document {} {!r}>")
                .format(std::string(format_name(d.format())), d.path());
        });

    m.def(
        "open",
        [](const std::filesystem::path& path, bool allowDamaged) {
            // The read runs without the GIL. The returned Document is cast to Python after the GIL
            // is taken back, and a thrown Error reaches the translator the same way.
            const py::gil_scoped_release release;
            return rurozu::Document::open(PathOf(path), {.allow_damaged = allowDamaged});
        },
        "path"_a, "allow_damaged"_a = false,
        "Opens the drawing at path (.jww, .jws, .jwc or .jwk in any letter case; by its first "
        "bytes when the name says nothing). Raises CannotOpenError, UnknownFormatError, "
        "NotADrawingError or, for a drawing that could be read only in part, "
        "DamagedDrawingError; allow_damaged=True keeps that part instead (Document.read_error "
        "says what was wrong).");
    m.def(
        "open_bytes",
        [](const py::bytes& data, const std::string& name, bool allowDamaged) {
            // The view points into the bytes object's own buffer. data stays referenced as the
            // call's argument, so the span stays valid while the GIL is released during the read.
            const std::string_view bytes = data;
            const std::span<const std::byte> span(reinterpret_cast<const std::byte*>(bytes.data()),
                                                  bytes.size());
            const py::gil_scoped_release release;
            return rurozu::Document::open_bytes(span, name, {.allow_damaged = allowDamaged});
        },
        "data"_a, "name"_a, "allow_damaged"_a = false,
        "Opens a drawing held in memory, as open() does. name gives its kind by its extension "
        "(or the bytes do) and is the file name its texts' file-name variables show.");
}

} // namespace

// DefineErrors runs first so the translator exists before anything else is bound. The value
// classes are registered before DefineDocument so its signatures name them by their Python names.
PYBIND11_MODULE(rurozu, m) {
    // The module docstring shown by help(rurozu), with a short example of opening, filtering,
    // rendering and DXF export.
    m.doc() = "Jw_cad drawings (.jww, .jws, .jwc, .jwk) read, drawn and converted by rurozu.\n"
              "\n"
              "    doc = rurozu.open(\"plan.jww\")\n"
              "    for t in doc.filter(type=\"text\"):\n"
              "        print(t.layer_index, t.display_text)\n"
              "    doc.render(\"plan.png\", size=(1600, 1200))\n"
              "    doc.to_dxf(\"plan.dxf\")\n"
              "\n"
              "Coordinates are millimetres at real size, angles radians (a text's angle is "
              "degrees). Errors are rurozu.Error and its subclasses, with the messages "
              "rurozu-cli prints.";
    DefineErrors(m);
    DefineEntities(m);
    DefineFacts(m);
    DefineDocument(m);
}
