#include "common/globals.h"

double ViewW, ViewH, ViewScale;
double ViewX1, ViewY1, ViewX2, ViewY2;
double ExtX1, ExtY1, ExtX2, ExtY2;
TgraAttribute* GraAtt;
TGraph2* Graph;
QVector<double> WldPts;
int WldPtN;
QVector<QPointF> ScrPts;
int ScrPtN;
QString ExePath, ExeDir, TempDir;
QString CurFileName;
TDateTime CurFileTime;
QString DrawTimeText, MemoLine1, MemoRest, MemoText;
double PrintScale, CurGLayScale;
QVector<TRefVarEntry> RefVars;
int RefVarN;

namespace {
// Static initialisation gives the start-up values before main() runs.
const bool initialised = (ResetGlobals(), true);
} // namespace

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
