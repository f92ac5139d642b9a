/*
 * Sets up a symbol's header defaults and derives its display scale from the records once they are
 * built. DataDefaultSet rebuilds the header while keeping the four counts, and AddEntPost
 * recomputes dispScale from the extents.
 */
#include "dos/dos_builders.h"
#include "dos/dos_extents.h"
#include "dos/dos_reader.h"
#include "dos/jwk_data.h"

#include <algorithm>
#include <cmath>

void TJwkData::DataDefaultSet() {
    // The old header is copied first because assigning a fresh TEntJwkHeader would zero the
    // counts.
    const TEntJwkHeader kept = Enthd;
    Enthd = TEntJwkHeader();
    Enthd.jwID = QStringLiteral("jw_cad(c)sym...........................");
    Enthd.lineCount = kept.lineCount;
    Enthd.arcCount = kept.arcCount;
    Enthd.tenCount = kept.tenCount;
    Enthd.mojiCount = kept.mojiCount;
    ResetMojiTypes();
}

// The display scale shows the symbol's larger side as 100.
bool TJwkData::AddEntPost() {
    CutToFilled(*this);
    if (lineN + arcN + tenN + mojiN > 0) {
        const TExtents e = GetMinMaxZahyo(*this);
        // Example: extents 40 wide and 25 high give v = 40 and dispScale = 100 / 40 = 2.5. A
        // symbol whose extents have no size keeps its dispScale, so there is no division by zero.
        const double v = std::max(std::fabs(e.ExtX2 - e.ExtX1), std::fabs(e.ExtY2 - e.ExtY1));
        if (v > 1e-10) Enthd.dispScale = float(100 / v);
    }
    return true;
}
