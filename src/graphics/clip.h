#pragma once

// Clipping against an explicit window (xmin, ymin, xmax, ymax). A point exactly on an edge lies
// outside it, and a non-finite point lies outside every edge.

// Outcode: 1 left of xmin, 2 right of xmax, 4 below ymin, 8 above ymax.
int ClipCode(double x, double y, double xmin, double ymin, double xmax, double ymax);
// 2 outside, 0 inside.
int ClipPoint(double x, double y, double xmin, double ymin, double xmax, double ymax);
// 0 inside (unchanged), 1 cut to the window (end points moved), 2 outside.
int ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
             double ymax);
// ClipLine on copies.
int ClipLineV(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax,
              double ymax);
