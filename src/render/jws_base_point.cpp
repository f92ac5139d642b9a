#include "render/jww_renderer.h"

#include "common/globals.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"

namespace {

constexpr Cardinal kOpaqueRed = 0xFFFF0000;
constexpr double kMarkPixels = 5.0;
constexpr double kPenPixels = 2.0;

} // namespace

void GLDrawBasePoint(double x, double y) {
    if (!Graph || !GraAtt || GraAtt->GetDispKijun() != 1) return;
    Graph->GPenSet(kOpaqueRed, 0, kPenPixels);
    Graph->GLEllipse(x, y, kMarkPixels / ViewScale, 1.0, 0.0);
}
