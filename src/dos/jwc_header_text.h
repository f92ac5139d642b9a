#pragma once

#include <QString>
#include <QStringList>

// The text blocks of a JWC header: decimal values separated by ",".

// The first count values of text, "0" where the text has fewer: each value runs to the next ",",
// the last one to the end of the text.
QStringList SplitPara(const QString& text, int count);

// A value read as a whole: leading blanks, then an integer (sign and digits) or a number (also
// a fraction and an exponent) that ends the value. Anything else after it, a blank included, and
// an empty or malformed value read as 0.
int ParaInt(const QString& value);
float ParaNum(const QString& value);

// A real-mode address "SSSS:OOOO" as segment * 16 + offset; each part that is not hexadecimal
// counts as 0.
int ParaAddress(const QString& value);
