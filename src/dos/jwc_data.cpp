#include "dos/jwc_data.h"

#include "dos/dos_points.h"

#include "common/paper_sizes.h"
#include "graphics/gra_attribute.h"

#include <cmath>

namespace {

const char kJwcSignature[] = "jw_cad(c)data.......";

constexpr int kLayersPerGroup = 16;

// The layer state by the flags of the layer and its group (only bit 0 counts): hidden when
// either is not shown, else grey unless both may be searched.
int LayerState(const TEntJwcLayerGroup& g, const TEntJwcLayer& l) {
    if (!(g.dispF & 1) || !(l.dispF & 1)) return 3;
    return (g.srchF & 1) && (l.srchF & 1) ? 1 : 2;
}

} // namespace

TJwcData::TJwcData() : TJwDosData(kJwcSignature) {
    DataInit();
}

TJwcData::~TJwcData() {
    DataFree();
}

void TJwcData::DataInit() {
    EmptyRecords();
    Enthd = TEntJwcHeader();
    EntVten.clear();
    EntMjtp.clear();
    EntLgrp.clear();
    EntLay.clear();
}

void TJwcData::DataFree() {
    DataInit();
}

// After a failed header read the tables are empty and the layers keep their defaults.
void TJwcData::SetGAttLayer(TgraAttribute& GraAtt) const {
    GraAtt.SetDefaultLayer();
    const int n = int(qMin(EntLay.size(), EntLgrp.size() * kLayersPerGroup));
    for (int i = 0; i < n; ++i) {
        const int g = i / kLayersPerGroup;
        GraAtt.SetAttrLayer(i, LayerState(EntLgrp[g], EntLay[i]), 1 / GroupScale(g),
                            EntLgrp[g].name, EntLay[i].name);
    }
}

void TJwcData::GetPaperSize(double& px, double& py) const {
    const TPaperSize& p = PaperSizeOrA0(Enthd.psize);
    px = p.px;
    py = p.py;
}

std::span<const TEntJwcVten> TJwcData::VirtualPoints() const {
    const qsizetype n = std::clamp<qsizetype>(Enthd.vtenCount, 0, qMax(EntVten.size() - 1, 0));
    return {EntVten.data() + (n > 0 ? 1 : 0), std::size_t(n)};
}

double TJwcData::GroupScale(int group) const {
    if (group < 0 || group >= EntLgrp.size()) return 1;
    const double s = EntLgrp[group].scale;
    return s > 0 && std::isfinite(s) ? s : 1;
}

// Entries 1..n of the table, as VirtualPoints() bounds them.
template <class Map>
void TJwcData::MapVirtualPoints(Map map) {
    const int n = int(VirtualPoints().size());
    for (int i = 1; i <= n; ++i)
        MapPoint(EntVten[i], map);
}

void TJwcData::MoveEntALL(double dx, double dy) {
    MapRecordPoints(FilledRecords(*this), MoveBy(dx, dy));
    MapVirtualPoints(MoveBy(dx, dy));
}

// Text types and flatness stay.
void TJwcData::ScaleEntALL(double cx, double cy, double sc) {
    MapRecordPoints(FilledRecords(*this), ScaleAbout(cx, cy, sc));
    ScaleRadii(FilledRecords(*this).arcs, sc);
    MapVirtualPoints(ScaleAbout(cx, cy, sc));
}
