/*
 * Decodes DOS-era records from a ByteCursor. The Dos… functions read fixed-offset fields of one
 * record and multiply the coordinates by unit. TDosReader reads 200-byte header blocks, clamps
 * header counts against the bytes left, runs record loops that stop at a preview limit, and reads
 * the string pool.
 */
#include "dos/dos_reader.h"
#include "dos/jwc_header_text.h"

#include "common/byte_fields.h"
#include "common/string_utils.h"
#include "io/byte_cursor.h"

#include <algorithm>

namespace {

constexpr int kBlockBytes = 200;

float Times(float v, double unit) {
    return float(double(v) * unit);
}

} // namespace

QString DosText(const QByteArray& bytes) {
    // Decoding stops at the first NUL byte, so anything after it is ignored.
    return SjisToStr(bytes.left(CStrLen(bytes)));
}

TEntJwcLine DosLine(DosRecordBytes r, double unit) {
    return {Times(r.F32(0), unit),
            Times(r.F32(4), unit),
            Times(r.F32(8), unit),
            Times(r.F32(12), unit),
            r.U8(16),
            r.U8(17),
            r.U8(18),
            r.U8(19),
            r.U8(20),
            r.U8(21)};
}

// Flatness is stored in ten-thousandths, the angles in 1/65536 degree.
TEntJwcArc2 DosArc(DosRecordBytes r, double unit) {
    // For example, a stored flatness of 5000 gives 0.5, and an angle of 5898240 gives 90 degrees.
    return {Times(r.F32(0), unit),
            Times(r.F32(4), unit),
            Times(r.F32(8), unit),
            float(r.U16(12) / 10000.0),
            float(r.I32(14) / 65536.0),
            float(r.I32(18) / 65536.0),
            float(r.I32(22) / 65536.0),
            r.U8(26),
            r.U8(27),
            r.U8(28),
            r.U8(29),
            r.U8(30),
            r.U8(31)};
}

TEntJwcMoji2 DosMoji(DosRecordBytes r, double unit, int p) {
    // Bytes 16..19 are not read, and the string starts empty, so the caller must fill it from the
    // pool.
    return {Times(r.F32(0), unit),
            Times(r.F32(4), unit),
            Times(r.F32(8), unit),
            Times(r.F32(12), unit),
            p,
            r.U8(20),
            r.U8(21),
            r.U8(22),
            r.U8(23),
            QString()};
}

TEntJwcTen DosTen(DosRecordBytes r, double unit) {
    return {Times(r.F32(0), unit), Times(r.F32(4), unit), r.U8(8), r.U8(9), r.U8(10), r.U8(11)};
}

QString PoolText(const QByteArray& pool, qint64 at) {
    // The pool carries a terminating NUL, so an offset at that last byte or beyond gives the empty
    // string.
    if (at < 0 || at >= pool.size() - 1) return QString();
    return DelCtrl(DosText(pool.mid(at)));
}

// Up to 200 bytes: a block may be cut short, but not missing.
bool TDosReader::Block(QByteArray& bytes) {
    const qint64 n = std::min<qint64>(kBlockBytes, in.Remaining());
    return n > 0 && in.Bytes(n, bytes);
}

bool TDosReader::IdentBlock(QString& jwID, QString& comment1, QString& comment2) {
    QByteArray first;
    if (!Block(first)) return false;
    // A short first block is padded with zeros so that the fixed offsets 40 and 72 stay inside the
    // array; missing text reads as empty.
    first.resize(kBlockBytes, '\0');
    jwID = DosText(first.left(40));
    comment1 = DosText(first.mid(40, 32));
    comment2 = DosText(first.mid(72, 32));
    return true;
}

bool TDosReader::ParaBlock(int count, QStringList& para) {
    QByteArray bytes;
    if (!Block(bytes)) return false;
    para = SplitPara(DosText(bytes), count);
    return true;
}

int TDosReader::Bounded(int& count, int recordBytes) const {
    // A huge header count cannot drive the loop far past the data. For example, 100 bytes left
    // with 32-byte records allow 100 / 32 + 1 = 4, one more than fits, so the loop reaches a Take
    // that fails. The clamped value is also written back into count.
    count = int(std::clamp<qint64>(count, 0, in.Remaining() / recordBytes + 1));
    return count;
}

bool TDosReader::Records(int count, int recordBytes, int& filled,
                         const std::function<void(DosRecordBytes)>& put) {
    for (int i = 0; i < count; ++i) {
        // Reaching the preview limit is a success. taken counts records across all tables, so the
        // limit is shared by them.
        if (LimitPassed()) return true;
        ++taken;
        const char* p = in.Take(recordBytes);
        // A short record stops the read, and filled counts only complete records.
        if (!p) return false;
        put(DosRecordBytes(p));
        ++filled;
    }
    return true;
}

bool TDosReader::Pool(qint64 n, QByteArray& pool) {
    // All n bytes must be present. The appended NUL ends the last string for DosText and gives
    // PoolText its end marker.
    if (n > in.Remaining() || !in.Bytes(n, pool)) return false;
    pool.append('\0');
    return true;
}
