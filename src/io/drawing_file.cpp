#include "io/drawing_file.h"

#include "common/file_utils.h"

namespace {

// Drawings are at most a few hundred megabytes; anything larger is not taken for one.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

} // namespace

// Only regular files: a device or pipe could deliver bytes without end, and the size must be
// known before the first read. The cursor's window is the only buffer.
bool OpenDrawingFile(const QString& FName, QFile& f) {
    f.setFileName(FName);
    return FileThere(FName) && f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
           f.size() <= kMaxFileBytes;
}

QByteArray ReadFileHead(const QString& FName, qint64 n) {
    QFile f(FName);
    if (!FileThere(FName) || !f.open(QIODevice::ReadOnly)) return {};
    return f.read(n);
}
