#include "graphics/gra_attribute.h"
#include "jww/jww_data.h"
#include "render/drawing_items.h"
#include "render/jw_kinds.h"
#include "render/layer_table.h"
#include "render/text_search.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kHidden = 3;

std::unique_ptr<TJwDocument> Open(const QString& fn) {
    std::unique_ptr<TJwDocument> doc = JwKindOf(fn)->make(QString());
    EXPECT_TRUE(doc->FileCheck(fn) && doc->FileIn(fn)) << qPrintable(fn);
    return doc;
}

// A drawing of group 2 at 1/50 on A3: a line, the text variable of the file name, and a block
// "扉" holding a text, placed at (100, 50) turned by 90 degrees. Group 1 is display only with
// its layer 3 hidden; layer 2-7 is hidden; group 2 is written to, in its layer 4.
class DrawingItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        TJwwData d;
        d.DataDefaultSet();
        d.Enthd.nWriteGLay = 2;
        d.EntLgrp[2].adScale = 50;
        d.EntLgrp[2].anWriteLay = 4;
        d.EntLgrp[2].aStrGLayName = QStringLiteral("平面図");
        d.EntLay[0x21].aStrLayName = QStringLiteral("壁");
        d.EntLgrp[1].anGLay = 1;
        d.EntLay[0x13].aanLay = 0;
        d.EntLay[0x27].aanLay = 0;
        const QString gothic = QStringLiteral("ＭＳ ゴシック");
        ASSERT_TRUE(d.AddEntLine(0, 2, 1, 2, 1, 0, 0, 0, 0, 40, 30));
        ASSERT_TRUE(d.AddEntMoji(0, 2, 12, 2, 1, 0, 0, 0, 10, 20, 30, 20, 4, 4, 0, 0, gothic,
                                 QStringLiteral("%f")));
        ASSERT_TRUE(d.AddBlkDef(0, 2, 1, 2, 1, 0, 0, 1, QStringLiteral("扉")));
        ASSERT_TRUE(d.AddBlkMoji(0, 0, 2, 3, 2, 1, 0, 0, 0, 0, 0, 10, 0, 2, 2, 0, 0, gothic,
                                 QStringLiteral("Door")));
        d.AddBlkDefPost(0);
        ASSERT_TRUE(d.AddEntBlock(0, 2, 1, 2, 1, 0, 0, 0, 100, 50, 1, 1, 90));
        ASSERT_TRUE(d.AddEntPost());
        fn = tmp.filePath("plan.jww");
        ASSERT_TRUE(d.FileOut(fn, 700));
        doc = Open(fn);
    }

    const TDrawingItem* TextItem(const QString& stored) const {
        const auto it = std::find_if(items.begin(), items.end(), [&](const TDrawingItem& i) {
            return i.hasText && i.stored == stored;
        });
        return it == items.end() ? nullptr : &*it;
    }

    QTemporaryDir tmp;
    QString fn;
    std::unique_ptr<TJwDocument> doc;
    std::vector<TDrawingItem> items;
};

TEST_F(DrawingItemsTest, LayerTableHoldsTheFilesNamesAndStates) {
    const TLayerTable t = LayerTableOf(*doc);
    EXPECT_EQ(t.writeGroup, 2);
    EXPECT_EQ(t.groups[2].writeLayer, 4);
    EXPECT_EQ(t.groups[2].name, QStringLiteral("平面図"));
    EXPECT_EQ(t.groups[2].layers[1].name, QStringLiteral("壁"));
    EXPECT_EQ(t.groups[1].state, TLayerState::DisplayOnly);
    EXPECT_EQ(t.groups[1].layers[3].state, TLayerState::Hidden);
    EXPECT_EQ(t.groups[2].layers[7].state, TLayerState::Hidden);
    EXPECT_EQ(t.groups[2].layers[1].state, TLayerState::Editable);
}

// Shown as the file shows it, the table gives the attribute table exactly the states the
// document hands over itself; shown otherwise, hidden wins and grey stays grey.
TEST_F(DrawingItemsTest, VisibilityGivesTheDrawLoopsTheirLayerStates) {
    const TLayerTable table = LayerTableOf(*doc);
    TgraAttribute fromDoc, applied;
    doc->SetGAttLayer(fromDoc);
    doc->SetGAttLayer(applied);
    ApplyLayerVisibility(table, TLayerVisibility::FromFile(table), applied);
    for (int i = 0; i < kLayerCount; ++i)
        ASSERT_EQ(applied.GetAttrLayerState(i), fromDoc.GetAttrLayerState(i)) << i;
    EXPECT_EQ(applied.GetAttrLayerScale(0x21), 1.0 / 50); // scales are left as they were

    ApplyLayerVisibility(table, TLayerVisibility::AllShown(), applied);
    EXPECT_EQ(applied.GetAttrLayerState(0x27), 1);
    EXPECT_EQ(applied.GetAttrLayerState(0x13), 2); // shown, and grey as its group
    TLayerVisibility someHidden = TLayerVisibility::AllShown();
    someHidden.groupShown[2] = false;
    someHidden.layerShown[0x05] = false;
    ApplyLayerVisibility(table, someHidden, applied);
    for (int i = 0; i < kLayerCount; ++i) {
        const bool hidden = i / 16 == 2 || i == 0x05;
        ASSERT_EQ(applied.GetAttrLayerState(i) == kHidden, hidden) << i;
    }
}

