/*
 * Covers the lifecycle and whole-symbol edits of a JWK symbol. Construction, DataInit and DataFree
 * all empty the records, reset the header and reload the program's fixed text types, and DataFree
 * then drops those types. Layer setup and moves convert between stored units and drawing
 * millimetres through Enthd.scale.
 */
#include "dos/jwk_data.h"

#include "graphics/gra_attribute.h"

namespace {

const char kJwkSignature[] = "jw_cad(c)sym........";

constexpr int kLayers = 256;

// Pen, width, height and spacing in 0.1 mm of text types 1..10 (the program's sizes of 2 to
// 10 mm); types 0 and 11 are empty.
const QVector<TEntJwcMojiType> kJwkMojiTypes = {
    {0, 0, 0, 0},    {1, 20, 20, 0},  {1, 25, 25, 5},    {2, 30, 30, 5},
    {2, 40, 40, 5},  {3, 50, 50, 10}, {3, 60, 60, 10},   {4, 70, 70, 10},
    {4, 80, 80, 10}, {5, 90, 90, 10}, {5, 100, 100, 10}, {0, 0, 0, 0},
};

} // namespace

TJwkData::TJwkData() : TJwDosData(kJwkSignature) {
    DataInit();
}

TJwkData::~TJwkData() {
    DataFree();
}

void TJwkData::DataInit() {
    EmptyRecords();
    Enthd = TEntJwkHeader();
    ResetMojiTypes();
}

void TJwkData::ResetMojiTypes() {
    // The whole fixed table is copied in, so any edited text types are replaced by the program's
    // defaults.
    EntMjtp = kJwkMojiTypes;
}

void TJwkData::DataFree() {
    DataInit();
    // DataInit has just refilled EntMjtp, so it is cleared afterwards.
    EntMjtp.clear();
}

void TJwkData::SetGAttLayer(TgraAttribute& GraAtt) const {
    GraAtt.SetDefaultLayer();
    for (int n = 0; n < kLayers; ++n)
        GraAtt.SetAttrLayer(n, 1, 1 / Enthd.scale);
}

void TJwkData::MoveEntALL(double dx, double dy) {
    // Millimetres become stored units by multiplying by scale. For example, dx = 5 with scale 10
    // moves every point by 50.
    MapRecordPoints(FilledRecords(*this), MoveBy(dx * Enthd.scale, dy * Enthd.scale));
}

void TJwkData::ScaleEntALL(double cx, double cy, double sc) {
    MapRecordPoints(FilledRecords(*this), ScaleAbout(cx, cy, sc));
    // Radii are scaled on their own after the points, by the same factor sc.
    ScaleRadii(FilledRecords(*this).arcs, sc);
}
