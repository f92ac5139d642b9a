/*
 * Tallies colour numbers and line-type positions per layer, and entities per group, in fixed-size
 * counter lists. Init must run first: the constructor leaves each layer's counter lists empty, so
 * Bump would count nothing but the groups. CaluMax then picks each layer's most used colour and
 * line type, and the busiest group other than gnmaxr.
 */
#include "export/dxf_layer_count.h"

#include "dxf/dxf_tables.h"

namespace {

constexpr int kLayers = 256;
constexpr int kGroups = 16;

// The largest counter (strictly larger than the best so far, from 0) and its index.
void MaxOf(const QList<int>& counters, int& max, int& index) {
    // Because max starts at 0, a layer whose counters are all 0 keeps index -1. The strict
    // comparison gives ties to the lower index; for example, {2, 3, 3} gives index 1.
    max = 0;
    index = -1;
    for (qsizetype i = 0; i < counters.size(); ++i)
        if (counters[i] > max) {
            max = counters[i];
            index = int(i);
        }
}

void Bump(QList<int>& counters, int i) {
    // A colour or position beyond the counters is ignored, such as a colour number above 7 after
    // JWC_Init, and so is one below 1.
    if (i >= 0 && i < counters.size()) ++counters[i];
}

} // namespace

TJwLayerCount::TJwLayerCount() : cn(kLayers), gn(kGroups, 0) {}

void TJwLayerCount::Init(int colours, int ltypes) {
    for (TJwLayerCount_Work& w : cn)
        w = {colours, QList<int>(colours, 0), 0, -1, ltypes, QList<int>(ltypes, 0), 0, -1};
    gn.fill(0);
    gnmax = -1;
    gnmaxr = -1;
}

void TJwLayerCount::JWC_Init() {
    Init(7, 17);
}

void TJwLayerCount::JWW_Init() {
    Init(265, 49);
}

void TJwLayerCount::CountUp(int n, int colourNo, int lt, int ltypePos) {
    TJwLayerCount_Work& w = cn[n];
    Bump(w.col, colourNo - 1);
    if (lt >= 0) Bump(w.ltp, ltypePos - 1);
    // The group is counted even when neither the colour nor the line type was.
    ++gn[n / 16];
}

void TJwLayerCount::JWC_CountUp(int ly, int co, int lt) {
    if (ly < 0 || ly >= kLayers) return;
    CountUp(ly, AciOfPen(co), lt, JwcLtypePos(lt));
}

void TJwLayerCount::JWW_CountUp(int lg, int ly, Cardinal co, int lt) {
    if (lg < 0 || lg >= kGroups || ly < 0 || ly >= 16) return;
    CountUp(lg * 16 + ly, AciOfColor(co), lt, JwwLtypePos(lt));
}

void TJwLayerCount::CaluMax() {
    for (TJwLayerCount_Work& w : cn) {
        MaxOf(w.col, w.colmax, w.colman);
        MaxOf(w.ltp, w.ltpmax, w.ltpman);
    }
    int best = -1;
    gnmax = -1;
    for (int g = 0; g < kGroups; ++g)
        if (g != gnmaxr && gn[g] > best) {
            best = gn[g];
            gnmax = g;
        }
}
