// The entity index: what a query finds, and that a view drawn through it is the view drawn
// entity by entity, pixel for pixel, in one piece and in bands.

#include "render/entity_index.h"

#include "graphics/gra_attribute.h"
#include "graphics/view_state.h"
#include "jww/jww_data.h"
#include "render/jws_document.h"
#include "render/jww_document.h"
#include "render/render_session.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<int> Found(const TGridIndex& index, const TDrawBox& q) {
    TIndexHits hits;
    index.Query(q, hits);
    std::vector<int> found;
    hits.ForEach([&found](int i) {
        found.push_back(i);
        return true;
    });
    return found;
}

// Small boxes, boxes larger than any cell, a few strays far from the rest, empty ones (that draw
// nothing), ones far out or not numbers (always found): every query finds, in ascending order, what
// a test of every box finds.
TEST(GridIndexTest, FindsWhatEveryBoxMeetsInAscendingOrder) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(-100, 100), size(0, 3), large(0, 150);
    std::vector<TDrawBox> boxes;
    for (int i = 0; i < 3000; ++i) {
        const double x = at(random), y = at(random);
        const double w = i % 50 == 0 ? large(random) : size(random);
        const double h = i % 70 == 0 ? large(random) : size(random);
        boxes.push_back({x, y, x + w, y + h});
    }
    const int nowhere = 10; // an item that draws nothing
    boxes[nowhere] = TDrawBox::Nowhere();
    boxes[11] = TDrawBox::Everywhere();
    boxes[12] = {kNaN, 0, 1, 1};
    boxes[13] = {1e40, 1e40, 2e40, 2e40};
    boxes[14] = {-kInf, 5, 3, 6};
    for (int k = 1; k <= 5; ++k) // strays far from the rest
        boxes[14 + k] = {1e5 * k, -1e5 * k, 1e5 * k + 1, -1e5 * k + 1};
    const TGridIndex index(boxes);
    const auto always = [](const TDrawBox& b) {
        for (const double v : {b.x1, b.y1, b.x2, b.y2})
            if (!(std::fabs(v) < 1e30)) return true;
        return false;
    };
    // A query that holds every box, or is no area, finds every item, the empty one too.
    const struct {
        TDrawBox q;
        bool all;
    } rows[] = {{{-5, -5, 5, 5}, false},        {{-100, -100, 100, 100}, false},
                {{90, -3, 200, 2}, false},      {{300, 300, 400, 400}, false},
                {{0, 0, 0, 0}, false},          {{199990, -200010, 200010, -199990}, false},
                {{-1e9, -1e9, 1e9, 1e9}, true}, {{kNaN, 0, 1, 1}, true}};
    for (const auto& row : rows) {
        const TDrawBox& q = row.q;
        SCOPED_TRACE(testing::Message() << q.x1 << " " << q.y1 << " " << q.x2 << " " << q.y2);
        std::vector<int> expected;
        for (int i = 0; i < int(boxes.size()); ++i) {
            const TDrawBox& b = boxes[i];
            if (row.all || (i != nowhere && (always(b) || b.Meets(q)))) expected.push_back(i);
        }
        EXPECT_EQ(Found(index, q), expected);
    }
}

