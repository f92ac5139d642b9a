// Grouped dimension parts rebuilt as DXF DIMENSION entities: which groups are recognised, the
// definition points written, and files that ezdxf reads with a clean audit.

#include "export/jww_dxf_export.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"

#include "../dxf/dxf_file_check.h"
#include "support/file_contents.h"
#include "support/temp_folder_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QMap>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

const QString kExamples = QStringLiteral(RUROZU_EXAMPLES_DIR "/");
const char* const kVersionNames[] = {"R12", "2000", "2007"};

// The paper of the small drawings: model points are moved by half of it.
constexpr double kPaperW = 200, kPaperH = 100;
// The offset is 100 by 50. A drawing point (100, 0) is expected in the file at (200, 50).
constexpr double kOx = kPaperW / 2, kOy = kPaperH / 2;

struct Pt {
    // Both fields start at zero, so setting only x or only y on a new map entry leaves the other
    // at 0.
    double x = 0, y = 0;
};

// A DIMENSION as written: where it lies (empty for a layout, else the block's name) and the
// groups the tests compare.
struct DimRecord {
    QString container;
    QString block, style, text;
    // -1 and NaN mark a group that the DIMENSION did not carry.
    int stp = -1, bas = -1;
    double ang = NAN;
    std::map<int, Pt> points; // by the code of the x coordinate: 10, 11, 13, 14, 15
};

struct WrittenFile {
    std::vector<DimRecord> dims;
    QMap<QString, int> blockFlags; // BLOCK name -> its flags (code 70)
    QStringList dimStyles;
};

// Walks the file's group code and value pairs. Each code 0 sets the current entity type, and later
// pairs belong to that entity until the next code 0. The current section name and the last BLOCK
// name are also kept, so each DIMENSION knows where it lies.
WrittenFile ReadWritten(const QByteArray& text) {
    WrittenFile out;
    QByteArray type, section;
    QString block;
    // A BLOCK's flags are keyed by the last code 2 seen, so this relies on a block's name coming
    // before its code 70.
    for (const DxfPair& p : DxfPairs(text)) {
        if (p.code == 0) {
            type = p.value;
            if (type == "DIMENSION") {
                out.dims.emplace_back();
                // Inside BLOCKS, the dimension gets the name of the block that holds it. In
                // ENTITIES it stays empty, which the tests read as a layout.
                if (section == "BLOCKS") out.dims.back().container = block;
            }
            continue;
        }
        const QString value = QString::fromUtf8(p.value);
        // The section name is taken from the code 2 that follows each SECTION, so it changes only
        // at section starts.
        if (type == "SECTION" && p.code == 2) section = p.value;
        if (type == "BLOCK" && p.code == 2) block = value;
        if (type == "BLOCK" && p.code == 70) out.blockFlags[block] = value.trimmed().toInt();
        if (type == "DIMSTYLE" && p.code == 2) out.dimStyles << value;
        if (type != "DIMENSION") continue;
        // This cannot be empty: type equals "DIMENSION" only after the code 0 branch has pushed a
        // record.
        DimRecord& d = out.dims.back();
        if (p.code == 2) d.block = value;
        if (p.code == 3) d.style = value;
        if (p.code == 1) d.text = value;
        if (p.code == 70) d.stp = value.trimmed().toInt();
        if (p.code == 71) d.bas = value.trimmed().toInt();
        if (p.code == 50) d.ang = value.toDouble();
        // Points are keyed by the x code. A y code is shifted down by 10 to join its x, so a pair
        // 21/50 sets points[11].y to 50.
        if (p.code >= 10 && p.code <= 16) d.points[p.code].x = value.toDouble();
        if (p.code >= 20 && p.code <= 26) d.points[p.code - 10].y = value.toDouble();
    }
    return out;
}

// Types keep file order, so the tests' list comparisons also check the order of the entities.
QStringList Types(const QJsonArray& entities) {
    QStringList out;
    for (const QJsonValue& e : entities)
        out << e["type"].toString();
    return out;
}

// A new drawing; every part below is drawn with pen 2, line type 1 on layer 0-0.
TJwwData NewDrawing() {
    TJwwData d;
    d.DataDefaultSet();
    return d;
}

void Line(TJwwData& d, int group, double x1, double y1, double x2, double y2) {
    // Parts go in with the group number first. A failing ASSERT in this void helper ends only the
    // helper, and the test goes on.
    ASSERT_TRUE(d.AddEntLine(group, 0, 0, 2, 1, 0, 0, x1, y1, x2, y2));
}

