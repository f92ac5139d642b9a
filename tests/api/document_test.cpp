/*
 * Tests of opening documents through rurozu::Document. Each sample opens with its expected format,
 * entity counts per type, layer groups, block definitions and extents, and the floor plan's
 * header, texts and block references read as stored. Documents also open from bytes, known by the
 * given name's extension or else by content, and names that cannot name a file are refused. Bad
 * inputs give the command-line tool's messages, from both the throwing and the Result-returning
 * open, and leave no temporary files. A damaged drawing keeps what was read when allow_damaged is
 * set.
 */
#include "api_test_support.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using rurozu::Document;
using rurozu::ErrorKind;
using rurozu::Format;

// Entities per type, in the order of rurozu::Entity.
using TypeCounts = std::array<int, 7>;

// e.index() is the position of the entity's alternative in the rurozu::Entity variant, so
// counts[i] is the number of entities of the i-th kind in the order listed on the counts field
// below.
TypeCounts CountTypes(const std::vector<rurozu::Entity>& entities) {
    TypeCounts counts{};
    for (const rurozu::Entity& e : entities)
        ++counts[e.index()];
    return counts;
}

struct SampleRow {
    const char* file;
    Format format;
    TypeCounts counts; // line, arc, point, text, dimension, solid, block
    // groups is how many layer groups the document reports, each expected to hold 16 layers; the
    // symbol row expects none.
    std::size_t groups, definitions;
    // Compared to within 1e-9 in each coordinate, not exactly.
    rurozu::Extents extents;
};

// What rurozu-cli info says of the samples (a JWC drawing's virtual point counts as a point).
const SampleRow kSamples[] = {
    {"floor_plan.jww", Format::Jww, {134, 22, 10, 21, 6, 41, 3}, 16, 2, {-200, -132.8, 204, 132.8}},
    {"desk_set.jws", Format::Jws, {6, 0, 0, 1, 0, 0, 2}, 16, 1, {0, -8.8, 28, 22.8}},
    {"old_house.jwc", Format::Jwc, {21, 3, 3, 6, 0, 0, 0}, 16, 0, {130, 58, 266, 198}},
    {"wc_symbol.jwk", Format::Jwk, {5, 2, 1, 1, 0, 0, 0}, 0, 0, {-2, -43, 22, 0}},
};

TEST(DocumentTest, EverySampleOpensWithItsKindLayersExtentsAndEntities) {
    for (const SampleRow& row : kSamples) {
        SCOPED_TRACE(row.file);
        const Document doc = Document::open(Sample(row.file));
        EXPECT_EQ(doc.format(), row.format);
        EXPECT_EQ(doc.path(), Sample(row.file));
        // An empty read_error means the file was read whole; the damaged-drawing test below shows
        // it holding the reader's message instead.
        EXPECT_EQ(doc.read_error(), "");
        EXPECT_EQ(CountTypes(doc.entities()), row.counts);
        const std::vector<rurozu::LayerGroup> groups = doc.layer_groups();
        // ASSERT returns from the whole test, so a wrong group count also stops the samples after
        // this one.
        ASSERT_EQ(groups.size(), row.groups);
        for (const rurozu::LayerGroup& g : groups)
            EXPECT_EQ(g.layers.size(), 16u);
        EXPECT_EQ(doc.block_definitions().size(), row.definitions);
        const rurozu::Extents e = doc.extents();
        EXPECT_NEAR(e.x1, row.extents.x1, 1e-9);
        EXPECT_NEAR(e.y1, row.extents.y1, 1e-9);
        EXPECT_NEAR(e.x2, row.extents.x2, 1e-9);
        EXPECT_NEAR(e.y2, row.extents.y2, 1e-9);
    }
}

TEST(DocumentTest, DrawingFactsTextsAndBlocksOfTheFloorPlan) {
    const Document doc = Document::open(Sample("floor_plan.jww"));
    const rurozu::Header h = doc.header();
    EXPECT_EQ(h.version, 700);
    EXPECT_EQ(h.memo, "サンプル図面：平屋の住宅 平面図 S=1/50");
    EXPECT_EQ(h.paper, 3);
    EXPECT_EQ(h.images.size(), 1u);

    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> blocks;
    for (const rurozu::Entity& e : doc.entities()) {
        // Each text is kept as a pair of what is stored and what is shown, so that a text variable
        // and a plain text can be checked apart.
        if (const auto* t = std::get_if<rurozu::Text>(&e))
            texts.emplace_back(t->text, t->display_text);
        if (const auto* b = std::get_if<rurozu::BlockReference>(&e)) blocks.push_back(b->name);
    }
    // A text variable shows its value; any other text shows itself.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        std::pair<std::string, std::string>("%f", "floor_plan.jww")),
              texts.end());
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), std::pair<std::string, std::string>("和室", "和室")),
        texts.end());
    // The three references carry one and the same name, compared exactly as stored, with
    // everything after the at-signs.
    EXPECT_EQ(blocks, std::vector<std::string>(3, "樹木@@SfigorgFlag@@4"));
    const std::vector<rurozu::BlockDefinition> defs = doc.block_definitions();
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].name, "枝@@SfigorgFlag@@4");
    // The definitions are checked by position: the first by its name, the second by its number and
    // by holding entities.
    EXPECT_EQ(defs[1].number, 1);
    EXPECT_FALSE(defs[1].entities.empty());
}

