#include "jww/jww_header_fields.h"
#include "jww/jww_reader.h"

#include "common/byte_fields.h"
#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

using H = TEntJwwHeader;
using namespace JwwHeaderFields;

// Reads into each field in turn; a read past the end leaves the field as it was.
void I32s(ByteCursor& in, H& h, std::span<int H::*const> fields) {
    for (int H::*f : fields)
        in.I32(h.*f);
}

void F64s(ByteCursor& in, H& h, std::span<double H::*const> fields) {
    for (double H::*f : fields)
        in.F64(h.*f);
}

// The stored maximum line width also says whether widths are in 1/100 mm.
void DeriveSenHaba(H& h) {
    const int w = h.nMaxDrawWid;
    h.bSenHaba100 = false;
    h.nMaxDrawWidBak = w;
    if (w >= -100) return;
    h.bSenHaba100 = true;
    if (w >= -500 && w <= -401)
        h.nMaxDrawWidBak = 400 + w;
    else if (w >= -300 && w <= -201)
        h.nMaxDrawWidBak = -w - 200;
    else
        h.nMaxDrawWidBak = -100;
}

double FiniteOr(double v, double alt) {
    return IsFiniteVal(v) ? v : alt;
}

// A text size or gap: none, or within the bounds that the writer keeps sizes to.
bool PlausibleLength(double v) {
    const double a = std::fabs(v);
    return a == 0 || (a >= 1e-10 && a <= 1e10);
}

// A pen colour, which an entity stores in 16 bits.
bool PlausibleColor(int c) {
    return c >= 0 && c <= 0xFFFF;
}

} // namespace

TJwwReader::TJwwReader(TJwwData& doc, ByteCursor& in, TJwwReadReport& report, JwwReservedRow row)
    : TJwwArchiveReader(in, 0, report), doc(doc), row(row) {}

// Reads past the end are not checked one by one: the fields keep their values and the check of
// the last field fails.
bool TJwwReader::ReadHeader() {
    SizeTables();
    H& h = doc.Enthd;
    QByteArray id;
    in.Bytes(8, id);
    h.jwID = SjisToStr(id);
    if (h.jwID != QLatin1String("JwwData.")) return Fail(kJwwHeaderError);
    in.I32(h.jwVer);
    if (h.jwVer < kJwwVerMin || h.jwVer > kJwwVerMax) return Fail(kJwwVersionError);
    jwVer = h.jwVer;
    h.strMemo = ReadStr();
    in.I32(h.nZumen);
    in.I32(h.nWriteGLay);
    ReadLayerTables();
    ReadPrintAndGrid();
    ReadNames();
    ReadViews();
    ReadPenTables();
    ReadSwitches();
    ReadExtendedTables();
    ReadTextSettings();
    return in.Failed() ? Fail(kFileIoError) : true;
}

// Entries that already exist keep their contents.
void TJwwReader::SizeTables() {
    doc.EntLgrp.resize(16);
    doc.EntLay.resize(256);
    doc.EntCol.resize(10);
    doc.EntLtp1.resize(8);
    doc.EntLtp2.resize(5);
    doc.EntLtp3.resize(4);
    doc.EntMoj.resize(10);
    doc.EntColS.resize(257);
    doc.EntLtpS.resize(33);
}

void TJwwReader::ReadLayerTables() {
    for (int g = 0; g < 16; ++g) {
        TEntJwwLayerGroup& grp = doc.EntLgrp[g];
        in.I32(grp.anGLay);
        in.I32(grp.anWriteLay);
        in.F64(grp.adScale);
        in.I32(grp.anGLayProtect);
        for (int l = 0; l < 16; ++l) {
            TEntJwwLayer& lay = doc.EntLay[g * 16 + l];
            in.I32(lay.aanLay);
            in.I32(lay.aanLayProtect);
        }
    }
}

void TJwwReader::ReadPrintAndGrid() {
    H& h = doc.Enthd;
    in.Skip(56);
    I32s(in, h, kSunpou);
    in.Skip(4);
    in.I32(h.nMaxDrawWid);
    DeriveSenHaba(h);
    F64s(in, h, kPrint);
    I32s(in, h, kPrintModes);
    F64s(in, h, kMemori);
}

void TJwwReader::ReadNames() {
    for (TEntJwwLayer& lay : doc.EntLay)
        lay.aStrLayName = ReadStrClean();
    for (TEntJwwLayerGroup& grp : doc.EntLgrp)
        grp.aStrGLayName = ReadStrClean();
}

void TJwwReader::ReadViews() {
    H& h = doc.Enthd;
    F64s(in, h, kKage);
    in.I32(h.nKage9_15JiFlg);
    in.F64(h.dKabeKageLevel);
    if (Has(JwwFeature::TenkuuZu)) F64s(in, h, kTenkuuZu);
    in.I32(h.nMMTani3D);
    F64s(in, h, kViews);
    const bool eight = Has(JwwFeature::ZoomJump8);
    for (int i = 1; i <= (eight ? 8 : 4); ++i) {
        in.F64(h.dZoomJumpBairitsu[i]);
        in.F64(h.DPZoomJumpGenten_x[i]);
        in.F64(h.DPZoomJumpGenten_y[i]);
        if (eight) in.I32(h.nZoomJumpGLay[i]);
    }
    if (eight) {
        F64s(in, h, kReserved1);
        in.I32(h.lnDm1);
        if (row == JwwReservedRow::Aligned) in.Skip(4);
        F64s(in, h, kReserved2);
        in.I32(h.nMojiBG);
    }
    for (double& d : h.adFukusenSuuchi)
        in.F64(d);
    in.F64(h.dRyougawaFukusenTomeDe);
}

