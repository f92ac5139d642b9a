/*
 * Reports the width and height of the paper for the document's sheet code, as PaperSizeOrA0 gives
 * them.
 */
#include "jww/jww_data.h"

#include "common/paper_sizes.h"

void TJwwData::GetPaperSize(double& px, double& py) const {
    const TPaperSize& p = PaperSizeOrA0(Enthd.nZumen);
    px = p.px;
    py = p.py;
}