// A text along (x1, y1)-(x2, y2) with base point code base; flags 2 mark a dimension value,
// 0x22 a radius, 0x42 a diameter, 0x82 an angle.
void Text(TJwwData& d, int group, int base, int flags, double x1, double y1, double x2, double y2,
          const QString& s) {
    ASSERT_TRUE(
        d.AddEntMoji(group, 0, 0, 2, base, 0, flags, 0, x1, y1, x2, y2, 2.5, 2.5, 0, 0, "", s));
}

// A plain dimension entity: its line and its value text above it.
void Sunpo(TJwwData& d, int group, int base, int textFlags, double x1, double y1, double x2,
           double y2, const QString& s) {
    // The value text lies 1 unit above the dimension line, along its whole length.
    ASSERT_TRUE(d.AddEntSunpo(group, 0, 0, 2, 1, 0, 0, x1, y1, x2, y2, 2, base, 0, textFlags, 0, x1,
                              y1 + 1, x2, y2 + 1, 2.5, 2.5, 0, 0, "", s));
}

class JwwDxfDimensionsTest : public TempFolderTest {
protected:
    // Writes d as version ver and checks that ezdxf reads it with a clean audit (but for the
    // SEQEND ezdxf makes itself for a polyline in an R12 block and drops again).
    QJsonObject Export(const TJwwData& d, int ver, const TDxfExportSettings& s, WrittenFile& w) {
        // Wraps the drawing export so both overloads share one check of the written file.
        return Export([&](const QString& path) { return JwwFileOutDXF(d, path, ver, s); }, ver, w);
    }

    QJsonObject Export(const std::function<bool(const QString&)>& save, int ver, WrittenFile& w) {
        const QString path = Path("out.dxf");
        // Removing the old output first means a save that fails cannot leave an earlier file to be
        // checked.
        QFile::remove(path);
        EXPECT_TRUE(save(path));
        const QJsonObject summary = EzdxfSummary(path);
        EXPECT_FALSE(summary.contains("error")) << summary["error"].toString().toStdString();
        EXPECT_EQ(summary["errors"].toArray(), QJsonArray());
        for (const QJsonValue& fix : summary["fixes"].toArray())
            EXPECT_TRUE(ver == 0 && fix.toString().contains("Deleted SEQEND"))
                << fix.toString().toStdString();
        w = ReadWritten(FileContents(path));
        return summary;
    }

    static TDxfExportSettings SmallPaper() {
        TDxfExportSettings s;
        // With this paper the model offset is the known kOx, kOy used by the expected points.
        s.DxfPaperW = kPaperW;
        s.DxfPaperH = kPaperH;
        return s;
    }
};

