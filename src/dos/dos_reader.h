#pragma once

#include "dos/dos_header_fields.h"
#include "dos/jwc_header_text.h"
#include "dos/jwc_records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <functional>

class ByteCursor;

// What the readers of JWC drawings and JWK symbols share: the text blocks of the header, the
// Shift-JIS strings, the entity records (stored alike in both) and the preview's record counter.

inline constexpr int kDosLineBytes = 22, kDosArcBytes = 32, kDosMojiBytes = 24, kDosTenBytes = 12;

// Shift-JIS text up to its first NUL.
QString DosText(const QByteArray& bytes);

// Little-endian fields of one record already taken from the cursor.
class DosRecordBytes {
public:
    explicit DosRecordBytes(const char* p) : p(p) {}
    float F32(int at) const { return Get<float>(at); }
    std::uint16_t U16(int at) const { return Get<std::uint16_t>(at); }
    std::int32_t I32(int at) const { return Get<std::int32_t>(at); }
    std::uint8_t U8(int at) const { return std::uint8_t(p[at]); }

private:
    template <class T>
    T Get(int at) const {
        T v;
        std::memcpy(&v, p + at, sizeof v);
        return v;
    }
    const char* p;
};

// The records with their coordinates times unit (the product formed in double precision); a
// text gets its pool address p and no string yet.
TEntJwcLine DosLine(DosRecordBytes r, double unit);
TEntJwcArc2 DosArc(DosRecordBytes r, double unit);
TEntJwcMoji2 DosMoji(DosRecordBytes r, double unit, int p);
TEntJwcTen DosTen(DosRecordBytes r, double unit);

// The string of a pool entry: from offset at to the next NUL (pool ends with one), without its
// control characters; empty for an offset outside the pool.
QString PoolText(const QByteArray& pool, qint64 at);

// After a preview: the entity tables of a drawing or a symbol and their header counts cut to the
// records read.
template <class Doc>
void CutToFilled(Doc& d) {
    d.EntLine.resize(d.lineN);
    d.EntArc.resize(d.arcN);
    d.EntMoji.resize(d.mojiN);
    d.EntTen.resize(d.tenN);
    d.Enthd.lineCount = d.lineN;
    d.Enthd.arcCount = d.arcN;
    d.Enthd.mojiCount = d.mojiN;
    d.Enthd.tenCount = d.tenN;
}

class TDosReader {
public:
    // limit >= 0 makes a preview that reads at most limit + 1 entity records.
    TDosReader(ByteCursor& in, int limit) : in(in), maxRecords(limit) {}

protected:
    // Header block 1: the identifier and the two comments.
    bool IdentBlock(QString& jwID, QString& comment1, QString& comment2);
    // A header block read into the fields that visit(f) hands to f(kind, field); para is the
    // header's scratch list of the block's values.
    template <class Visit>
    bool FieldBlock(QStringList& para, Visit visit) {
        int count = 0;
        visit([&count](TParaKind, const auto&) { ++count; });
        if (!ParaBlock(count, para)) return false;
        int i = 0;
        visit([&](TParaKind kind, auto& field) { Assign(kind, para[i++], field); });
        return true;
    }
    // A count the rest of the file cannot hold is cut to what it could, so that no table
    // outgrows the file; the read then fails at the cut. A negative count is none.
    int Bounded(int& count, int recordBytes) const;
    // count records of recordBytes each, handed to put one by one; filled counts them. The
    // preview's limit may end the list early, which is no failure.
    bool Records(int count, int recordBytes, int& filled,
                 const std::function<void(DosRecordBytes)>& put);
    // The preview's record counter has passed its limit.
    bool LimitPassed() const { return maxRecords >= 0 && taken > maxRecords; }
    bool Preview() const { return maxRecords >= 0; }
    // n bytes of string pool with a NUL put after them; false when the file holds fewer.
    bool Pool(qint64 n, QByteArray& pool);

    ByteCursor& in;

private:
    bool Block(QByteArray& bytes);
    bool ParaBlock(int count, QStringList& para);
    static void Assign(TParaKind kind, const QString& value, int& field) {
        field = kind == TParaKind::Address ? ParaAddress(value) : ParaInt(value);
    }
    static void Assign(TParaKind, const QString& value, float& field) { field = ParaNum(value); }

    int maxRecords;
    int taken = 0;
};
