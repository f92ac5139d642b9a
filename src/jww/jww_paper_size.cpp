#include "jww/jww_data.h"

#include <algorithm>
#include <iterator>

namespace {

struct PaperSize {
    int code;
    double px; // long side, mm
    double py; // short side, mm
};

// Codes 0..4 are A0..A4; the first row also serves every unknown code.
constexpr PaperSize kPaperSizes[] = {
    {0, 1189, 841},   {1, 841, 594},     {2, 594, 420},      {3, 420, 297},
    {4, 297, 210},    {8, 1682, 1189},   {9, 2378, 1682},    {10, 3364, 2378},
    {11, 4756, 3364}, {12, 10000, 7073}, {13, 50000, 35366}, {14, 100000, 70732},
};

} // namespace

void TJwwData::GetPaperSize(double& px, double& py) const {
    const auto* hit = std::find_if(std::begin(kPaperSizes), std::end(kPaperSizes),
                                   [this](const PaperSize& p) { return p.code == Enthd.nZumen; });
    const PaperSize& p = hit != std::end(kPaperSizes) ? *hit : kPaperSizes[0];
    px = p.px;
    py = p.py;
}