TEST_F(JwwDxfDimensionsTest, GroupsBecomeDimensionsByGeometryAndText) {
    // The offsets give a segment of length 10 at 30 degrees, centred on the origin (±4.33, ±2.5).
    const double c30 = std::cos(M_PI / 6) * 10, s30 = std::sin(M_PI / 6) * 10;
    // 30·cos 45° ≈ 21.21, so (m45, m45) lies at 45 degrees, 30 from the origin, midway between
    // witness lines along 0 and 90 degrees.
    const double m45 = 30 * std::cos(M_PI / 4);
    struct Case {
        const char* name;
        std::function<void(TJwwData&)> build;
        int stp; // -1: not recognised, the parts stay loose
        int bas;
        std::map<int, Pt> points; // in drawing coordinates
        double ang;               // of a linear dimension
        int parts;                // entities in the "*D" block, or loose in model space
    } cases[] = {
        {"linear dimension entity with two extension lines",
         [](TJwwData& d) {
             // The dimension line runs from 0 to 100 on y = 0, with extension lines from y = -10
             // to 5. Expected: 13 and 14 at the lower ends, 10 at (100, 0) and 11 at the midpoint
             // (50, 0).
             Sunpo(d, 1, 1, 0, 0, 0, 100, 0, "100");
             Line(d, 1, 0, -10, 0, 5);
             Line(d, 1, 100, -10, 100, 5);
         },
         160,
         7,
         {{10, {100, 0}}, {11, {50, 0}}, {13, {0, -10}}, {14, {100, -10}}},
         0,
         4},
        {"linear from a loose line and a value text",
         [](TJwwData& d) {
             // The measured line is vertical, so the angle is 270. The extension lines at y = 0
             // and y = 50 give 13 and 14 from their first ends (5, 0) and (5, 50).
             Line(d, 2, 0, 0, 0, 50);
             Text(d, 2, 2, 2, -1, 20, -1, 30, "50");
             Line(d, 2, 5, 0, -10, 0);
             Line(d, 2, 5, 50, -10, 50);
         },
         160,
         8,
         {{10, {0, 50}}, {11, {0, 25}}, {13, {5, 0}}, {14, {5, 50}}},
         270,
         4},
        {"an extension line at 30 degrees is not taken",
         [c30, s30](TJwwData& d) {
             Sunpo(d, 3, 1, 0, 0, 0, 100, 0, "100");
             // This slanted line is not used as an extension line. Point 13 falls back to the
             // dimension line's own start (0, 0), while 14 still comes from the upright line.
             Line(d, 3, -c30 / 2, -s30 / 2, c30 / 2, s30 / 2);
             Line(d, 3, 100, -10, 100, 5);
         },
         160,
         7,
         {{13, {0, 0}}, {14, {100, -10}}},
         0,
         4},
        {"diameter by its phi",
         [](TJwwData& d) {
             // The φ text marks the 40-long line as a diameter. 10 and 15 are its two ends, and 11
             // is the centre (0, 0).
             Line(d, 4, -20, 0, 20, 0);
             Text(d, 4, 5, 2, -5, 1, 5, 1, QStringLiteral("φ40"));
         },
         163,
         5,
         {{10, {-20, 0}}, {11, {0, 0}}, {15, {20, 0}}},
         NAN,
         2},
        {"an R text flagged diameter is a diameter",
         [](TJwwData& d) { Sunpo(d, 5, 1, 0x40, -20, 0, 20, 0, "R20"); },
         163,
         7,
         {{10, {-20, 0}}, {15, {20, 0}}},
         NAN,
         2},
        {"radius, its continuation turned to the second end",
         [](TJwwData& d) {
             // The part from (20, 0) to (0, 0) gives the centre 10 at (0, 0), the end 15 at (20,
             // 0) and 11 at its midpoint (10, 0). The continuation out to 25 is one of the 3
             // parts.
             Line(d, 6, 20, 0, 0, 0);
             Line(d, 6, 20, 0, 25, 0);
             Text(d, 6, 9, 2, 5, 1, 15, 1, "R20");
         },
         164,
         3,
         {{10, {0, 0}}, {11, {10, 0}}, {15, {20, 0}}},
         NAN,
         3},
        {"angle between two witness lines",
         [](TJwwData& d) {
             ASSERT_TRUE(d.AddEntArc(7, 0, 0, 2, 1, 0, 0, 0, 0, 30, 1, 0, 90, 0));
             // Both witness lines start 5 from the origin. 13 and 14 are these near ends, and 15
             // is the point where the lines meet, (0, 0).
             Line(d, 7, 5, 0, 40, 0);
             Line(d, 7, 0, 40, 0, 5);
             Text(d, 7, 1, 0, 25, 25, 30, 30, QStringLiteral("90°"));
         },
         165,
         7,
         {{10, {m45, m45}}, {11, {m45, m45}}, {13, {5, 0}}, {14, {0, 5}}, {15, {0, 0}}},
         NAN,
         4},
        {"an SXF-mode dimension of group 0",
         [](TJwwData& d) {
             // Its block size is not fixed, so parts is -1 and only a non-empty *D0 is checked.
             ASSERT_TRUE(d.AddEntSunpo(0, 0, 0, 2, 1, 0, 0, 0, 10, 20, 10, 2, 1, 0, 0, 0, 5, 11, 15,
                                       11, 2.5, 2.5, 0, 0, "", "20",       //
                                       1, 2, 1, 0, 0, 0, 1, 0, 12,         // Ho1
                                       1, 2, 1, 0, 0, 20, 12, 20, 1,       // Ho2, outer end first
                                       0, 2, 0, 0, 0, 1, 0, 2, 0, 0, 0, 1, // no end marks
                                       1, 2, 0, 0, 0, 0, 0, 1,             // Kt1
                                       1, 2, 0, 0, 0, 20, 0, 1));          // Kt2
         },
         160,
         7,
         {{10, {20, 10}}, {11, {10, 10}}, {13, {0, 1}}, {14, {20, 1}}},
         0,
         -1},
        {"two lines without a text",
         [](TJwwData& d) {
             // With no value text, the two lines stay as 2 loose model entities and no DIMENSION
             // is written.
             Line(d, 8, 0, 0, 10, 0);
             Line(d, 8, 0, 0, 0, 10);
         },
         -1,
         0,
         {},
         NAN,
         2},
    };
    // Each case builds its own drawing, so group numbers and the *D0 block name never carry over
    // between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJwwData d = NewDrawing();
        c.build(d);
        ASSERT_TRUE(d.AddEntPost());
        WrittenFile w;
        // Version 1 is the middle entry of kVersionNames.
        const QJsonObject s = Export(d, 1, SmallPaper(), w);
        const QStringList model = Types(s["modelspace"].toArray());
        // In an unrecognised case only the loose part count is checked, and the loop goes on.
        if (c.stp < 0) {
            EXPECT_TRUE(w.dims.empty());
            EXPECT_EQ(model.size(), c.parts) << model.join(u' ').toStdString();
            continue;
        }
        // The whole group collapses into one model-space DIMENSION, and its parts move to the
        // block.
        EXPECT_EQ(model, QStringList{"DIMENSION"});
        ASSERT_EQ(w.dims.size(), 1u);
        const DimRecord& dim = w.dims[0];
        EXPECT_EQ(dim.container, QString());
        // Each drawing here has one dimension, so its picture is always the first anonymous name.
        EXPECT_EQ(dim.block, "*D0");
        EXPECT_EQ(dim.stp, c.stp);
        EXPECT_EQ(dim.bas, c.bas);
        EXPECT_EQ(dim.style, "ISO-25");
        if (!std::isnan(c.ang)) {
            EXPECT_NEAR(dim.ang, c.ang, 1e-9);
        }
        for (const auto& [code, p] : c.points) {
            SCOPED_TRACE(code);
            ASSERT_TRUE(dim.points.contains(code));
            // Expected points are drawing coordinates moved by the paper offset. For example, 11
            // at (50, 0) is checked at (150, 50).
            EXPECT_NEAR(dim.points.at(code).x, p.x + kOx, 1e-9);
            EXPECT_NEAR(dim.points.at(code).y, p.y + kOy, 1e-9);
        }
        const QJsonArray block = s["blocks"].toObject()["*D0"].toArray();
        // A negative parts value checks only that the block is not empty.
        if (c.parts >= 0)
            EXPECT_EQ(block.size(), c.parts);
        else
            EXPECT_FALSE(block.isEmpty());
    }
}

