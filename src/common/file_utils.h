#pragma once

#include "common/basic_types.h"

#include <QString>

// File-name and file utilities. Paths coming from Windows drawings use "\", so both "\" and "/"
// separate folders; errors become the result, never an exception.

QString AddDelim(const QString& path);
QString DirOf(const QString& path);
QString NameOf(const QString& path);
QString ExtOf(const QString& path);
QString SwapExt(const QString& path, const QString& ext);
bool FileThere(const QString& path);
bool DelFile(const QString& path);
bool DelDir(const QString& path);
TDateTime FileCTime(const QString& path);
TDateTime FileWTime(const QString& path);
void CopyFileBlk(const QString& src, const QString& dst);
