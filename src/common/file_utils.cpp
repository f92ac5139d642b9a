#include "common/file_utils.h"

#include "common/date_time.h"
#include "common/string_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

bool IsDelim(QChar c) {
    return c == u'/' || c == u'\\';
}

bool ValidPath(const QString& path) {
    return !path.contains(QChar(u'\0'));
}

// Index just past the last folder delimiter, 0 when there is none.
qsizetype NameStart(const QString& path) {
    qsizetype i = path.size();
    while (i > 0 && !IsDelim(path[i - 1]))
        --i;
    return i;
}

// Index of the extension's dot, -1 when the file name has none.
qsizetype ExtStart(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= NameStart(path) ? dot : -1;
}

// Copies until a block reads short; false on a read error or a short write.
bool CopyBlocks(QFile& in, QFile& out) {
    constexpr qint64 kBlock = 4096;
    char buf[kBlock];
    for (;;) {
        const qint64 n = in.read(buf, kBlock);
        if (n < 0 || out.write(buf, n) != n) return false;
        if (n < kBlock) return true;
    }
}

// The birth time is not kept by every file system.
TDateTime FileTimeOf(const QString& path, bool preferBirth) {
    const QFileInfo info(path);
    if (!info.exists()) return 0;
    const QDateTime birth = preferBirth ? info.birthTime() : QDateTime();
    return DateTimeFromQt(birth.isValid() ? birth : info.lastModified());
}

} // namespace

QString AddDelim(const QString& path) {
    if (!path.isEmpty() && IsDelim(path.back())) return path;
    return path + u'/';
}

QString DirOf(const QString& path) {
    if (!ValidPath(path)) return {};
    return path.left(NameStart(path));
}

QString NameOf(const QString& path) {
    if (!ValidPath(path)) return {};
    return path.mid(NameStart(path));
}

QString ExtOf(const QString& path) {
    const qsizetype dot = ExtStart(path);
    return dot < 0 ? QString() : LowerStr(path.mid(dot));
}

QString SwapExt(const QString& path, const QString& ext) {
    if (!ValidPath(path)) return {};
    const qsizetype dot = ExtStart(path);
    return (dot < 0 ? path : path.left(dot)) + ext;
}

bool FileThere(const QString& path) {
    return QFileInfo(path).isFile();
}

// Hard links are the same file under another name: the file system decides, not the paths.
bool SameFile(const QString& a, const QString& b) {
    std::error_code ec;
    return std::filesystem::equivalent(QFileInfo(a).filesystemFilePath(),
                                       QFileInfo(b).filesystemFilePath(), ec) &&
           !ec;
}

// Qt warns about empty names; they simply fail here.
bool DelFile(const QString& path) {
    return !path.isEmpty() && QFile::remove(path);
}

bool DelDir(const QString& path) {
    return !path.isEmpty() && QDir().rmdir(path);
}

TDateTime FileCTime(const QString& path) {
    return FileTimeOf(path, true);
}

TDateTime FileWTime(const QString& path) {
    return FileTimeOf(path, false);
}

TDateTime FileDosTime(const QString& path) {
    QDateTime t = QFileInfo(path).lastModified();
    if (!t.isValid()) return 0;
    const QTime time = t.time();
    t.setTime(QTime(time.hour(), time.minute(), time.second() - time.second() % 2));
    return DateTimeFromQt(t);
}

void CopyFileBlk(const QString& src, const QString& dst) {
    QFile in(src);
    if (src.isEmpty() || SameFile(src, dst) || !in.open(QIODevice::ReadOnly)) return;
    QFile out(dst);
    if (dst.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    if (CopyBlocks(in, out)) return;
    out.close();
    out.remove();
}

bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return true;
    error = out.errorString();
    out.cancelWriting();
    return false;
}

bool CopyFileNoClobber(const QString& src, const QString& dst, QString& error) {
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    if (QFileInfo::exists(dst)) {
        error = QStringLiteral("The file already exists");
        return false;
    }
    QTemporaryFile tmp(dst + QStringLiteral(".XXXXXX"));
    if (!tmp.open()) {
        error = tmp.errorString();
        return false;
    }
    char block[65536];
    for (;;) {
        const qint64 n = in.read(block, sizeof block);
        if (n < 0) {
            error = in.errorString();
            return false;
        }
        if (n == 0) break;
        if (tmp.write(block, n) != n) {
            error = tmp.errorString();
            return false;
        }
    }
    // A copy gets the source's permission bits, as cp gives them, not the temporary file's.
    if (!tmp.flush() || !tmp.setPermissions(in.permissions()) || !tmp.rename(dst)) {
        // rename() refuses to replace a file that appeared meanwhile.
        error = tmp.errorString();
        return false;
    }
    tmp.setAutoRemove(false);
    return true;
}
