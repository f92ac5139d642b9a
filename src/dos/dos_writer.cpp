/*
 * Writes the parts that JWC drawings and JWK symbols share into the sink out, in whatever order
 * the caller sets. The identification block and each comma-separated header block come out as 200
 * bytes with their line feed. Each entity record is a fixed run of fields: coordinates divided by
 * the unit, then flags and layer bytes. The string pool holds the texts in record order, each
 * followed by a NUL.
 */
#include "dos/dos_writer.h"
#include "dos/dos_builders.h"

#include "common/byte_fields.h"
#include "common/numbers.h"
#include "common/string_utils.h"

#include <cmath>
#include <limits>

namespace {

// 40 + 32 + 32 identifier and comment bytes, these 95 blanks and the line feed make the same 200
// bytes as a 199-byte field block plus its line feed.
constexpr int kIdentBlank = 95;
constexpr int kBlockText = 199;
const QString kTempPicture = QStringLiteral("^@BM%temp%");

// Rounded to the nearest integer, halves to even; what no integer field could hold (a damaged
// value, not a number) is kept in range so that the conversion stays defined.
std::int64_t RoundEven(double v) {
    constexpr double kLimit = 4e18;
    // The negated test also catches NaN, which fails every comparison, so NaN and values of 4e18
    // or more both come out as 0 instead of overflowing the 64-bit conversion.
    if (!(std::fabs(v) < kLimit)) return 0;
    // nearbyint rounds in the current rounding mode, which by default gives 2.5 -> 2 and 3.5 -> 4.
    return std::int64_t(std::nearbyint(v));
}

} // namespace

QString DosCleanText(const QString& s) {
    QString t = DelCtrl(s);
    // Removing 6 characters at position 4 drops "%temp%" after the four characters "^@BM", so
    // "^@BM%temp%a.bmp" becomes "^@BMa.bmp".
    if (t.startsWith(kTempPicture)) t.remove(4, 6);
    return t;
}

int DosPoolBytes(const QString& s) {
    // The + 1 is the NUL that Pool writes after each string, so these sizes add up to the pool's
    // length in bytes.
    return SjisLen(s) + 1;
}

void TDosWriter::IdentBlock(const QString& jwID, const QString& comment1, const QString& comment2) {
    out.SjisZ(jwID, 40);
    out.SjisZ(comment1, 32);
    out.SjisZ(comment2, 32);
    out.Bytes(QByteArray(kIdentBlank, ' '));
    out.U8('\n');
}

QString TDosWriter::Text(int v) {
    return IntStr(v);
}

QString TDosWriter::Text(float v) {
    return FltStrDot(v);
}

bool TDosWriter::ParaBlock(const QStringList& values) {
    // The NUL is added before the length test, so it counts toward the 199 bytes and the values
    // themselves may take at most 198.
    const QString text = values.join(u',') + QChar(u'\0');
    if (SjisLen(text) > kBlockText) return false;
    out.SjisSp(text, kBlockText);
    out.U8('\n');
    return true;
}

// Beyond the range of a Single the quotient becomes an infinity, as the hardware would make it.
void TDosWriter::Coordinate(float v, double unit) {
    const double q = double(v) / unit;
    constexpr double kMax = std::numeric_limits<float>::max();
    // A NaN quotient fails the > test and is stored as a NaN float.
    out.F32(std::fabs(q) > kMax ? float(std::copysign(HUGE_VAL, q)) : float(q));
}

void TDosWriter::Line(const TEntJwcLine& e, double unit) {
    for (float v : {e.x1, e.y1, e.x2, e.y2})
        Coordinate(v, unit);
    out.U8(std::uint8_t(DosLineType(e.typ)));
    out.U8(std::uint8_t(DosPen(e.col)));
    for (std::uint8_t b : {e.lay, e.flg1, e.flg2, e.flg3})
        out.U8(b);
}

void TDosWriter::Arc(const TEntJwcArc2& e, double unit) {
    for (float v : {e.x, e.y, e.r})
        Coordinate(v, unit);
    // The flatness is stored as a 16-bit count of ten-thousandths, so 0.5 is stored as 5000.
    out.U16(std::uint16_t(RoundEven(e.h * 10000.0)));
    for (float v : {e.st, e.et, e.tt})
        out.I32(std::int32_t(RoundEven(v * 65536.0)));
    out.U8(std::uint8_t(DosLineType(e.typ)));
    out.U8(std::uint8_t(DosPen(e.col)));
    for (std::uint8_t b : {e.lay, e.flg1, e.flg2, e.flg3})
        out.U8(b);
}

void TDosWriter::Moji(const TEntJwcMoji2& e, double unit, std::uint16_t word16,
                      std::uint16_t word18) {
    for (float v : {e.x1, e.y1, e.x2, e.y2})
        Coordinate(v, unit);
    // The caller passes the pool offset as word16 and the segment as word18; the JWC reader
    // rebuilds the address as the word at 18 times 16 plus the word at 16.
    out.U16(word16);
    out.U16(word18);
    for (std::uint8_t b : {e.no, e.lay, e.flg1, e.flg2})
        out.U8(b);
}

void TDosWriter::Ten(const TEntJwcTen& e, double unit) {
    Coordinate(e.x, unit);
    Coordinate(e.y, unit);
    out.U8(e.lay);
    out.U8(std::uint8_t(DosPen(e.col)));
    out.U8(e.flg1);
    out.U8(e.flg2);
}

void TDosWriter::Pool(const QVector<TEntJwcMoji2>& texts, int n) {
    // The strings go out in the same order as the text records, so each record's address has to
    // point at the position its string gets here.
    for (const TEntJwcMoji2& e : FilledPart(texts, n)) {
        out.Bytes(StrToSjis(e.s));
        out.U8(0);
    }
}
