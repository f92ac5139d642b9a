#pragma once

#include <QString>
#include <QStringList>

class TDXFmodel;

// What the audit of a model found.
struct TDxfAuditResult {
    QStringList repairs; // what was changed so that readers take the file, one line each
    QString refusal;     // why the model cannot be written at all; empty when it can
};

// The step between filling a model and writing it: what a DXF reader could not take is
// repaired where the drawing keeps its meaning, and refused where it would not.
//
// Repaired: a reference of a block definition that closes a cycle of definitions (readers
// would recurse without end) and a reference to a definition that does not exist are left out;
// an entity on a layer that does not exist goes to layer 0; a line type or text style that does
// not exist becomes the layer's (the first style). Refused: a number that is not finite, which
// no DXF number can hold. Handles need no audit: the writer gives them from one counter and
// checks that it used exactly as many as it announced.
TDxfAuditResult AuditDxf(TDXFmodel& m);
