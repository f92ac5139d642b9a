#pragma once

#include "dxf/dxf_export_settings.h"

#include <QString>

class TJwDocument;

// Any open drawing written as a DXF file, as the window and the command-line tool offer it:
// the export of the document's kind, with the drawing's own pens and its pictures found where
// the viewer finds them. source is the drawing's file. False, with error saying why, when the
// file could not be written (an existing one is then left as it was).
bool ExportDocumentDxf(const TJwDocument& doc, const QString& source, const QString& outPath,
                       int version, TDxfExportSettings settings, QString& error);
