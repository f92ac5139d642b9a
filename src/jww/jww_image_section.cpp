#include "jww/jww_bind_image.h"
#include "jww/jww_reader.h"

#include <QFile>

namespace {

// An entry needs at least an empty name and its size.
constexpr qint64 kMinImageBytes = 1 + 4;

// A file that cannot be created or written is not left behind half-written.
void WriteImageFile(const QString& path, const char* data, qint64 size) {
    if (path.isEmpty()) return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    if (f.write(data, size) == size) return;
    f.close();
    f.remove();
}

} // namespace

bool TJwwReader::ReadImageSection() {
    doc.BindImageInit();
    if (!doc.BindImageExp && !doc.BindImageExr) return true;
    int count = 0;
    if (!in.I32(count)) return Fail(kJwwFileIoError);
    if (count <= 0) return true;
    bool clamped = false;
    const qint64 n = BoundedCount(std::uint32_t(count), kMinImageBytes, clamped);
    doc.BindImageN = int(n);
    doc.BindImage.resize(n);
    for (TBindImageType& image : doc.BindImage)
        if (!ReadImage(image)) return false;
    return clamped ? Fail(kJwwFileIoError) : true;
}

// The image's bytes are taken from the stream before the file is written, so a file that
// cannot be written never puts the rest of the section out of step. Names are reduced to plain
// file names; one with nothing usable left writes no file.
bool TJwwReader::ReadImage(TBindImageType& image) {
    const QString stored = ReadStrClean();
    if (!in.I32(image.Fsize) || image.Fsize < 0) {
        image.Fsize = 0;
        return Fail(kJwwFileIoError);
    }
    image.Fname = BindImageSafeName(stored);
    if (stored.isEmpty() || image.Fsize == 0) return true;
    const qint64 have = qMin(qint64(image.Fsize), qint64(in.Remaining()));
    const char* data = in.Take(have);
    if (doc.BindImageExp)
        WriteImageFile(BindImagePath(doc.BindImageFolder, image.Fname), data, have);
    if (have < image.Fsize) {
        in.Skip(image.Fsize - have);
        return Fail(kJwwFileIoError);
    }
    return true;
}
