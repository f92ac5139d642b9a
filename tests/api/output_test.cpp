/*
 * Tests of a document's outputs, mostly on the floor plan sample: raster images of the whole
 * drawing or of a window of it, PNG, PDF and SVG files chosen by extension, saving back in the
 * document's own format in each version it carries, and DXF in each version and space. The refusal
 * tests check that each bad request gives an InvalidArgument or CannotWrite status with the
 * expected message, and that existing files, the drawing itself among them, stay as they were and
 * refused files are never created.
 */
#include "api_test_support.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using rurozu::Document;
using rurozu::ErrorKind;

// Reads at most n bytes; gcount trims the string when the file is shorter, and a file that cannot
// be opened gives an empty string.
std::string Head(const fs::path& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), std::streamsize(n));
    s.resize(std::size_t(in.gcount()));
    return s;
}

// A blank image has every channel of every pixel at 255, alpha included.
bool AllWhite(const rurozu::Image& image) {
    return std::all_of(image.rgba.begin(), image.rgba.end(),
                       [](std::uint8_t v) { return v == 255; });
}

class OutputTest : public ApiTest {
protected:
    // Opened anew for each test, as each test gets a fresh fixture object.
    const Document plan = Document::open(Sample("floor_plan.jww"));
};

TEST_F(OutputTest, RendersTheWholeDrawingOrAWindowOfIt) {
    const rurozu::Image whole = plan.render_image({.width = 320, .height = 200});
    EXPECT_EQ(whole.width, 320);
    EXPECT_EQ(whole.height, 200);
    // Four bytes for each of the 320 × 200 pixels.
    EXPECT_EQ(whole.rgba.size(), 320u * 200 * 4);
    EXPECT_FALSE(AllWhite(whole));
    // A window far from the drawing shows nothing; one on it shows what the whole view shows
    // there, larger.
    EXPECT_TRUE(AllWhite(plan.render_image(
        {.width = 64, .height = 64, .window = rurozu::Window{5000, 5000, 5100, 5100}})));
    const rurozu::Extents e = plan.extents();
    // The left half of the extents, spread over the same 320 × 200 pixels, so it is drawn larger
    // than in the whole view.
    const rurozu::Image window =
        plan.render_image({.width = 320,
                           .height = 200,
                           .window = rurozu::Window{e.x1, e.y1, (e.x1 + e.x2) / 2, e.y2}});
    EXPECT_FALSE(AllWhite(window));
    EXPECT_NE(window.rgba, whole.rgba);

    plan.render((dir / "plan.png").string(), {.width = 300, .height = 100});
    // The eight-byte signature that every PNG file starts with.
    EXPECT_EQ(Head(dir / "plan.png", 8), "\x89PNG\r\n\x1a\n");
    plan.render((dir / "plan.pdf").string());
    EXPECT_EQ(Head(dir / "plan.pdf", 5), "%PDF-");
    plan.render((dir / "plan.svg").string(), {.fit_page = true});
    // The first 400 bytes are searched rather than the start, as an XML prolog or a comment may
    // come before the svg element.
    EXPECT_NE(Head(dir / "plan.svg", 400).find("<svg"), std::string::npos);
}

TEST_F(OutputTest, RefusesWhatItCannotDrawOrWriteAndKeepsTheOldFile) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const fs::path old = dir / "old.png";
    WriteBytes(old, "old");
    struct Row {
        const char* name;
        std::string path;
        // The first two messages show the default size: only the width is given in the first row,
        // so the height is 1200; only the height in the second, so the width is 1600; each side
        // must lie in 1..16384.
        rurozu::RenderOptions options;
        ErrorKind kind;
        std::string message;
    } const rows[] = {
        {"no pixels",
         old.string(),
         {.width = 0},
         ErrorKind::InvalidArgument,
         "bad size \"0x1200\": give WxH, each 1..16384"},
        {"too many",
         old.string(),
         {.height = 20000},
         ErrorKind::InvalidArgument,
         "bad size \"1600x20000\": give WxH, each 1..16384"},
        {"no window",
         old.string(),
         {.window = rurozu::Window{0, nan, 1, 1}},
         ErrorKind::InvalidArgument,
         "the window must be given in finite numbers"},
        {"fitted window",
         (dir / "x.pdf").string(),
         {.window = rurozu::Window{0, 0, 1, 1}, .fit_page = true},
         ErrorKind::InvalidArgument,
         "fit_page and a window each choose what the page shows"},
        {"the drawing",
         Sample("floor_plan.jww"),
         {},
         ErrorKind::InvalidArgument,
         "the output would overwrite the drawing " + Sample("floor_plan.jww")},
        {"no folder",
         (dir / "none" / "x.png").string(),
         {},
         ErrorKind::CannotWrite,
         "cannot write " + (dir / "none" / "x.png").string() + ": "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const rurozu::Status s = plan.try_render(row.path, row.options);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->kind(), row.kind);
        // Only the message's start is compared, as the cannot-write message ends in the system's
        // reason.
        EXPECT_EQ(std::string(s->what()).substr(0, row.message.size()), row.message);
        // old.png must still read "old" after every row, including those that point elsewhere.
        EXPECT_EQ(Head(old, 10), "old");
    }
    // The refused PDF was never created, and the drawing still starts with its JWW signature.
    EXPECT_FALSE(fs::exists(dir / "x.pdf"));
    EXPECT_EQ(Head(Sample("floor_plan.jww"), 8), "JwwData.");
}

