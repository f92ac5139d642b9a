#include "render/image_loader.h"

#include "common/file_utils.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

TEST(ImageFileNameTest, OnlyPictureExtensionsInAnyCase) {
    const struct {
        const char* name;
        bool picture;
    } rows[] = {
        {"a.bmp", true},      {"A.PNG", true},  {"x.TiF", true},     {"y.tiff", true},
        {"z.JPG", true},      {"z.Jpeg", true}, {"g.gif", true},     {"C:\\pics\\a.JPEG", true},
        {"a", false},         {"a.svg", false}, {"a.png.gz", false}, {"a.webp", false},
        {"dir.png/a", false}, {"png", false},   {"", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsImageFileName(QString::fromUtf8(row.name)), row.picture) << row.name;
}

// A drawing folder (dwg, with its trailing "/") with the drawing and one picture, and a folder of
// extracted pictures.
class ImageLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("dwg"));
        ASSERT_TRUE(QDir(root.path()).mkpath("img"));
        dwg = DirOf(Path("dwg/plan.jww"));
        Touch("dwg/plan.jww");
        Touch("dwg/Photo.JPG");
        Touch("img/scan.png");
    }

    QString Path(const QString& rel) const { return root.filePath(rel); }
    void Touch(const QString& rel) const {
        QFile f(Path(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir root;
    QString dwg;
};

TEST_F(ImageLookupTest, AsGivenThenBesideTheDrawingThenByFileNameInAnyCase) {
    const QString images = Path("img");
    const struct {
        QString name;
        QString found;
    } rows[] = {
        {Path("dwg/Photo.JPG"), Path("dwg/Photo.JPG")},
        {"Photo.JPG", Path("dwg/Photo.JPG")},
        {"photo.jpg", Path("dwg/Photo.JPG")},
        {"C:\\pics\\PHOTO.jpg", Path("dwg/Photo.JPG")},
        {"D:\\scans\\SCAN.PNG", Path("img/scan.png")},
        {"/elsewhere/scan.png", Path("img/scan.png")},
        {"missing.png", ""},
        {"C:\\pics\\..", ""},
        {"img", ""},
        {"", ""},
        {QString("scan.png") + QChar(u'\0') + "x", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FindImageFile(row.name, dwg, images), row.found) << row.name.toStdString();
}

TEST_F(ImageLookupTest, NoImageFolderOrOneThatCannotBeListed) {
    EXPECT_EQ(FindImageFile("photo.jpg", dwg), Path("dwg/Photo.JPG"));
    EXPECT_EQ(FindImageFile("scan.png", dwg), "");
    EXPECT_EQ(FindImageFile("scan.png", dwg, Path("no-such-folder")), "");
    // Without the drawing's folder only the image folder is searched.
    EXPECT_EQ(FindImageFile("photo.jpg", QString(), Path("img")), "");
}

// Bitwise CRC-32 of PNG chunks.
std::uint32_t Crc32(const QByteArray& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

QByteArray BigEndian(std::uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (24 - 8 * i));
    return b;
}

QByteArray PngChunk(const QByteArray& type, const QByteArray& data) {
    return BigEndian(std::uint32_t(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// A well-formed PNG header of a w x h RGBA picture, followed by no pixel data worth the name.
QByteArray PngClaiming(std::uint32_t w, std::uint32_t h) {
    QByteArray ihdr = BigEndian(w) + BigEndian(h);
    ihdr += QByteArray("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) +
           PngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
           PngChunk("IEND", QByteArray());
}

class ImageLoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Saved(const QString& name, const char* format, int w = 6, int h = 4) const {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path, format)) << name.toStdString();
        return path;
    }
    QString Written(const QString& name, const QByteArray& bytes) const {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray Contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(ImageLoadTest, EveryPictureFormatDecodes) {
    const struct {
        const char* name;
        const char* format;
    } rows[] = {{"a.bmp", "BMP"},
                {"a.png", "PNG"},
                {"a.jpg", "JPEG"},
                {"a.tif", "TIFF"},
                {"named-wrongly.png", "JPEG"}};
    for (const auto& row : rows) {
        const QImage img = LoadImageFile(Saved(row.name, row.format));
        EXPECT_EQ(img.size(), QSize(6, 4)) << row.name;
    }
    // The platform reads GIF but cannot write it: one pixel, by hand.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                         35);
    EXPECT_EQ(LoadImageFile(Written("a.gif", gif)).size(), QSize(1, 1));
}

TEST_F(ImageLoadTest, DamagedHostileOrOtherFilesGiveNoPicture) {
    const QByteArray png = Contents(Saved("good.png", "PNG", 64, 64));
    ASSERT_GT(png.size(), 100);
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"empty.png", QByteArray()},
        {"noise.png", QByteArray(300, '\x5a')},
        {"truncated.png", png.left(png.size() / 2)},
        {"huge.png", PngClaiming(100000, 100000)},
        // A format the platform reads but pictures in drawings never are.
        {"portable.png", QByteArray("P1\n2 2\n0 1\n1 0\n")},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(LoadImageFile(Written(row.name, row.bytes)).isNull()) << row.name;
    EXPECT_TRUE(LoadImageFile(dir.filePath("missing.png")).isNull());
    EXPECT_TRUE(LoadImageFile(dir.path()).isNull());
}

// A bitmap cut short decodes to its full size; the rows it lacks are the same on every load
// (zero bits), never what the memory held before.
TEST_F(ImageLoadTest, RowsMissingFromACutBitmapAreBlank) {
    const QByteArray bmp = Contents(Saved("whole.bmp", "BMP", 40, 40));
    const QString cut = Written("cut.bmp", bmp.left(bmp.size() - 20 * 40 * 4));
    const QImage img = LoadImageFile(cut);
    ASSERT_EQ(img.size(), QSize(40, 40));
    EXPECT_EQ(img.pixel(0, 39), QColor(Qt::red).rgb()); // bottom-up: the last row is stored first
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
}

TEST_F(ImageLoadTest, SizeFromTheHeaderOnly) {
    const struct {
        QString path;
        QSize size;
    } rows[] = {
        {Saved("a.bmp", "BMP", 7, 5), QSize(7, 5)},
        {Saved("a.jpg", "JPEG", 9, 3), QSize(9, 3)},
        {Written("no-pixels.png", PngClaiming(64, 32)), QSize(64, 32)}, // pixels not looked at
        {Written("huge.png", PngClaiming(100000, 100000)), QSize()},
        {Written("noise.png", QByteArray(300, '\x5a')), QSize()},
        {Written("portable.png", QByteArray("P1\n2 2\n0 1\n1 0\n")), QSize()},
        {dir.filePath("missing.png"), QSize()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ImageFileSize(row.path), row.size) << row.path.toStdString();
}

// A w x h picture with gradients in every channel and a fine check pattern, the kind of detail
// that sampling could lose.
QImage Detailed(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, ((x / 2 + y / 2) % 2) * 64 + 96));
    return img;
}

int LargestChannelDifference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// Shown much smaller than its pixels, a picture is decoded at about the size shown: a BMP is
// sampled (only what it samples is charged) and blends what it sampled, a JPEG decoded scaled, the
// others decoded whole and smoothed down exactly as a whole decode would be.
TEST_F(ImageLoadTest, ScaledLoadsAtTheSizeShown) {
    const QSize full(400, 200), shown(50, 25);
    const struct {
        const char* name;
        const char* format;
        qint64 decoded;
        int largestDifference; // from the whole picture smoothed down
    } rows[] = {
        {"a.bmp", "BMP", 200 * 100, 2},
        {"a.png", "PNG", 400 * 200, 0},
        {"a.tif", "TIFF", 400 * 200, 0},
        {"a.jpg", "JPEG", 50 * 25, 4},
    };
    for (const auto& row : rows) {
        const QString path = dir.filePath(row.name);
        ASSERT_TRUE(Detailed(full.width(), full.height()).save(path, row.format));
        qint64 decoded = -1;
        const QImage scaled = LoadImageScaled(path, shown, decoded);
        ASSERT_EQ(scaled.size(), shown) << row.name;
        EXPECT_EQ(decoded, row.decoded) << row.name;
        const QImage smoothed =
            LoadImageFile(path).scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LE(LargestChannelDifference(scaled, smoothed), row.largestDifference) << row.name;
    }
    // Less than eight times smaller a BMP is decoded whole, as before.
    qint64 decoded = 0;
    const QString bmp = dir.filePath("a.bmp");
    EXPECT_EQ(LoadImageScaled(bmp, QSize(100, 50), decoded),
              LoadImageFile(bmp).scaled(100, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_EQ(decoded, 400 * 200);
    EXPECT_TRUE(
        LoadImageScaled(Written("noise.bmp", QByteArray(300, 'B')), shown, decoded).isNull());
}

TEST_F(ImageLoadTest, FileOverTheCapIsNotRead) {
    const QString path = dir.filePath("big.bmp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Contents(Saved("small.bmp", "BMP")));
    ASSERT_TRUE(f.resize((qint64(256) << 20) + 1)); // sparse: costs no disk
    f.close();
    EXPECT_TRUE(LoadImageFile(path).isNull());
}

TEST_F(ImageLoadTest, PipeNamedLikeAPictureIsNotOpened) {
    const QString path = dir.filePath("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_TRUE(LoadImageFile(path).isNull()); // would block forever if it were read
    EXPECT_EQ(FindImageFile(path, DirOf(path)), "");
}

} // namespace
