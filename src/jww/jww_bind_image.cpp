#include "jww/jww_bind_image.h"
#include "jww/gzip_file.h"
#include "jww/jws_header.h"
#include "jww/jww_data.h"

#include "common/file_utils.h"

namespace {

// An unpacked image larger than this is taken for a compression bomb.
constexpr qint64 kMaxImageBytes = qint64(256) << 20;

const QString kGzExt = QStringLiteral(".gz");

} // namespace

bool BindImageIsGz(const QString& name) {
    return ExtOf(name) == kGzExt;
}

QString BindImagePacked(const QString& name) {
    return name + kGzExt;
}

QString BindImageUnpacked(const QString& name) {
    return BindImageIsGz(name) ? SwapExt(name, QString()) : name;
}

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

template <class THeader>
void TJwwFamilyData<THeader>::BindImageInit() {
    BindImage.clear();
    BindImageN = 0;
}

void TJwwData::BindImageExplode() const {
    for (int i = 0; i < BindImageN; ++i) {
        const QString& name = BindImage[i].Fname;
        if (!BindImageIsGz(name)) continue;
        const QString src = BindImagePath(BindImageFolder, name);
        const QString dst = BindImagePath(BindImageFolder, BindImageUnpacked(name));
        if (src.isEmpty() || dst.isEmpty() || !FileThere(src)) continue;
        GunzipFile(src, dst, kMaxImageBytes);
    }
}

void TJwwData::BindImagePack() {
    for (int i = 0; i < BindImageN; ++i) {
        const QString name = BindImageSafeName(BindImage[i].Fname);
        const QString src = BindImagePath(BindImageFolder, name);
        if (BindImageIsGz(name) || src.isEmpty() || !FileThere(src)) continue;
        GzipFile(src, src + kGzExt);
        if (FileThere(src + kGzExt)) BindImage[i].Fname = name + kGzExt;
    }
}

template <class THeader>
void TJwwFamilyData<THeader>::BindImageCopy(const QString& dst) const {
    if (dst.isEmpty()) return;
    for (int i = 0; i < BindImageN; ++i) {
        const QString name = BindImageSafeName(BindImageUnpacked(BindImage[i].Fname));
        const QString src = BindImagePath(BindImageFolder, name);
        if (!src.isEmpty() && FileThere(src)) CopyFileBlk(src, AddDelim(dst) + name);
    }
}

template <class THeader>
void TJwwFamilyData<THeader>::BindImageDeleteFile() const {
    for (int i = 0; i < BindImageN; ++i) {
        const QString path = BindImagePath(BindImageFolder, BindImage[i].Fname);
        if (!path.isEmpty() && FileThere(path)) DelFile(path);
    }
}

template <class THeader>
void TJwwFamilyData<THeader>::BindImageDeleteGzFile() const {
    for (int i = 0; i < BindImageN; ++i) {
        const QString& name = BindImage[i].Fname;
        const QString path = BindImagePath(BindImageFolder, name);
        if (BindImageIsGz(name) && !path.isEmpty() && FileThere(path)) DelFile(path);
    }
}

template <class THeader>
void TJwwFamilyData<THeader>::BindImageDeleteNonGzFile() const {
    for (int i = 0; i < BindImageN; ++i) {
        const QString path = BindImagePath(BindImageFolder, BindImageUnpacked(BindImage[i].Fname));
        if (!path.isEmpty() && FileThere(path)) DelFile(path);
    }
}

// Drawings and figures share these.
template void TJwwFamilyData<TEntJwwHeader>::BindImageInit();
template void TJwwFamilyData<TEntJwsHeader>::BindImageInit();
template void TJwwFamilyData<TEntJwwHeader>::BindImageCopy(const QString&) const;
template void TJwwFamilyData<TEntJwsHeader>::BindImageCopy(const QString&) const;
template void TJwwFamilyData<TEntJwwHeader>::BindImageDeleteFile() const;
template void TJwwFamilyData<TEntJwsHeader>::BindImageDeleteFile() const;
template void TJwwFamilyData<TEntJwwHeader>::BindImageDeleteGzFile() const;
template void TJwwFamilyData<TEntJwsHeader>::BindImageDeleteGzFile() const;
template void TJwwFamilyData<TEntJwwHeader>::BindImageDeleteNonGzFile() const;
template void TJwwFamilyData<TEntJwsHeader>::BindImageDeleteNonGzFile() const;