// The bundled samples of every kind: the file's states, applied, are the document's own.
TEST(LayerTable, SamplesOfEveryKindKeepTheirStates) {
    for (const char* name : {"floor_plan.jww", "desk_set.jws", "old_house.jwc", "wc_symbol.jwk"}) {
        SCOPED_TRACE(name);
        const auto doc = Open(QStringLiteral(RUROZU_EXAMPLES_DIR "/") + name);
        TgraAttribute fromDoc, applied;
        doc->SetGAttLayer(fromDoc);
        const TLayerTable table = LayerTableOf(*doc);
        ApplyLayerVisibility(table, TLayerVisibility::FromFile(table), applied);
        for (int i = 0; i < kLayerCount; ++i)
            ASSERT_EQ(applied.GetAttrLayerState(i), fromDoc.GetAttrLayerState(i)) << i;
    }
}

TEST_F(DrawingItemsTest, ItemsShowTextsAsDisplayedAndBlockContentsWhereTheyLand) {
    items = DrawingItemsOf(*doc, TRefVars());
    const TDrawingItem* name = TextItem(QStringLiteral("%f"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->displayed, QStringLiteral("plan.jww"));
    EXPECT_EQ(name->layer, 0x2C);
    EXPECT_DOUBLE_EQ(name->x1, 10);
    EXPECT_DOUBLE_EQ(name->y1, 20);
    EXPECT_TRUE(name->blockName.isEmpty());

    // (10, 0) of the block, turned by 90 degrees about (100, 50).
    const TDrawingItem* door = TextItem(QStringLiteral("Door"));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->blockName, QStringLiteral("扉"));
    EXPECT_NEAR(door->x1, 100, 1e-9);
    EXPECT_NEAR(door->y1, 50, 1e-9);
    EXPECT_NEAR(door->x2, 100, 1e-9);
    EXPECT_NEAR(door->y2, 60, 1e-9);
    EXPECT_EQ(door->layer, 0x23);

    const auto line = std::find_if(items.begin(), items.end(),
                                   [](const TDrawingItem& i) { return i.kind == TItemKind::Line; });
    ASSERT_NE(line, items.end());
    EXPECT_EQ(line->layer, 0x21);
    EXPECT_DOUBLE_EQ(line->x2, 40);

    TgraAttribute att;
    doc->SetGAttLayer(att);
    EXPECT_TRUE(ItemShown(*line, att));
    HideLayers(att, {0x21});
    EXPECT_FALSE(ItemShown(*line, att));
}

TEST_F(DrawingItemsTest, FindsTextsAsDisplayedOrStored) {
    items = DrawingItemsOf(*doc, TRefVars());
    const struct {
        const char* pattern;
        bool regex;
        std::vector<QString> found; // stored texts
    } rows[] = {
        {"PLAN.JWW", false, {"%f"}},                   // as displayed, any case
        {"%f", false, {"%f"}},                         // as stored
        {"door", false, {"Door"}},                     // inside a block
        {"^D.o", true, {"Door"}},    {"^d", true, {}}, // a regular expression minds the case
        {"nothing", false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pattern);
        QString why;
        const std::optional<TTextPattern> p = TTextPattern::Make(row.pattern, row.regex, why);
        ASSERT_TRUE(p) << qPrintable(why);
        std::vector<QString> found;
        for (const std::size_t i : FindTexts(items, *p))
            found.push_back(items[i].stored);
        EXPECT_EQ(found, row.found);
    }
}

TEST(TextPattern, RefusesWhatCannotBeSearchedFor) {
    for (const auto& [pattern, regex] :
         {std::pair{"", false}, {"", true}, {"(a", true}, {"a{2,1}", true}}) {
        QString why;
        EXPECT_FALSE(TTextPattern::Make(pattern, regex, why)) << pattern;
        EXPECT_FALSE(why.isEmpty());
    }
    QString why;
    EXPECT_TRUE(TTextPattern::Make("(a", false, why)); // plain text may hold anything
}

// A pattern that backtracks without end gives up within the matcher's limits.
TEST(TextPattern, AHostileExpressionEnds) {
    QString why;
    const std::optional<TTextPattern> p = TTextPattern::Make("(a+)+$", true, why);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->Matches(QString(40, u'a') + u'!'));
}

} // namespace
