/*
 * Keeps a view's window consistent with its panel size and scale. Most operations work out a
 * centre and a scale and pass them to SetViewCentre, which clamps the scale and rebuilds all four
 * edges from the panel size. ViewShift moves the edges without touching the scale, and ViewMoveTo
 * is a shift by the centre's offset. ViewResizeKeepTopLeft rebuilds only the right and bottom
 * edges.
 */
#include "graphics/view_state.h"

#include <algorithm>
#include <cmath>

// ViewW and ViewH are set before ViewFit because the fit divides the panel size by the extents.
TViewState TViewState::Fitted(double w, double h, const TExtents& ext) {
    TViewState v;
    v.ViewW = w;
    v.ViewH = h;
    v.ViewFit(ext, 0, 0, 1);
    return v;
}

void TViewState::SetViewCentre(double cx, double cy, double s) {
    // Only NaN is rejected for s: an infinite scale is clamped to kMaxViewScale, or to
    // kMinViewScale when negative.
    if (!std::isfinite(cx) || !std::isfinite(cy) || std::isnan(s)) return;
    ViewScale = std::clamp(s, kMinViewScale, kMaxViewScale);
    ViewX1 = cx - ViewW * 0.5 / ViewScale;
    ViewY1 = cy - ViewH * 0.5 / ViewScale;
    ViewX2 = cx + ViewW * 0.5 / ViewScale;
    ViewY2 = cy + ViewH * 0.5 / ViewScale;
}

void TViewState::ViewFit(const TExtents& ext, double px, double py, double bai) {
    // The floor keeps a single-point extent from dividing by zero; the huge scale that results is
    // then clamped. Example: an 800-pixel panel and 100 mm extents give 800 / 100 * 0.9 = 7.2.
    const double w = std::max(std::fabs(ext.ExtX2 - ext.ExtX1), 1e-12);
    const double h = std::max(std::fabs(ext.ExtY2 - ext.ExtY1), 1e-12);
    const double s = std::min(ViewW / w * 0.9, ViewH / h * 0.9) * bai;
    // A pixel offset px at scale s is px / s drawing units.
    SetViewCentre((ext.ExtX1 + ext.ExtX2) / 2 + px / s, (ext.ExtY1 + ext.ExtY2) / 2 + py / s, s);
}

void TViewState::ViewMoveTo(double x, double y) {
    ViewShift(x - (ViewX1 + ViewX2) / 2, y - (ViewY1 + ViewY2) / 2);
}

void TViewState::ViewShowRect(double x1, double y1, double x2, double y2, double margin) {
    // Example: a 100 x 50 rectangle, margin 1.05, on an 800 x 600 panel gives w = 105, h = 52.5,
    // and scale min(7.62, 11.43) = 7.62.
    const double w = std::max(margin * std::fabs(x2 - x1), 0.001);
    const double h = std::max(margin * std::fabs(y2 - y1), 0.001);
    SetViewCentre((x1 + x2) / 2, (y1 + y2) / 2, std::min(ViewW / w, ViewH / h));
}

void TViewState::ViewZoomOut(double x1, double y1, double x2, double y2) {
    // The window is ViewW / ViewScale wide, so this is half the current scale, taken from the
    // edges; the rectangle only gives the centre.
    const double s = std::min(ViewW / (2 * (ViewX2 - ViewX1)), ViewH / (2 * (ViewY2 - ViewY1)));
    SetViewCentre((x1 + x2) / 2, (y1 + y2) / 2, s);
}

void TViewState::ViewZoomAt(double mx, double my, double r) {
    const double px = ViewPixelToX(mx);
    const double py = ViewPixelToY(my);
    const double cx = (ViewX1 + ViewX2) / 2;
    const double cy = (ViewY1 + ViewY2) / 2;
    const double s = std::clamp(ViewScale * r, kMinViewScale, kMaxViewScale);
    // The factor actually applied, so that a clamped zoom still keeps the point in place.
    const double applied = s / ViewScale;
    const double dx = px - cx;
    const double dy = py - cy;
    // Example: centre 0, point 10, applied 2 gives a new centre of 10 - 5 = 5, so the point's
    // distance from the centre halves, just as the window does.
    SetViewCentre(cx + dx - dx / applied, cy + dy - dy / applied, s);
}

void TViewState::ViewShift(double dx, double dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    ViewX1 += dx;
    ViewX2 += dx;
    ViewY1 += dy;
    ViewY2 += dy;
}

void TViewState::ViewResizeKeepTopLeft(double w, double h) {
    ViewW = w;
    ViewH = h;
    // ViewX1 and ViewY2 are the left and top edges, so these stay and the scale is kept.
    ViewX2 = ViewX1 + ViewW / ViewScale;
    ViewY1 = ViewY2 - ViewH / ViewScale;
}
