#include "render/image_loader.h"

#include "common/file_utils.h"
#include "jww/jww_bind_image.h"
#include "render/bmp_decoder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

// Larger picture files are not read at all.
constexpr qint64 kMaxImageFileBytes = qint64(256) << 20;
// The memory one decoded picture may take (a 100000 x 100000 header is refused, not allocated).
constexpr int kMaxDecodedMiB = 256;
// Pixels sampled from a BMP, either way, for each pixel of a picture decoded smaller.
constexpr int kSamples = 4;

// The file extensions of pictures, lower-cased, and what the decoder calls their contents. The
// contents choose the decoder, and only these are let through: no other decoder the platform
// has ever sees a drawing's files.
const QString kExtensions[] = {
    QStringLiteral(".bmp"),  QStringLiteral(".png"), QStringLiteral(".tif"),
    QStringLiteral(".tiff"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
    QStringLiteral(".gif"),
};
const char* const kFormats[] = {"bmp", "png", "tif", "tiff", "jpg", "jpeg", "gif"};

bool IsPictureFormat(const QByteArray& format) {
    return std::any_of(std::begin(kFormats), std::end(kFormats),
                       [&format](const char* f) { return format == f; });
}

// name in folder, in its own letter case or, failing that, in any other. A folder that cannot
// be listed has nothing.
QString FileInFolder(const QString& folder, const QString& name) {
    const QString exact = AddDelim(folder) + name;
    if (FileThere(exact)) return exact;
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
        const QString path = dir.filePath(entry);
        if (FileThere(path)) return path;
    }
    return {};
}

// The picture file opened for reading: a regular file of at most kMaxImageFileBytes, not
// empty. Decoders read it straight from the file, so its bytes are never held whole in memory.
bool OpenCapped(const QString& path, QFile& file) {
    // Only regular files: a pipe or device named like a picture would block or never end.
    if (!FileThere(path)) return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) && file.size() > 0 && file.size() <= kMaxImageFileBytes;
}

qint64 Pixels(QSize s) {
    return qint64(s.width()) * s.height();
}

// What the decoded picture would take, within the decoding limit.
bool WithinDecodingLimit(QSize size, QImage::Format format) {
    const qint64 bits = QImage::toPixelFormat(format).bitsPerPixel();
    return Pixels(size) * bits / 8 <= (qint64(kMaxDecodedMiB) << 20);
}

// A decoder that runs out of data in a cut file (BMP does) keeps the rows it did not reach as the
// memory held them, and a render would differ from run to run. Given an image of the size and
// format it will decode, it decodes into that: the missing rows stay zero bits. Sizes over the
// decoding limit get none, so that the limit still refuses them before anything is allocated.
QImage BlankCanvasFor(const QImageReader& reader) {
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (!size.isValid() || size.isEmpty() || format == QImage::Format_Invalid) return {};
    if (!WithinDecodingLimit(size, format)) return {};
    QImage image(size, format);
    if (!image.isNull()) image.fill(0);
    return image;
}

} // namespace

bool IsImageFileName(const QString& fn) {
    const QString ext = ExtOf(fn);
    return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

QString FindImageFile(const QString& fn, const QString& drawingFolder, const QString& imageFolder) {
    if (fn.isEmpty() || fn.contains(QChar(u'\0'))) return {};
    if (FileThere(fn)) return fn;
    if (FileThere(drawingFolder + fn)) return drawingFolder + fn;
    const QString name = BindImageSafeName(fn);
    if (name.isEmpty()) return {};
    for (const QString& folder : {drawingFolder, imageFolder}) {
        if (folder.isEmpty()) continue;
        const QString path = FileInFolder(folder, name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

QSize ImageFileSize(const QString& path) {
    QFile file;
    if (!OpenCapped(path, file)) return {};
    QImageReader reader(&file);
    if (!IsPictureFormat(reader.format())) return {};
    const QSize size = reader.size();
    if (size.isEmpty() || !WithinDecodingLimit(size, reader.imageFormat())) return {};
    return size;
}

QImage LoadImageFile(const QString& path) {
    QFile file;
    if (!OpenCapped(path, file)) return {};
    QImageReader reader(&file);
    reader.setAllocationLimit(kMaxDecodedMiB);
    if (!IsPictureFormat(reader.format())) return {};
    QImage image = BlankCanvasFor(reader);
    if (!reader.read(&image)) return {};
    return image;
}

QImage LoadImageScaled(const QString& path, QSize size, qint64& decodedPixels) {
    decodedPixels = 0;
    QFile file;
    if (size.isEmpty() || !OpenCapped(path, file)) return {};
    const QSize full = BmpPictureSize(file);
    // Sampled at kSamples times the size either way and smoothed down, so that each pixel shown
    // blends kSamples x kSamples pixels spread over the part it stands for.
    const QSize sampled = size * kSamples;
    if (full.isValid() && sampled.width() * 2 <= full.width() &&
        sampled.height() * 2 <= full.height()) {
        if (!WithinDecodingLimit(full, QImage::Format_ARGB32)) return {};
        decodedPixels = Pixels(sampled);
        return ReadBmpSampled(file, sampled)
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!file.seek(0)) return {};
    QImageReader reader(&file);
    reader.setAllocationLimit(kMaxDecodedMiB);
    if (!IsPictureFormat(reader.format())) return {};
    // JPEG's decoder scales as it decodes; the others' scaled reading decodes the whole
    // picture first.
    if (reader.format() == "jpeg") {
        decodedPixels = Pixels(size);
        reader.setScaledSize(size);
        return reader.read();
    }
    decodedPixels = Pixels(reader.size());
    QImage image = BlankCanvasFor(reader);
    if (!reader.read(&image)) return {};
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