TEST_F(OutputTest, SavesInItsOwnFormatInEveryVersionItCarries) {
    struct Row {
        const char* sample;
        const char* out;
        // A version of 0 leaves the choice to the save: the JWW rows then store 700, and the JWC
        // and JWK rows store 0, since those formats have no versions.
        int version, stored;
        bool same; // older versions store some entities in simpler parts
    } const rows[] = {
        {"floor_plan.jww", "a.jww", 0, 700, true},    {"floor_plan.jww", "b.JWW", 420, 420, true},
        {"floor_plan.jww", "c.jww", 220, 220, false}, {"desk_set.jws", "d.jws", 230, 230, true},
        {"old_house.jwc", "e.jwc", 0, 0, true},       {"wc_symbol.jwk", "f.jwk", 0, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.out);
        const Document doc = Document::open(Sample(row.sample));
        doc.save((dir / row.out).string(), row.version);
        const Document again = Document::open((dir / row.out).string());
        EXPECT_EQ(again.header().version, row.stored);
        // Entity counts are compared only where the version keeps every entity as it was.
        if (row.same) {
            EXPECT_EQ(again.entities().size(), doc.entities().size());
        }
    }
}

TEST_F(OutputTest, RefusesVersionsAndFormatsTheDrawingCannotBeSavedIn) {
    const Document house = Document::open(Sample("old_house.jwc"));
    struct Row {
        const Document& doc;
        const char* out;
        int version;
        std::string message;
    } const rows[] = {
        {plan, "a.jww", 219, "JWW files are written in versions 220 to 700, not \"219\""},
        {plan, "a.jww", 701, "JWW files are written in versions 220 to 700, not \"701\""},
        {plan, "a.jws", 0, "cannot convert a JWW drawing into \"a.jws\""},
        {house, "a.jwc", 3, "JWC files have no versions"},
        {plan, "a.dxf", 0, "cannot convert a JWW drawing into \"a.dxf\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const rurozu::Status s = row.doc.try_save((dir / row.out).string(), row.version);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->kind(), ErrorKind::InvalidArgument);
        EXPECT_EQ(s->what(), row.message);
        // A refused save creates no file at all.
        EXPECT_FALSE(fs::exists(dir / row.out));
    }
}

TEST_F(OutputTest, WritesDxfInEachVersionAndSpace) {
    using rurozu::DxfSpace;
    using rurozu::DxfVersion;
    for (const DxfVersion v : {DxfVersion::R12, DxfVersion::R2000, DxfVersion::R2007}) {
        for (const DxfSpace space : {DxfSpace::Model, DxfSpace::Paper, DxfSpace::Layouts}) {
            // Each in a folder of its own: the drawing's picture is copied beside it.
            const fs::path out =
                dir / (std::to_string(int(v)) + "-" + std::to_string(int(space))) / "plan.dxf";
            fs::create_directories(out.parent_path());
            plan.save_dxf(out.string(), {.version = v, .space = space});
            std::ifstream in(out);
            const std::string dxf{std::istreambuf_iterator<char>(in), {}};
            EXPECT_NE(dxf.find("ENTITIES"), std::string::npos);
            // The file must end with EOF on a line of its own, ended by CR and LF.
            EXPECT_EQ(dxf.substr(dxf.size() - 5), "EOF\r\n");
        }
    }
    // save_dxf still looks at the extension: a .txt path is refused as InvalidArgument.
    const rurozu::Status s = plan.try_save_dxf((dir / "plan.txt").string());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->kind(), ErrorKind::InvalidArgument);
}

} // namespace
