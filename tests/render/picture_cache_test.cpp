#include "picture_test_support.h"

#include "graphics/qt_canvas.h"
#include "jww/jww_data.h"
#include "render/jww_document.h"
#include "render/picture_cache.h"

#include <QThread>

namespace {

TEST(PictureCacheHalvings, AsOftenAsThePictureStaysAtLeastAsWideAsShown) {
    const struct {
        int full;
        double shown;
        int halvings;
    } rows[] = {{400, 400, 0}, {400, 399, 0}, {400, 200, 1}, {400, 101, 1}, {400, 100, 2},
                {400, 0.5, 8}, {400, NAN, 8}, {400, 1e9, 0}, {1, 1, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(HalvingsFor(row.full, row.shown), row.halvings) << row.full << " " << row.shown;
}

class PictureCacheTest : public PictureTest {
protected:
    static auto Halvings(int k) {
        return [k](QSize) { return k; };
    }
    TPictureCache cache;
};

// A picture is decoded once for each size it is kept at; a changed file is decoded again; with
// the budget spent nothing new is decoded.
TEST_F(PictureCacheTest, DecodesOncePerFileAndSize) {
    const QString path = Picture("dwg/pic.png", 40, 20);
    std::atomic<qint64> budget = 10000;
    for (int i = 0; i < 3; ++i) {
        const TPictureCache::Picture p = cache.Get(path, Halvings(0), budget);
        EXPECT_EQ(p.image.size(), QSize(40, 20));
    }
    EXPECT_EQ(budget.load(), 10000 - 800);

    const TPictureCache::Picture half = cache.Get(path, Halvings(1), budget);
    EXPECT_EQ(half.image.size(), QSize(20, 10));
    EXPECT_EQ(half.full, QSize(40, 20));
    EXPECT_EQ(budget.load(), 10000 - 1600);

    QThread::msleep(20); // a file time that differs from the first one
    Picture("dwg/pic.png", 30, 30);
    QFile(path).setFileTime(QDateTime::currentDateTime().addSecs(5), QFile::FileModificationTime);
    EXPECT_EQ(cache.Get(path, Halvings(0), budget).image.size(), QSize(30, 30));

    budget = 0;
    const TPictureCache::Picture none = cache.Get(Picture("dwg/b.png", 8, 8), Halvings(0), budget);
    EXPECT_TRUE(none.overBudget);
    EXPECT_TRUE(none.image.isNull());
    EXPECT_FALSE(cache.Get(path, Halvings(0), budget).overBudget); // kept, costs nothing

    const qint64 before = budget = 100;
    EXPECT_TRUE(cache.Get(Path("dwg/missing.png"), Halvings(0), budget).image.isNull());
    EXPECT_EQ(budget.load(), before);
}

// A large BMP shown small costs what its sampling read, not its pixels; a picture whose header
// reads but whose pixels do not is tried once.
TEST_F(PictureCacheTest, ChargesWhatDecodingTook) {
    std::atomic<qint64> budget = 1000000;
    const TPictureCache::Picture small =
        cache.Get(Picture("dwg/big.bmp", 800, 400), Halvings(4), budget);
    EXPECT_EQ(small.image.size(), QSize(50, 25));
    EXPECT_EQ(small.full, QSize(800, 400));
    EXPECT_EQ(budget.load(), 1000000 - 200 * 100); // four samples a pixel either way

    QImage noise(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            noise.setPixel(x, y, qRgb(x * 7 ^ y * 13, x * y, x + y));
    const QString png = Path("dwg/cut.png");
    ASSERT_TRUE(noise.save(png, "PNG"));
    QFile cut(png);
    ASSERT_TRUE(cut.resize(cut.size() / 2)); // the header, half the pixels
    budget = 1000000;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(cache.Get(png, Halvings(0), budget).image.isNull());
    EXPECT_EQ(budget.load(), 1000000 - 300 * 300);
}

// A picture drawn much smaller than its pixels is kept, and drawn, at the size it is shown.
TEST_F(PictureCacheTest, ASurfaceDrawsThePictureAtTheSizeShown) {
    Picture("dwg/big.png", 400, 200);
    canvas.Forget();
    EXPECT_EQ(GLImage(g, Pictures(&cache), 0, -5, 10, 5, 1, "big.png"), 0);
    EXPECT_EQ(canvas.calls, Calls({"Image(100x50,0 0,100 50,50 50,150 100,[1 0 0 1 0 0])"}));

    // Past the budget a picture not yet decoded is drawn as its frame.
    *g.PictureBudget = 0;
    Picture("dwg/other.png", 40, 20);
    canvas.Forget();
    EXPECT_EQ(GLImage(g, Pictures(&cache), 0, -5, 10, 5, 1, "other.png"), 0);
    EXPECT_EQ(Drawn(canvas.calls), Calls({"Rect"}));
}

// One picture in a block placed ten times by each of twenty references: the same pixels as two
// placements on the same spot, and a single decode.
TEST_F(PictureCacheTest, ManyPlacementsDecodeOnce) {
    Picture("dwg/pic.png", 40, 20);
    const auto render = [this](int outer, int inner) {
        constexpr int kPicture = 0, kGroup = 1; // the definitions by index
        TJwwData d;
        d.DataDefaultSet();
        EXPECT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, "picture"));
        EXPECT_TRUE(d.AddBlkMoji(kPicture, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 2.5, 2.5, 0, 0,
                                 QString(), "^@BMpic.png,4,2"));
        EXPECT_TRUE(d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 4, "group"));
        for (int i = 0; i < inner; ++i)
            EXPECT_TRUE(d.AddBlkBlock(kGroup, 0, 0, 0, 2, 1, 0, 0, kPicture, 0, 0, 1, 1, 0));
        for (int i = 0; i < outer; ++i)
            EXPECT_TRUE(d.AddEntBlock(0, 0, 0, 2, 1, 0, 0, kGroup, 0, 0, 1, 1, 0));
        EXPECT_TRUE(d.AddEntPost());
        const QString fn = Path("dwg/plan.jww");
        EXPECT_TRUE(d.FileOut(fn, 700));
        TJwwDocument doc{QString()};
        EXPECT_TRUE(doc.FileIn(fn));
        att.SetDisplayMode(true); // pictures, not their frames; every layer shown
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QtCanvas qc(image);
        TGraph2 surface(&qc, &att, TestView());
        doc.GLDrawALL(surface, refVars);
        EXPECT_EQ(surface.PictureBudget->load(), (qint64(128) << 20) - 40 * 20)
            << outer << "x" << inner;
        return image;
    };
    EXPECT_EQ(render(20, 10), render(2, 1));
}

} // namespace
