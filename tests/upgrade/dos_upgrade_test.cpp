#include "upgrade/dos_upgrade.h"

#include "../graphics/recording_canvas.h"
#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "graphics/tgraph2.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"
#include "render/jw_kinds.h"
#include "render/render_session.h"
#include "support/temp_folder_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

const QString kExamples = QStringLiteral(RUROZU_EXAMPLES_DIR "/");
const QString kCorpus = QStringLiteral(RUROZU_FUZZ_CORPUS_DIR "/");
constexpr double kDegree = std::numbers::pi / 180;
constexpr int kVerticalWriting = 0x20; // flg1 of an old text, sFlg of a newer one

// The DOS-era samples and fixtures: drawings with single and word group scales, symbols.
const char* const kDrawings[] = {"old_house.jwc", "seed_single.jwc", "seed_word.jwc"};
const char* const kSymbols[] = {"wc_symbol.jwk", "seed.jwk"};

QString SourcePath(const char* name) {
    const QString n = QString::fromLatin1(name);
    return (n.startsWith("seed") ? kCorpus + n.section(u'.', 1) + u'/' : kExamples) + n;
}

class DosUpgradeTest : public TempFolderTest {
protected:
    // src upgraded, written by the newer writer and read back, as a user of the file sees it.
    template <class TSource, class TNewer>
    void UpgradeAndReadBack(const TSource& src, TNewer& back, QStringList& losses) {
        TNewer newer;
        ASSERT_TRUE(UpgradeDosDocument(src, newer, losses));
        const QString path = Path(std::is_same_v<TNewer, TJwwData> ? "u.jww" : "u.jws");
        ASSERT_TRUE(newer.FileOut(path, 700)) << qPrintable(newer.LastError);
        ASSERT_TRUE(back.FileIn(path)) << qPrintable(back.LastError);
    }
};

// A packed field as a value: the test macros take references, which a packed field cannot give.
template <class T>
T Val(T v) {
    return v;
}

// An old pen the newer formats have, or pen 1.
int NewerPen(int col) {
    return col >= 1 && col <= 9 ? col : 1;
}

double Div(const TJwcData&) {
    return 1;
}
double Div(const TJwkData& d) {
    return d.Enthd.scale;
}