TEST_F(JwwDxfDimensionsTest, WithoutRebuildingThePartsStayLoose) {
    TJwwData d = NewDrawing();
    Sunpo(d, 1, 1, 0, 0, 0, 100, 0, "100");
    Line(d, 1, 0, -10, 0, 5);
    Line(d, 1, 100, -10, 100, 5);
    ASSERT_TRUE(d.AddEntPost());
    TDxfExportSettings settings = SmallPaper();
    // With rebuilding off, the dimension entity is written as its line and text, followed by the
    // two extension lines.
    settings.DxfDimGroups = false;
    WrittenFile w;
    const QJsonObject s = Export(d, 1, settings, w);
    EXPECT_TRUE(w.dims.empty());
    EXPECT_EQ(Types(s["modelspace"].toArray()), (QStringList{"LINE", "TEXT", "LINE", "LINE"}));
}

// A block definition's groups are rebuilt inside its block; a group number it uses stays its
// own, so the drawing's parts of that number are written one by one.
TEST_F(JwwDxfDimensionsTest, AGroupBelongsToTheContainerItWasFirstMetIn) {
    TJwwData d = NewDrawing();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, "A"));
    ASSERT_TRUE(d.AddBlkSunpo(0, 5, 0, 0, 2, 1, 0, 0, 0, 0, 100, 0, 2, 1, 0, 0, 0, 0, 1, 100, 1,
                              2.5, 2.5, 0, 0, "", "100"));
    ASSERT_TRUE(d.AddBlkLine(0, 5, 0, 0, 2, 1, 0, 0, 0, -10, 0, 5));
    ASSERT_TRUE(d.AddBlkLine(0, 5, 0, 0, 2, 1, 0, 0, 100, -10, 100, 5));
    // Closes definition 0 before the model space refers to it.
    d.AddBlkDefPost(0);
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 2, 1, 0, 0, 0, 0, 30, 1, 1, 0));
    // These model parts reuse group 5, which was first met inside block A. They are written loose,
    // after the INSERT.
    Sunpo(d, 5, 1, 0, 0, 0, 100, 0, "100");
    Line(d, 5, 0, -10, 0, 5);
    Line(d, 5, 100, -10, 100, 5);
    ASSERT_TRUE(d.AddEntPost());

    WrittenFile w;
    const QJsonObject s = Export(d, 1, SmallPaper(), w);
    EXPECT_EQ(Types(s["modelspace"].toArray()),
              (QStringList{"INSERT", "LINE", "TEXT", "LINE", "LINE"}));
    EXPECT_EQ(Types(s["blocks"].toObject()["A"].toArray()), QStringList{"DIMENSION"});
    // The DIMENSION inside A still gets a *D0 picture of 4 parts: line, text and two extension
    // lines.
    EXPECT_EQ(s["blocks"].toObject()["*D0"].toArray().size(), 4);
    ASSERT_EQ(w.dims.size(), 1u);
    EXPECT_EQ(w.dims[0].container, "A");
    // Inside a block the points keep the definition's own coordinates.
    EXPECT_NEAR(w.dims[0].points[10].x, 100, 1e-9);
    // 13 is the lower end (0, -10) of the first extension line, with no paper offset added.
    EXPECT_NEAR(w.dims[0].points[13].y, -10, 1e-9);
}

