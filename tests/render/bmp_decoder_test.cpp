/*
 * Tests ReadBmpSampled and BmpPictureSize against BMP bytes that MakeBmp writes field by field
 * from a BmpLayout. Most cases use QImage::fromData on the same bytes as the reference: whole
 * reads must match it pixel for pixel, and sampled reads must match its pixels at block centres.
 * Other cases count the bytes a sampled read takes from a device, cut files short, and break or
 * inflate header fields to check what the decoder refuses or leaves blank.
 */
#include "render/bmp_decoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// A BMP written field by field, so that every header kind and pixel packing can be made,
// including the ones no encoder writes.
struct BmpLayout {
    // Only 12 selects the short layout with 16-bit size fields; any other value gets the long
    // layout, zero-padded up to this size after the masks, and a value smaller than the fields
    // written truncates nothing.
    int headerBytes = 40; // 12, 40, 52, 56, 108, 124 (or anything, for hostile files)
    int width = 5, height = 3;
    bool topDown = false;
    int bits = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> masks = {}; // red, green, blue (, alpha)
    int colours = 0;                       // palette entries written
    std::uint16_t planes = 1;
    // Added to the true pixel offset: -20 makes the offset field point 20 bytes back into the
    // headers.
    int pixelsAtShift = 0; // moves the pixel offset field
};

// Little-endian, low byte first, as every BMP field is stored.
void Put16(QByteArray& b, std::uint16_t v) {
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
void Put32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// The pixel value a test picture holds at (x, y), from the top: distinct per pixel.
std::uint32_t Value(int x, int y) {
    // Computed in unsigned 32 bits, so the multiplication wraps instead of overflowing; its low
    // bytes become the channels of direct-colour pixels, and its remainder by the palette size
    // becomes the index of palette pixels.
    return std::uint32_t(x * 37 + y * 101 + (x ^ y) * 7919) * 2654435761u;
}

QByteArray MakeBmp(const BmpLayout& s) {
    QByteArray info;
    // The short header has 16-bit width and height, no compression or colour-count fields, and
    // 3-byte palette entries instead of 4.
    const bool core = s.headerBytes == 12;
    Put32(info, std::uint32_t(s.headerBytes));
    if (core) {
        Put16(info, std::uint16_t(s.width));
        Put16(info, std::uint16_t(s.height));
        Put16(info, s.planes);
        Put16(info, std::uint16_t(s.bits));
    } else {
        Put32(info, std::uint32_t(s.width));
        // A negative height marks rows stored top-down; the cast keeps its two's-complement bits.
        Put32(info, std::uint32_t(s.topDown ? -s.height : s.height));
        Put16(info, s.planes);
        Put16(info, std::uint16_t(s.bits));
        Put32(info, s.compression);
        // Image size 0, the two resolution fields, the palette count, then 0 important colours.
        Put32(info, 0);
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, std::uint32_t(s.colours));
        Put32(info, 0);
        for (const std::uint32_t m : s.masks)
            Put32(info, m);
        while (info.size() < s.headerBytes)
            info.append('\0');
    }
    // Entry i is blue 3i, green 255-i, red 7i: entry 2 gives 6, 253, 14.
    for (int i = 0; i < s.colours; ++i) { // blue, green, red (, reserved)
        info.append(char(i * 3)).append(char(255 - i)).append(char(i * 7));
        if (!core) info.append('\0');
    }
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits take (120+31)/32*4 = 16 bytes, 13
    // pixels at 1 bit take 4.
    const qint64 rowBytes = (qint64(s.width) * s.bits + 31) / 32 * 4;
    QByteArray pixels;
    for (int r = 0; r < s.height; ++r) {
        // Bottom-up files store the picture's last row first, while Value counts y from the top.
        const int y = s.topDown ? r : s.height - 1 - r;
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t v = Value(x, y);
            // Packed from the most significant bit: at 4 bits, x = 3 starts at bit 12, so it goes
            // into byte 1 with shift 8-4-4 = 0, the low nibble.
            if (s.bits < 8) {
                const int bit = x * s.bits;
                const int index = int(v % std::uint32_t(s.colours));
                row[bit / 8] = char(uchar(row[bit / 8]) | index << (8 - s.bits - bit % 8));
            } else if (s.bits == 8) {
                row[x] = char(v % std::uint32_t(s.colours));
            } else {
                // Direct colour takes the low bits/8 bytes of v, low byte first.
                for (int i = 0; i < s.bits / 8; ++i)
                    row[x * s.bits / 8 + i] = char(v >> (8 * i));
            }
        }
        pixels += row;
    }
    QByteArray file("BM");
    // The 14-byte file header, then the info header with its palette, then the pixels.
    Put32(file, std::uint32_t(14 + info.size() + pixels.size()));
    Put32(file, 0);
    Put32(file, std::uint32_t(14 + info.size() + s.pixelsAtShift));
    return file + info + pixels;
}

