#include "dos/dos_builders.h"
#include "dos/dos_extents.h"
#include "dos/dos_reader.h"
#include "dos/jwk_data.h"

#include "common/globals.h"

#include <algorithm>
#include <cmath>

void TJwkData::DataDefaultSet() {
    const TEntJwkHeader kept = Enthd;
    Enthd = TEntJwkHeader();
    Enthd.jwID = QStringLiteral("jw_cad(c)sym...........................");
    Enthd.lineCount = kept.lineCount;
    Enthd.arcCount = kept.arcCount;
    Enthd.tenCount = kept.tenCount;
    Enthd.mojiCount = kept.mojiCount;
    ResetMojiTypes();
}

bool TJwkData::AddEntPre() {
    DosMakeRoom(*this);
    return true;
}

// The display scale shows the symbol's larger side as 100.
bool TJwkData::AddEntPost() {
    CutToFilled(*this);
    if (lineN + arcN + tenN + mojiN > 0) {
        GetMinMaxZahyo(*this);
        const double v = std::max(std::fabs(ExtX2 - ExtX1), std::fabs(ExtY2 - ExtY1));
        if (v > 1e-10) Enthd.dispScale = float(100 / v);
    }
    return true;
}

bool TJwkData::AddEntLine(int lg, int ly, int co, int tp, int fl, double px1, double py1,
                          double px2, double py2) {
    DosAppend(EntLine, lineN, DosBuildLine(lg, ly, co, tp, fl, px1, py1, px2, py2));
    return true;
}

bool TJwkData::AddEntArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr,
                         double ph, double psa, double pea, double pka) {
    DosAppend(EntArc, arcN, DosBuildArc(lg, ly, co, tp, fl, px, py, pr, ph, psa, pea, pka));
    return true;
}

bool TJwkData::AddEntMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2,
                          double py2, const QString& ps) {
    DosAppend(EntMoji, mojiN, DosBuildMoji(lg, ly, mn, fl, px1, py1, px2, py2, ps));
    return true;
}

bool TJwkData::AddEntTen(int lg, int ly, int co, int fl, double px, double py) {
    DosAppend(EntTen, tenN, DosBuildTen(lg, ly, co, fl, px, py));
    return true;
}