// A figure's definitions get their model blocks only after the groups are numbered, so only
// the figure's own groups are rebuilt.
TEST_F(JwwDxfDimensionsTest, AFigureRebuildsTheGroupsOfItsDrawingOnly) {
    // A figure, not a drawing, which is exported through JwsFileOutDXF below.
    TJwsData d;
    d.DataDefaultSet();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, "A"));
    // The block's dimension uses group 5. This test expects it to stay as LINE and TEXT inside A.
    ASSERT_TRUE(d.AddBlkSunpo(0, 5, 0, 0, 2, 1, 0, 0, 0, 0, 100, 0, 2, 1, 0, 0, 0, 0, 1, 100, 1,
                              2.5, 2.5, 0, 0, "", "100"));
    d.AddBlkDefPost(0);
    ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 2, 1, 0, 0, 0, 0, 30, 1, 1, 0));
    // Group 6 belongs to the figure itself, so it becomes the one model-space DIMENSION next to
    // the INSERT.
    ASSERT_TRUE(d.AddEntSunpo(6, 0, 0, 2, 1, 0, 0, 0, 0, 100, 0, 2, 1, 0, 0, 0, 0, 1, 100, 1, 2.5,
                              2.5, 0, 0, "", "100"));
    ASSERT_TRUE(d.AddEntPost());

    WrittenFile w;
    const QJsonObject s =
        Export([&](const QString& path) { return JwsFileOutDXF(d, path, 1, SmallPaper()); }, 1, w);
    EXPECT_EQ(Types(s["modelspace"].toArray()), (QStringList{"INSERT", "DIMENSION"}));
    EXPECT_EQ(Types(s["blocks"].toObject()["A"].toArray()), (QStringList{"LINE", "TEXT"}));
}

TEST_F(JwwDxfDimensionsTest, TheSampleDrawingInEveryVersion) {
    TJwwData d;
    // The sample drawing is read once, and every version below exports the same data.
    ASSERT_TRUE(d.FileIn(kExamples + "floor_plan.jww"));
    TDxfExportSettings settings;
    settings.sourceName = kExamples + "floor_plan.jww";
    // ver indexes kVersionNames, so the trace names the version that failed.
    for (int ver = 0; ver < 3; ++ver) {
        SCOPED_TRACE(kVersionNames[ver]);
        WrittenFile w;
        const QJsonObject s = Export(d, ver, settings, w);
        const QJsonObject blocks = s["blocks"].toObject();
        int dims = 0;
        for (const QJsonValue& e : s["modelspace"].toArray()) {
            if (e["type"] != "DIMENSION") continue;
            ++dims;
            EXPECT_EQ(e["dimstyle"], "ISO-25");
            // Each DIMENSION must name a block that holds its picture.
            EXPECT_FALSE(blocks[e["block"].toString()].toArray().isEmpty());
        }
        EXPECT_GT(dims, 0);
        // The written DIMSTYLE table must define the style that the dimensions name.
        EXPECT_TRUE(w.dimStyles.contains("ISO-25"));
        // The dimensions' pictures are anonymous blocks, and say so.
        for (const DimRecord& dim : w.dims)
            EXPECT_EQ(w.blockFlags.value(dim.block, -1) & 1, 1) << dim.block.toStdString();
    }
}

} // namespace
