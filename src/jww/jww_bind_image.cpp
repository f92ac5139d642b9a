#include "jww/jww_bind_image.h"
#include "jww/gzip_file.h"
#include "jww/jww_data.h"

#include "common/file_utils.h"

namespace {

// An unpacked image larger than this is taken for a compression bomb.
constexpr qint64 kMaxImageBytes = qint64(256) << 20;

const QString kGzExt = QStringLiteral(".gz");

bool IsGz(const QString& name) {
    return ExtOf(name) == kGzExt;
}

QString Unpacked(const QString& name) {
    return IsGz(name) ? SwapExt(name, QString()) : name;
}

} // namespace

QString BindImageSafeName(const QString& name) {
    const qsizetype cut =
        qMax(qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')), name.lastIndexOf(u':'));
    const QString base = name.mid(cut + 1);
    if (base == u"." || base == u".." || base.contains(QChar(u'\0'))) return {};
    return base;
}

QString BindImagePath(const QString& folder, const QString& name) {
    const QString base = BindImageSafeName(name);
    if (folder.isEmpty() || base.isEmpty()) return {};
    return AddDelim(folder) + base;
}

void TJwwData::BindImageInit() {
    BindImage.clear();
    BindImageN = 0;
}

void TJwwData::BindImageExplode() const {
    for (int i = 0; i < BindImageN; ++i) {
        const QString& name = BindImage[i].Fname;
        if (!IsGz(name)) continue;
        const QString src = BindImagePath(BindImageFolder, name);
        const QString dst = BindImagePath(BindImageFolder, Unpacked(name));
        if (src.isEmpty() || dst.isEmpty() || !FileThere(src)) continue;
        GunzipFile(src, dst, kMaxImageBytes);
    }
}

void TJwwData::BindImagePack() {
    for (int i = 0; i < BindImageN; ++i) {
        const QString name = BindImageSafeName(BindImage[i].Fname);
        const QString src = BindImagePath(BindImageFolder, name);
        if (IsGz(name) || src.isEmpty() || !FileThere(src)) continue;
        GzipFile(src, src + kGzExt);
        if (FileThere(src + kGzExt)) BindImage[i].Fname = name + kGzExt;
    }
}

void TJwwData::BindImageCopy(const QString& dst) const {
    if (dst.isEmpty()) return;
    for (int i = 0; i < BindImageN; ++i) {
        const QString name = BindImageSafeName(Unpacked(BindImage[i].Fname));
        const QString src = BindImagePath(BindImageFolder, name);
        if (!src.isEmpty() && FileThere(src)) CopyFileBlk(src, AddDelim(dst) + name);
    }
}

void TJwwData::BindImageDeleteFile() const {
    for (int i = 0; i < BindImageN; ++i) {
        const QString path = BindImagePath(BindImageFolder, BindImage[i].Fname);
        if (!path.isEmpty() && FileThere(path)) DelFile(path);
    }
}

void TJwwData::BindImageDeleteGzFile() const {
    for (int i = 0; i < BindImageN; ++i) {
        const QString& name = BindImage[i].Fname;
        const QString path = BindImagePath(BindImageFolder, name);
        if (IsGz(name) && !path.isEmpty() && FileThere(path)) DelFile(path);
    }
}

void TJwwData::BindImageDeleteNonGzFile() const {
    for (int i = 0; i < BindImageN; ++i) {
        const QString path = BindImagePath(BindImageFolder, Unpacked(BindImage[i].Fname));
        if (!path.isEmpty() && FileThere(path)) DelFile(path);
    }
}
