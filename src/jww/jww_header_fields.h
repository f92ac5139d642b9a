/*
 * Lists, for each run of consecutive header fields of one type, pointers to those members in the
 * order they appear in the file. The header reader and writer each walk these arrays front to
 * back, with one read or write per member. Reordering, adding or removing an entry therefore
 * shifts every later byte of the header on both sides at once. Arrays typed int H::* are stored as
 * 32-bit ints and those typed double H::* as 64-bit doubles, so a member cannot sit in an array of
 * the other type.
 */
#pragma once

#include "jww/jww_header.h"

// Runs of header fields of one type, in file order, named once for the header reader and the
// header writer so that the two cannot drift apart.
namespace JwwHeaderFields {

using H = TEntJwwHeader;

inline constexpr int H::*kSunpou[] = {&H::lnSunpou1, &H::lnSunpou2, &H::lnSunpou3, &H::lnSunpou4,
                                      &H::lnSunpou5};
inline constexpr double H::*kPrint[] = {&H::DPPrtGenten_x, &H::DPPrtGenten_y, &H::dPrtBairitsu};
inline constexpr int H::*kPrintModes[] = {&H::nPrtSet, &H::nMemoriMode};
inline constexpr double H::*kMemori[] = {&H::dMemoriHyoujiMin, &H::dMemoriX, &H::dMemoriY,
                                         &H::DpMemoriKjTen_x, &H::DpMemoriKjTen_y};
inline constexpr double H::*kKage[] = {&H::dKageLevel, &H::dKageIdo};
inline constexpr double H::*kTenkuuZu[] = {&H::dTenkuuZuLevel, &H::dTenkuuZuEnkoR};
inline constexpr double H::*kViews[] = {&H::dBairitsu,       &H::DPGenten_x,
                                        &H::DPGenten_y,      &H::dHanniBairitsu,
                                        &H::DPHanniGenten_x, &H::DPHanniGenten_y};
inline constexpr double H::*kReserved1[] = {&H::dDm11, &H::dDm12, &H::dDm13};
// This run ends with dMojiBG, so that field is stored inside the reserved row; nMojiBG follows it
// as a separate int.
inline constexpr double H::*kReserved2[] = {&H::dDm21, &H::dDm22, &H::dMojiBG};
inline constexpr int H::*kSwitches[] = {&H::nDrawGamenTen,   &H::nDrawPrtTen,  &H::nBitMapFirstDraw,
                                        &H::nGyakuDraw,      &H::nGyakuSearch, &H::nColorPrint,
                                        &H::nLayJunPrint,    &H::nColJunPrint, &H::nPrtRenzoku,
                                        &H::nPrtKyoutsuuGray};
// All five entries, the dEye_H_Ichi ones included, are int members and go to the file as 32-bit
// ints.
inline constexpr int H::*kEyeInts[] = {&H::lnDrawTime, &H::nEyeInit, &H::dEye_H_Ichi_1,
                                       &H::dEye_H_Ichi_2, &H::dEye_H_Ichi_3};
inline constexpr double H::*kEyeDoubles[] = {
    &H::dEye_Z_Ichi_1, &H::dEye_Y_Ichi_1, &H::dEye_Z_Ichi_2, &H::dEye_Y_Ichi_2, &H::dEye_V_Ichi_3};
inline constexpr double H::*kSunpoBoxes[] = {&H::dSenNagasaSnpou, &H::dBoxSunpouX, &H::dBoxSunpouY,
                                             &H::dEnHankeiSnpou};
inline constexpr int H::*kSolidColor[] = {&H::nSolidNinniColor, &H::SolidColor};
inline constexpr int H::*kMojiCurrent[] = {&H::nMojiColor, &H::nMojiShu};
inline constexpr double H::*kMojiSeiri[] = {&H::dMojiSeiriGyouKan, &H::dMojiSeiriSuu};
inline constexpr double H::*kMojiZure[] = {&H::adMojiKijunZureX0, &H::adMojiKijunZureX1,
                                           &H::adMojiKijunZureX2, &H::adMojiKijunZureY0,
                                           &H::adMojiKijunZureY1, &H::adMojiKijunZureY2};

} // namespace JwwHeaderFields
