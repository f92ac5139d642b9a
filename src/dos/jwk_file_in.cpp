/*
 * Reads a JWK symbol from a byte cursor in two stages, header and then body, each through a
 * short-lived TJwkReader. The reader writes straight into the document's header. The header stage
 * reads the identification block and the field block. The body stage sizes the four tables from
 * the header counts and reads lines, arcs, points and texts in that order. It then reads the
 * string pool, which gives each text read its string, unless the read has passed its limit.
 */
#include "dos/dos_reader.h"
#include "dos/jwc_header_text.h"
#include "dos/jwk_data.h"

#include "io/byte_cursor.h"

namespace {

constexpr double kSmallestScale = 1e-14;

class TJwkReader : public TDosReader {
public:
    // The header stage passes no limit, so the default -1 is used.
    TJwkReader(TJwkData& doc, ByteCursor& in, int limit = -1)
        : TDosReader(in, limit), doc(doc), h(doc.Enthd) {}

    bool ReadHeader();
    bool ReadBody();

private:
    bool ReadPool();

    TJwkData& doc;
    // h refers to doc.Enthd, so every header field parsed lands in the document itself.
    TEntJwkHeader& h;
};

// A scale that is no usable divisor (not above 1e-14) is 1.
bool TJwkReader::ReadHeader() {
    if (!IdentBlock(h.jwID, h.comment1, h.comment2)) return false;
    if (!FieldBlock(h.para, [this](auto&& f) { JwkBlock2(h, f); })) return false;
    // para is only scratch for parsing the field block, so it is emptied once the block is done.
    h.para.clear();
    // The negated comparison also catches NaN, because every comparison with NaN is false. Zero,
    // negative and NaN scales all become 1, so later divisions by scale stay defined.
    if (!(h.scale > kSmallestScale)) h.scale = 1.0f;
    return true;
}

// A text's position counts from the start of the pool.
bool TJwkReader::ReadPool() {
    // An empty or negative pool size reads nothing and sets no text string.
    if (h.strSpace <= 0) return true;
    QByteArray pool;
    if (!Pool(h.strSpace, pool)) return false;
    // Only the texts actually read (the first mojiN) are looked up. Each one's p, taken from its
    // record, selects its string.
    for (TEntJwcMoji2& m : FilledPart(doc.EntMoji, doc.mojiN))
        m.s = PoolText(pool, m.p);
    return true;
}

// Coordinates stay as stored. The second word of a text's address is not used.
bool TJwkReader::ReadBody() {
    // The tables are sized before any record is read, so each callback below can store at index
    // lineN, arcN, tenN or mojiN.
    doc.EntLine.resize(Bounded(h.lineCount, kDosLineBytes));
    doc.EntArc.resize(Bounded(h.arcCount, kDosArcBytes));
    doc.EntTen.resize(Bounded(h.tenCount, kDosTenBytes));
    doc.EntMoji.resize(Bounded(h.mojiCount, kDosMojiBytes));
    // The && chain stops at the first kind that fails, so the kinds after it are not read.
    const bool ok = Records(h.lineCount, kDosLineBytes, doc.lineN,
                            [&](DosRecordBytes r) { doc.EntLine[doc.lineN] = DosLine(r, 1); }) &&
                    Records(h.arcCount, kDosArcBytes, doc.arcN,
                            [&](DosRecordBytes r) { doc.EntArc[doc.arcN] = DosArc(r, 1); }) &&
                    Records(h.tenCount, kDosTenBytes, doc.tenN,
                            [&](DosRecordBytes r) { doc.EntTen[doc.tenN] = DosTen(r, 1); }) &&
                    Records(h.mojiCount, kDosMojiBytes, doc.mojiN, [&](DosRecordBytes r) {
                        // The word at byte 16 of the text record is the address passed on as the
                        // text's pool position.
                        doc.EntMoji[doc.mojiN] = DosMoji(r, 1, r.U16(16));
                    });
    if (!ok) return false;
    // The pool is read only when the limit has not been passed.
    return LimitPassed() || ReadPool();
}

} // namespace

bool TJwkData::ReadHeader(ByteCursor& in) {
    // Each call builds a fresh reader over the cursor, and nothing of it outlives the call.
    return TJwkReader(*this, in).ReadHeader();
}

bool TJwkData::ReadBody(ByteCursor& in, int limit) {
    return TJwkReader(*this, in, limit).ReadBody();
}

void TJwkData::CutToRead() {
    CutToFilled(*this);
}

void TJwkData::Comments(QString& comment1, QString& comment2) const {
    comment1 = Enthd.comment1;
    comment2 = Enthd.comment2;
}
