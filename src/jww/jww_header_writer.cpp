/*
 * Writes the drawing header in the same sequence that TJwwReader::ReadHeader reads it: signature,
 * version and memo, then the layer, print, name, view, pen, switch, extended-table and text
 * sections. Tables are written at the fixed lengths the file needs, and At supplies default
 * entries where a table in memory is shorter. Some values are brought into range on the way out,
 * such as pen colours, widths, old line-width codes and unusable user line types, while the
 * document itself is left unchanged. Which optional parts appear depends on ver and on Has.
 */
#include "jww/jww_header_fields.h"
#include "jww/jww_writer.h"

#include "common/string_utils.h"

#include <algorithm>
#include <span>

namespace {

using H = TEntJwwHeader;
using namespace JwwHeaderFields;

// Array order is file order, so the loop emits the fields exactly as the reader's I32s consumes
// them.
void I32s(ByteSink& out, const H& h, std::span<int H::*const> fields) {
    for (int H::*f : fields)
        out.I32(h.*f);
}

void F64s(ByteSink& out, const H& h, std::span<double H::*const> fields) {
    for (double H::*f : fields)
        out.F64(h.*f);
}

// The entry, or a blank one where a table built in memory is shorter than the file's.
template <class T>
T At(const QVector<T>& table, int i) {
    // For example, with EntLgrp holding 10 groups, index 12 yields a default-constructed group, so
    // the file still gets all 16.
    return i < table.size() ? table[i] : T();
}

// Anything outside 24-bit RGB, such as a negative value or one with high bits set, is written as
// 0.
int RgbOrBlack(int c) {
    return c >= 0 && c <= 0xFFFFFF ? c : 0;
}

// A name that would be blank in the program's lists gets one made of its kind and index.
QString NameOr(const QString& name, const char* kind, int index) {
    const QString s = DelBreaks(name);
    // Line breaks are removed first; a name of only spaces at index 5 of kind "Color_" becomes
    // "Color_5".
    return DelSpaces(s).isEmpty() ? QLatin1String(kind) + QString::number(index) : s;
}

// Entries from 17 on are user line types; only an even segment count of 2 to 8 is usable.
bool UnusableUserLineType(int t, const TEntJwwLineTypeExNo& e) {
    const int n = e.anUDLTypeSegment;
    // For example, entry 20 with 3 segments is unusable, while entry 16 is kept whatever its
    // segment count.
    return t >= 17 && !(n == 2 || n == 4 || n == 6 || n == 8);
}

constexpr int kPens = 10;
constexpr int kLayerGroups = 16;
constexpr int kLayers = 256;
constexpr int kExColors = 257;
constexpr int kExLineTypes = 33;
constexpr int kMojiTypes = 10;
// From this version on, the print dpi is packed into the switches word.
constexpr int kPrintDpiFrom = 600;
// Versions up to 420 know no line widths below this code.
constexpr int kOldMinDrawWid = -101;
constexpr int kOldDrawWidUpTo = 420;

} // namespace

TJwwWriter::TJwwWriter(TJwwData& doc, ByteSink& out, int ver, QString& error)
    : TJwwArchiveWriter(out, ver, doc.FileOutOpt, error), doc(doc) {}

// The order of these calls must match ReadHeader step for step. Nothing here reports failure;
// errors are left to the sink.
void TJwwWriter::WriteHeader() {
    const H& h = doc.Enthd;
    out.Bytes(QByteArrayLiteral("JwwData."));
    out.I32(ver);
    WriteStr(h.strMemo);
    out.I32(h.nZumen);
    out.I32(h.nWriteGLay);
    WriteLayerTables();
    WritePrintAndGrid();
    WriteNames();
    WriteViews();
    WritePenTables();
    WriteSwitches();
    WriteExtendedTables();
    WriteTextSettings();
}

void TJwwWriter::WriteLayerTables() {
    for (int g = 0; g < kLayerGroups; ++g) {
        const TEntJwwLayerGroup grp = At(doc.EntLgrp, g);
        out.I32(grp.anGLay);
        out.I32(grp.anWriteLay);
        out.F64(grp.adScale);
        out.I32(grp.anGLayProtect);
        for (int l = 0; l < 16; ++l) {
            const TEntJwwLayer lay = At(doc.EntLay, g * 16 + l);
            out.I32(lay.aanLay);
            out.I32(lay.aanLayProtect);
        }
    }
}

