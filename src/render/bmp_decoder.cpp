#include "render/bmp_decoder.h"

#include "io/byte_cursor.h"

#include <QIODevice>

#include <bit>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12; // the oldest header: 16-bit sizes, 3-byte colours
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kRgb = 0, kBitFields = 3;

// What the headers say about where the pixels are and how they are packed.
struct BmpLayout {
    int width = 0, height = 0;
    bool bottomUp = true;
    int bits = 0;
    qint64 pixelsAt = 0, rowBytes = 0;
    std::vector<QRgb> palette;                             // 1, 4 and 8 bits
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0; // 16 and 32 bits
};

// Header sizes of the versions that share the 40-byte layout (52 and 56 add masks, 108 and 124
// colour spaces). 64 is the other family's second header, whose compression codes differ.
bool KnownInfoHeader(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool ValidBits(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool ReadMasks(ByteCursor& c, BmpLayout& l, bool withAlpha) {
    return c.U32(l.red) && c.U32(l.green) && c.U32(l.blue) && (!withAlpha || c.U32(l.alpha));
}

// The info header after its size field; the cursor stands after the header and any masks
// that follow it.
bool ReadInfoHeader(ByteCursor& c, std::uint32_t headerBytes, BmpLayout& l,
                    std::uint32_t& colours) {
    int width = 0, height = 0;
    std::uint16_t planes = 0, bits = 0;
    std::uint32_t compression = 0, imageBytes = 0, xppm = 0, yppm = 0, important = 0;
    if (!c.I32(width) || !c.I32(height) || !c.U16(planes) || !c.U16(bits) || !c.U32(compression) ||
        !c.U32(imageBytes) || !c.U32(xppm) || !c.U32(yppm) || !c.U32(colours) || !c.U32(important))
        return false;
    if (planes != 1 || width <= 0 || height == 0 || height == INT_MIN) return false;
    l.width = width;
    l.height = height > 0 ? height : -height;
    l.bottomUp = height > 0;
    l.bits = bits;
    const bool masked = compression == kBitFields;
    if (!(compression == kRgb || (masked && (bits == 16 || bits == 32)))) return false;
    if (masked) {
        // The masks follow a 40-byte header and are part of the longer ones.
        if (!ReadMasks(c, l, headerBytes >= 56)) return false;
        if (headerBytes > kInfoHeaderBytes && !c.Skip(headerBytes - (headerBytes >= 56 ? 56 : 52)))
            return false;
        return true;
    }
    if (bits == 16) l.red = 0x7C00, l.green = 0x03E0, l.blue = 0x001F;
    if (bits == 32) l.red = 0xFF0000, l.green = 0xFF00, l.blue = 0xFF;
    return c.Skip(headerBytes - kInfoHeaderBytes);
}

bool ReadCoreHeader(ByteCursor& c, BmpLayout& l) {
    std::uint16_t width = 0, height = 0, planes = 0, bits = 0;
    if (!c.U16(width) || !c.U16(height) || !c.U16(planes) || !c.U16(bits)) return false;
    if (planes != 1 || width == 0 || height == 0 || bits == 16 || bits > 24) return false;
    l.width = width;
    l.height = height;
    l.bits = bits;
    return true;
}

bool ReadPalette(ByteCursor& c, BmpLayout& l, std::uint32_t colours, int entryBytes) {
    const std::uint32_t most = 1u << l.bits;
    if (colours == 0) colours = most;
    if (colours > 256) return false;
    l.palette.assign(most, qRgb(0, 0, 0)); // indices past the table are black
    for (std::uint32_t i = 0; i < colours; ++i) {
        const char* p = c.Take(entryBytes);
        if (!p) return false;
        if (i < most) l.palette[i] = qRgb(quint8(p[2]), quint8(p[1]), quint8(p[0]));
    }
    return true;
}

// Reads the headers and the palette; false for anything but the uncompressed kinds, or a
// header that does not hold together.
bool ReadLayout(QIODevice& device, BmpLayout& l) {
    if (!device.seek(0)) return false;
    // Headers, masks and the largest palette fit in this many bytes.
    const QByteArray head = device.read(kFileHeaderBytes + 124 + 16 + 256 * 4);
    ByteCursor c(head);
    std::uint16_t magic = 0, reserved1 = 0, reserved2 = 0;
    std::uint32_t fileBytes = 0, pixelsAt = 0, headerBytes = 0, colours = 0;
    if (!c.U16(magic) || magic != 0x4D42 || !c.U32(fileBytes) || !c.U16(reserved1) ||
        !c.U16(reserved2) || !c.U32(pixelsAt) || !c.U32(headerBytes))
        return false;
    const bool core = headerBytes == kCoreHeaderBytes;
    if (!core && !KnownInfoHeader(headerBytes)) return false;
    if (core ? !ReadCoreHeader(c, l) : !ReadInfoHeader(c, headerBytes, l, colours)) return false;
    if (!ValidBits(l.bits)) return false;
    if (l.bits <= 8 && !ReadPalette(c, l, colours, core ? 3 : 4)) return false;
    if (pixelsAt < kFileHeaderBytes + headerBytes) return false; // pixels inside the header
    l.pixelsAt = pixelsAt;
    l.rowBytes = (qint64(l.width) * l.bits + 31) / 32 * 4;
    return true;
}

// A channel under mask, widened or narrowed to 8 bits as the platform's decoder does it (a
// 5-bit 31 becomes 248), so that a sampled picture has the colours of a whole one.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t most = 0;
    explicit Channel(std::uint32_t m)
        : mask(m), shift(m ? std::countr_zero(m) : 0), most(m ? m >> std::countr_zero(m) : 0) {}
    int operator()(std::uint32_t c) const {
        if (most == 0) return 0;
        const std::uint64_t v = (c & mask) >> shift;
        return int(v * 256 / (std::uint64_t(most) + 1));
    }
};

// One sampled row: the pixels at the columns `xs` of the file row `row`.
class RowSampler {
public:
    RowSampler(const BmpLayout& l, std::vector<int> xs)
        : l(l), xs(std::move(xs)), red(l.red), green(l.green), blue(l.blue), alpha(l.alpha) {}

    void Sample(const uchar* row, QRgb* out) const {
        for (size_t i = 0; i < xs.size(); ++i)
            out[i] = Pixel(row, xs[i]);
    }

private:
    QRgb Pixel(const uchar* row, int x) const {
        switch (l.bits) {
        case 1:
        case 4:
        case 8: {
            const qint64 bit = qint64(x) * l.bits;
            const int shift = 8 - l.bits - int(bit % 8);
            return l.palette[(row[bit / 8] >> shift) & ((1 << l.bits) - 1)];
        }
        case 24: {
            const uchar* p = row + qint64(x) * 3;
            return qRgb(p[2], p[1], p[0]);
        }
        case 16: {
            const uchar* p = row + qint64(x) * 2;
            return Masked(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8);
        }
        default: {
            const uchar* p = row + qint64(x) * 4;
            return Masked(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                          std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        }
        }
    }
    QRgb Masked(std::uint32_t c) const {
        return qRgba(red(c), green(c), blue(c), l.alpha ? alpha(c) : 255);
    }

    const BmpLayout& l;
    std::vector<int> xs;
    Channel red, green, blue, alpha;
};

// The source index at the centre of each of n equal parts of `full`.
std::vector<int> Centres(int full, int n) {
    std::vector<int> at(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        at[size_t(i)] = int((2 * qint64(i) + 1) * full / (2 * qint64(n)));
    return at;
}

} // namespace

QSize BmpPictureSize(QIODevice& device) {
    BmpLayout l;
    return ReadLayout(device, l) ? QSize(l.width, l.height) : QSize();
}

QImage ReadBmpSampled(QIODevice& device, QSize size) {
    BmpLayout l;
    if (size.isEmpty() || !ReadLayout(device, l)) return {};
    QImage image(size, l.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(0);
    const RowSampler sampler(l, Centres(l.width, size.width()));
    const std::vector<int> ys = Centres(l.height, size.height());
    // One row a read: the window holds exactly a row.
    if (!device.seek(0)) return {};
    ByteCursor rows(device, device.size(), qsizetype(l.rowBytes));
    for (int y = 0; y < size.height(); ++y) {
        const qint64 fileRow = l.bottomUp ? l.height - 1 - ys[size_t(y)] : ys[size_t(y)];
        if (!rows.Seek(l.pixelsAt + fileRow * l.rowBytes)) continue;
        const char* row = rows.Take(qsizetype(l.rowBytes));
        if (!row) continue; // cut short: the row stays blank
        sampler.Sample(reinterpret_cast<const uchar*>(row),
                       reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    return image;
}
