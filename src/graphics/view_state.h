#pragma once

#include "common/extents.h"

// What a view shows: the panel size in pixels, pixels per drawing millimetre, and the drawing
// coordinates of the left, bottom, right and top window edges. Every change keeps
// ViewX2 - ViewX1 = ViewW / ViewScale and ViewY2 - ViewY1 = ViewH / ViewScale. The scale stays
// within [kMinViewScale, kMaxViewScale], so that no sequence of zooms can make it zero, infinite
// or NaN; a non-finite request leaves the view as it was.

constexpr double kMinViewScale = 1e-7; // 200 km of drawing across 20 pixels
constexpr double kMaxViewScale = 1e5;  // 10 nanometres per pixel

struct TViewState {
    double ViewW = 0, ViewH = 0, ViewScale = 1;
    double ViewX1 = 0, ViewY1 = 0, ViewX2 = 0, ViewY2 = 0;

    // A panel of w x h pixels with ext fitted into it at 90 %, as a drawing is shown once opened.
    static TViewState Fitted(double w, double h, const TExtents& ext);

    // Centre (cx, cy) at s pixels per millimetre.
    void SetViewCentre(double cx, double cy, double s);
    // The extents ext fitted at 90 % of the tighter window side, times bai, shifted by
    // (px, py) pixels.
    void ViewFit(const TExtents& ext, double px, double py, double bai);
    // The window centred on (x, y) at the current scale.
    void ViewMoveTo(double x, double y);
    // The rectangle as large as it fits, with a margin factor (1 none, 1.05 for 5 %).
    void ViewShowRect(double x1, double y1, double x2, double y2, double margin);
    // Half the current scale around the rectangle's centre.
    void ViewZoomOut(double x1, double y1, double x2, double y2);
    // The scale times r, keeping the drawing point under panel pixel (mx, my) in place.
    void ViewZoomAt(double mx, double my, double r);
    // All four edges moved by (dx, dy) drawing units.
    void ViewShift(double dx, double dy);
    // A new panel size with the top-left drawing point kept.
    void ViewResizeKeepTopLeft(double w, double h);

    // The drawing point under panel pixel (x, y).
    double ViewPixelToX(double x) const { return ViewX1 + x / ViewScale; }
    double ViewPixelToY(double y) const { return ViewY2 - y / ViewScale; }
};
