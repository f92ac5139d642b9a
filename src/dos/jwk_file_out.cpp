/*
 * Writes a symbol to a file. It cleans every text and sizes the string pool from the cleaned
 * texts. It then writes the identification and field blocks, the line, arc, point and text records
 * and the pool, and hands the bytes to SaveFileAtomically. On any failure LastError says why, and
 * the function returns before saving.
 */
#include "dos/dos_writer.h"
#include "dos/jwk_data.h"

#include "common/file_utils.h"

namespace {

// The reader takes a text's position from one word: texts beyond it cannot be found again.
constexpr qint64 kMaxPosition = 0xFFFF;

} // namespace

bool TJwkData::FileOut(const QString& FName) {
    LastError.clear();
    // Texts are cleaned in place first, so the pool sizes summed below are those of the strings
    // actually written.
    for (TEntJwcMoji2& e : FilledPart(EntMoji, mojiN))
        e.s = DosCleanText(e.s);
    qint64 pool = 0;
    for (const TEntJwcMoji2& e : Texts()) {
        // Each text's start position is checked before its size is added. Example: texts of 40000
        // bytes each start at 0, 40000 and 80000, and the third is refused because 80000 > 0xFFFF.
        // A text starting at 0xFFFF itself passes.
        if (pool > kMaxPosition) {
            LastError = QStringLiteral("the texts are too long for the symbol's string pool");
            return false;
        }
        pool += DosPoolBytes(e.s);
    }
    // strSpace is updated in Enthd itself, not only in the copy written below.
    Enthd.strSpace = int(pool);

    // The copy written to the file takes the filled counts, so the header matches the records that
    // follow while Enthd's own counts stay.
    TEntJwkHeader h = Enthd;
    h.lineCount = lineN;
    h.arcCount = arcN;
    h.tenCount = tenN;
    h.mojiCount = mojiN;
    TDosWriter w;
    w.IdentBlock(h.jwID, h.comment1, h.comment2);
    if (!w.FieldBlock([&h](auto&& f) { JwkBlock2(h, f); })) {
        LastError = QStringLiteral("a header block holds more than its 199 bytes");
        return false;
    }
    for (const TEntJwcLine& e : Lines())
        w.Line(e, 1);
    for (const TEntJwcArc2& e : Arcs())
        w.Arc(e, 1);
    for (const TEntJwcTen& e : Points())
        w.Ten(e, 1);
    qint64 position = 0;
    for (const TEntJwcMoji2& e : Texts()) {
        // The cast keeps the exact position, since every start was checked against 0xFFFF above.
        w.Moji(e, 1, std::uint16_t(position), 0);
        position += DosPoolBytes(e.s);
    }
    // An empty pool writes no bytes; the reader reads nothing when strSpace is not above 0.
    if (pool > 0) w.Pool(EntMoji, mojiN);

    QString error;
    if (SaveFileAtomically(FName, w.out.Data(), error)) return true;
    LastError = error;
    return false;
}