void TJwwWriter::WritePrintAndGrid() {
    const H& h = doc.Enthd;
    // These 56 space bytes and the zero int below fill the gaps that ReadPrintAndGrid skips.
    out.Bytes(QByteArray(56, ' '));
    I32s(out, h, kSunpou);
    out.I32(0);
    const bool oldWidths = ver <= kOldDrawWidUpTo;
    // For example, at ver 420 a stored -350 is written as -101, while at ver 600 it stays -350.
    out.I32(oldWidths && h.nMaxDrawWid < kOldMinDrawWid ? kOldMinDrawWid : h.nMaxDrawWid);
    F64s(out, h, kPrint);
    I32s(out, h, kPrintModes);
    F64s(out, h, kMemori);
}

void TJwwWriter::WriteNames() {
    for (int i = 0; i < kLayers; ++i)
        WriteStr(DelBreaks(At(doc.EntLay, i).aStrLayName));
    for (int g = 0; g < kLayerGroups; ++g)
        WriteStr(DelBreaks(At(doc.EntLgrp, g).aStrGLayName));
}

void TJwwWriter::WriteViews() {
    const H& h = doc.Enthd;
    F64s(out, h, kKage);
    out.I32(h.nKage9_15JiFlg);
    out.F64(h.dKabeKageLevel);
    if (Has(JwwFeature::TenkuuZu)) F64s(out, h, kTenkuuZu);
    out.I32(h.nMMTani3D);
    F64s(out, h, kViews);
    const bool eight = Has(JwwFeature::ZoomJump8);
    for (int i = 1; i <= (eight ? 8 : 4); ++i) {
        out.F64(h.dZoomJumpBairitsu[i]);
        out.F64(h.DPZoomJumpGenten_x[i]);
        out.F64(h.DPZoomJumpGenten_y[i]);
        if (eight) out.I32(h.nZoomJumpGLay[i]);
    }
    if (eight) {
        F64s(out, h, kReserved1);
        out.I32(h.lnDm1);
        // lnDm1 is followed directly by this run, with no padding bytes between them.
        F64s(out, h, kReserved2);
        out.I32(h.nMojiBG);
    }
    for (double d : h.adFukusenSuuchi)
        out.F64(d);
    out.F64(h.dRyougawaFukusenTomeDe);
}

// Colours are written as plain RGB and widths within what the program can draw; the background
// pen always prints white.
void TJwwWriter::WritePenTables() {
    for (int p = 0; p < kPens; ++p) {
        const TEntJwwColorNo c = At(doc.EntCol, p);
        out.I32(RgbOrBlack(c.aPenColor));
        // For example, a width of 0 is written as 1 and a width of 20 as 16.
        out.I32(std::clamp(c.anPenWidth, 1, 16));
    }
    for (int p = 0; p < kPens; ++p) {
        const TEntJwwColorNo c = At(doc.EntCol, p);
        out.I32(p == 0 ? 0xFFFFFF : RgbOrBlack(c.aPrtPenColor));
        out.I32(std::clamp(c.anPrtPenWidth, 1, 500));
        out.F64(std::clamp(c.adPrtTenHankei, 0.1, 10.0));
    }
    const auto lineTypes = [this](const QVector<TEntJwwLineTypeNo>& table, int n) {
        for (int i = 0; i < n; ++i) {
            const TEntJwwLineTypeNo t = At(table, i);
            out.I32(t.alLType);
            out.I32(t.anTokushuSenUintDot);
            out.I32(t.anTokushuSenPich);
            out.I32(t.anPrtTokushuSenPich);
        }
    };
    // The counts 8, 5 and 4 match the table sizes that SizeTables gives on reading.
    lineTypes(doc.EntLtp1, 8);
    for (int i = 0; i < 5; ++i) {
        const TEntJwwRandomLineNo t = At(doc.EntLtp2, i);
        out.I32(t.alLType);
        out.I32(t.anRandSenWide);
        out.I32(t.anTokushuSenPich);
        out.I32(t.anPrtRandSenWide);
        out.I32(t.anPrtTokushuSenPich);
    }
    lineTypes(doc.EntLtp3, 4);
}

