#pragma once

#include "io/byte_cursor.h"

#include <QFile>
#include <QString>

// Opening a drawing file of any kind for a cursor, shared by the readers of both model folders.

// The failure text of a read that ran past the end of the file or could not open it.
inline constexpr char kFileIoError[] = "File I/O Error";

// Opens the file for a cursor; false when it cannot be read or is too large to be a drawing.
bool OpenDrawingFile(const QString& FName, QFile& f);

// The first n bytes of a regular file (fewer when it is shorter), empty when it cannot be read:
// what the format checks look at.
QByteArray ReadFileHead(const QString& FName, qint64 n);

// read(cursor) over the file opened by OpenDrawingFile, or cannotOpen() when it cannot be.
template <class ReadFn, class FailFn>
bool ReadDrawingFile(const QString& FName, ReadFn read, FailFn cannotOpen) {
    QFile f;
    if (!OpenDrawingFile(FName, f)) return cannotOpen();
    ByteCursor in(f, f.size());
    return read(in);
}
