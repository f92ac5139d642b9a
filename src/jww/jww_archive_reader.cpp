/*
 * Shared reading helpers: Fail keeps only the first failure text, ReadStr records in the report
 * when a UTF-16 string was met, and ReadRaw copies the bytes it takes into a record at the given
 * offset.
 */
#include "jww/jww_archive_reader.h"

#include "common/string_utils.h"

#include <cstring>

bool TJwwReadReport::Fail(const char* text) {
    if (error.isEmpty()) error = QString::fromLatin1(text);
    return false;
}

bool TJwwArchiveReader::CheckComplete() {
    return in.Failed() ? Fail(kFileIoError) : true;
}

QString TJwwArchiveReader::ReadStr() {
    QString s;
    bool wide = false;
    in.ReadStr(s, wide);
    if (wide) report.wide = true;
    return s;
}

QString TJwwArchiveReader::ReadStrClean() {
    return DelCtrl(ReadStr());
}

qint64 TJwwArchiveReader::BoundedCount(std::uint32_t count, qint64 minBytes, bool& clamped) const {
    // Example: 100 bytes left and minBytes 12 give 100 / 12 + 1 = 9, so a stored count of 1000
    // becomes 9 and clamped is set.
    const qint64 bound = in.Remaining() / minBytes + 1;
    clamped = count > bound;
    return clamped ? bound : qint64(count);
}

bool TJwwArchiveReader::ReadRaw(void* dst, std::size_t offset, std::size_t size) {
    const char* p = in.Take(qsizetype(size));
    if (!p) return false;
    std::memcpy(static_cast<char*>(dst) + offset, p, size);
    return true;
}
