#pragma once

#include "common/globals.h"
#include "graphics/tgraph2.h"

// The draw-all loops ask every kCancelStride entities whether their render was cancelled: often
// enough to stop within milliseconds, rarely enough to cost nothing.
constexpr int kCancelStride = 4096;

// True when entity i of a loop is one to ask at and the render of Graph was cancelled.
inline bool CancelledAt(int i) {
    return i % kCancelStride == 0 && Graph && Graph->Cancelled();
}