QImage Sampled(const QByteArray& bytes, QSize size) {
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    return ReadBmpSampled(device, size);
}

QSize SizeOf(const QByteArray& bytes) {
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    return BmpPictureSize(device);
}

// Every pixel as the platform's own BMP decoder sees it.
void ExpectSamePixels(const QImage& ours, const QImage& platform, const char* what) {
    ASSERT_FALSE(ours.isNull()) << what;
    ASSERT_EQ(ours.size(), platform.size()) << what;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            ASSERT_EQ(ours.pixel(x, y), platform.pixel(x, y)) << what << " at " << x << "," << y;
}

TEST(BmpDecoderTest, ReadWholeEveryUncompressedKindAsThePlatformDoes) {
    // Each row sets only the fields it names; the rest keep BmpLayout's defaults, a 5x3 picture at
    // 24 bits with a 40-byte header.
    const struct {
        const char* what;
        BmpLayout layout;
    } rows[] = {
        {"1 bit", {.width = 13, .bits = 1, .colours = 2}},
        {"4 bits", {.width = 7, .bits = 4, .colours = 16}},
        {"8 bits, short palette", {.bits = 8, .colours = 200}},
        {"24 bits", {.width = 6}},
        {"24 bits, top-down", {.width = 6, .topDown = true}},
        {"32 bits", {.bits = 32}},
        {"16 bits 5-5-5", {.bits = 16}},
        {"16 bits 5-6-5 masks after the header",
         {.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}}},
        {"32 bits with alpha, version 5 header",
         {.headerBytes = 124,
          .bits = 32,
          .compression = 3,
          .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000}}},
        {"32 bits, version 4 header", {.headerBytes = 108, .bits = 32}},
        {"oldest header, 24 bits", {.headerBytes = 12}},
        {"oldest header, 8 bits", {.headerBytes = 12, .bits = 8, .colours = 256}},
    };
    for (const auto& row : rows) {
        const QByteArray bmp = MakeBmp(row.layout);
        // The sizes must agree before the sample is taken at the full size, so that the sample
        // should reproduce every pixel.
        const QImage platform = QImage::fromData(bmp, "BMP");
        ASSERT_FALSE(platform.isNull()) << row.what;
        EXPECT_EQ(SizeOf(bmp), platform.size()) << row.what;
        ExpectSamePixels(Sampled(bmp, platform.size()), platform, row.what);
    }
}

// Each pixel of a sampled picture is the one at the centre of the part it stands for.
TEST(BmpDecoderTest, SampledPixelsAreThoseAtTheCentres) {
    for (const bool topDown : {false, true}) {
        // 64x48 into 8x6 gives each sampled pixel an 8x8 block with its centre at 4 + 8x: x = 2
        // maps to column 20.
        const QByteArray bmp = MakeBmp({.width = 64, .height = 48, .topDown = topDown});
        const QImage platform = QImage::fromData(bmp, "BMP");
        const QImage sampled = Sampled(bmp, QSize(8, 6));
        ASSERT_EQ(sampled.size(), QSize(8, 6));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(sampled.pixel(x, y), platform.pixel(4 + 8 * x, 4 + 8 * y))
                    << x << "," << y << " top-down " << topDown;
    }
}

// A device that counts what is read from it.
class CountingBuffer : public QBuffer {
public:
    // Failed reads return -1 and add nothing.
    qint64 bytesRead = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = QBuffer::readData(data, maxSize);
        bytesRead += std::max<qint64>(n, 0);
        return n;
    }
};

