#pragma once

#include <QString>

#include <array>

// The drawing header of a JWW file, in file order. The initial values are the blank values of
// an empty document; fields of rows that an older version does not store keep them. Arrays that
// the file numbers from 1 keep that numbering (entry 0 unused). Further terms: Memori grid,
// Kage shadow, Tenkuu sky view, Fukusen multi-line, Zure offset, Prt print, Zumen paper.
struct TEntJwwHeader {
    QString jwID;
    int jwVer = 0;
    QString strMemo;
    int nZumen = 0;
    int nWriteGLay = 0;
    int lnSunpou1 = 0, lnSunpou2 = 0, lnSunpou3 = 0, lnSunpou4 = 0, lnSunpou5 = 0;
    int nMaxDrawWid = 0;
    bool bSenHaba100 = false; // derived from nMaxDrawWid
    int nMaxDrawWidBak = 0;   // derived from nMaxDrawWid
    double DPPrtGenten_x = 0, DPPrtGenten_y = 0;
    double dPrtBairitsu = 1.0;
    int nPrtSet = 0, nMemoriMode = 0;
    double dMemoriHyoujiMin = 1.0, dMemoriX = 1.0, dMemoriY = 1.0;
    double DpMemoriKjTen_x = 0, DpMemoriKjTen_y = 0;
    double dKageLevel = 0, dKageIdo = 0;
    int nKage9_15JiFlg = 0;
    double dKabeKageLevel = 0;
    double dTenkuuZuLevel = 0, dTenkuuZuEnkoR = 0;
    int nMMTani3D = 0;
    double dBairitsu = 1.0, DPGenten_x = 0, DPGenten_y = 0;
    double dHanniBairitsu = 1.0, DPHanniGenten_x = 0, DPHanniGenten_y = 0;
    std::array<double, 9> dZoomJumpBairitsu{0, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<double, 9> DPZoomJumpGenten_x{};
    std::array<double, 9> DPZoomJumpGenten_y{};
    std::array<int, 9> nZoomJumpGLay{0, -1, -1, -1, -1, -1, -1, -1, -1};
    double dDm11 = 0, dDm12 = 0, dDm13 = 0;
    int lnDm1 = 0;
    double dDm21 = 0, dDm22 = 0;
    double dMojiBG = 0;
    int nMojiBG = 0;
    std::array<double, 10> adFukusenSuuchi{};
    double dRyougawaFukusenTomeDe = 0;
    int nDrawGamenTen = 0, nDrawPrtTen = 0, nBitMapFirstDraw = 0, nGyakuDraw = 0;
    int nGyakuSearch = 0, nColorPrint = 0, nLayJunPrint = 0, nColJunPrint = 0;
    int nPrtRenzoku = 0, nPrtKyoutsuuGray = 0;
    int nPrtDpi = 0, nPrtDispOnlyNonDraw = 0;
    int lnDrawTime = 0; // editing time in seconds
    int nEyeInit = 0;
    int dEye_H_Ichi_1 = 0, dEye_H_Ichi_2 = 0, dEye_H_Ichi_3 = 0;
    double dEye_Z_Ichi_1 = 0, dEye_Y_Ichi_1 = 0, dEye_Z_Ichi_2 = 0, dEye_Y_Ichi_2 = 0;
    double dEye_V_Ichi_3 = 0;
    double dSenNagasaSnpou = 0, dBoxSunpouX = 0, dBoxSunpouY = 0, dEnHankeiSnpou = 0;
    int nSolidNinniColor = 0, SolidColor = 0;
    double dMojiSizeX = 0, dMojiSizeY = 0, dMojiKankaku = 0;
    int nMojiColor = 0, nMojiShu = 0;
    double dMojiSeiriGyouKan = 0, dMojiSeiriSuu = 0;
    int nMojiKijunZureOn = 0;
    double adMojiKijunZureX0 = 0, adMojiKijunZureX1 = 0, adMojiKijunZureX2 = 0;
    double adMojiKijunZureY0 = 0, adMojiKijunZureY1 = 0, adMojiKijunZureY2 = 0;
    // Not in the file: the number of entries of EntNo and of EntBlockDef.
    int n1 = 0, n2 = 0;
};
