#include "jww/jww_reader.h"

#include "common/byte_fields.h"
#include "common/numbers.h"

#include <initializer_list>

namespace {

using H = TEntJwwHeader;

// Reads into each field in turn; a read past the end leaves the field as it was.
void I32s(ByteCursor& in, H& h, std::initializer_list<int H::*> fields) {
    for (int H::*f : fields)
        in.I32(h.*f);
}

void F64s(ByteCursor& in, H& h, std::initializer_list<double H::*> fields) {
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

} // namespace

TJwwReader::TJwwReader(TJwwData& doc, ByteCursor& in, TJwwReadReport& report)
    : TJwwArchiveReader(in, 0, report), doc(doc) {}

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
    I32s(in, h, {&H::nZumen, &H::nWriteGLay});
    ReadLayerTables();
    ReadPrintAndGrid();
    ReadNames();
    ReadViews();
    ReadPenTables();
    ReadSwitches();
    ReadExtendedTables();
    ReadTextSettings();
    return in.Failed() ? Fail(kJwwFileIoError) : true;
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
    I32s(in, h, {&H::lnSunpou1, &H::lnSunpou2, &H::lnSunpou3, &H::lnSunpou4, &H::lnSunpou5});
    in.Skip(4);
    in.I32(h.nMaxDrawWid);
    DeriveSenHaba(h);
    F64s(in, h, {&H::DPPrtGenten_x, &H::DPPrtGenten_y, &H::dPrtBairitsu});
    I32s(in, h, {&H::nPrtSet, &H::nMemoriMode});
    F64s(in, h,
         {&H::dMemoriHyoujiMin, &H::dMemoriX, &H::dMemoriY, &H::DpMemoriKjTen_x,
          &H::DpMemoriKjTen_y});
}

void TJwwReader::ReadNames() {
    for (TEntJwwLayer& lay : doc.EntLay)
        lay.aStrLayName = ReadStrClean();
    for (TEntJwwLayerGroup& grp : doc.EntLgrp)
        grp.aStrGLayName = ReadStrClean();
}

void TJwwReader::ReadViews() {
    H& h = doc.Enthd;
    F64s(in, h, {&H::dKageLevel, &H::dKageIdo});
    I32s(in, h, {&H::nKage9_15JiFlg});
    F64s(in, h, {&H::dKabeKageLevel});
    if (Has(JwwFeature::TenkuuZu)) F64s(in, h, {&H::dTenkuuZuLevel, &H::dTenkuuZuEnkoR});
    I32s(in, h, {&H::nMMTani3D});
    F64s(in, h,
         {&H::dBairitsu, &H::DPGenten_x, &H::DPGenten_y, &H::dHanniBairitsu, &H::DPHanniGenten_x,
          &H::DPHanniGenten_y});
    const bool eight = Has(JwwFeature::ZoomJump8);
    for (int i = 1; i <= (eight ? 8 : 4); ++i) {
        in.F64(h.dZoomJumpBairitsu[i]);
        in.F64(h.DPZoomJumpGenten_x[i]);
        in.F64(h.DPZoomJumpGenten_y[i]);
        if (eight) in.I32(h.nZoomJumpGLay[i]);
    }
    if (eight) {
        F64s(in, h, {&H::dDm11, &H::dDm12, &H::dDm13});
        I32s(in, h, {&H::lnDm1});
        F64s(in, h, {&H::dDm21, &H::dDm22, &H::dMojiBG});
        I32s(in, h, {&H::nMojiBG});
    }
    for (double& d : h.adFukusenSuuchi)
        in.F64(d);
    F64s(in, h, {&H::dRyougawaFukusenTomeDe});
}

void TJwwReader::ReadPenTables() {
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
    I32s(in, h,
         {&H::nDrawGamenTen, &H::nDrawPrtTen, &H::nBitMapFirstDraw, &H::nGyakuDraw,
          &H::nGyakuSearch, &H::nColorPrint, &H::nLayJunPrint, &H::nColJunPrint, &H::nPrtRenzoku,
          &H::nPrtKyoutsuuGray});
    int dpi = 0;
    if (in.I32(dpi)) {
        h.nPrtDpi = dpi / 10;
        h.nPrtDispOnlyNonDraw = dpi % 10;
    }
    if (Has(JwwFeature::EyeSettings)) {
        I32s(in, h,
             {&H::lnDrawTime, &H::nEyeInit, &H::dEye_H_Ichi_1, &H::dEye_H_Ichi_2,
              &H::dEye_H_Ichi_3});
        F64s(in, h,
             {&H::dEye_Z_Ichi_1, &H::dEye_Y_Ichi_1, &H::dEye_Z_Ichi_2, &H::dEye_Y_Ichi_2,
              &H::dEye_V_Ichi_3});
    }
    if (Has(JwwFeature::SunpoBoxSizes))
        F64s(in, h, {&H::dSenNagasaSnpou, &H::dBoxSunpouX, &H::dBoxSunpouY, &H::dEnHankeiSnpou});
    if (Has(JwwFeature::SolidColor)) I32s(in, h, {&H::nSolidNinniColor, &H::SolidColor});
}

void TJwwReader::ReadExtendedTables() {
    if (!Has(JwwFeature::ExtendedTables)) return;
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
    F64s(in, h, {&H::dMojiSizeX, &H::dMojiSizeY, &H::dMojiKankaku});
    h.dMojiSizeX = FiniteOr(h.dMojiSizeX, 3.0);
    h.dMojiSizeY = FiniteOr(h.dMojiSizeY, 3.0);
    h.dMojiKankaku = FiniteOr(h.dMojiKankaku, 0);
    I32s(in, h, {&H::nMojiColor, &H::nMojiShu});
    F64s(in, h, {&H::dMojiSeiriGyouKan, &H::dMojiSeiriSuu});
    I32s(in, h, {&H::nMojiKijunZureOn});
    F64s(in, h,
         {&H::adMojiKijunZureX0, &H::adMojiKijunZureX1, &H::adMojiKijunZureX2,
          &H::adMojiKijunZureY0, &H::adMojiKijunZureY1, &H::adMojiKijunZureY2});
}
