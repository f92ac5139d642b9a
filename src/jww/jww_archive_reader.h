#pragma once

#include "io/byte_cursor.h"
#include "io/drawing_file.h"
#include "jww/jww_version.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// What the readers of the JWW family (drawings and figures) share: the cursor, the format
// version that decides the record layouts, and the report that a read leaves besides its data.

// The first failure text of a read ("" while none) and whether a UTF-16 string was met; the
// document copies them into its LastError and MojiEncode.
struct TJwwReadReport {
    QString error;
    bool wide = false;

    // Keeps the first failure; always false, so that a reader can return it.
    bool Fail(const char* text);
};

class TJwwArchiveReader {
public:
    TJwwArchiveReader(ByteCursor& in, int jwVer, TJwwReadReport& report)
        : in(in), jwVer(jwVer), report(report) {}

    // False when some read ran past the end, even one whose object was kept.
    bool CheckComplete();

protected:
    bool Fail(const char* text) { return report.Fail(text); }
    bool Has(JwwFeature f) const { return JwwHas(jwVer, f); }
    int AttrSize() const { return Has(JwwFeature::Attr15) ? 15 : 13; }

    // An archive string; ReadStrClean drops control characters.
    QString ReadStr();
    QString ReadStrClean();

    // A count that the rest of the file cannot hold is cut to what it could; the read then fails
    // after taking what is there. One partly stored object is allowed for.
    qint64 BoundedCount(std::uint32_t count, qint64 minBytes, bool& clamped) const;

    bool ReadRaw(void* dst, std::size_t offset, std::size_t size);
    // The fixed part of a record: files before the 15-byte attribute lack nPenWidth.
    template <class T>
    bool ReadFixed(T& rec, std::size_t size);

    ByteCursor& in;
    int jwVer;
    TJwwReadReport& report;
};

// Files before the 15-byte attribute lack nPenWidth: two zero bytes go after the seventh byte.
template <class T>
bool TJwwArchiveReader::ReadFixed(T& rec, std::size_t size) {
    static_assert(std::is_trivially_copyable_v<T>);
    T fixed;
    if (Has(JwwFeature::Attr15)) {
        if (!ReadRaw(&fixed, 0, size)) return false;
    } else {
        const char* p = in.Take(qsizetype(size - 2));
        if (!p) return false;
        auto* bytes = reinterpret_cast<char*>(&fixed);
        std::memcpy(bytes, p, 7);
        std::memset(bytes + 7, 0, 2);
        std::memcpy(bytes + 9, p + 7, size - 9);
    }
    rec = fixed;
    return true;
}
