#pragma once

// The state the whole code base shares under the names it uses. Each thread has its own copy:
// the GUI thread's is the window's, and a thread that draws for another starts from a copy of
// that one's (CopyGlobals, AdoptGlobals), so that renders on several threads draw the same and
// never see each other's view, point buffers or scales. Nothing else in the program is global.

#include "common/basic_types.h"

#include <QPointF>
#include <QString>
#include <QVector>

class TGraph2;
class TgraAttribute;

// View state: panel size in pixels, pixels per drawing millimetre, and the drawing coordinates
// of the left, bottom, right and top window edges.
extern thread_local constinit double ViewW, ViewH, ViewScale;
extern thread_local constinit double ViewX1, ViewY1, ViewX2, ViewY2;

// Extents of the open document.
extern thread_local constinit double ExtX1, ExtY1, ExtX2, ExtY2;

// The graphic attribute table; owned by the main window (or by a test), not by this module.
// Renders only read it.
extern thread_local constinit TgraAttribute* GraAtt;

// The drawing surface of the render this thread draws; owned by whoever draws.
extern thread_local constinit TGraph2* Graph;

// Point buffers of the drawing surface: a caller fills one, calls a primitive and empties it.
// WldPts holds WldPtN points in drawing coordinates as x0, y0, x1, y1, …; ScrPts holds ScrPtN
// screen points.
extern thread_local QVector<double> WldPts;
extern thread_local constinit int WldPtN;
extern thread_local QVector<QPointF> ScrPts;
extern thread_local constinit int ScrPtN;

// The program's own path, its folder and the folder for extracted images (with a trailing "/").
extern thread_local QString ExePath, ExeDir, TempDir;

// One user text variable of the reference file: a name beginning "%%" and its value.
struct TRefVarEntry {
    QString name;
    QString value;
};

// Sources of the text variables.
extern thread_local QString CurFileName;
extern thread_local constinit TDateTime CurFileTime;
extern thread_local QString DrawTimeText, MemoLine1, MemoRest, MemoText;
extern thread_local constinit double PrintScale, CurGLayScale;
extern thread_local QVector<TRefVarEntry> RefVars;
extern thread_local constinit int RefVarN;

// Puts every variable above of the calling thread back to its start-up value (pointers to null).
// Tests call it.
void ResetGlobals();

// Everything above but the drawing surface and the point buffers, which belong to whoever draws.
struct TGlobalsCopy {
    double viewW, viewH, viewScale, viewX1, viewY1, viewX2, viewY2;
    double extX1, extY1, extX2, extY2;
    TgraAttribute* graAtt;
    QString exePath, exeDir, tempDir;
    QString curFileName;
    TDateTime curFileTime;
    QString drawTimeText, memoLine1, memoRest, memoText;
    double printScale, curGLayScale;
    QVector<TRefVarEntry> refVars;
    int refVarN;
};

// The calling thread's values, for a thread that is to draw as this one would.
TGlobalsCopy CopyGlobals();
// Gives the calling thread the values of c; its drawing surface and point buffers stay.
void AdoptGlobals(const TGlobalsCopy& c);
