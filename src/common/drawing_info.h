#pragma once

#include "common/basic_types.h"

#include <QString>
#include <QVector>

// What a drawing's text variables show besides its texts: facts a read takes from the file and
// its header, kept with the document that was read.
struct TDrawingInfo {
    QString CurFileName;         // the file read, as it was named
    TDateTime CurFileTime = 0;   // its modification time, to the two seconds of a DOS time
    QString DrawTimeText;        // the editing time the header records, as shown
    QString MemoLine1, MemoRest; // the memo's first line and the lines after it
    QString MemoText;            // the memo as one line
    double PrintScale = 1;       // the print scale of the header

    // A file's name and time, before its header adds what it records.
    static TDrawingInfo OfFile(const QString& FName, TDateTime time) {
        TDrawingInfo info;
        info.CurFileName = FName;
        info.CurFileTime = time;
        return info;
    }
};

// One user text variable of the reference file: a name beginning "%%" and its value.
struct TRefVarEntry {
    QString name;
    QString value;
};

// The user text variables the viewer (or an export) gives every drawing it shows.
using TRefVars = QVector<TRefVarEntry>;
