#pragma once

#include "common/basic_types.h"

#include <array>

class TDXFmodel;

// The standard content of every DXF export: the AutoCAD Color Index palette and the mappings
// of Jw_cad colours, pens, line types and widths, and the line types, layers and text styles
// every export starts with.

// Index = ACI colour number, each 0xFF000000 + R * 65536 + G * 256 + B.
const std::array<Cardinal, 256>& AciPalette();

// The colour number nearest to the opaque colour c: an exact match first, ties to the lower
// number, never 0 (black-and-white is 7).
int AciOfColor(Cardinal c);
// The colour number of a Jw_cad standard pen; pens outside 1..6 count as pen 2.
int AciOfPen(int n);
// The 1-based line-type position of a JWC and of a JWW line type (1, continuous, when unknown).
int JwcLtypePos(int t);
int JwwLtypePos(int t);
// The DXF line weight for a pen width in hundredths of a millimetre.
int LineWeightOf(int w);

// Line types 1..18.
void AddStdLtypes(TDXFmodel& m);
// Line types 19..32, the SXF set of the JWW family's exports.
void AddSxfLtypes(TDXFmodel& m);
// Layers "0", "DEFPOINTS", "HOJO" (auxiliary lines) and "VP" (viewports), indexes 0..3.
void AddDefLayers(TDXFmodel& m);
// Styles "Standard" and "Annotative".
void AddDefStyles(TDXFmodel& m);
