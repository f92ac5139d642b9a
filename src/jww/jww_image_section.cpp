#include "jww/jww_bind_image.h"
#include "jww/jww_reader.h"

#include <QFile>

namespace {

// An entry needs at least an empty name and its size.
constexpr qint64 kMinImageBytes = 1 + 4;

// An image file written piece by piece as its bytes pass through the cursor. No path writes
// nothing; a file that cannot be fully written is not left behind half-written.
class ImageFile {
public:
    explicit ImageFile(const QString& path) : file(path) {
        open = !path.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    ~ImageFile() {
        if (open && !broken) broken = !file.flush();
        if (broken) file.remove();
    }
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    void Write(const char* data, qsizetype n) {
        if (open && !broken) broken = file.write(data, n) != n;
    }

private:
    QFile file;
    bool open = false;
    bool broken = false;
};

} // namespace

bool TJwwReader::ReadImageSection() {
    doc.BindImageInit();
    if (!doc.BindImageExp && !doc.BindImageExr) return true;
    int count = 0;
    if (!in.I32(count)) return Fail(kFileIoError);
    if (count <= 0) return true;
    bool clamped = false;
    const qint64 n = BoundedCount(std::uint32_t(count), kMinImageBytes, clamped);
    doc.BindImageN = int(n);
    doc.BindImage.resize(n);
    for (TBindImageType& image : doc.BindImage)
        if (!ReadImage(image)) return false;
    return clamped ? Fail(kFileIoError) : true;
}

// The image's bytes are taken from the stream whatever happens to its file, so a file that
// cannot be written never puts the rest of the section out of step. Names are reduced to plain
// file names; one with nothing usable left writes no file. A cut image keeps what is there.
bool TJwwReader::ReadImage(TBindImageType& image) {
    const QString stored = ReadStrClean();
    if (!in.I32(image.Fsize) || image.Fsize < 0) {
        image.Fsize = 0;
        return Fail(kFileIoError);
    }
    image.Fname = BindImageSafeName(stored);
    if (stored.isEmpty() || image.Fsize == 0) return true;
    const qint64 have = qMin(qint64(image.Fsize), in.Remaining());
    {
        ImageFile file(doc.BindImageExp ? BindImagePath(doc.BindImageFolder, image.Fname)
                                        : QString());
        in.Copy(have, [&file](const char* data, qsizetype n) { file.Write(data, n); });
    }
    if (have < image.Fsize) {
        in.Skip(image.Fsize - have);
        return Fail(kFileIoError);
    }
    return true;
}
