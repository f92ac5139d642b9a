#pragma once

#include "common/drawing_info.h"

#include <QDateTime>
#include <QString>

// Text variables: a text whose whole string is a code such as "%F" (the file's path) or "$j"
// (today's date) shows the code's value, read from the open file, its header and the clock at
// the moment it is drawn. The stored text never changes.

// What the values are read from: the drawing's file and header, the user variables of the
// reference file, and the scale of the layer group of the text being drawn.
struct TTextVarSources {
    const TDrawingInfo& info;
    const TRefVars& refVars;
    double CurGLayScale = 1;
};

// Replaces s by the value of the variable it names and returns true; returns false and leaves
// s alone when s names no variable. now is the local date and time to show.
bool TextVariable(QString& s, const TTextVarSources& vars, const QDateTime& now);
// The same at the current local time.
bool TextVariable(QString& s, const TTextVarSources& vars);
