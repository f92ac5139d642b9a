#pragma once

// Changes of the view state (ViewW, ViewH, ViewScale, ViewX1 .. ViewY2 in globals.h). Each keeps
// ViewX2 - ViewX1 = ViewW / ViewScale and ViewY2 - ViewY1 = ViewH / ViewScale. The scale stays
// within [kMinViewScale, kMaxViewScale], so that no sequence of zooms can make it zero, infinite
// or NaN; a non-finite request leaves the view as it was.

constexpr double kMinViewScale = 1e-7; // 200 km of drawing across 20 pixels
constexpr double kMaxViewScale = 1e5;  // 10 nanometres per pixel

// Centre (cx, cy) at s pixels per millimetre.
void SetViewCentre(double cx, double cy, double s);
// The drawing extents fitted at 90 % of the tighter window side, times bai, shifted by
// (px, py) pixels.
void ViewFit(double px, double py, double bai);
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
double ViewPixelToX(double x);
double ViewPixelToY(double y);
