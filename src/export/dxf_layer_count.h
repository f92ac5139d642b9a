#pragma once

#include "common/basic_types.h"

#include <QList>

// Counts, for each of the 256 Jw_cad layers (group * 16 + layer), how often each colour number
// and line-type position occurs, and entities per layer group, so that an export can give each
// DXF layer the colour and line type its entities use most.
struct TJwLayerCount_Work {
    int coln = 0;
    QList<int> col;  // counter c - 1 for colour number c
    int colmax = 0;  // highest colour count
    int colman = -1; // its counter, -1 when none
    int ltpn = 0;
    QList<int> ltp; // counter p - 1 for line-type position p
    int ltpmax = 0;
    int ltpman = -1;
};

class TJwLayerCount {
public:
    TJwLayerCount();

    // Counters for the JWC pens (7 colours, 17 line types) or the JWW colours (265 colours,
    // 49 line types); all zero.
    void JWC_Init();
    void JWW_Init();
    // co a JWC pen number; lt < 0 counts no line type. Layers outside 0..255 are not counted.
    void JWC_CountUp(int ly, int co, int lt);
    // co an opaque colour; lt < 0 counts no line type. Groups or layers outside 0..15 are not
    // counted.
    void JWW_CountUp(int lg, int ly, Cardinal co, int lt);
    // The most used colour and line type of every layer (ties to the lower counter) and the
    // group with the most entities other than gnmaxr (ties to the lower group).
    void CaluMax();

    QList<TJwLayerCount_Work> cn; // 256 layers
    QList<int> gn;                // 16 groups
    int gnmax = -1;
    int gnmaxr = -1; // a group left out of the choice of gnmax

private:
    void Init(int colours, int ltypes);
    void CountUp(int n, int colourNo, int lt, int ltypePos);
};
