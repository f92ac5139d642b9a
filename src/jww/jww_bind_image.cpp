/*
 * Turns the image names that a drawing file stores into plain file names inside BindImageFolder,
 * and moves the embedded images there between their packed and unpacked forms. A name passes
 * BindImageSafeName before any path is made from it, so folder and drive parts are dropped.
 * BindImageExplode unpacks only the images that some picture text names, within BindImageBudget,
 * and BindImagePack gzips the unpacked ones and renames their entries. BindImageInit empties the
 * list, and the other members copy or delete the files it names.
 */
#include "jww/jww_bind_image.h"
#include "jww/gzip_file.h"
#include "jww/jws_header.h"
#include "jww/jww_data.h"

#include "common/file_utils.h"
#include "common/image_text.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// An unpacked image larger than this is taken for a compression bomb.
constexpr qint64 kMaxImageBytes = qint64(256) << 20;

const QString kGzExt = QStringLiteral(".gz");
const QString kTempPrefix = QStringLiteral("%temp%");

// The plain file names, lower-cased, that the picture texts of a drawing and of its block
// definitions name: the images a draw may look for in the image folder.
QSet<QString> PictureNamesInUse(const TJwwData& doc) {
    QSet<QString> names;
    const auto take = [&names](const TEntJwwMoji& e) {
        // Only texts starting with this mark carry a picture; any other text is skipped.
        if (!e.str.startsWith(QLatin1String("^@BM"))) return;
        QString name;
        double w, h, f3, f4, f5, f6;
        int k1, k2, k3;
        ParseBmText(e.str, name, w, h, f3, f4, f5, f6, k1, k2, k3);
        // A name stored under the "%temp%" folder counts as its plain file, which is what
        // BindImageExplode compares against.
        if (name.startsWith(kTempPrefix)) name = name.mid(kTempPrefix.size());
        const QString base = BindImageSafeName(name);
        if (!base.isEmpty()) names.insert(base.toLower());
    };
    ForEachEntity(EntitiesOf(doc).Kind<TEntJwwMoji>(), take);
    // The count is clamped to what the list holds, so a negative or too large EntBlockDefN reads
    // nothing beyond it.
    for (int i = 0; i < std::clamp(doc.EntBlockDefN, 0, int(doc.EntBlockDef.size())); ++i)
        ForEachEntity(EntitiesOf(doc.EntBlockDef[i]).Kind<TEntJwwMoji>(), take);
    return names;
}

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
    // cut is -1 when no separator occurs, so mid(0) keeps the whole name; "C:\img\a.bmp" is cut
    // after its last "\" and gives "a.bmp".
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

// An image no text names is never unpacked, and the budget bounds the disk that a drawing full
// of compression bombs can take; an image that does not fit is removed again and named.
QStringList TJwwData::BindImageExplode() const {
    const QSet<QString> inUse = PictureNamesInUse(*this);
    qint64 left = BindImageBudget;
    QStringList skipped;
    for (int i = 0; i < BindImageN; ++i) {
        const QString& name = BindImage[i].Fname;
        if (!BindImageIsGz(name)) continue;
        const QString unpacked = BindImageSafeName(BindImageUnpacked(name));
        // An image that no picture text names stays packed, so a drawing cannot make files appear
        // that it never shows.
        if (!inUse.contains(unpacked.toLower())) continue;
        const QString src = BindImagePath(BindImageFolder, name);
        const QString dst = BindImagePath(BindImageFolder, unpacked);
        if (src.isEmpty() || dst.isEmpty() || !FileThere(src)) continue;
        // The limit is the smaller of the per-image cap and what is left of the budget: with 300
        // MiB left an image may unpack to 256 MiB, with 10 MiB left only to 10 MiB.
        GunzipFile(src, dst, std::min(kMaxImageBytes, left));
        // Success is judged only by whether the unpacked file exists afterwards; its real size is
        // taken off the budget, and a name that did not unpack is returned.
        if (FileThere(dst))
            left -= QFileInfo(dst).size();
        else
            skipped << unpacked;
    }
    return skipped;
}

void TJwwData::BindImagePack() {
    for (int i = 0; i < BindImageN; ++i) {
        const QString name = BindImageSafeName(BindImage[i].Fname);
        const QString src = BindImagePath(BindImageFolder, name);
        if (BindImageIsGz(name) || src.isEmpty() || !FileThere(src)) continue;
        GzipFile(src, src + kGzExt);
        // The entry is renamed only once the packed file exists, and takes the reduced name, so
        // any folder part of the stored name is dropped.
        if (FileThere(src + kGzExt)) BindImage[i].Fname = name + kGzExt;
    }
}

template <class THeader>
void TJwwFamilyData<THeader>::BindImageCopy(const QString& dst) const {
    if (dst.isEmpty()) return;
    for (int i = 0; i < BindImageN; ++i) {
        // The unpacked name is copied, so a packed entry copies its image only when it has been
        // unpacked beside.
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
        // The unpacked twin of each entry is deleted; packed files stay.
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
