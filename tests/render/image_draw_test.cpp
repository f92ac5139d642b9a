#include "picture_test_support.h"

#include "graphics/qt_canvas.h"

#include <QImage>
#include <QPainter>

#include <string>

#include <sys/resource.h>

#include <csignal>

namespace {

// In the view of the render fixture a drawing point (x, y) lands on the pixel (10x + 50, 50 - 10y).
using ImageDrawTest = PictureTest;

const std::string kIdentity = "[1 0 0 1 0 0]";
// Turned by 90 degrees counter-clockwise about the screen point (50, 100).
const std::string kTurned90 = "[0 -1 1 0 -50 150]";
const std::string kBlueFrame = "Stroke(#ff0000ff,1,Solid)";

TEST_F(ImageDrawTest, PlacementsOfAWidePictureInASquareBox) {
    Picture("dwg/wide.png", 40, 20);
    Picture("dwg/tall.png", 20, 40);
    // The box (0, -5)-(10, 5) is 100 x 100 pixels with its corners on (50, 100) and (150, 0).
    const struct {
        const char* fn;
        int Fm;
        double x1, y1, x2, y2;
        std::string target;
    } rows[] = {
        {"wide.png", 1, 0, -5, 10, 5, "50 50,150 100"}, // the width kept
        {"wide.png", 2, 0, -5, 10, 5, "50 0,250 100"},  // the height kept
        {"wide.png", 3, 0, -5, 10, 5, "50 25,150 75"},  // fitted, centred vertically
        {"tall.png", 3, 0, -5, 10, 5, "75 0,125 100"},  // fitted, centred horizontally
        {"wide.png", 3, 10, 5, 0, -5, "50 25,150 75"},  // corners given the other way round
        {"wide.png", 0, 0, -5, 10, 5, "50 0,150 100"},  // filling the box
        {"wide.png", 7, 0, -5, 10, 5, "50 0,150 100"},
    };
    for (const auto& row : rows) {
        canvas.Forget();
        EXPECT_EQ(GLImage(g, Pictures(), row.x1, row.y1, row.x2, row.y2, row.Fm, row.fn), 0)
            << row.Fm;
        const bool wide = row.fn == std::string("wide.png");
        const std::string picture = wide ? "40x20,0 0,40 20" : "20x40,0 0,20 40";
        EXPECT_EQ(canvas.calls,
                  Calls({"Image(" + picture + "," + row.target + "," + kIdentity + ")"}))
            << row.fn << " Fm " << row.Fm;
    }
}

TEST_F(ImageDrawTest, WhatIsNotDrawnAndWhy) {
    Picture("dwg/pic.png", 40, 40);
    Picture("dwg/pic.svg", 40, 40, "PNG");
    Picture("dwg/pic", 40, 40, "PNG");
    Written("dwg/broken.png", QByteArray(200, '\x11'));
    const struct {
        const char* fn;
        double x1, y1, x2, y2;
        int result;
    } rows[] = {
        {"pic.svg", 0, 0, 5, 5, 3},                                      // not a picture extension
        {"pic", 0, 0, 5, 5, 3},                                          // no extension
        {"missing.png", 0, 0, 5, 5, 3}, {"broken.png", 0, 0, 5, 5, 3},   // not decodable
        {"pic.png", 0, 0, 0.1, 5, 2},                                    // one pixel wide
        {"pic.png", 0, 0, 5, 0.1, 2},   {"pic.png", 0, 0, 200000, 5, 2}, // two million pixels wide
        {"pic.png", 20, 0, 30, 5, 1},                                    // right of the view
        {"pic.png", 0, -20, 5, -10, 1},                                  // below it
    };
    for (const auto& row : rows) {
        canvas.Forget();
        EXPECT_EQ(GLImage(g, Pictures(), row.x1, row.y1, row.x2, row.y2, 0, row.fn), row.result)
            << row.fn;
        EXPECT_EQ(GLImage2(g, Pictures(), row.x1, row.y1, row.x2, row.y2, 0, 0, 1, 0, row.fn),
                  row.result)
            << row.fn;
        EXPECT_TRUE(canvas.calls.empty()) << row.fn;
    }
}

TEST_F(ImageDrawTest, ZoomedOutAPictureBecomesABlueFrame) {
    Picture("dwg/pic.png", 40, 40);
    EXPECT_EQ(GLImage(g, Pictures(), 0, 0, 0.3, 0.3, 1, "pic.png"), 0);
    EXPECT_EQ(canvas.calls, Calls({kBlueFrame, "Fill(#ff0000ff)", "Rect(50 47,53 50)"}));

    // The trimmed form turns its frame with the picture.
    canvas.Forget();
    EXPECT_EQ(GLImage2(g, Pictures(), 0, 0, 0.3, 0.3, 0, 0, 1, 90, "pic.png"), 0);
    EXPECT_EQ(canvas.calls,
              Calls({kBlueFrame, "Fill(#ff0000ff)", "Polyline[50 50,50 47,47 47,47 50,50 50]"}));
}

TEST_F(ImageDrawTest, TrimmingShowsAPartWithTheBoxProportions) {
    Picture("dwg/square.png", 100, 100);
    // Source rectangles in picture pixels, y downwards.
    const struct {
        double x2, y2, drx, dry, drr;
        std::string source, target;
    } rows[] = {
        {10, 5, 0.5, 0.5, 0.5, "50 0,100 50", "50 0,150 100"}, // the upper right quarter
        {10, 5, 0, 0, 1, "0 0,100 100", "50 0,150 100"},       // the whole picture
        {10, 0, 0, 0, 1, "0 50,100 100", "50 50,150 100"}, // a box half as high: the bottom half
        {10, 0, 0.25, 0.1, 0.5, "25 65,75 90", "50 50,150 100"},
        {10, 5, 0, 0, 0, "0 0,100 100", "50 0,150 100"},   // no trim size: all of it
        {10, 5, -1, -1, 1, "0 0,100 100", "50 0,150 100"}, // negative offsets: none
    };
    for (const auto& row : rows) {
        canvas.Forget();
        EXPECT_EQ(GLImage2(g, Pictures(), 0, -5, row.x2, row.y2, row.drx, row.dry, row.drr, 0,
                           "square.png"),
                  0);
        EXPECT_EQ(canvas.calls,
                  Calls({"Image(100x100," + row.source + "," + row.target + "," + kIdentity + ")"}))
            << row.drx << " " << row.dry << " " << row.drr;
    }
}

TEST_F(ImageDrawTest, RotationTurnsAboutTheLowerLeftCorner) {
    Picture("dwg/square.png", 100, 100);
    const struct {
        double dan;
        std::string matrix;
    } rows[] = {
        {90, kTurned90},   {-270, kTurned90},  {360 - 1e-13, kIdentity}, // a full turn is none
        {-360, kIdentity}, {1e-13, kIdentity},
    };
    for (const auto& row : rows) {
        canvas.Forget();
        EXPECT_EQ(GLImage2(g, Pictures(), 0, -5, 10, 5, 0, 0, 1, row.dan, "square.png"), 0);
        EXPECT_EQ(canvas.calls,
                  Calls({"Image(100x100,0 0,100 100,50 0,150 100," + row.matrix + ")"}))
            << row.dan;
    }
}

TEST_F(ImageDrawTest, CullingFollowsTheTurnedPicture) {
    Picture("dwg/pic.png", 10, 10);
    // Right of the view, but turned by 180 degrees about its lower left corner it reaches in.
    EXPECT_EQ(GLImage2(g, Pictures(), 16, 0, 26, 2, 0, 0, 1, 0, "pic.png"), 1);
    EXPECT_EQ(GLImage2(g, Pictures(), 16, 0, 26, 2, 0, 0, 1, 180, "pic.png"), 0);
    EXPECT_EQ(Drawn(canvas.calls), Calls({"Image"}));
}

TEST_F(ImageDrawTest, ImageSizeOrAHundredSquare) {
    Picture("dwg/wide.jpg", 400, 200);
    Picture("dwg/wide.svg", 400, 200, "PNG");
    const struct {
        const char* fn;
        bool found;
        double ix, iy;
    } rows[] = {
        {"wide.jpg", true, 400, 200},
        {"WIDE.JPG", true, 400, 200},
        {"wide.svg", false, 100, 100},
        {"missing.png", false, 100, 100},
    };
    for (const auto& row : rows) {
        double ix = 0, iy = 0;
        EXPECT_EQ(GetImageSize(Pictures(), row.fn, ix, iy), row.found) << row.fn;
        EXPECT_EQ(ix, row.ix) << row.fn;
        EXPECT_EQ(iy, row.iy) << row.fn;
    }
}

TEST_F(ImageDrawTest, ImageCopyWritesOnlyItsDestination) {
    const QString src = Picture("dwg/pic.bmp", 12, 8);
    QDir().mkpath(Path("out"));

    EXPECT_TRUE(GetImageCopy(Pictures(), "pic.bmp", Path("out/copy.png")));
    EXPECT_EQ(QImage(Path("out/copy.png")).size(), QSize(12, 8));

    // An encoding that fails leaves an existing destination as it was.
    Written("out/keep.xyz", "keep");
    EXPECT_FALSE(GetImageCopy(Pictures(), "pic.bmp", Path("out/keep.xyz")));
    QFile kept(Path("out/keep.xyz"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep");

    const QStringList before = Listing();
    EXPECT_FALSE(GetImageCopy(Pictures(), "pic.bmp", src)); // onto itself
    EXPECT_FALSE(GetImageCopy(Pictures(), "pic.bmp", Path("dwg/../dwg/pic.bmp")));
    EXPECT_FALSE(GetImageCopy(Pictures(), "missing.png", Path("out/none.png")));
    EXPECT_FALSE(GetImageCopy(Pictures(), "pic.bmp", Path("no/such/folder/a.png")));
    EXPECT_FALSE(GetImageCopy(Pictures(), "pic.bmp", ""));
    EXPECT_EQ(Listing(), before);
}

// A write that fails half way (here: past a file-size limit) leaves the old destination whole.
TEST_F(ImageDrawTest, ImageCopyThatCannotBeWrittenKeepsTheOldFile) {
    QImage noise(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            noise.setPixel(x, y, qRgb(x * 7 ^ y * 13, x * y, x + y));
    ASSERT_TRUE(noise.save(Path("dwg/noise.png")));
    const QString dst = Written("old.bmp", QByteArray(1000, 'o'));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool copied = GetImageCopy(Pictures(), "noise.png", dst);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(copied);
    QFile kept(dst);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(1000, 'o'));
    EXPECT_EQ(QDir(Path(".")).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bmp"});
}

// Pixels: the canvas scales, trims and turns what the surface asks for.
TEST(QtCanvasImageTest, SourcePartIntoTargetThroughTheMatrix) {
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    {
        QPainter p(&picture);
        p.fillRect(10, 0, 10, 10, Qt::blue);
    }
    QImage screen(40, 40, QImage::Format_ARGB32);
    {
        QtCanvas c(screen);
        c.Clear(0xFFFFFFFF);
        // The right (blue) half, doubled, into the top left; then all of it turned a quarter
        // counter-clockwise about (10, 40), into the bottom left.
        c.DrawImage(picture, QRectF(10, 0, 10, 10), QRectF(0, 0, 20, 20), QTransform());
        QTransform turn;
        turn.translate(10, 40).rotate(-90).translate(-10, -40);
        c.DrawImage(picture, QRectF(0, 0, 20, 10), QRectF(10, 30, 20, 10), turn);
        // Nothing of an empty source.
        c.DrawImage(picture, QRectF(0, 0, 0, 10), QRectF(20, 0, 20, 20), QTransform());
    }
    EXPECT_EQ(screen.pixel(2, 2), 0xFF0000FFu);
    EXPECT_EQ(screen.pixel(18, 18), 0xFF0000FFu);
    EXPECT_EQ(screen.pixel(30, 10), 0xFFFFFFFFu);
    // Turned: the picture's left (red) end stays at the corner, its right (blue) end points up.
    EXPECT_EQ(screen.pixel(5, 38), 0xFFFF0000u);
    EXPECT_EQ(screen.pixel(5, 22), 0xFF0000FFu);
    EXPECT_EQ(screen.pixel(25, 35), 0xFFFFFFFFu);
}

} // namespace
