#pragma once

// The process-wide state of the viewer, under the names the whole code base uses. Everything
// here belongs to the GUI thread; nothing else in the program is global.

#include "common/basic_types.h"

#include <QPointF>
#include <QString>
#include <QVector>

class TGraph2;
class TgraAttribute;

// View state: panel size in pixels, pixels per drawing millimetre, and the drawing coordinates
// of the left, bottom, right and top window edges.
extern double ViewW, ViewH, ViewScale;
extern double ViewX1, ViewY1, ViewX2, ViewY2;

// Extents of the open document.
extern double ExtX1, ExtY1, ExtX2, ExtY2;

// The graphic attribute table; owned by the main window (or by a test), not by this module.
extern TgraAttribute* GraAtt;

// The drawing surface of the latest repaint; owned by the main window.
extern TGraph2* Graph;

// Point buffers of the drawing surface: a caller fills one, calls a primitive and empties it.
// WldPts holds WldPtN points in drawing coordinates as x0, y0, x1, y1, …; ScrPts holds ScrPtN
// screen points.
extern QVector<double> WldPts;
extern int WldPtN;
extern QVector<QPointF> ScrPts;
extern int ScrPtN;

// The program's own path, its folder and the folder for extracted images (with a trailing "/").
extern QString ExePath, ExeDir, TempDir;

// One user text variable of the reference file: a name beginning "%%" and its value.
struct TRefVarEntry {
    QString name;
    QString value;
};

// Sources of the text variables.
extern QString CurFileName;
extern TDateTime CurFileTime;
extern QString DrawTimeText, MemoLine1, MemoRest, MemoText;
extern double PrintScale, CurGLayScale;
extern QVector<TRefVarEntry> RefVars;
extern int RefVarN;

// Puts every variable above back to its start-up value (pointers to null). Tests call it.
void ResetGlobals();
