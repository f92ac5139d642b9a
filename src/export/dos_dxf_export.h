#pragma once

#include "dxf/dxf_export_settings.h"

#include <QString>

class TJwcData;
class TJwkData;

// DXF export of the DOS-era documents: a drawing (.jwc) or a symbol (.jwk) written as the DXF
// file FName of version Ver (0 R12, 1 2000, any other 2007). The export reads the document and
// the settings only; the file is replaced only once it is complete. False, with error set when
// given, when it could not be written.
//
// A drawing keeps its layer groups: every group at its own scale, the reference group on
// paper in space mode 1. A symbol is always in model space, its coordinates as stored and only
// its sizes multiplied by its scale.
bool JwcFileOutDXF(const TJwcData& d, const QString& FName, int Ver, const TDxfExportSettings& s,
                   QString* error = nullptr);
bool JwkFileOutDXF(const TJwkData& d, const QString& FName, int Ver, const TDxfExportSettings& s,
                   QString* error = nullptr);

// The settings with the document's own values for the ones left open: a paper size that is not
// a positive number is the drawing's paper (a symbol has none and takes A4, the DXF model's
// own), a reference group outside 0..15 the group the drawing writes to (group 0 for a symbol),
// a point radius that is not a positive number the default one, and a space mode other than
// 0..2 model space only (always, for a symbol).
TDxfExportSettings ResolvedForJwc(const TDxfExportSettings& s, const TJwcData& d);
TDxfExportSettings ResolvedForJwk(const TDxfExportSettings& s);