// Every entity is where the old document draws it, of its pen, line type and layer; the texts
// keep their strings, types and writing direction; the virtual points follow the points as
// temporary points.
template <class TSource, class THeader>
void ExpectSameEntities(const TSource& src, const TJwwFamilyData<THeader>& d) {
    const double k = Div(src);
    const auto layer = [](const TEntJwwAttr& a) { return int(a.nGLayer) * 16 + a.nLayer; };
    ASSERT_EQ(d.EntLineN, int(src.Lines().size()));
    for (int i = 0; i < d.EntLineN; ++i) {
        const TEntJwcLine& o = src.Lines()[size_t(i)];
        const TEntJwwLine& n = d.EntLine[i];
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_DOUBLE_EQ(Val(n.start_x), Val(o.x1) / k);
        EXPECT_DOUBLE_EQ(Val(n.start_y), Val(o.y1) / k);
        EXPECT_DOUBLE_EQ(Val(n.end_x), Val(o.x2) / k);
        EXPECT_DOUBLE_EQ(Val(n.end_y), Val(o.y2) / k);
        EXPECT_EQ(Val(n.att.nPenColor), Val(o.col));
        EXPECT_EQ(Val(n.att.nPenStyle), Val(o.typ));
        EXPECT_EQ(layer(n.att), Val(o.lay));
    }
    ASSERT_EQ(d.EntEnkoN, int(src.Arcs().size()));
    for (int i = 0; i < d.EntEnkoN; ++i) {
        const TEntJwcArc2& o = src.Arcs()[size_t(i)];
        const TEntJwwEnko& n = d.EntEnko[i];
        SCOPED_TRACE("arc " + std::to_string(i));
        EXPECT_DOUBLE_EQ(Val(n.start_x), o.x / k);
        EXPECT_DOUBLE_EQ(Val(n.start_y), o.y / k);
        EXPECT_DOUBLE_EQ(Val(n.dHankei), o.r / k);
        EXPECT_DOUBLE_EQ(Val(n.dHenpeiRitsu), o.h);
        EXPECT_NEAR(Val(n.radKatamukiKaku), o.tt * kDegree, 1e-12);
        if (n.bZenEnFlg == 0) {
            EXPECT_NEAR(Val(n.radKaishiKaku), o.st * kDegree, 1e-12);
            EXPECT_NEAR(std::remainder(Val(n.radKaishiKaku) + Val(n.radEnkoKaku) - o.et * kDegree,
                                       2 * std::numbers::pi),
                        0, 1e-9);
        }
        EXPECT_EQ(Val(n.att.nPenColor), o.col);
        EXPECT_EQ(layer(n.att), o.lay);
    }
    ASSERT_EQ(d.EntMojiN, int(src.Texts().size()));
    for (int i = 0; i < d.EntMojiN; ++i) {
        const TEntJwcMoji2& o = src.Texts()[size_t(i)];
        const TEntJwwMoji& n = d.EntMoji[i];
        const TEntJwcMojiType t = src.MojiType(o.no);
        SCOPED_TRACE("text " + std::to_string(i));
        EXPECT_EQ(n.str, o.s);
        EXPECT_EQ(Val(n.nMojiShu), o.no >= 1 && o.no <= 10 ? o.no : 0u);
        EXPECT_EQ(bool(Val(n.att.sFlg) & kVerticalWriting), bool(o.flg1 & kVerticalWriting));
        EXPECT_DOUBLE_EQ(Val(n.start_x), o.x1 / k);
        EXPECT_DOUBLE_EQ(Val(n.end_y), o.y2 / k);
        EXPECT_NEAR(Val(n.dSizeX), t.width * 0.1, 1e-9);
        EXPECT_NEAR(Val(n.dSizeY), t.height * 0.1, 1e-9);
        EXPECT_NEAR(Val(n.dKankaku), t.dist * 0.1, 1e-12);
        EXPECT_EQ(Val(n.att.nPenColor), NewerPen(t.penNo));
        EXPECT_EQ(layer(n.att), o.lay);
    }
    std::vector<std::tuple<double, double, int, int, bool>> points, oldPoints;
    for (int i = 0; i < d.EntTenN; ++i) {
        const TEntJwwTen& n = d.EntTen[i];
        points.emplace_back(Val(n.start_x), Val(n.start_y), layer(n.att), Val(n.att.nPenColor),
                            n.bKariten != 0);
    }
    for (const TEntJwcTen& o : src.Points())
        oldPoints.emplace_back(Val(o.x) / k, Val(o.y) / k, Val(o.lay), Val(o.col), false);
    if constexpr (std::is_same_v<TSource, TJwcData>) {
        for (const TEntJwcVten& o : src.VirtualPoints())
            oldPoints.emplace_back(o.x, o.y, o.lay, 2, true);
    }
    EXPECT_EQ(points, oldPoints);
}

