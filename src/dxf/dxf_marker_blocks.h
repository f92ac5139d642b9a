#pragma once

#include <array>

class TDXFmodel;
struct TDXF_Ten;

// The block "_TRANS_TEN" that points become when the model's tentyp is 2..6 (tenidx then holds
// its index), sized by tenrad.
void AddPointBlock(TDXFmodel& m);
// The 17 blocks "_TRANS_TMARKER_1" … "_TRANS_TMARKER11" that point markers refer to.
void AddMarkerBlocks(TDXFmodel& m);

// The block definition each point of a model is written as: the marker block of its code, or
// the point block, as the model's tentyp says.
class TDxfPointBlocks {
public:
    explicit TDxfPointBlocks(const TDXFmodel& m);
    // The definition's index; kNotABlock for a point written as a POINT or CIRCLE; -1 when its
    // definition is missing.
    int Of(const TDXF_Ten& e) const;
    static constexpr int kNotABlock = -2;

private:
    std::array<int, 19> markers_{}; // marker code + 7 -> definition, -1 when missing
    bool asBlock_ = false;          // other points are references to the point block
    int pointBlock_ = -1;
};
