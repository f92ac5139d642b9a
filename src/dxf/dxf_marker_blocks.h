#pragma once

class TDXFmodel;

// The block "_TRANS_TEN" that points become when the model's tentyp is 2..6 (tenidx then holds
// its index), sized by tenrad.
void AddPointBlock(TDXFmodel& m);
// The 17 blocks "_TRANS_TMARKER_1" … "_TRANS_TMARKER11" that point markers refer to.
void AddMarkerBlocks(TDXFmodel& m);
