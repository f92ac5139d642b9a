/*
 * Tests AuditDxf on a model that an export would build. Each repair case breaks that model in one
 * way and expects exactly one repair line with a known start. It also expects the model to be
 * changed in place and a second audit to find nothing. Numbers that are not finite are refused,
 * with a message that ends in the place where they lie. A model with several faults, once saved,
 * must come through ezdxf's audit with no errors and no fixes.
 */
#include "dxf/dxf_audit.h"
#include "dxf/dxf_marker_blocks.h"
#include "dxf/dxf_model.h"
#include "dxf/dxf_tables.h"

#include "dxf_file_check.h"
#include "support/temp_folder_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// A model as an export fills it: the standard tables, two blocks, one inserting the other.
struct SoundModel {
    TDXFmodel m;
    int a = 0, b = 0;
    // The standard tables come first: the entities below use layer, line type and style 0, and the
    // audit of the unbroken model at the end of the first test finds them present.
    SoundModel() {
        m.SetDXFVer(1, 0);
        AddStdLtypes(m);
        AddDefLayers(m);
        AddDefStyles(m);
        a = m.AddBlockDef("A", 1);
        b = m.AddBlockDef("B", 2);
        m.AddLine(TDxfOwner::Block(b), 0, 1, 1, 0, 0, 0, 1, 1);
        // Block A's first block record inserts B, and the drawing inserts A at (5, 5). The cycle
        // cases add the way back and check that this first record survives.
        m.AddBlock(TDxfOwner::Block(a), 0, 0, 0, 0, b, 0, 0, 0, 1, 1);
        m.AddBlock(0, 0, 0, 0, 0, a, 5, 5, 0, 1, 1);
        // Style 0 here. The missing-style case passes 30 in the same place.
        m.AddMojiA(0, 0, 1, 0, 0, 0, 0, 0, 5, 0, 2, 2, 0, 0, "", "text");
    }
};

TEST(DxfAudit, RepairsWhatReadersCouldNotTake) {
    const struct {
        const char* broken;
        std::function<void(SoundModel&)> breakIt;
        const char* repair; // the start of the one repair expected
        std::function<void(const SoundModel&)> check;
    } cases[] = {
        {"a cycle of blocks",
         [](SoundModel& s) { s.m.AddBlock(TDxfOwner::Block(s.b), 0, 0, 0, 0, s.a, 0, 0, 0, 1, 1); },
         "1 references of block B that close a cycle",
         [](const SoundModel& s) {
             EXPECT_EQ(s.m.deBlockDef[s.a].dm.Block[0].bln, s.b); // the way in stays
             EXPECT_EQ(s.m.deBlockDef[s.b].dm.Block[0].bln, -1);  // the way back is cut
         }},
        {"a block inserting itself",
         [](SoundModel& s) { s.m.AddBlock(TDxfOwner::Block(s.a), 0, 0, 0, 0, s.a, 0, 0, 0, 1, 1); },
         "1 references of block A that close a cycle",
         [](const SoundModel& s) {
             EXPECT_EQ(s.m.deBlockDef[s.a].dm.Block[0].bln, s.b);
             EXPECT_EQ(s.m.deBlockDef[s.a].dm.Block[1].bln, -1);
         }},
        {"a point in the marker block it refers to",
         [](SoundModel& s) {
             // The audit reports the point as a reference of the marker block to itself, so it
             // counts as a cycle.
             AddMarkerBlocks(s.m);
             const int marker = s.m.GetBlockIdx(QStringLiteral("_TRANS_TMARKER4"));
             s.m.AddTen(TDxfOwner::Block(marker), 0, 0, 0, 4, 0, 0, 0, 1);
         },
         "1 references of block _TRANS_TMARKER4 that close a cycle",
         [](const SoundModel& s) {
             const TDXF_Entities& e =
                 s.m.deBlockDef[s.m.GetBlockIdx(QStringLiteral("_TRANS_TMARKER4"))].dm;
             for (const TDXF_EntNo& n : e.No)
                 EXPECT_NE(n.tp, 5); // taken out of the drawing order
         }},
        {"a dimension of a missing block",
         [](SoundModel& s) {
             TDXF_Dimension d;
             // No block has index 99, so the audit sets bln to -1.
             d.bln = 99;
             s.m.AddDim(0, d);
         },
         "1 references to block definitions that do not exist",
         [](const SoundModel& s) { EXPECT_EQ(s.m.de.Dim[0].bln, -1); }},
        {"an entity on a missing layer",
         [](SoundModel& s) { s.m.AddLine(TDxfOwner::Block(s.b), 40, 1, 1, 0, 0, 0, 2, 2); },
         "1 entities on a layer that does not exist",
         [](const SoundModel& s) { EXPECT_EQ(s.m.deBlockDef[s.b].dm.Line[1].lay, 0); }},
        {"an entity of a missing line type",
         [](SoundModel& s) { s.m.AddLine(0, 0, 1, 500, 0, 0, 0, 2, 2); },
         "1 entities of a line type that does not exist",
         [](const SoundModel& s) { EXPECT_EQ(s.m.de.Line[0].typ, 0); }},
        {"a layer of a missing line type",
         [](SoundModel& s) { s.m.AddLayer("L", 1, 500, 0, true, true); },
         "1 layers of a line type that does not exist",
         [](const SoundModel& s) { EXPECT_EQ(s.m.lays.last().ltp, 0); }},
        {"a text of a missing style",
         [](SoundModel& s) { s.m.AddMojiA(0, 0, 1, 30, 0, 0, 0, 0, 5, 0, 2, 2, 0, 0, "", "x"); },
         "1 texts of a style that does not exist",
         [](const SoundModel& s) { EXPECT_EQ(s.m.de.Moji[1].typ, 0); }},
    };
    // Every case starts from a fresh SoundModel, so breaks never add up across cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.broken);
        SoundModel s;
        c.breakIt(s);
        const TDxfAuditResult r = AuditDxf(s.m);
        EXPECT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
        // Exactly one repair: a single break must not set off repairs anywhere else in the model.
        ASSERT_EQ(r.repairs.size(), 1) << r.repairs.join(" / ").toStdString();
        EXPECT_TRUE(r.repairs[0].startsWith(c.repair)) << r.repairs[0].toStdString();
        c.check(s);
        // A second audit finds nothing left to repair.
        EXPECT_TRUE(AuditDxf(s.m).repairs.isEmpty());
    }

    // The unbroken model gives neither repairs nor a refusal. Every repair above therefore comes
    // from its break alone.
    SoundModel sound;
    const TDxfAuditResult r = AuditDxf(sound.m);
    EXPECT_TRUE(r.repairs.isEmpty() && r.refusal.isEmpty());
}

