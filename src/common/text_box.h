#pragma once

#include <QString>

// Geometry of a text box by its base-point code: 0 bottom-left, 1 bottom-centre, 2 bottom-right,
// 3..5 middle, 6..8 top; any other code behaves as 0.

void MojiOrigin(int code, double x, double y, double w, double h, double deg, double& ox,
                double& oy);
void MojiBaseConv(int fromCode, int toCode, double x, double y, double w, double h, double deg,
                  double& ox, double& oy);

// Widths of a text line: by its Shift-JIS bytes, by half/full-width characters, or fixed pitch.
double SjisMojiWidth(const QString& s, double w, double sp);
double HanMojiWidth(double w, double sp, const QString& s);
double FixMojiWidth(double w, double sp, const QString& s);
