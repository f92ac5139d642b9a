/*
 * Writes a JWC drawing through a TDosWriter. It first cleans the texts and names in the document
 * itself and works out the string pool's size and its segment:offset addresses. The header goes
 * out with the filled record counts, and the fixed tables always get 101, 11, 16 and 256 entries,
 * with missing entries taken as default-constructed ones. After that come the records, pool,
 * points and names. The file is only saved once all the bytes are built; any failure leaves its
 * reason in LastError.
 */
#include "dos/dos_builders.h"
#include "dos/dos_reader.h"
#include "dos/dos_writer.h"
#include "dos/jwc_data.h"

#include "common/file_utils.h"
#include "common/string_utils.h"

#include <cmath>

namespace {

constexpr int kVtens = 101, kFileMojiTypes = 11, kGroups = 16, kLayers = 256;
constexpr int kLayerNameBytes = 8, kGroupNameBytes = 16;
constexpr qint64 kWord = 0xFFFF;

// A real-mode address: segment and offset words whose segment * 16 + offset is the address.
struct TSegOff {
    qint64 seg = 0, off = 0;
    // Gives four upper-case hex digits on each side of a colon, such as segment 0x4000 and offset
    // 0x1A giving "4000:001A". ParaAddress reads this layout back from characters 0..3 and 5..8.
    QString Text() const {
        return QStringLiteral("%1:%2")
            .arg(seg, 4, 16, QLatin1Char('0'))
            .arg(off, 4, 16, QLatin1Char('0'))
            .toUpper();
    }
};

// The linear address in the segment seg while the offset fits beside it (the form the program
// wrote), else in a segment of its own, so that every address reads back as itself; false when
// no pair of words can hold it.
bool SegOffOf(qint64 linear, qint64 seg, TSegOff& a) {
    // If the offset does not fit beside seg, the segment becomes linear >> 4, at most 0xFFFF. For
    // example, 332144 beside segment 0x4000 would need offset 70000, so it becomes 20759:0000.
    if (seg < 0 || seg > kWord || linear - seg * 16 < 0 || linear - seg * 16 > kWord)
        seg = std::min(linear >> 4, kWord);
    a = {seg, linear - seg * 16};
    // The highest address that can be held is 0xFFFF * 16 + 0xFFFF = 1114095, and a negative
    // address can never be held.
    return linear >= 0 && a.off >= 0 && a.off <= kWord;
}

template <class T>
T EntryOr(const QVector<T>& table, int i) {
    return i < table.size() ? table[i] : T();
}

} // namespace