// A file that ends before or inside the tables leaves the fields it did not reach as a new
// drawing has them: a damaged drawing then draws what was read with sound pens and line types on
// its usual background, where zeros would give black pens of no width on black.
void TJwwReader::ReadPenTables() {
    doc.DefaultPenTables();
    for (TEntJwwColorNo& c : doc.EntCol) {
        in.I32(c.aPenColor);
        in.I32(c.anPenWidth);
    }
    for (TEntJwwColorNo& c : doc.EntCol) {
        in.I32(c.aPrtPenColor);
        in.I32(c.anPrtPenWidth);
        in.F64(c.adPrtTenHankei);
    }
    const auto lineTypes = [this](QVector<TEntJwwLineTypeNo>& table) {
        for (TEntJwwLineTypeNo& t : table) {
            in.I32(t.alLType);
            in.I32(t.anTokushuSenUintDot);
            in.I32(t.anTokushuSenPich);
            in.I32(t.anPrtTokushuSenPich);
        }
    };
    lineTypes(doc.EntLtp1);
    for (TEntJwwRandomLineNo& t : doc.EntLtp2) {
        in.I32(t.alLType);
        in.I32(t.anRandSenWide);
        in.I32(t.anTokushuSenPich);
        in.I32(t.anPrtRandSenWide);
        in.I32(t.anPrtTokushuSenPich);
    }
    lineTypes(doc.EntLtp3);
}

void TJwwReader::ReadSwitches() {
    H& h = doc.Enthd;
    I32s(in, h, kSwitches);
    int dpi = 0;
    if (in.I32(dpi)) {
        h.nPrtDpi = dpi / 10;
        h.nPrtDispOnlyNonDraw = dpi % 10;
    }
    if (Has(JwwFeature::EyeSettings)) {
        I32s(in, h, kEyeInts);
        F64s(in, h, kEyeDoubles);
    }
    if (Has(JwwFeature::SunpoBoxSizes)) F64s(in, h, kSunpoBoxes);
    if (Has(JwwFeature::SolidColor)) I32s(in, h, kSolidColor);
}

void TJwwReader::ReadExtendedTables() {
    if (!Has(JwwFeature::ExtendedTables)) return;
    doc.DefaultExtendedTables(); // as the pen tables, for a file that ends in these
    for (TEntJwwColorExNo& c : doc.EntColS) {
        in.I32(c.aPenColor);
        in.I32(c.anPenWidth);
    }
    for (TEntJwwColorExNo& c : doc.EntColS) {
        c.astrUDColorName = ReadStrClean();
        in.I32(c.aPrtPenColor);
        in.I32(c.anPrtPenWidth);
        in.F64(c.adPrtTenHankei);
    }
    for (TEntJwwLineTypeExNo& t : doc.EntLtpS) {
        in.I32(t.alLType);
        in.I32(t.anTokushuSenUintDot);
        in.I32(t.anTokushuSenPich);
        in.I32(t.anPrtTokushuSenPich);
    }
    for (TEntJwwLineTypeExNo& t : doc.EntLtpS) {
        t.astrUDLTypeName = ReadStrClean();
        in.I32(t.anUDLTypeSegment);
        for (int k = 1; k <= 10; ++k)
            in.F64(t.aadUDLTypePitch[k]);
    }
}

// Text sizes that are not finite would break every text layout; gaps fall back to none.
void TJwwReader::ReadTextSettings() {
    H& h = doc.Enthd;
    for (TEntJwwMojiType& m : doc.EntMoj) {
        in.F64(m.adMojiX);
        in.F64(m.adMojiY);
        in.F64(m.adMojiD);
        in.I32(m.anMojiCol);
        m.adMojiX = FiniteOr(m.adMojiX, 3.0);
        m.adMojiY = FiniteOr(m.adMojiY, 3.0);
        m.adMojiD = FiniteOr(m.adMojiD, 0);
    }
    in.F64(h.dMojiSizeX);
    in.F64(h.dMojiSizeY);
    in.F64(h.dMojiKankaku);
    h.dMojiSizeX = FiniteOr(h.dMojiSizeX, 3.0);
    h.dMojiSizeY = FiniteOr(h.dMojiSizeY, 3.0);
    h.dMojiKankaku = FiniteOr(h.dMojiKankaku, 0);
    I32s(in, h, kMojiCurrent);
    F64s(in, h, kMojiSeiri);
    in.I32(h.nMojiKijunZureOn);
    F64s(in, h, kMojiZure);
}

bool TJwwReader::TextSettingsPlausible() const {
    const H& h = doc.Enthd;
    const auto plausible = [](const TEntJwwMojiType& m) {
        return PlausibleLength(m.adMojiX) && PlausibleLength(m.adMojiY) &&
               PlausibleLength(m.adMojiD) && PlausibleColor(m.anMojiCol);
    };
    return std::all_of(doc.EntMoj.begin(), doc.EntMoj.end(), plausible) &&
           PlausibleLength(h.dMojiSizeX) && PlausibleLength(h.dMojiSizeY) &&
           PlausibleLength(h.dMojiKankaku) && PlausibleColor(h.nMojiColor);
}
