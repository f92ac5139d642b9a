/*
 * Looks paper codes up by linear search in a fixed table; codes 5 to 7 and any code absent from it
 * find nothing.
 */
#include "common/paper_sizes.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr TPaperSize kPaperSizes[] = {
    {0, 1189, 841},   {1, 841, 594},     {2, 594, 420},      {3, 420, 297},
    {4, 297, 210},    {8, 1682, 1189},   {9, 2378, 1682},    {10, 3364, 2378},
    {11, 4756, 3364}, {12, 10000, 7073}, {13, 50000, 35366}, {14, 100000, 70732},
};

} // namespace

const TPaperSize* FindPaperSize(int code) {
    const auto* hit = std::find_if(std::begin(kPaperSizes), std::end(kPaperSizes),
                                   [code](const TPaperSize& p) { return p.code == code; });
    return hit != std::end(kPaperSizes) ? hit : nullptr;
}

const TPaperSize& PaperSizeOrA0(int code) {
    const TPaperSize* p = FindPaperSize(code);
    // Falls back to the first table entry, code 0, so A0 has to stay first.
    return p ? *p : kPaperSizes[0];
}
