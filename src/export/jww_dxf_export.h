#pragma once

#include "dxf/dxf_export_settings.h"

#include <QString>

class TJwwData;
class TJwsData;

// A JWW drawing or a JWS figure written as a DXF file of version Ver (0 R12, 1 2000, other
// values 2007), all of it or nothing: a failed export leaves an existing FName as it was and
// says why in error. The document is only read.
bool JwwFileOutDXF(const TJwwData& d, const QString& FName, int Ver, const TDxfExportSettings& s,
                   QString* error = nullptr);
bool JwsFileOutDXF(const TJwsData& d, const QString& FName, int Ver, const TDxfExportSettings& s,
                   QString* error = nullptr);
