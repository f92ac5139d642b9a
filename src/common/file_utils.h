#pragma once

#include "common/basic_types.h"

#include <QByteArray>
#include <QString>

// File-name and file utilities. Paths coming from Windows drawings use "\", so both "\" and "/"
// separate folders; errors become the result, never an exception. A path holding a NUL
// character names no file: DirOf, NameOf and SwapExt give "" for it.

// path + "/" unless it already ends in "/" or "\".
QString AddDelim(const QString& path);
// The folder part with its delimiter ("C:\jww\a.bmp" -> "C:\jww\"); "" when path has none.
QString DirOf(const QString& path);
QString NameOf(const QString& path);
// The extension with its dot, lower-cased.
QString ExtOf(const QString& path);
// path with its extension (if any) replaced by ext.
QString SwapExt(const QString& path, const QString& ext);
// An existing regular file, links followed.
bool FileThere(const QString& path);
// Both name the same existing file, symbolic and hard links followed.
bool SameFile(const QString& a, const QString& b);
bool DelFile(const QString& path);
// Removes the folder only when it is empty.
bool DelDir(const QString& path);
// Birth time where the file system keeps one, else the last-write time; 0 for a missing file.
TDateTime FileCTime(const QString& path);
TDateTime FileWTime(const QString& path);
// The last-write time in the two-second steps of a DOS file date, as Jw_cad shows it; 0 for a
// missing file.
TDateTime FileDosTime(const QString& path);
// Copies in blocks of 4096 bytes; a failed copy leaves no destination file behind. A source
// that cannot be opened, or a destination that is the source itself, copies nothing.
void CopyFileBlk(const QString& src, const QString& dst);
// Writes bytes as the whole of path: into a temporary file in path's folder, flushed to disk and
// renamed over path only once complete. On failure path is left as it was, no temporary file
// stays behind, and error says why.
bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString& error);
// Copies src to dst through a temporary file in dst's folder, renamed to dst once complete. An
// existing dst is never replaced: the copy then fails, as it does when src cannot be read.
bool CopyFileNoClobber(const QString& src, const QString& dst, QString& error);
