#include "jww/jww_bind_image.h"
#include "jww/jww_writer.h"

#include "common/file_utils.h"
#include "common/string_utils.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

const QString kPictureTemp = QStringLiteral("^@BM%temp%");

// The upper-cased name that a picture text gives its extracted image, empty when it names none.
QString ReferredImageName(const QString& str) {
    const qsizetype comma = str.indexOf(u',');
    if (str.size() <= kPictureTemp.size() || !str.startsWith(kPictureTemp) || comma < 0) return {};
    return UpperStr(str.mid(kPictureTemp.size(), comma - kPictureTemp.size()));
}

} // namespace

// Only images that some text still shows are worth storing: the first entry whose name begins
// with the text's name is the one the reader extracted for it.
void TJwwWriter::MarkReferredImages() {
    const int images = std::clamp(doc.BindImageN, 0, int(doc.BindImage.size()));
    const auto mark = [&](const TEntJwwMoji& m) {
        const QString name = ReferredImageName(m.str);
        if (name.isEmpty()) return;
        for (int i = 0; i < images; ++i) {
            if (!UpperStr(doc.BindImage[i].Fname).startsWith(name)) continue;
            doc.BindImage[i].exf = true;
            return;
        }
    };
    ForEachEntity(EntitiesOf(std::as_const(doc)).Kind<TEntJwwMoji>(), mark);
    for (int d = 0; d < std::clamp(doc.EntBlockDefN, 0, int(doc.EntBlockDef.size())); ++d)
        ForEachEntity(EntitiesOf(std::as_const(doc.EntBlockDef[d])).Kind<TEntJwwMoji>(), mark);
}

// Images are read from the image folder under their plain file names only, so a name taken
// from a drawing never reaches another folder. One that is marked but cannot be read fails the
// whole write: its name would already stand in the section without its bytes.
bool TJwwWriter::WriteImageSection() {
    for (TBindImageType& image : doc.BindImage)
        image.exf = false;
    if (!doc.BindImageExp && !doc.BindImageExr) {
        out.I32(0);
        return true;
    }
    MarkReferredImages();
    int count = 0;
    for (TBindImageType& image : doc.BindImage) {
        if (!image.exf) continue;
        const QString path = BindImagePath(doc.BindImageFolder, BindImageSafeName(image.Fname));
        image.exf = !path.isEmpty() && FileThere(path);
        if (image.exf) ++count;
    }
    out.I32(count);
    for (const TBindImageType& image : doc.BindImage) {
        if (!image.exf) continue;
        const QString name = BindImageSafeName(image.Fname);
        QFile file(BindImagePath(doc.BindImageFolder, name));
        if (!file.open(QIODevice::ReadOnly) ||
            file.size() > std::numeric_limits<std::int32_t>::max())
            return Fail(QStringLiteral("The image %1 cannot be read.").arg(name));
        const QByteArray data = file.readAll();
        if (data.size() != file.size())
            return Fail(QStringLiteral("The image %1 cannot be read.").arg(name));
        WriteStr(name);
        out.I32(std::int32_t(data.size()));
        out.Bytes(data);
    }
    return true;
}
