#pragma once

#include "common/basic_types.h"
#include "graphics/gra_attribute.h"
#include "jww/jww_data.h"
#include "render/jw_document.h"

// A JWW drawing brings its own pens and line types: these copy them into the graphic attribute
// table. A drawing without the tables leaves the table as it is. JWC, JWK and JWS documents bring
// none and get the defaults instead.

// Pens 1..8 and 101..356: colour, width and point radius. coljww 1 takes the screen pens, 2 the
// printer pens, any other value nothing. A near-black or near-white background of the drawing
// switches att's background and sets colback (1 black, 0 white); any other keeps both.
void JwwFileColorSet(const TJwwData& doc, TgraAttribute& att, int coljww, int c300dpi,
                     int& colback);

// Line types 1..9, 11..19 and 31..62. ltypjww 1 takes the screen pitches, 2 the printer pitches,
// any other value nothing; ltypmmdot is the dot size (mm) unless the drawing states its printer's.
void JwwFileLtypeSet(const TJwwData& doc, TgraAttribute& att, int ltypjww, int c300dpi,
                     double ltypmmdot);

// A 32-dot pattern, bit 31 first, as runs of equal bits: set bits are dashes (positive), clear
// bits gaps (negative), each dotLength (mm) per bit. Gives seg 1..32, pa and pit; amp is 0.
TtamsaLtype JwwLtypeDecode(Cardinal bits, double dotLength);

// The default pens and line types for JWC and JWK drawings (switches coljwc, ltypjwc) and for JWS
// figures (coljws, ltypjws). The pens follow the background the last document left.
void JwcFileColorSet(TgraAttribute& att, const TViewSwitches& sw);
void JwcFileLtypeSet(TgraAttribute& att, const TViewSwitches& sw);
void JwsFileColorSet(TgraAttribute& att, const TViewSwitches& sw);
void JwsFileLtypeSet(TgraAttribute& att, const TViewSwitches& sw);
