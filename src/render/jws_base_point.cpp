/*
 * Marks a figure's base point with a small red circle, drawn only when GetDispKijun returns 1.
 */
#include "render/jww_renderer.h"

#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"

namespace {

constexpr Cardinal kOpaqueRed = 0xFFFF0000;
constexpr double kMarkPixels = 5.0;
constexpr double kPenPixels = 2.0;

} // namespace

void GLDrawBasePoint(TGraph2& g, double x, double y) {
    if (!g.GraAtt || g.GraAtt->GetDispKijun() != 1) return;
    g.GPenSet(kOpaqueRed, 0, kPenPixels);
    // Dividing by ViewScale keeps the radius at kMarkPixels at any zoom.
    g.GLEllipse(x, y, kMarkPixels / g.View.ViewScale, 1.0, 0.0);
}