// A drawing in memory is known by its name's extension, or else by its first bytes; its name is
// what its file-name variables show.
TEST(DocumentTest, OpensFromBytesByNameOrByContent) {
    struct Row {
        const char* sample;
        const char* name;
        Format format;
    } const rows[] = {
        {"floor_plan.jww", "plan.jww", Format::Jww}, {"floor_plan.jww", "plan", Format::Jww},
        {"desk_set.jws", "desk.bin", Format::Jws},   {"old_house.jwc", "house", Format::Jwc},
        {"wc_symbol.jwk", "wc.dat", Format::Jwk},
    };
    // Only "plan.jww" is known by its extension; "plan", "desk.bin", "house" and "wc.dat" name no
    // known kind, so those documents must be recognised from their first bytes.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Document fromBytes = Document::open_bytes(ReadBytes(Sample(row.sample)), row.name);
        const Document fromFile = Document::open(Sample(row.sample));
        EXPECT_EQ(fromBytes.format(), row.format);
        EXPECT_EQ(fromBytes.path(), row.name);
        // The counts are compared with opening the same sample by its path, so both routes must
        // read the same entities.
        EXPECT_EQ(CountTypes(fromBytes.entities()), CountTypes(fromFile.entities()));
    }
    bool shown = false;
    // shown is overwritten for each "%f" text, so it holds for the last one; the name given to
    // open_bytes is what the variable shows.
    for (const rurozu::Entity& e :
         Document::open_bytes(ReadBytes(Sample("floor_plan.jww")), "plan.jww").entities())
        if (const auto* t = std::get_if<rurozu::Text>(&e); t && t->text == "%f")
            shown = t->display_text == "plan.jww";
    EXPECT_TRUE(shown);
}

// The name only ever names a file inside the document's own folder.
TEST(DocumentTest, BytesNeedAFileNameAndStayInTheirFolder) {
    const std::vector<std::byte> bytes = ReadBytes(Sample("wc_symbol.jwk"));
    // An empty name, a name ending in a folder separator and ".." name no file, and each is
    // refused as InvalidArgument.
    for (const char* name : {"", "folder/", ".."}) {
        SCOPED_TRACE(name);
        const rurozu::Result<Document> r = Document::try_open_bytes(bytes, name);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().kind(), ErrorKind::InvalidArgument);
    }
    // A name with parent steps is kept as the document's path, yet opening creates nothing there;
    // the check on ../../outside is relative to the test's working folder.
    const Document doc = Document::open_bytes(bytes, "../../outside/wc.jwk");
    EXPECT_EQ(doc.path(), "../../outside/wc.jwk");
    EXPECT_FALSE(fs::exists("../../outside"));
}

class BadInputTest : public ApiTest {};

TEST_F(BadInputTest, GivesTheMessageOfTheCommandLineToolAndLeavesNothingBehind) {
    // TMPDIR points into the test's own folder for the whole loop, so LeftBehind shows any
    // temporary file that a failed open left.
    const TemporaryFolderWatch tmp(dir / "tmp");
    const std::vector<std::byte> plan = ReadBytes(Sample("floor_plan.jww"));
    // The first half of the floor plan's bytes, written for the "CUT" row.
    const std::string cut(reinterpret_cast<const char*>(plan.data()), plan.size() / 2);
    struct Row {
        const char* name;
        const char* content; // nullptr: no such file; "CUT": the first half of a drawing
        ErrorKind kind;
        std::string message; // after the path
    } const rows[] = {
        {"missing.jww", nullptr, ErrorKind::CannotOpen, "cannot open @: no such file"},
        {"notes.txt", "hello", ErrorKind::UnknownFormat,
         "unknown file type of @ (expected .jww, .jws, .jwc or .jwk)"},
        {"notes", "hello", ErrorKind::UnknownFormat,
         "unknown file type of @ (expected .jww, .jws, .jwc or .jwk)"},
        {"foreign.jww", "PK\x03\x04 not a drawing", ErrorKind::NotADrawing,
         "@ is not a JWW drawing of a known version"},
        {"foreign.jwc", "", ErrorKind::NotADrawing, "@ is not a JWC drawing of a known version"},
        {"cut.jww", "CUT", ErrorKind::Damaged, "@ is damaged (File I/O Error)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path path = dir / row.name;
        // A row with nullptr writes nothing, so its path does not exist; the empty content of the
        // JWC row writes an empty file.
        if (row.content) WriteBytes(path, row.content == std::string("CUT") ? cut : row.content);
        std::string message = row.message;
        // The '@' in each expected message is replaced by the path just as it was passed to the
        // open.
        message.replace(message.find('@'), 1, path.string());
        try {
            // The throwing open and try_open must fail alike: both with the same message.
            Document::open(path.string());
            ADD_FAILURE() << "opened";
        } catch (const rurozu::Error& e) {
            EXPECT_EQ(e.kind(), row.kind);
            EXPECT_EQ(e.what(), message);
        }
        const rurozu::Result<Document> r = Document::try_open(path.string());
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().what(), message);
        // Checked after each row, so that a leftover file points to the input that made it.
        EXPECT_EQ(tmp.LeftBehind(), std::vector<std::string>());
    }
}

TEST_F(BadInputTest, DamagedDrawingKeepsWhatWasReadWhenAllowed) {
    const std::vector<std::byte> plan = ReadBytes(Sample("floor_plan.jww"));
    const std::span<const std::byte> firstHalf(plan.data(), plan.size() / 2);
    // The same half drawing as the "CUT" row, but with allow_damaged the open returns a document
    // instead of failing, and read_error carries the reader's message.
    const Document doc = Document::open_bytes(firstHalf, "cut.jww", {.allow_damaged = true});
    EXPECT_EQ(doc.read_error(), "File I/O Error");
    const std::size_t kept = doc.entities().size();
    EXPECT_GT(kept, 0u);
    // A count above zero and below the full drawing's shows that only the part read before the
    // damage was kept.
    EXPECT_LT(kept, Document::open(Sample("floor_plan.jww")).entities().size());
}

} // namespace
