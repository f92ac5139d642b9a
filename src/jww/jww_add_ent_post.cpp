#include "jww/jws_data.h"
#include "jww/jww_contents.h"
#include "jww/jww_data.h"

bool TJwwData::AddEntPost() {
    const bool ok = TrimToCounts();
    MakeBlockTree();
    return ok;
}

// The extents take the contents of block references through the block tree, so the tree is
// brought up to date first: a figure built from nothing has none yet, and its references would
// count for nothing.
bool TJwsData::AddEntPost() {
    const bool ok = TrimToCounts();
    MakeBlockTree();
    if (Enthd.n1 + Enthd.n2 > 0) {
        const TExtents e = GetMinMaxZahyo(ContentsOf(*this), Enthd.BasePoint_x, Enthd.BasePoint_y);
        Enthd.Mx1 = e.ExtX1;
        Enthd.My1 = e.ExtY1;
        Enthd.Mx2 = e.ExtX2;
        Enthd.My2 = e.ExtY2;
    }
    return ok;
}