bool TJwcData::FileOut(const QString& FName) {
    LastError.clear();
    const auto fail = [this](const char* why) {
        LastError = QString::fromLatin1(why);
        return false;
    };
    // The cleaning happens before the pool is sized, so the sizes below match the strings that
    // Pool writes.
    for (TEntJwcMoji2& e : FilledPart(EntMoji, mojiN))
        e.s = DosCleanText(e.s);
    for (TEntJwcLayer& l : EntLay)
        l.name = DelCtrl(l.name);
    for (TEntJwcLayerGroup& g : EntLgrp)
        g.name = DelCtrl(g.name);

    qint64 pool = 0;
    for (const TEntJwcMoji2& e : FilledPart(EntMoji, mojiN))
        pool += DosPoolBytes(e.s);
    // The segment of the pool's start is used for the start, the end and every text address, so
    // the addresses share one segment while their offsets fit.
    const qint64 segment = Enthd.sBufAdr1 >> 4;
    TSegOff first, end;
    if (!SegOffOf(Enthd.sBufAdr1, segment, first) || !SegOffOf(Enthd.sBufAdr1 + pool, segment, end))
        return fail("the texts are too long for the drawing's string pool");
    // The document's pool end is updated so that it agrees with the address written in block 4.
    Enthd.sBufAdr2 = int(Enthd.sBufAdr1 + pool);

    // A copy is used so that the document keeps its own header counts while the file gets the
    // filled counts.
    TEntJwcHeader h = Enthd;
    h.lineCount = lineN;
    h.arcCount = arcN;
    h.mojiCount = mojiN;
    h.tenCount = tenN;
    TDosWriter w;
    w.IdentBlock(h.jwID, h.comment1, h.comment2);
    if (!w.FieldBlock([&h](auto&& f) { JwcBlock2(h, f); }) ||
        !w.FieldBlock([&h](auto&& f) { JwcBlock3(h, f); }) ||
        !w.FieldBlock([&h](auto&& f) { JwcBlock4(h, f); }, {first.Text(), end.Text()}))
        return fail("a header block holds more than its 199 bytes");

    const double unit = h.dataUnit;
    ByteSink& out = w.out;
    // The fixed tables go out column by column in the same order ReadTables reads them.
    for (int k = 0; k < kVtens; ++k)
        w.Coordinate(EntryOr(EntVten, k).x, unit);
    for (int k = 0; k < kVtens; ++k)
        w.Coordinate(EntryOr(EntVten, k).y, unit);
    for (int k = 0; k < kVtens; ++k)
        out.U8(EntryOr(EntVten, k).lay);
    // Only the pens are normalised on the way out; the widths, heights and spacings are written as
    // stored.
    for (int k = 0; k < kFileMojiTypes; ++k)
        out.U16(std::uint16_t(DosPen(EntryOr(EntMjtp, k).penNo)));
    for (std::uint16_t TEntJwcMojiType::*f :
         {&TEntJwcMojiType::width, &TEntJwcMojiType::height, &TEntJwcMojiType::dist})
        for (int k = 0; k < kFileMojiTypes; ++k)
            out.U16(EntryOr(EntMjtp, k).*f);
    for (int g = 0; g < kGroups; ++g) {
        const float scale = EntryOr(EntLgrp, g).scale;
        if (h.scaleF)
            out.F32(scale);
        else
            out.U16(std::uint16_t(std::isfinite(scale) ? std::nearbyint(scale) : 0));
    }
    for (int g = 0; g < kGroups; ++g)
        out.U8(EntryOr(EntLgrp, g).srchF);
    for (int l = 0; l < kLayers; ++l)
        out.U8(EntryOr(EntLay, l).srchF);
    for (int g = 0; g < kGroups; ++g)
        out.U8(EntryOr(EntLgrp, g).dispF);
    for (int l = 0; l < kLayers; ++l)
        out.U8(EntryOr(EntLay, l).dispF);
    for (int g = 0; g < kGroups; ++g)
        out.U8(EntryOr(EntLgrp, g).w_lay);

    for (const TEntJwcLine& e : Lines())
        w.Line(e, unit);
    for (const TEntJwcArc2& e : Arcs())
        w.Arc(e, unit);
    qint64 offset = 0;
    for (const TEntJwcMoji2& e : Texts()) {
        TSegOff at;
        // Each text's address is the pool's start plus the sizes of the texts before it, matching
        // the order in which Pool writes the strings.
        SegOffOf(Enthd.sBufAdr1 + offset, segment, at); // within the pool checked above
        w.Moji(e, unit, std::uint16_t(at.off), std::uint16_t(at.seg));
        offset += DosPoolBytes(e.s);
    }
    // Every text takes at least one pool byte for its NUL, so pool is 0 exactly when there are no
    // filled texts; the reader then reads no pool either.
    if (pool > 0) w.Pool(EntMoji, mojiN);
    for (const TEntJwcTen& e : Points())
        w.Ten(e, unit);
    for (int l = 0; l < kLayers; ++l)
        out.SjisZ(EntryOr(EntLay, l).name, kLayerNameBytes);
    for (int g = 0; g < kGroups; ++g)
        out.SjisZ(EntryOr(EntLgrp, g).name, kGroupNameBytes);

    QString error;
    // SaveFileAtomically gets the finished bytes and reports its own error text, which becomes
    // LastError.
    if (SaveFileAtomically(FName, out.Data(), error)) return true;
    LastError = error;
    return false;
}
