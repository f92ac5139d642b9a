#pragma once

#include "rurozu/entities.h"
#include "rurozu/error.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One drawing of any of Jw_cad's four kinds, opened once and read as often as wanted: its header
// facts, layers, extents, entities and block definitions; drawn as rurozu and rurozu-cli draw it;
// written again in its own format or as DXF. A Document is a handle: copies share one read-only
// drawing, which any number of threads may read, draw and write out at once.

namespace rurozu {

enum class Format { Jww, Jws, Jwc, Jwk };

// "jww", "jws", "jwc" or "jwk".
RUROZU_API std::string_view format_name(Format format);

struct Header {
    Format format = Format::Jww;
    int version = 0;          // the file's format version; 0 for the kinds without versions
    std::string memo;         // the drawing's memo (JWC: its comments), lines joined by "\n"
    std::string editing_time; // the editing time the header records, as the viewer shows it
    int paper = -1; // the paper code of JWW and JWC drawings (0 A0 … 4 A4, …); -1 none
    double paper_width = 0, paper_height = 0; // that paper in millimetres; 0 when none
    double print_scale = 1;
    std::vector<std::string> images; // the pictures embedded in a JWW drawing
};

enum class LayerState {
    Hidden,
    Reference, // drawn in grey, for reference only
    Shown,
};

struct Layer {
    int index = 0; // 0..255: group * 16 + layer
    std::string name;
    LayerState state = LayerState::Shown; // as the drawing is drawn, its group's state included
};

struct LayerGroup {
    int index = 0; // 0..15
    std::string name;
    LayerState state = LayerState::Shown;
    double scale = 1;          // the scale's denominator: 50 for 1/50
    int write_layer = -1;      // the layer drawn into last; -1 when the drawing does not record it
    std::vector<Layer> layers; // 16, in order; empty for kinds without layers (JWK symbols)
};

// The box a view of the whole drawing fits to.
struct Extents {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A part of the drawing in drawing coordinates (y upwards).
struct Window {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct OpenOptions {
    // Keeps what a damaged drawing held up to its damage instead of failing with
    // ErrorKind::Damaged; Document::read_error then says what was wrong.
    bool allow_damaged = false;
};

struct RenderOptions {
    // The image in pixels, 1..16384 each. Not for PDF and SVG, whose page is the drawing's paper.
    int width = 1600, height = 1200;
    // The part of the drawing to show, as large as it fits the image or the page as the viewer
    // zooms to a window; the whole drawing as the viewer shows it after opening when none is
    // given.
    std::optional<Window> window = std::nullopt;
    // PDF and SVG: the drawing fitted to the page instead of at true scale.
    bool fit_page = false;
};

// An image as RGBA bytes, row by row from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

enum class DxfVersion { R12, R2000, R2007 };
enum class DxfSpace {
    Model,   // at real size
    Paper,   // the reference layer group on paper, one viewport per group scale
    Layouts, // one layout per drawing frame
};

struct DxfOptions {
    DxfVersion version = DxfVersion::R2007; // its UTF-8 texts read right in most DXF readers
    DxfSpace space = DxfSpace::Model;
    bool join_lines = false;      // grouped lines and arcs become polylines
    bool dimension_groups = true; // grouped dimension parts become DXF dimensions
};

class RUROZU_API Document {
public:
    // The drawing at path; its kind by its extension in any letter case, by its first bytes when
    // the extension names none. Throws Error.
    static Document open(const std::string& path, const OpenOptions& options = {});
    // A drawing in memory; name (its kind by extension or, failing that, by the bytes) is what the
    // drawing's file-name text variables show.
    static Document open_bytes(std::span<const std::byte> bytes, const std::string& name,
                               const OpenOptions& options = {});
    // The same, with the error as a value.
    static Result<Document> try_open(const std::string& path, const OpenOptions& options = {});
    static Result<Document> try_open_bytes(std::span<const std::byte> bytes,
                                           const std::string& name,
                                           const OpenOptions& options = {});

    Format format() const;
    // The path it was opened from, or the name given with its bytes.
    const std::string& path() const;
    // Empty after a complete read; after a damaged one (allow_damaged) what was wrong.
    const std::string& read_error() const;

    Header header() const;
    std::vector<LayerGroup> layer_groups() const;
    Extents extents() const;
    // In drawing order, as the drawing lists them (a DOS-era drawing: lines, arcs, texts, points
    // and then its virtual points, as it draws them).
    std::vector<Entity> entities() const;
    std::vector<BlockDefinition> block_definitions() const;

    // The drawing as the viewer draws it: a PNG, or one page of its paper as PDF or SVG when path
    // ends in .pdf or .svg. The file is replaced only by a complete one. Throws Error.
    void render(const std::string& path, const RenderOptions& options = {}) const;
    Status try_render(const std::string& path, const RenderOptions& options = {}) const noexcept;
    Image render_image(const RenderOptions& options = {}) const;

    // Written in its own format (the path's extension must name the document's kind), in version
    // (JWW 220..700, JWS 230..700; 0 the latest; the kinds without versions take 0 only).
    void save(const std::string& path, int version = 0) const;
    Status try_save(const std::string& path, int version = 0) const noexcept;

    // Written as DXF with the export settings; the drawing's pictures are copied beside path.
    void save_dxf(const std::string& path, const DxfOptions& options = {}) const;
    Status try_save_dxf(const std::string& path, const DxfOptions& options = {}) const noexcept;

    struct Impl;

private:
    explicit Document(std::shared_ptr<const Impl> impl);
    std::shared_ptr<const Impl> impl_;
};

} // namespace rurozu
