/*
 * Reads a JWC drawing into a TJwcData through a TJwcReader, which works directly on the document's
 * header. ReadHeader reads the identification block and three field blocks, then derives the
 * drawing unit. ReadBody reads the fixed tables, sizes the entity tables from the bounded counts,
 * and then reads in file order: lines, arcs, texts, the string pool, points and finally layer and
 * group names. In a preview the pool and names are skipped once the record limit is passed. Each
 * TJwcData call builds a fresh reader, so the preview's record counter starts at zero every time.
 */
#include "dos/dos_reader.h"
#include "dos/jwc_data.h"
#include "dos/jwc_header_text.h"

#include "common/paper_sizes.h"
#include "common/string_utils.h"
#include "io/byte_cursor.h"

#include <cstring>

namespace {

constexpr int kScaleFAt = 22; // the character of jwID that says how group scales are stored
// The file holds 11 text types (0..10) while the table keeps 12, so entry 11 is never filled from
// the file.
constexpr int kVtens = 101, kMojiTypes = 12, kFileMojiTypes = 11, kGroups = 16, kLayers = 256;
constexpr int kLayerNameBytes = 8, kGroupNameBytes = 16;

class TJwcReader : public TDosReader {
public:
    // The default limit of -1 means no preview: every record is read.
    TJwcReader(TJwcData& doc, ByteCursor& in, int limit = -1)
        : TDosReader(in, limit), doc(doc), h(doc.Enthd) {}

    bool ReadHeader();
    bool ReadBody();

private:
    void SetDataUnit();
    void ReadTables();
    bool ReadPool();
    bool ReadNames();
    double Unit() const { return h.dataUnit; }

