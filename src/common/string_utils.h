#pragma once

#include <QString>
#include <QStringList>

// String routines that know half-width (one display column) and full-width (two columns)
// characters. Indices are 0-based, display columns 1-based. An index outside the string gives
// the empty string, never a read outside it.

QString CharAt(const QString& s, int i);
QString UpperStr(const QString& s); // the user locale's linguistic casing
QString LowerStr(const QString& s);
int PosIdx(const QString& sub, const QString& s);
QString SubFrom(const QString& s, int i);
QString SubStr(const QString& s, int i, int n);
QString RightChars(const QString& s, int n);
// From the first character at display column col or later, characters while fewer than cols
// columns are taken (a full-width character may end one column beyond).
QString SubStrCol(const QString& s, int col, int cols);
QString RepeatStr(const QString& s, int n);
// -1 outside s, 1 high surrogate, 2 low surrogate, 0 otherwise.
int SurrogateAt(const QString& s, int i);
// U+0020..U+007E and the half-width katakana U+FF61..U+FF9F; tests the first character of c.
bool IsHankaku(const QString& c);
// ASCII and half-width katakana to full width; a kana followed by its voicing mark becomes one
// voiced kana.
QString HanToZen(const QString& s);
QString DelSpaces(const QString& s);
// DelSpaces(s) would be empty: nothing but blanks and control characters.
bool IsBlankStr(QStringView s);
// Without the codes "^m" and "\n" (backslash, n) and control characters; " " when nothing is
// left of a non-empty string.
QString DelBreaks(const QString& s);
QString DelCtrl(const QString& s);
// Split at "/" and "\" without empty parts; parts is resized to the result, the part count.
int SplitDelim(const QString& s, QStringList& parts);
// Split at "/" and "\" into parts[0..last] (resized to last + 1), "//" or "\\" counting as one
// delimiter; a delimiter past parts[last] empties parts[last] and goes on filling it.
// Returns the index of the last part filled, -1 when last < 0.
int SplitDelim2(const QString& s, QStringList& parts, int last);
