// Golden images of small drawings, rendered as `rurozu-cli render` renders them: what only
// pixels show (line-type patterns laid out, marker shapes, fills under lines, grey and hidden
// layers). Antialiasing differs a little between machines and Qt versions, so a pixel counts as
// different only beyond a few units in some channel, and a small share of such pixels passes.
//
// After a deliberate change of the drawing, regenerate the goldens and look at them:
//     RUROZU_UPDATE_GOLDEN=1 ctest --test-dir BUILD -R RenderGolden
// which rewrites tests/fixtures/golden/*.png; a failing comparison leaves NAME.actual.png in the
// test's working folder.

#include "render/render_session.h"

#include "common/text_box.h"

#include "../jww/jww_test_support.h"
#include "support/jww_packed_image.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <numbers>

namespace {

constexpr QSize kSize(200, 150);
constexpr int kChannelTolerance = 6;
constexpr double kDifferingShare = 0.005;

TEntJwwTen Marker(int pen, double x, int code, double angle) {
    return {MakeAttr({.ltype = 100, .pen = pen}), x, 0, 0, Cardinal(code), angle, 1.5};
}

// An empty block definition of that number and name.
TEntJwwBlockDef Definition(const TEntJwwAttr& a, Cardinal number, const QString& name) {
    TEntJwwBlockDef def;
    def.att = a;
    def.nNumber = number;
    def.strName = name;
    return def;
}

// A small BMP: sky above, grass below, a red square in the middle.
QByteArray Picture() {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(150, 200, 240));
    for (int y = 20; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            img.setPixel(x, y, qRgb(90, 160, 80));
    for (int y = 8; y < 20; ++y)
        for (int x = 14; x < 26; ++x)
            img.setPixel(x, y, qRgb(200, 60, 50));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return bytes;
}

int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

int DifferingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += ChannelDifference(a.pixel(x, y), b.pixel(x, y)) > kChannelTolerance;
    return n;
}

class RenderGoldenTest : public JwwFileTest {
protected:
    // A drawing with the usual pens and line types; entities go into its list (EntitiesOf).
    static TJwwData Tables() {
        TJwwData d;
        SetStandardTables(d);
        return d;
    }

    // Writes d with the drawing's own writer and renders the file, in one piece and in bands
    // on several threads, which must give the same pixels.
    void ExpectGolden(TJwwData& d, const QString& name) {
        ASSERT_TRUE(d.AddEntPost());
        const QString path = Save(d);
        const TJwRender r = RenderJwFile(path, kSize, {.threads = 1});
        ASSERT_EQ(r.result, TOpenResult::Complete) << qPrintable(r.error);
        for (const int threads : {2, 7})
            EXPECT_TRUE(RenderJwFile(path, kSize, {.threads = threads}).image == r.image)
                << threads << " threads";
        const QImage actual = r.image.convertToFormat(QImage::Format_ARGB32);
        const QString golden =
            QStringLiteral(RUROZU_FIXTURES_DIR "/golden/") + name + QStringLiteral(".png");
        if (qEnvironmentVariableIsSet("RUROZU_UPDATE_GOLDEN")) {
            ASSERT_TRUE(QDir().mkpath(QStringLiteral(RUROZU_FIXTURES_DIR "/golden")));
            ASSERT_TRUE(actual.save(golden, "PNG"));
            GTEST_SKIP() << "wrote " << qPrintable(golden);
        }
        const QImage expected = QImage(golden).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << "no golden " << qPrintable(golden);
        ASSERT_EQ(actual.size(), expected.size());
        const int differing = DifferingPixels(actual, expected);
        if (differing <= kDifferingShare * actual.width() * actual.height()) return;
        const QString saved = QDir::current().filePath(name + QStringLiteral(".actual.png"));
        actual.save(saved, "PNG");
        ADD_FAILURE() << differing << " pixels differ from " << qPrintable(golden) << "; see "
                      << qPrintable(saved);
    }
};

// Dashed, chain and double-chain lines with the drawing's own patterns, and a random line.
TEST_F(RenderGoldenTest, LineTypes) {
    TJwwData d = Tables();
    const int ltypes[] = {2, 5, 6, 13};
    for (int i = 0; i < 4; ++i)
        AppendInOrder(EntitiesOf(d), MakeLine(MakeAttr({.ltype = ltypes[i], .pen = 1 + i}), 0,
                                              -8.0 * i, 40, -8.0 * i));
    ExpectGolden(d, QStringLiteral("line_types"));
}