// The samples and fixtures, upgraded to both newer kinds: the entities, the group scales and
// text types, and what only a drawing holds: layer names and states, memo and paper.
TEST_F(DosUpgradeTest, DrawingsKeepTheirEntitiesLayersAndTexts) {
    for (const char* name : kDrawings) {
        SCOPED_TRACE(name);
        TJwcData src;
        ASSERT_TRUE(src.FileIn(SourcePath(name)));
        TJwwData drawing;
        QStringList losses;
        ASSERT_NO_FATAL_FAILURE(UpgradeAndReadBack(src, drawing, losses));
        EXPECT_EQ(losses, QStringList()) << qPrintable(losses.join(u'\n'));
        ExpectSameEntities(src, drawing);
        TgraAttribute oldLayers, newLayers;
        src.SetGAttLayer(oldLayers);
        drawing.SetGAttLayer(newLayers);
        for (int i = 0; i < 256; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(newLayers.GetAttrLayerState(i), oldLayers.GetAttrLayerState(i));
            EXPECT_DOUBLE_EQ(newLayers.GetAttrLayerScale(i), oldLayers.GetAttrLayerScale(i));
            EXPECT_EQ(newLayers.GetAttrLayerName(i), oldLayers.GetAttrLayerName(i));
            EXPECT_EQ(newLayers.GetAttrLayerGName(i), oldLayers.GetAttrLayerGName(i));
        }
        for (int t = 1; t <= 10; ++t) {
            EXPECT_NEAR(drawing.EntMoj[t - 1].adMojiY, src.MojiType(t).height * 0.1, 1e-9);
            EXPECT_EQ(drawing.EntMoj[t - 1].anMojiCol, NewerPen(src.MojiType(t).penNo));
        }
        EXPECT_EQ(drawing.Info.MemoLine1, src.Info.MemoLine1);
        EXPECT_EQ(drawing.Info.MemoText, src.Info.MemoText);
        double w1, h1, w2, h2;
        src.GetPaperSize(w1, h1);
        drawing.GetPaperSize(w2, h2);
        EXPECT_EQ(std::make_pair(w2, h2), std::make_pair(w1, h1));

        TJwsData figure;
        losses.clear();
        ASSERT_NO_FATAL_FAILURE(UpgradeAndReadBack(src, figure, losses));
        ExpectSameEntities(src, figure);
        for (int g = 0; g < 16; ++g)
            EXPECT_DOUBLE_EQ(figure.EntLgrp[g].adScale, src.GroupScale(g));
        EXPECT_TRUE(losses.join(u'\n').contains("a figure has no paper"))
            << qPrintable(losses.join(u'\n'));
    }
}

// A symbol's coordinates are its stored units over its scale, which every group takes.
TEST_F(DosUpgradeTest, SymbolsKeepTheirEntitiesAtTheirScale) {
    for (const char* name : kSymbols) {
        SCOPED_TRACE(name);
        TJwkData src;
        ASSERT_TRUE(src.FileIn(SourcePath(name)));
        TJwsData figure;
        QStringList losses;
        ASSERT_NO_FATAL_FAILURE(UpgradeAndReadBack(src, figure, losses));
        ExpectSameEntities(src, figure);
        for (const TEntJwwLayerGroup& g : figure.EntLgrp)
            EXPECT_DOUBLE_EQ(g.adScale, src.Enthd.scale);
        EXPECT_EQ(figure.Enthd.BasePoint_x, 0);
        EXPECT_EQ(figure.Enthd.BasePoint_y, 0);
        TJwwData drawing;
        ASSERT_NO_FATAL_FAILURE(UpgradeAndReadBack(src, drawing, losses));
        ExpectSameEntities(src, drawing);
    }
}