    TJwcData& doc;
    // h refers to the document's own header, so every field the reader parses and every count that
    // Bounded cuts lands directly in doc.Enthd.
    TEntJwcHeader& h;
};

// Millimetres per drawing unit: the paper's width over the drawing's width in units; a paper
// code without a size leaves the units as millimetres.
void TJwcReader::SetDataUnit() {
    // With an unknown paper code the width becomes drawWidth itself, so the unit is 1 (for example
    // 518 / 518).
    const TPaperSize* paper = FindPaperSize(h.psize);
    const double width = paper ? paper->px : h.drawWidth;
    h.dataUnit = float(width / h.drawWidth);
}

bool TJwcReader::ReadHeader() {
    if (!IdentBlock(h.jwID, h.comment1, h.comment2)) return false;
    // The scale format decides the group-scale read below: 4-byte floats when the flag is set,
    // 16-bit integers otherwise.
    h.scaleF = h.jwID.size() > kScaleFAt && h.jwID[kScaleFAt] == u'f';
    if (!FieldBlock(h.para, [this](auto&& f) { JwcBlock2(h, f); })) return false;
    // A zero width would make SetDataUnit divide by zero, so the default of 518 units takes its
    // place.
    if (h.drawWidth == 0) h.drawWidth = 518;
    if (!FieldBlock(h.para, [this](auto&& f) { JwcBlock3(h, f); }) ||
        !FieldBlock(h.para, [this](auto&& f) { JwcBlock4(h, f); }))
        return false;
    // Each field block reuses the same scratch list, which is cleared once the last block has been
    // read.
    h.para.clear();
    SetDataUnit();
    return true;
}

float F32(ByteCursor& in) {
    // bits starts at 0, so the value is 0.0f whenever the cursor does not set it.
    std::uint32_t bits = 0;
    in.U32(bits);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::uint16_t U16(ByteCursor& in) {
    std::uint16_t v = 0;
    in.U16(v);
    return v;
}

std::uint8_t U8(ByteCursor& in) {
    std::uint8_t v = 0;
    in.U8(v);
    return v;
}

// The fixed tables; their reads are not checked (a file cut inside them leaves zeros, and the
// first record read then fails).
void TJwcReader::ReadTables() {
    // The file stores each table column by column (every x, then every y, then every layer byte),
    // so each field is read in its own loop over the whole table.
    doc.EntVten.resize(kVtens);
    doc.EntMjtp.resize(kMojiTypes);
    doc.EntLgrp.resize(kGroups);
    doc.EntLay.resize(kLayers);
    for (TEntJwcVten& v : doc.EntVten)
        v.x = float(F32(in) * Unit());
    for (TEntJwcVten& v : doc.EntVten)
        v.y = float(F32(in) * Unit());
    for (TEntJwcVten& v : doc.EntVten)
        v.lay = U8(in);
    // For each field in turn, the 11 stored types are read together: all pens, then all widths,
    // all heights and all spacings.
    for (std::uint16_t TEntJwcMojiType::*f : {&TEntJwcMojiType::penNo, &TEntJwcMojiType::width,
                                              &TEntJwcMojiType::height, &TEntJwcMojiType::dist})
        for (int k = 0; k < kFileMojiTypes; ++k)
            doc.EntMjtp[k].*f = U16(in);
    for (TEntJwcLayerGroup& g : doc.EntLgrp)
        g.scale = h.scaleF ? F32(in) : float(U16(in));
    for (TEntJwcLayerGroup& g : doc.EntLgrp)
        g.srchF = U8(in);
    for (TEntJwcLayer& l : doc.EntLay)
        l.srchF = U8(in);
    for (TEntJwcLayerGroup& g : doc.EntLgrp)
        g.dispF = U8(in);
    for (TEntJwcLayer& l : doc.EntLay)
        l.dispF = U8(in);
    for (TEntJwcLayerGroup& g : doc.EntLgrp)
        g.w_lay = U8(in);
}

// Each text's string starts at its address in the pool and runs to the next NUL.
bool TJwcReader::ReadPool() {
    // A start address at or past the end address means the file has no pool; the texts then keep
    // empty strings and no bytes are consumed.
    const qint64 size = qint64(h.sBufAdr2) - h.sBufAdr1;
    if (size <= 0) return true;
    QByteArray pool;
    if (!Pool(size, pool)) return false;
    for (TEntJwcMoji2& m : FilledPart(doc.EntMoji, doc.mojiN))
        m.s = PoolText(pool, qint64(m.p) - h.sBufAdr1);
    return true;
}

bool TJwcReader::ReadNames() {
    for (TEntJwcLayer& l : doc.EntLay) {
        QByteArray b;
        if (!in.Bytes(kLayerNameBytes, b)) return false;
        // Each name is a fixed 8-byte field, so all 8 bytes are consumed even when the name ends
        // earlier at a NUL.
        l.name = DelCtrl(DosText(b));
    }
    for (TEntJwcLayerGroup& g : doc.EntLgrp) {
        QByteArray b;
        if (!in.Bytes(kGroupNameBytes, b)) return false;
        g.name = DelCtrl(DosText(b));
    }
    return true;
}

bool TJwcReader::ReadBody() {
    ReadTables();
    // Bounded may lower the header count itself, and the Records calls below use that same lowered
    // count, so no record index passes the table end.
    doc.EntLine.resize(Bounded(h.lineCount, kDosLineBytes));
    doc.EntArc.resize(Bounded(h.arcCount, kDosArcBytes));
    doc.EntMoji.resize(Bounded(h.mojiCount, kDosMojiBytes));
    doc.EntTen.resize(Bounded(h.tenCount, kDosTenBytes));
    const double unit = Unit();
    // The && chain stops at the first failed table, so later tables keep a filled count of 0 and
    // records that were never reached stay zero.
    const bool ok = Records(h.lineCount, kDosLineBytes, doc.lineN,
                            [&](DosRecordBytes r) { doc.EntLine[doc.lineN] = DosLine(r, unit); }) &&
                    Records(h.arcCount, kDosArcBytes, doc.arcN,
                            [&](DosRecordBytes r) { doc.EntArc[doc.arcN] = DosArc(r, unit); }) &&
                    Records(h.mojiCount, kDosMojiBytes, doc.mojiN, [&](DosRecordBytes r) {
                        // The address is stored offset first, then segment.
                        doc.EntMoji[doc.mojiN] = DosMoji(r, unit, r.U16(18) * 16 + r.U16(16));
                    });
    if (!ok) return false;
    // A preview clears the names first, so names left from an earlier read cannot survive when the
    // name read is skipped below.
    if (Preview()) {
        for (TEntJwcLayer& l : doc.EntLay)
            l.name.clear();
        for (TEntJwcLayerGroup& g : doc.EntLgrp)
            g.name.clear();
    }
    // Once the limit is passed the pool is not read, so the texts of a preview keep empty strings.
    if (!LimitPassed() && !ReadPool()) return false;
    const bool points = Records(h.tenCount, kDosTenBytes, doc.tenN,
                                [&](DosRecordBytes r) { doc.EntTen[doc.tenN] = DosTen(r, unit); });
    if (!points) return false;
    // The names follow the points at the end of the file, so a preview that stopped early never
    // reaches them.
    return LimitPassed() || ReadNames();
}

} // namespace

bool TJwcData::ReadHeader(ByteCursor& in) {
    return TJwcReader(*this, in).ReadHeader();
}

bool TJwcData::ReadBody(ByteCursor& in, int limit) {
    return TJwcReader(*this, in, limit).ReadBody();
}

void TJwcData::CutToRead() {
    // Cuts the entity tables and header counts to the filled records after a read that stopped
    // early or failed.
    CutToFilled(*this);
}

void TJwcData::Comments(QString& comment1, QString& comment2) const {
    comment1 = Enthd.comment1;
    comment2 = Enthd.comment2;
}