TEST(BmpDecoderTest, ReadsOnlyTheSampledRows) {
    const QByteArray bmp = MakeBmp({.width = 256, .height = 256});
    CountingBuffer device;
    device.setData(bmp);
    device.open(QIODevice::ReadOnly);
    // The rows are 256*3 = 768 bytes, so a read of all 256 rows would far exceed this bound.
    ASSERT_EQ(ReadBmpSampled(device, QSize(32, 32)).size(), QSize(32, 32));
    // 32 of the 256 rows of 768 bytes, and the headers (read whole, with room for a palette).
    EXPECT_LE(device.bytesRead, 32 * 768 + 2000);
}

TEST(BmpDecoderTest, RowsACutFileLacksStayBlank) {
    const QByteArray whole = MakeBmp({.width = 8, .height = 8});
    // Rows are 24 bytes; dropping 3*24+5 bytes loses the last three stored rows, which are the top
    // rows 0 to 2, and part of row 3.
    const QImage image = Sampled(whole.left(whole.size() - 3 * 24 - 5), QSize(8, 8));
    ASSERT_EQ(image.size(), QSize(8, 8));
    const QImage platform = QImage::fromData(whole, "BMP");
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(image.pixel(x, 7), platform.pixel(x, 7)); // bottom-up: stored first
        for (int y = 0; y < 4; ++y)                         // the last three rows and a part
            EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
    }
}

TEST(BmpDecoderTest, HeadersNotReadHereGiveNothing) {
    QByteArray notBmp = MakeBmp({});
    // Breaks the first magic byte, leaving the rest a valid file.
    notBmp[0] = 'X';
    const struct {
        const char* what;
        QByteArray bytes;
    } rows[] = {
        {"no magic", notBmp},
        {"empty", QByteArray()},
        {"cut in the header", MakeBmp({}).left(30)},
        {"the other family's header", MakeBmp({.headerBytes = 64})},
        {"unknown header size", MakeBmp({.headerBytes = 41})},
        {"run lengths", MakeBmp({.bits = 8, .compression = 1, .colours = 4})},
        {"JPEG inside", MakeBmp({.compression = 4})},
        {"masks for 24 bits", MakeBmp({.compression = 3, .masks = {1, 2, 4}})},
        {"no width", MakeBmp({.width = 0})},
        {"no height", MakeBmp({.height = 0})},
        {"2 bits", MakeBmp({.bits = 2, .colours = 4})},
        {"two planes", MakeBmp({.planes = 2})},
        {"palette over 256", MakeBmp({.bits = 8, .colours = 300})},
        {"palette cut", MakeBmp({.bits = 8, .colours = 200}).left(14 + 40 + 100)},
        {"pixels inside the header", MakeBmp({.pixelsAtShift = -20})},
        {"oldest header, 16 bits", MakeBmp({.headerBytes = 12, .bits = 16})},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(SizeOf(row.bytes).isValid()) << row.what;
        EXPECT_TRUE(Sampled(row.bytes, QSize(2, 2)).isNull()) << row.what;
    }
    // Top-down by the most negative height, which has no positive counterpart.
    QByteArray lowest = MakeBmp({});
    // Offset 22 is the height field: 14 file-header bytes, the 4-byte header size, then the 4-byte
    // width. INT_MIN cannot be negated within int.
    qToLittleEndian<std::int32_t>(INT_MIN, lowest.data() + 22);
    EXPECT_FALSE(SizeOf(lowest).isValid());
}

// A header may claim any size: only the sampled rows are sought, each where the file would hold
// it, and what lies beyond the file stays blank.
TEST(BmpDecoderTest, HugeClaimedSizeCostsOnlyTheSample) {
    QByteArray bmp = MakeBmp({.width = 4, .height = 4});
    // Width at offset 18 and height at offset 22 claim a million pixels each, while the file
    // stores only 4x4; every sampled centre lies far beyond the stored rows.
    qToLittleEndian<std::int32_t>(1000000, bmp.data() + 18);
    qToLittleEndian<std::int32_t>(1000000, bmp.data() + 22);
    EXPECT_EQ(SizeOf(bmp), QSize(1000000, 1000000));
    const QImage image = Sampled(bmp, QSize(4, 4));
    ASSERT_EQ(image.size(), QSize(4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, 0u);
}

} // namespace