void ExpectSamePixels(const QImage& indexed, const QImage& every) {
    ASSERT_FALSE(every.isNull());
    ASSERT_EQ(indexed.size(), every.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < every.height(); ++y)
        for (int x = 0; x < every.width(); ++x)
            if (indexed.pixel(x, y) != every.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << "the first at " << first.x() << "," << first.y();
}

// Each window fitted into size pixels as the window fits a zoom window (none: the view after
// opening), drawn through the index and entity by entity, in one piece and in three bands.
template <class Doc>
void ExpectTheIndexChangesNothing(const Doc& doc, TDocumentView& v, QSize size,
                                  const std::vector<TDrawBox>& windows) {
    std::vector<std::optional<TDrawBox>> views{std::nullopt};
    views.insert(views.end(), windows.begin(), windows.end());
    for (const std::optional<TDrawBox>& w : views) {
        v.view = TViewState::Fitted(size.width(), size.height(), v.extents);
        if (w) v.view.ViewShowRect(w->x1, w->y1, w->x2, w->y2, 1.0);
        SCOPED_TRACE(testing::Message() << "view " << v.view.ViewX1 << "," << v.view.ViewY1 << " "
                                        << v.view.ViewX2 << "," << v.view.ViewY2);
        for (const int threads : {1, 3}) {
            SCOPED_TRACE(threads);
            const QImage every =
                RenderView(v.att, v.view, [&](TGraph2& g) { doc.DrawEveryEntity(g, v.refVars); },
                           {.threads = threads});
            ExpectSamePixels(RenderDocument(doc, v, {.threads = threads}), every);
        }
    }
}

// Windows of a quarter, a sixteenth and a hundredth of the extents in a grid over them, so that
// their edges cut every kind of entity somewhere.
std::vector<TDrawBox> WindowsOver(const TExtents& e) {
    std::vector<TDrawBox> windows;
    const double w = e.ExtX2 - e.ExtX1, h = e.ExtY2 - e.ExtY1;
    for (const int parts : {2, 5, 12})
        for (int i = 0; i < parts; ++i)
            for (int j = 0; j < parts; j += parts / 4 + 1) {
                const double x = e.ExtX1 + w * (i + 0.37) / parts,
                             y = e.ExtY1 + h * (j + 0.21) / parts;
                windows.push_back({x, y, x + w / parts, y + h / parts});
            }
    return windows;
}

QString SamplePath(const char* file) {
    return QStringLiteral(RUROZU_EXAMPLES_DIR "/") + QLatin1String(file);
}

template <class Doc>
void ExpectSampleUnchanged(const char* file) {
    SCOPED_TRACE(file);
    QTemporaryDir pictures;
    Doc doc(pictures.path());
    TDocumentView v;
    ASSERT_EQ(OpenJwView(doc, SamplePath(file), QSize(320, 240), v), TOpenResult::Complete);
    ExpectTheIndexChangesNothing(doc, v, QSize(320, 240), WindowsOver(v.extents));
}

TEST(EntityIndexTest, TheSamplesLookTheSameThroughTheIndex) {
    ExpectSampleUnchanged<TJwwDocument>("floor_plan.jww");
    ExpectSampleUnchanged<TJwsDocument>("desk_set.jws");
}

// A drawing of every kind of entity, most of them in reach of the view's edges in some window:
// a chain of dashed lines and a random line across the drawing, wide pens, circles and ellipses
// of line types, markers of every shape, temporary points and plain dots, solids and arc solids,
// texts with control codes, fitting marks, vertical writing and text variables, dimensions, and
// blocks turned, stretched, mirrored and nested, holding all of these.
void AddEverything(TJwwData& d) {
    const double chain[][2] = {{5, 8}, {60, 41}, {112, 18}, {165, 72}, {190, 140}};
    for (int i = 1; i < 5; ++i)
        d.AddEntLine(0, 0, 0, 1, 2, 0, 0, chain[i - 1][0], chain[i - 1][1], chain[i][0],
                     chain[i][1]);
    d.AddEntLine(0, 0, 1, 3, 12, 0, 0, 0, 100, 200, 95);    // random line
    d.AddEntLine(0, 0, 1, 2, 1, 300, 0, 20, 130, 180, 128); // 3 mm wide
    d.AddEntLine(0, 1, 0, 5, 4, 60, 0, 100, 0, 101, 150);
    d.AddEntArc(0, 0, 0, 2, 3, 0, 0x100, 100, 75, 60, 1, 0, 360, 0);
    d.AddEntArc(0, 0, 0, 4, 1, 120, 0, 40, 110, 25, 0.4, 30, 250, 35);
    d.AddEntArc(0, 0, 0, 6, 13, 0, 0x100, 150, 30, 12, 1, 0, 360, 0);
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1, -2, -3, -4, -5, -6, -7, 0};
    int k = 0;
    for (const int code : codes) {
        const double x = 8 + 10 * k++, y = 55 + 3 * (k % 4);
        d.AddEntTen(0, 0, 0, 1 + k % 8, code, k % 3 == 0 ? 50 : 0, 0, x, y, 17 * k, 1 + k % 3);
    }
    d.AddEntTen(0, 0, 0, 2, 0, 0, 0x100, 70, 62, 0, 1); // temporary point
    d.AddEntSolid(0, 0, 0, 3, 1, 0, 0, 0, 30, 20, 55, 22, 50, 35, 28, 30);
    d.AddEntSolid(0, 0, 0, 10, 1, 0, 0, 0x00ff8040, 120, 90, 140, 95, 125, 118);
    d.AddEntSolidA(0, 0, 0, 4, 1, 0, 0, 0, 170, 110, 9, 0.6, 20);
    d.AddEntSolidC(0, 0, 0, 5, 2, 0, 0, 0, 80, 130, 14, 1, 0, 20, 140);
    d.AddEntSolidC(0, 0, 0, 6, 3, 0, 0, 0, 20, 80, 10, 1, 0, 10, 100);
    d.AddEntSolidD(0, 0, 0, 7, 1, 0, 0, 0, 140, 140, 12, 6, 1, 0, 30, 200);
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    const QString texts[] = {QStringLiteral("平面図 1/50 通り芯"),
                             QStringLiteral("A^uB^!C^$3D^oE"),
                             QStringLiteral("ABC･"),
                             QStringLiteral("あい・・"),
                             QStringLiteral("寸法^2"),
                             QStringLiteral("%F"),
                             QStringLiteral("$j"),
                             QStringLiteral("%%USER"),
                             QStringLiteral("Ag(Ｗ)")};
    k = 0;
    for (const QString& s : texts) {
        const double x = 3 + 21 * k, y = 143 - 11 * (k % 5);
        d.AddEntMoji(0, 0, 0, 1 + k % 6, 1, 0, k % 4 == 3 ? 4 : 0, k % 3 == 0 ? 20000 : 0, x, y, 5,
                     6, 0.5, 25 * k, gothic, s);
        ++k;
    }
    d.AddEntSunpo(0, 0, 0, 2, 1, 0, 0, 10, 5, 190, 5, 3, 1, 0x2002, 0, 0, 90, 6, 3, 3.5, 0.2, 0,
                  gothic, QStringLiteral("180"));

    d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, QStringLiteral("PART"));
    d.AddBlkLine(0, 0, 0, 0, 1, 2, 0, 0, -10, -5, 10, 5);
    d.AddBlkArc(0, 0, 0, 0, 3, 4, 0, 0, 0, 0, 6, 1, 0, 300, 0);
    d.AddBlkTen(0, 0, 0, 0, 2, 1, 0, 0, 8, -4, 30, 1);
    d.AddBlkSolid(0, 0, 0, 0, 4, 1, 0, 0, 0, -3, -3, 3, -3, 0, 2);
    d.AddBlkMoji(0, 0, 0, 0, 1, 1, 0, 0, 0, -9, 7, 5, 6, 0.3, 0, gothic, QStringLiteral("部品^u2"));
    d.AddBlkSunpo(0, 0, 0, 0, 2, 1, 0, 0, -10, -7, 10, -7, 3, 1, 0x4042, 0, 0, -6, 0.5, 2, 2.5, 0.1,
                  0, gothic, QStringLiteral("20.00"));
    d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, QStringLiteral("NEST"));
    d.AddBlkLine(1, 0, 0, 0, 5, 1, 0, 0, 0, 0, 12, 0);
    d.AddBlkMoji(1, 0, 0, 0, 1, 1, 0, 0, 0, -9, -9, 2.5, 3, 0.3, 0, gothic, QStringLiteral("%SS"));
    d.AddBlkBlock(1, 0, 0, 0, 2, 1, 0, 0, 0, 6, 0, 0.5, 0.5, 45);
    const struct {
        int def;
        double x, y, sx, sy, angle;
    } refs[] = {{0, 30, 70, 1, 1, 0},        {0, 95, 60, 2, 1, 30},   {0, 150, 50, -1, 1, 0},
                {0, 60, 120, 1.5, 0.5, 200}, {1, 120, 130, 3, 3, 15}, {1, 185, 15, 1, -2, 90}};
    for (const auto& r : refs)
        d.AddEntBlock(0, 0, 0, 2, 1, 0, 0, r.def, r.x, r.y, r.sx, r.sy, r.angle);
    d.AddEntPost();
}

