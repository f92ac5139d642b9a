/*
 * Turns the AddEnt… arguments into JWC record values. Pens, line types, text types and layers are
 * clamped, fl bits are mapped onto record flag bytes through small bit tables, and coordinates are
 * narrowed to float. Each AddEnt… member then appends the record with DosAppend, which grows the
 * table and advances the matching count. AddEntPre only makes room.
 */
#include "dos/dos_builders.h"
#include "dos/dos_data.h"

namespace {

// Which flag bit of a builder's fl sets which bit of a record's flag byte.
struct FlagBit {
    int from;
    std::uint8_t to;
};

// ORs in the target bits of every pair whose source bit is set in fl, and drops fl bits that no
// pair lists. For example, fl 0x11 with the arc and point table gives 0x20 | 0x80 = 0xA0.
std::uint8_t Flags(int fl, std::initializer_list<FlagBit> bits) {
    std::uint8_t v = 0;
    for (const FlagBit& b : bits)
        if (fl & b.from) v |= b.to;
    return v;
}

// The arc and point flags: 0x01, 0x02 and 0x10 of fl.
std::uint8_t ArcPointFlags(int fl) {
    return Flags(fl, {{0x01, 0x20}, {0x02, 0x40}, {0x10, 0x80}});
}

} // namespace

int DosPen(int co) {
    return co >= 1 && co <= 6 ? co : 1;
}

int DosLineType(int tp) {
    // Type 10 lies between the two ranges, so it also falls back to 1.
    return (tp >= 1 && tp <= 9) || (tp >= 11 && tp <= 18) ? tp : 1;
}

std::uint8_t DosLayer(int lg, int ly) {
    const auto part = [](int v) { return v >= 0 && v <= 15 ? v : 0; };
    // The group goes into the high nibble and the layer into the low one; for example, lg 3 and ly
    // 17 give 3 * 16 + 0 = 0x30.
    return std::uint8_t(part(lg) * 16 + part(ly));
}

TEntJwcLine DosBuildLine(int lg, int ly, int co, int tp, int fl, double px1, double py1, double px2,
                         double py2) {
    // The two flag bytes take different bits of fl, and fl bit 0x10 sets two bits, 0x90, in the
    // second byte.
    return {float(px1),
            float(py1),
            float(px2),
            float(py2),
            std::uint8_t(DosLineType(tp)),
            std::uint8_t(DosPen(co)),
            DosLayer(lg, ly),
            0,
            Flags(fl, {{0x01, 0x20}, {0x04, 0x40}, {0x08, 0x80}}),
            Flags(fl, {{0x02, 0x20}, {0x10, 0x90}, {0x20, 0x40}})};
}

TEntJwcArc2 DosBuildArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr,
                        double ph, double psa, double pea, double pka) {
    return {float(px),
            float(py),
            float(pr),
            float(ph),
            float(psa),
            float(pea),
            float(pka),
            std::uint8_t(DosLineType(tp)),
            std::uint8_t(DosPen(co)),
            DosLayer(lg, ly),
            0,
            ArcPointFlags(fl),
            0};
}

TEntJwcMoji2 DosBuildMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2,
                          double py2, const QString& ps) {
    // fl bit 0x02 reaches both bytes, as 0x10 in flg1 and 0x40 in flg2.
    const std::uint8_t flg1 = Flags(fl, {{0x02, 0x10}, {0x04, 0x20}, {0x08, 0x40}, {0x10, 0x80}});
    const std::uint8_t flg2 = Flags(
        fl, {{0x02, 0x40}, {0x20, 0x01}, {0x40, 0x02}, {0x80, 0x04}, {0x100, 0x10}, {0x200, 0x80}});
    return {float(px1),
            float(py1),
            float(px2),
            float(py2),
            0,
            std::uint8_t(mn >= 1 && mn <= 10 ? mn : 10),
            DosLayer(lg, ly),
            flg1,
            flg2,
            ps};
}

TEntJwcTen DosBuildTen(int lg, int ly, int co, int fl, double px, double py) {
    // The layer byte comes before the pen here, which is the opposite of the line and arc records.
    return {float(px), float(py), DosLayer(lg, ly), std::uint8_t(DosPen(co)), ArcPointFlags(fl), 0};
}

bool TJwDosData::AddEntPre() {
    DosMakeRoom(*this);
    // Every builder member returns true; none of them reports a failure.
    return true;
}

bool TJwDosData::AddEntLine(int lg, int ly, int co, int tp, int fl, double px1, double py1,
                            double px2, double py2) {
    // DosAppend first raises a negative count to 0, so the record lands at index 0.
    DosAppend(EntLine, lineN, DosBuildLine(lg, ly, co, tp, fl, px1, py1, px2, py2));
    return true;
}

bool TJwDosData::AddEntArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr,
                           double ph, double psa, double pea, double pka) {
    DosAppend(EntArc, arcN, DosBuildArc(lg, ly, co, tp, fl, px, py, pr, ph, psa, pea, pka));
    return true;
}

bool TJwDosData::AddEntMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2,
                            double py2, const QString& ps) {
    DosAppend(EntMoji, mojiN, DosBuildMoji(lg, ly, mn, fl, px1, py1, px2, py2, ps));
    return true;
}

bool TJwDosData::AddEntTen(int lg, int ly, int co, int fl, double px, double py) {
    DosAppend(EntTen, tenN, DosBuildTen(lg, ly, co, fl, px, py));
    return true;
}