TEST(DxfAudit, RefusesNumbersThatAreNotFiniteSayingWhere) {
    // Block entities are named by kind, ordinal from 1 and block name. Drawing entities are "the
    // drawing's", and model-wide values and styles by their table.
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::function<void(SoundModel&)> breakIt;
        const char* where;
    } cases[] = {
        {[](SoundModel& s) {
             s.m.AddArc(TDxfOwner::Block(s.b), 0, 1, 1, 0, 0, 0, inf, 1, 0, 0, 0);
         },
         "the circle 1 of block B"},
        {[](SoundModel& s) { s.m.AddLine(0, 0, 1, 1, 0, 0, std::nan(""), 1, 1); },
         "the drawing's line 1"},
        {[](SoundModel& s) {
             s.m.AddPLine(0, 0, 1, 1, 0, 0, 0, false, 2, {{0, 0, 0}, {1, inf, 0}});
         },
         "the drawing's polyline 1"},
        {[](SoundModel& s) { s.m.SetExtents(0, 0, inf, 1); }, "the extents, paper or scale"},
        {[](SoundModel& s) { s.m.AddStyle("S", "f", "", 2, std::nan(""), 0, 0, false); },
         "the text style S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        SoundModel s;
        c.breakIt(s);
        const TDxfAuditResult r = AuditDxf(s.m);
        // These faults are refused rather than repaired. The message must say "not finite" and end
        // with the place.
        EXPECT_TRUE(r.refusal.contains("not finite")) << r.refusal.toStdString();
        EXPECT_TRUE(r.refusal.endsWith(c.where)) << r.refusal.toStdString();
    }
}

// The fixture's Path names files in its folder; Saved and EzdxfSummary come from dxf_file_check.h.
class DxfAuditFileTest : public TempFolderTest {};

// The repaired model of every case above at once is a file that ezdxf audits clean.
TEST_F(DxfAuditFileTest, ARepairedModelIsWrittenAndReadClean) {
    // The breaks below are combined: a cycle from B back to A, a block index 99 that does not
    // exist, a line on missing layer 40 with missing line type 500, and a text of missing style
    // 30.
    SoundModel s;
    s.m.AddBlock(TDxfOwner::Block(s.b), 0, 0, 0, 0, s.a, 0, 0, 0, 1, 1);
    s.m.AddBlock(0, 0, 0, 0, 0, 99, 0, 0, 0, 1, 1);
    s.m.AddLine(0, 40, 1, 500, 0, 0, 0, 2, 2);
    s.m.AddMojiA(0, 0, 1, 30, 0, 0, 0, 0, 5, 0, 2, 2, 0, 0, "", "x");
    const QString path = Path("repaired.dxf");
    ASSERT_TRUE(Saved(s.m, path));
    const QJsonObject summary = EzdxfSummary(path);
    // An "error" key means ezdxf could not read the file at all.
    ASSERT_FALSE(summary.contains("error")) << summary["error"].toString().toStdString();
    // Both lists empty: ezdxf's audit found nothing wrong and fixed nothing.
    EXPECT_EQ(summary["errors"].toArray(), QJsonArray());
    EXPECT_EQ(summary["fixes"].toArray(), QJsonArray());
}

} // namespace