// Pens and line types the newer formats lack become pen 1 and the solid line, and are told of;
// a text of no type 1..10 keeps the size it is drawn with as a free-size text; a figure tells
// what only a drawing holds.
TEST_F(DosUpgradeTest, WhatTheNewerFormatsLackIsReplacedAndTold) {
    TJwcData src;
    src.DataDefaultSet();
    src.EntMjtp[0] = {3, 40, 30, 5};
    const struct {
        int col, typ;
        int newerCol, newerTyp;
    } lines[] = {{2, 1, 2, 1}, {0, 10, 1, 1}, {9, 19, 9, 19}, {12, 20, 1, 1}, {6, 11, 6, 11}};
    for (const auto& l : lines) {
        ASSERT_TRUE(src.AddEntLine(0, 1, 1, 1, 0, 0, 0, 10, 10));
        src.EntLine[src.lineN - 1].col = std::uint8_t(l.col);
        src.EntLine[src.lineN - 1].typ = std::uint8_t(l.typ);
    }
    ASSERT_TRUE(src.AddEntMoji(2, 3, 1, 0x04, 0, 0, 0, -10, QStringLiteral("縦")));
    src.EntMoji[0].no = 0;
    ASSERT_TRUE(src.AddEntPost());
    src.EntLgrp[2].name = QStringLiteral("敷地");
    src.EntLay[0x23].dispF = 0;
    src.Enthd.comment1 = QStringLiteral("memo");

    TJwwData drawing;
    QStringList losses;
    ASSERT_TRUE(UpgradeDosDocument(src, drawing, losses));
    for (int i = 0; i < int(std::size(lines)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Val(drawing.EntLine[i].att.nPenColor), lines[i].newerCol);
        EXPECT_EQ(Val(drawing.EntLine[i].att.nPenStyle), lines[i].newerTyp);
    }
    EXPECT_EQ(losses, QStringList({"entities whose pen (other than 1 to 9) became pen 1: 2",
                                   "lines and arcs whose line type (other than 1 to 9 and 11 to "
                                   "19) became the solid line: 2"}));
    const TEntJwwMoji& text = drawing.EntMoji[0];
    EXPECT_EQ(Val(text.nMojiShu), 0u);
    EXPECT_EQ(Val(text.att.nPenColor), 3);
    EXPECT_DOUBLE_EQ(Val(text.dSizeX), 4.0);
    EXPECT_DOUBLE_EQ(Val(text.dSizeY), 3.0);
    EXPECT_DOUBLE_EQ(Val(text.dKankaku), 0.5);
    EXPECT_EQ(Val(text.att.sFlg) & kVerticalWriting, kVerticalWriting);
    EXPECT_DOUBLE_EQ(Val(text.degKakudo), 270);
    EXPECT_EQ(drawing.EntLgrp[2].aStrGLayName, QStringLiteral("敷地"));
    EXPECT_EQ(drawing.EntLay[0x23].aanLay, 0);

    TJwsData figure;
    losses.clear();
    ASSERT_TRUE(UpgradeDosDocument(src, figure, losses));
    EXPECT_EQ(losses.mid(0, 4),
              QStringList({"a figure has no memo: the comments are dropped",
                           "a figure has no layer names; names dropped: 1",
                           "a figure has no layer states; hidden or grey groups and layers now "
                           "shown: 1",
                           "a figure has no paper: the paper size is dropped"}));
}

// What a surface draws of a file as the viewer opens it, with the default pens and line types
// for every kind, in no particular order: the newer kinds draw their kinds in another order.
std::vector<std::string> DrawnCalls(const QString& path, const TViewState& view) {
    const std::unique_ptr<TJwDocument> doc = JwKindOf(path)->make(QString());
    TgraAttribute att;
    SetStartupAttributes(att, 0);
    TViewSwitches sw;
    sw.coljww = sw.ltypjww = 0;
    TExtents extents;
    EXPECT_EQ(OpenJwDocument(*doc, path, att, sw, extents), TOpenResult::Complete)
        << path.toStdString();
    RecordingCanvas canvas;
    TGraph2 g(&canvas, &att, view);
    doc->GLDrawALL(g, {});
    std::sort(canvas.calls.begin(), canvas.calls.end());
    return canvas.calls;
}

// The upgraded file draws, call for call, what the old one draws when both have the same pens:
// the drawing as a drawing, the symbol as a figure.
TEST_F(DosUpgradeTest, TheUpgradedFileDrawsAsTheOldOne) {
    const struct {
        const char* from;
        const char* to;
    } rows[] = {{"old_house.jwc", "u.jww"}, {"wc_symbol.jwk", "u.jws"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.from);
        const QString from = kExamples + row.from, to = Path(row.to);
        TgraAttribute att;
        TViewSwitches sw;
        TExtents extents;
        const std::unique_ptr<TJwDocument> old = JwKindOf(from)->make(QString());
        ASSERT_EQ(OpenJwDocument(*old, from, att, sw, extents), TOpenResult::Complete);
        QStringList losses;
        if (QString(row.to).endsWith("jww")) {
            TJwcData src;
            TJwwData newer;
            ASSERT_TRUE(src.FileIn(from));
            ASSERT_TRUE(UpgradeDosDocument(src, newer, losses) && newer.FileOut(to, 700));
        } else {
            TJwkData src;
            TJwsData newer;
            ASSERT_TRUE(src.FileIn(from));
            ASSERT_TRUE(UpgradeDosDocument(src, newer, losses) && newer.FileOut(to, 700));
        }
        const TViewState view = TViewState::Fitted(800, 600, extents);
        const std::vector<std::string> oldCalls = DrawnCalls(from, view);
        EXPECT_GT(oldCalls.size(), 20u);
        EXPECT_EQ(DrawnCalls(to, view), oldCalls);
    }
}

} // namespace
