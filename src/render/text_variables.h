#pragma once

#include <QDateTime>
#include <QString>

// Text variables: a text whose whole string is a code such as "%F" (the file's path) or "$j"
// (today's date) shows the code's value, read from the open file, its header and the clock at
// the moment it is drawn. The stored text never changes.

// Replaces s by the value of the variable it names and returns true; returns false and leaves
// s alone when s names no variable. now is the local date and time to show.
bool TextVariable(QString& s, const QDateTime& now);
// The same at the current local time.
bool TextVariable(QString& s);
