/*
 * Lists the values of the JWC text header blocks 2–4 and the JWK block 2 as visitor templates, so
 * a single order serves both reading and writing. Changing any order here changes the file layout
 * for both sides at once. With a const header, f receives const references.
 */
#pragma once

#include "dos/jwc_records.h"

// The values of the text header blocks, in file order, described once for the reader and the
// writer: each block calls f(kind, field) for each of its values, with the header const or not.

enum class TParaKind { Int, Num, Address };

template <class H, class F>
void JwcBlock2(H& h, F&& f) {
    // Each braced list of pointers deduces one std::initializer_list<T*>, so every member in a
    // list must have the same type, or the code will not compile.
    for (auto* v : {&h.lineCount, &h.arcCount, &h.mojiCount, &h.tenCount, &h.vtenCount, &h.curFno,
                    &h.curMfno, &h.curMlcol, &h.curMpcol})
        f(TParaKind::Int, *v);
    f(TParaKind::Num, h.wLayScale);
    for (auto* v : {&h.wLayNo, &h.psize, &h.lcol, &h.ltyp})
        f(TParaKind::Int, *v);
    for (auto* v : {&h.plotOrgX, &h.plotOrgY, &h.lpitch1, &h.lpitch2})
        f(TParaKind::Num, *v);
    f(TParaKind::Int, h.drawtime);
    // Only indices 1..6 are visited; penWidth[0] is neither read nor written.
    for (int k = 1; k <= 6; ++k)
        f(TParaKind::Int, h.penWidth[k]);
    for (auto* v : {&h.gridX, &h.gridY, &h.gridOrgX, &h.gridOrgY, &h.gridScale})
        f(TParaKind::Num, *v);
    f(TParaKind::Int, h.drawWidth);
    f(TParaKind::Int, h.flgPthin);
}

template <class H, class F>
void JwcBlock3(H& h, F&& f) {
    for (auto* v : {&h.mvDist, &h.mtDist, &h.arLen, &h.arAng})
        f(TParaKind::Num, *v);
    for (auto* v : {&h.locMR, &h.flgMconma, &h.flgMzeros, &h.typLside, &h.mvUnit, &h.mvKeta})
        f(TParaKind::Int, *v);
    for (auto* v : {&h.sOfsetXL, &h.sOfsetXM, &h.sOfsetXR, &h.sOfsetYD, &h.sOfsetYM, &h.sOfsetYT})
        f(TParaKind::Num, *v);
    for (auto* v : {&h.s1len, &h.sOrgXm, &h.sOrgYm})
        f(TParaKind::Int, *v);
    f(TParaKind::Num, h.dlinDistB);
    // dlinDist[0] is skipped; dlinDistB is written before the five others.
    for (int k = 1; k <= 5; ++k)
        f(TParaKind::Num, h.dlinDist[k]);
    for (auto* v : {&h.svScrnOX, &h.svScrnOY, &h.svScrnScl})
        f(TParaKind::Num, *v);
}

template <class H, class F>
void JwcBlock4(H& h, F&& f) {
    // The two buffer addresses are their own kind, so the reader and writer can handle them apart
    // from plain numbers.
    f(TParaKind::Address, h.sBufAdr1);
    f(TParaKind::Address, h.sBufAdr2);
    for (auto* v : {&h.subZm0X, &h.subZm0Y, &h.subZm0S, &h.subZm1X, &h.subZm1Y, &h.subZm1S,
                    &h.subZm2X, &h.subZm2Y, &h.subZm2S, &h.subZm3X, &h.subZm3Y, &h.subZm3S,
                    &h.subZm4X, &h.subZm4Y, &h.subZm4S, &h.hiIdo, &h.hiHi, &h.hiTaka})
        f(TParaKind::Num, *v);
    f(TParaKind::Int, h.flgHok);
    f(TParaKind::Int, h.flg25Dm);
}

template <class H, class F>
void JwkBlock2(H& h, F&& f) {
    // The JWK counts run line, arc, point, text, unlike JWC block 2, which puts text before point.
    for (auto* v : {&h.lineCount, &h.arcCount, &h.tenCount, &h.mojiCount})
        f(TParaKind::Int, *v);
    for (auto* v : {&h.org_x, &h.org_y, &h.dispScale})
        f(TParaKind::Num, *v);
    f(TParaKind::Int, h.strSpace);
    f(TParaKind::Num, h.scale);
}
