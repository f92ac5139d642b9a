#pragma once

#include "common/basic_types.h"
#include "common/drawing_info.h"

#include <QString>

#include <cmath>
#include <functional>

class TgraAttribute;

// How a document is exported to DXF, handed to the export as one value: the export reads these
// and the document, nothing of the viewer's state. Zero, empty or non-finite sizes and a
// negative reference group stand for the drawing's own values (ResolvedFor… in the exports).
// A size or scale the export can take as it is; any other stands for its default.
inline bool UsableSize(double v) {
    return std::isfinite(v) && v > 0;
}

struct TDxfExportSettings {
    double DxfPaperW = 0, DxfPaperH = 0; // paper in millimetres; 0: the drawing's paper
    int DxfSpaceMode = 0;      // 0 model space, 1 reference group on paper + viewports, 2 layouts
    int DxfBaseGroup = -1;     // the reference layer group; -1: the group the drawing writes to
    int DxfLayerNameRule = 2;  // 2: "group-layer" by their names, as users know them
    int DxfTenType = 0;        // how points are exported
    double DxfTenRadius = 0.5; // radius of point circles in millimetres
    int DxfMojiStyle = 0;      // text style mode 0..2
    bool DxfMojiExp1 = true;   // text variables become their values
    bool DxfMojiExp2 = true;   // fitted texts and control codes are laid out
    bool DxfJoinLines = false; // grouped lines and arcs become polylines
    bool DxfDimGroups = true;  // grouped dimension parts become DXF dimensions
    double DxfFrameW = 0, DxfFrameH = 0; // a drawing frame at 100 %; 0: the paper
    QString DxfAppName = QStringLiteral("rurozu");

    // The drawing's own file, whose name, folder and times the text variables show.
    QString sourceName;
    // The moment of the export, for the text variables of the current date.
    TDateTime now = 0;
    // The user text variables, as the viewer shows them.
    TRefVars refVars;
    // The pens the drawing is drawn with (its colours become the DXF colours); the default
    // pens when none is given.
    const TgraAttribute* attributes = nullptr;
    // The size in pixels of the image file a drawing names, found where the viewer would find
    // it (file then names that place); false when it cannot be measured. Images are left out
    // when it is not set.
    std::function<bool(QString& file, int& width, int& height)> imageSize;
};