// Hollow arrow, hollow square, hollow circle, filled square and filled arrow, turned and scaled,
// in pens that show their colours; a frame of lines sets the view, since markers do not count
// in the extents.
TEST_F(RenderGoldenTest, PointMarkers) {
    TJwwData d = Tables();
    const TJwwEntityList list = EntitiesOf(d);
    const double frame[] = {-15, -12, 63, -12, 63, 12, -15, 12, -15, -12};
    for (int i = 0; i < 4; ++i)
        AppendInOrder(list, MakeLine(MakeAttr({.ltype = 1, .pen = 2}), frame[2 * i],
                                     frame[2 * i + 1], frame[2 * i + 2], frame[2 * i + 3]));
    const int codes[] = {1, 2, 3, 5, 6};
    for (int i = 0; i < 5; ++i)
        AppendInOrder(list, Marker(2 + i, 12.0 * i, codes[i], i * std::numbers::pi / 4));
    ExpectGolden(d, QStringLiteral("point_markers"));
}

// A solid of its own colour, one of a pen's colour over it, a triangle, and a line drawn after
// them all, on top.
TEST_F(RenderGoldenTest, SolidsUnderLines) {
    TJwwData d = Tables();
    const TJwwEntityList list = EntitiesOf(d);
    AppendInOrder(list, MakeQuad(MakeAttr({.ltype = 1, .pen = 10}), 0, 0, 30, 20, 0x0040C0F0));
    AppendInOrder(list, MakeQuad(MakeAttr({.ltype = 1, .pen = 6}), 15, 10, 40, 25));
    AppendInOrder(list,
                  TEntJwwSolid{MakeAttr({.ltype = 1, .pen = 3}), 0, 25, 10, 25, 5, 35, 5, 35});
    AppendInOrder(list, MakeLine(MakeAttr({.ltype = 1, .pen = 2}), -2, 12, 42, 12));
    ExpectGolden(d, QStringLiteral("solids"));
}

// A line on a shown layer, one on a reference layer in grey, one on a hidden layer, one in a
// hidden group, and an auxiliary line (pen 9, type 9), which the viewer shows.
TEST_F(RenderGoldenTest, LayerStates) {
    TJwwData d = Tables();
    d.EntLay[1].aanLay = 1;
    d.EntLay[2].aanLay = 0;
    d.EntLgrp[1].anGLay = 0;
    const TJwwEntityList list = EntitiesOf(d);
    AppendInOrder(list, MakeLine(MakeAttr({.ltype = 1, .pen = 2, .layer = 0}), 0, 0, 40, 0));
    AppendInOrder(list, MakeLine(MakeAttr({.ltype = 1, .pen = 2, .layer = 1}), 0, 8, 40, 8));
    AppendInOrder(list, MakeLine(MakeAttr({.ltype = 1, .pen = 2, .layer = 2}), 0, 16, 40, 16));
    AppendInOrder(
        list, MakeLine(MakeAttr({.ltype = 1, .pen = 2, .layer = 0, .group = 1}), 0, 24, 40, 24));
    AppendInOrder(list, MakeLine(MakeAttr({.ltype = 9, .pen = 9}), 0, 32, 40, 32));
    ExpectGolden(d, QStringLiteral("layer_states"));
}