void TJwwWriter::WriteSwitches() {
    const H& h = doc.Enthd;
    I32s(out, h, kSwitches);
    // For example, at ver 600 with nPrtDpi 60 and flag 1 the word is 601, which the reader splits
    // back into 60 and 1. A dpi of 0 or less is written as 1, and below ver 600 only the flag is
    // stored.
    const int dpi = ver >= kPrintDpiFrom ? 10 * (h.nPrtDpi > 0 ? h.nPrtDpi : 1) : 0;
    out.I32(h.nPrtDispOnlyNonDraw + dpi);
    if (Has(JwwFeature::EyeSettings)) {
        I32s(out, h, kEyeInts);
        F64s(out, h, kEyeDoubles);
    }
    if (Has(JwwFeature::SunpoBoxSizes)) F64s(out, h, kSunpoBoxes);
    if (Has(JwwFeature::SolidColor)) I32s(out, h, kSolidColor);
}

// The first 17 extended colours print in their own print colour, the user colours after them
// in their screen colour. User line types the program could not draw become a plain dash.
void TJwwWriter::WriteExtendedTables() {
    if (!Has(JwwFeature::ExtendedTables)) return;
    for (int i = 0; i < kExColors; ++i) {
        const TEntJwwColorExNo c = At(doc.EntColS, i);
        out.I32(c.aPenColor);
        out.I32(c.anPenWidth);
    }
    for (int i = 0; i < kExColors; ++i) {
        const TEntJwwColorExNo c = At(doc.EntColS, i);
        WriteStr(NameOr(c.astrUDColorName, "Color_", i));
        // Entries 0 to 16 keep their print colour; entries from 17 on store their screen colour
        // here.
        out.I32(i <= 16 ? c.aPrtPenColor : c.aPenColor);
        out.I32(c.anPrtPenWidth);
        out.F64(c.adPrtTenHankei);
    }
    for (int i = 0; i < kExLineTypes; ++i) {
        const TEntJwwLineTypeExNo t = At(doc.EntLtpS, i);
        if (UnusableUserLineType(i, t)) {
            // A fixed dash record takes the entry's place, keeping it four words long like every
            // other entry.
            for (std::uint32_t v : {0xC3C3C3C3u, 8u, 1u, 8u})
                out.U32(v);
            continue;
        }
        // A line type of 0 is stored as -1.
        out.I32(t.alLType == 0 ? -1 : t.alLType);
        out.I32(t.anTokushuSenUintDot);
        out.I32(t.anTokushuSenPich);
        out.I32(t.anPrtTokushuSenPich);
    }
    for (int i = 0; i < kExLineTypes; ++i) {
        const TEntJwwLineTypeExNo t = At(doc.EntLtpS, i);
        const bool unusable = UnusableUserLineType(i, t);
        WriteStr(unusable ? QStringLiteral("LType_") + QString::number(i)
                          : NameOr(t.astrUDLTypeName, "LType_", i));
        // A replaced entry gets 2 segments with pitches 1.0 and 1.0, and zeros for the other
        // eight.
        out.I32(unusable ? 2 : t.anUDLTypeSegment);
        for (int k = 1; k <= 10; ++k)
            out.F64(unusable ? (k <= 2 ? 1.0 : 0.0) : t.aadUDLTypePitch[k]);
    }
}

void TJwwWriter::WriteTextSettings() {
    const H& h = doc.Enthd;
    for (int i = 0; i < kMojiTypes; ++i) {
        const TEntJwwMojiType m = At(doc.EntMoj, i);
        out.F64(LimitedTextSize(m.adMojiX));
        out.F64(LimitedTextSize(m.adMojiY));
        // Only the sizes pass through LimitedTextSize; gaps and colours are written as held.
        out.F64(m.adMojiD);
        out.I32(m.anMojiCol);
    }
    out.F64(LimitedTextSize(h.dMojiSizeX));
    out.F64(LimitedTextSize(h.dMojiSizeY));
    out.F64(h.dMojiKankaku);
    I32s(out, h, kMojiCurrent);
    F64s(out, h, kMojiSeiri);
    out.I32(h.nMojiKijunZureOn);
    F64s(out, h, kMojiZure);
}
