#pragma once

#include <QString>

// Tolerant rounding and number <-> text conversion shared by every subsystem.

bool IsFiniteVal(double x);
double Round12(double x);
double Round14(double x);
// mode 0 cuts, 1 rounds up, any other value rounds half up; places outside 1..9 round to integers.
double RoundPlaces(double x, int places, int mode);
bool SameVal(double a, double b);
bool SamePt(double x1, double y1, double x2, double y2);
void SwapInt(int& a, int& b);
void SwapDbl(double& a, double& b);

// Whole-string conversions; an empty or invalid string gives 0.
int StrToIntZ(const QString& s);
double StrToFltZ(const QString& s);

QString IntStr(long long n);
QString FltStr(double x);
// FltStr with "." whatever the locale: for the numbers files carry.
QString FltStrDot(double x);
QString FixStr(double x, int n);
QString NumStr(double x, int n);