TEST(EntityIndexTest, AGeneratedDrawingLooksTheSameThroughTheIndex) {
    QTemporaryDir folder;
    TJwwData d;
    d.DataDefaultSet();
    AddEverything(d);
    const QString path = folder.filePath(QStringLiteral("everything.jww"));
    ASSERT_TRUE(d.FileOut(path, 700)) << qPrintable(d.LastError);

    TJwwDocument doc(folder.filePath(QStringLiteral("pictures")));
    TDocumentView v;
    v.refVars.append({QStringLiteral("%%USER"), QStringLiteral("a user variable of some length")});
    ASSERT_EQ(OpenJwView(doc, path, QSize(200, 150), v), TOpenResult::Complete);
    std::vector<TDrawBox> windows = WindowsOver(v.extents);
    // Windows whose edges cut the dashed chain, a text above its base line (in the drawing, and
    // in a block above the definition's points), the tail of an arrow away from its point, a text
    // variable and blocks.
    windows.insert(windows.end(), {{50, 30, 70, 45},
                                   {105, 10, 120, 30},
                                   {2, 146.5, 14, 155.5},
                                   {20, 80, 32, 89},
                                   {0, 50, 10, 56},
                                   {60, 50, 80, 66},
                                   {100, 92, 130, 106},
                                   {85, 50, 105, 70},
                                   {140, 40, 160, 60}});
    ExpectTheIndexChangesNothing(doc, v, QSize(200, 150), windows);
}

} // namespace
