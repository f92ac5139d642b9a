#pragma once

#include <QString>
#include <QStringList>

// String routines that know half-width (one display column) and full-width (two columns)
// characters. Indices are 0-based, display columns 1-based.

QString CharAt(const QString& s, int i);
QString UpperStr(const QString& s); // the user locale's linguistic casing
QString LowerStr(const QString& s);
int PosIdx(const QString& sub, const QString& s);
QString SubFrom(const QString& s, int i);
QString SubStr(const QString& s, int i, int n);
QString RightChars(const QString& s, int n);
QString SubStrCol(const QString& s, int col, int cols);
QString RepeatStr(const QString& s, int n);
// -1 outside s, 1 high surrogate, 2 low surrogate, 0 otherwise.
int SurrogateAt(const QString& s, int i);
bool IsHankaku(const QString& c);
QString HanToZen(const QString& s);
QString DelSpaces(const QString& s);
QString DelBreaks(const QString& s);
QString DelCtrl(const QString& s);
// Split at "/" and "\"; parts is resized to hold the result.
int SplitDelim(const QString& s, QStringList& parts);
int SplitDelim2(const QString& s, QStringList& parts, int last);
