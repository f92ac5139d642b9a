#pragma once

#include "render/text_variables.h"

#include <QString>

class TGraph2;

// Texts on a drawing surface; sizes in drawing millimetres, angles in radians, in the pen and
// through the view of g. Results: 0 something drawn, 1 nothing drawn (too large, or outside the
// view), 2 nothing but at most a dot (empty, blank or at most 2 pixels).

// A text line from (x1, y1) towards (x2, y2): fitting marks, text variables (from vars), control
// codes.
int GLAText3(TGraph2& g, const TTextVarSources& vars, double x1, double y1, double x2, double y2,
             double h, double w, double sp, int Ftyp, const QString& f, const QString& s);
// One run in one style from the lower left corner (xx, yy) along ang, cell by cell; a leading
// "@" in f means vertical writing.
int GLAText2(TGraph2& g, double xx, double yy, double ang, double h, double w, double sp, int Ftyp,
             const QString& f, const QString& s);
// One character (or run) in its box, reference point (x, y) by alignment code Fm, in the font
// GLAText2 set up on g.
int GLAText1(TGraph2& g, double x, double y, double h, double w, double a, int Fm,
             const QString& s);
// A text line cut at its control codes ("^!", "^u", "^$3", …) into runs and single characters;
// the run before a code is drawn first.
int GLATextCodes(TGraph2& g, double x1, double y1, double ang, double h, double w, double sp,
                 int Ftyp, const QString& f, const QString& s);
