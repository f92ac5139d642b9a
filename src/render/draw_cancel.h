#pragma once

#include "graphics/tgraph2.h"

// The draw-all loops ask every kCancelStride entities whether their render was cancelled: often
// enough to stop within milliseconds, rarely enough to cost nothing.
constexpr int kCancelStride = 4096;

// True when entity i of a loop is one to ask at and the render of g was cancelled.
inline bool CancelledAt(const TGraph2& g, int i) {
    return i % kCancelStride == 0 && g.Cancelled();
}
