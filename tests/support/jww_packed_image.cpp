/*
 * Gzips data into folder as name + ".gz" through a temporary file. Only once that write has
 * succeeded does it set the drawing's image folder and list the image, so a failure returns false
 * with d unchanged.
 */
#include "support/jww_packed_image.h"

#include "support/jww_test_writer.h"

#include <QDir>
#include <QSaveFile>

bool AddPackedImage(TJwwData& d, const QString& folder, const QString& name,
                    const QByteArray& data) {
    const QString packedName = name + QStringLiteral(".gz");
    const QByteArray packed = JwwTestWriter::Gzip(data);
    QSaveFile f(QDir(folder).filePath(packedName));
    if (!f.open(QIODevice::WriteOnly) || f.write(packed) != packed.size() || !f.commit())
        return false;
    // The folder is stored as an absolute path ending in a slash.
    d.BindImageFolder = QDir(folder).absolutePath() + QLatin1Char('/');
    d.BindImageExr = true; // the writer stores images only for a drawing that keeps them
    d.BindImage.append({packedName, int(packed.size()), false});
    d.BindImageN = int(d.BindImage.size());
    return true;
}
