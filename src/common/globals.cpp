/*
 * Defines the per-thread state declared in globals.h and three operations on it: putting it back
 * to start-up values, capturing it as a TGlobalsCopy, and adopting such a copy. The initialisers,
 * ResetGlobals, CopyGlobals and AdoptGlobals each list the variables separately, so a new variable
 * has to be added to every list that should carry it.
 */
#include "common/globals.h"

// The initial values are the start-up values, so that every new thread starts where
// ResetGlobals puts a thread.
thread_local constinit double ViewW = 0, ViewH = 0, ViewScale = 1;
thread_local constinit double ViewX1 = 0, ViewY1 = 0, ViewX2 = 0, ViewY2 = 0;
thread_local constinit double ExtX1 = -200, ExtY1 = -200, ExtX2 = 200, ExtY2 = 200;
thread_local constinit TgraAttribute* GraAtt = nullptr;
thread_local constinit TGraph2* Graph = nullptr;
thread_local QVector<double> WldPts;
thread_local constinit int WldPtN = 0;
thread_local QVector<QPointF> ScrPts;
thread_local constinit int ScrPtN = 0;
thread_local QString ExePath, ExeDir, TempDir;
thread_local QString CurFileName;
thread_local constinit TDateTime CurFileTime = 0;
thread_local QString DrawTimeText, MemoLine1, MemoRest, MemoText;
thread_local constinit double PrintScale = 1, CurGLayScale = 1;
thread_local QVector<TRefVarEntry> RefVars;
thread_local constinit int RefVarN = 0;

// Each value here must equal the matching initialiser above, or a fresh thread and a reset thread
// would start differently.
void ResetGlobals() {
    ViewW = ViewH = 0;
    ViewScale = 1;
    ViewX1 = ViewY1 = ViewX2 = ViewY2 = 0;
    ExtX1 = ExtY1 = -200;
    ExtX2 = ExtY2 = 200;
    GraAtt = nullptr;
    Graph = nullptr;
    WldPts.clear();
    WldPtN = 0;
    ScrPts.clear();
    ScrPtN = 0;
    ExePath.clear();
    ExeDir.clear();
    TempDir.clear();
    CurFileName.clear();
    CurFileTime = 0;
    DrawTimeText.clear();
    MemoLine1.clear();
    MemoRest.clear();
    MemoText.clear();
    PrintScale = 1;
    CurGLayScale = 1;
    RefVars.clear();
    RefVarN = 0;
}

TGlobalsCopy CopyGlobals() {
    // Positional aggregate initialisation: the values must follow TGlobalsCopy's member order, and
    // Graph, WldPts, WldPtN, ScrPts and ScrPtN are left out.
    return {ViewW,      ViewH,        ViewScale,   ViewX1,       ViewY1,    ViewX2,   ViewY2,
            ExtX1,      ExtY1,        ExtX2,       ExtY2,        GraAtt,    ExePath,  ExeDir,
            TempDir,    CurFileName,  CurFileTime, DrawTimeText, MemoLine1, MemoRest, MemoText,
            PrintScale, CurGLayScale, RefVars,     RefVarN};
}

void AdoptGlobals(const TGlobalsCopy& c) {
    ViewW = c.viewW;
    ViewH = c.viewH;
    ViewScale = c.viewScale;
    ViewX1 = c.viewX1;
    ViewY1 = c.viewY1;
    ViewX2 = c.viewX2;
    ViewY2 = c.viewY2;
    ExtX1 = c.extX1;
    ExtY1 = c.extY1;
    ExtX2 = c.extX2;
    ExtY2 = c.extY2;
    // Only the pointer is taken, so both threads read the one attribute table.
    GraAtt = c.graAtt;
    ExePath = c.exePath;
    ExeDir = c.exeDir;
    TempDir = c.tempDir;
    CurFileName = c.curFileName;
    CurFileTime = c.curFileTime;
    DrawTimeText = c.drawTimeText;
    MemoLine1 = c.memoLine1;
    MemoRest = c.memoRest;
    MemoText = c.memoText;
    PrintScale = c.printScale;
    CurGLayScale = c.curGLayScale;
    // RefVarN comes from the same copy, so it keeps matching RefVars.
    RefVars = c.refVars;
    RefVarN = c.refVarN;
}