// Every kind at once: a picture below everything, a solid, lines, an arc, a marker, texts
// (Japanese, vertical, bold), a dimension in SXF form and a block holding a turned, mirrored
// nested block.
TEST_F(RenderGoldenTest, EveryKind) {
    TJwwData d = Tables();
    const TEntJwwAttr a = MakeAttr({.ltype = 1, .pen = 2});
    TEntJwwMoji photo;
    photo.att = MakeAttr({.ltype = 1, .pen = 1});
    photo.start_x = 22;
    photo.start_y = -12;
    photo.str = QStringLiteral("^@BM%temp%photo.bmp,16,12");
    TEntJwwMoji name =
        MakeText(MakeAttr({.ltype = 1, .pen = 1}), 0, 14, QStringLiteral("平面図 Plan"), 4);
    name.nMojiShu = 20000;
    TEntJwwMoji column =
        MakeText(MakeAttr({.ltype = 1, .pen = 5}), -6, 10, QStringLiteral("縦書き（ー）"), 3);
    column.att.sFlg = 0x20;
    column.end_x = column.start_x;
    column.end_y = column.start_y - SjisMojiWidth(column.str, 3, 0);
    TEntJwwSunpo dim;
    dim.att = MakeAttr({.ltype = 1, .pen = 1});
    dim.Sen = MakeLine(MakeAttr({.ltype = 1, .pen = 1}), 0, -8, 30, -8);
    dim.Moji = MakeText(MakeAttr({.ltype = 1, .pen = 1}), 12, -7.5, QStringLiteral("3000"), 2.5);
    dim.bSxfMode = 1;
    dim.Ho1 = MakeLine(MakeAttr({.ltype = 1, .pen = 1}), 0, -2, 0, -9);
    dim.Ho2 = MakeLine(MakeAttr({.ltype = 1, .pen = 1}), 30, -2, 30, -9);
    dim.Te1 = {MakeAttr({.ltype = 1, .pen = 1}), 0, -8};
    dim.Te2 = {MakeAttr({.ltype = 1, .pen = 1}), 30, -8};
    TEntJwwBlock outer;
    outer.att = a;
    outer.DPKijunTen_x = 8;
    outer.DPKijunTen_y = 4;
    outer.dBairitsuX = outer.dBairitsuY = 1.5;
    outer.radKaitenKaku = std::numbers::pi / 6;
    outer.nNumber = 2;
    const TJwwEntityList list = EntitiesOf(d);
    AppendInOrder(list, photo);
    AppendInOrder(list, MakeQuad(MakeAttr({.ltype = 1, .pen = 10}), 0, 0, 12, 8, 0x00A0D0F0));
    AppendInOrder(list, MakeLine(MakeAttr({.ltype = 1, .pen = 2}), -2, -2, 40, -2));
    AppendInOrder(list, MakeLine(MakeAttr({.ltype = 2, .pen = 3}), -2, 20, 40, 20));
    AppendInOrder(list, TEntJwwEnko{MakeAttr({.ltype = 1, .pen = 4}), 30, 8, 5, 0, std::numbers::pi,
                                    0, 1, 0});
    AppendInOrder(list, Marker(6, 36, 3, 0));
    AppendInOrder(list, name);
    AppendInOrder(list, column);
    AppendInOrder(list, dim);
    AppendInOrder(list, outer);
    // Block 1: an arrow; block 2: a frame holding block 1 mirrored and turned.
    TEntJwwBlockDef arrow = Definition(a, 1, QStringLiteral("arrow"));
    AppendInOrder(EntitiesOf(arrow), MakeLine(MakeAttr({.ltype = 1, .pen = 5}), 0, 0, 4, 0));
    AppendInOrder(EntitiesOf(arrow), MakeLine(MakeAttr({.ltype = 1, .pen = 5}), 4, 0, 3, 1));
    AppendInOrder(EntitiesOf(arrow), MakeLine(MakeAttr({.ltype = 1, .pen = 5}), 4, 0, 3, -1));
    TEntJwwBlockDef frame = Definition(a, 2, QStringLiteral("frame"));
    AppendInOrder(EntitiesOf(frame), MakeLine(MakeAttr({.ltype = 1, .pen = 6}), 0, 0, 6, 0));
    AppendInOrder(EntitiesOf(frame), MakeLine(MakeAttr({.ltype = 1, .pen = 6}), 6, 0, 6, 4));
    AppendInOrder(EntitiesOf(frame), MakeLine(MakeAttr({.ltype = 1, .pen = 6}), 6, 4, 0, 4));
    AppendInOrder(EntitiesOf(frame), MakeLine(MakeAttr({.ltype = 1, .pen = 6}), 0, 4, 0, 0));
    TEntJwwBlock inner;
    inner.att = a;
    inner.DPKijunTen_x = 2;
    inner.DPKijunTen_y = 2;
    inner.dBairitsuX = -1;
    inner.dBairitsuY = 1;
    inner.radKaitenKaku = std::numbers::pi / 2;
    inner.nNumber = 1;
    AppendInOrder(EntitiesOf(frame), inner);
    Append(d.EntBlockDef, d.EntBlockDefN, arrow);
    Append(d.EntBlockDef, d.EntBlockDefN, frame);
    const QString images = Path(QStringLiteral("images"));
    ASSERT_TRUE(QDir().mkpath(images));
    ASSERT_TRUE(AddPackedImage(d, images, QStringLiteral("photo.bmp"), Picture()));
    ExpectGolden(d, QStringLiteral("every_kind"));
}

} // namespace
