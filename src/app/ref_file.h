#pragma once

#include "common/drawing_info.h"

#include <QString>

// Jw_cad's reference file of user text variables ("%%" names with values), as named by the
// "REF_FILE" entry of Jw_cad's settings file.

// The upper-cased name after "REF_FILE=" in the settings file at jwfPath; empty when the file,
// the entry or a readable line before an "END" line is missing.
QString ReadRefFileName(const QString& jwfPath);

// Where the reference file named refFile is: its own folder when it names one, else the folder
// of the open drawing, else the program folder. Windows file names ignore case, and the name
// from the settings file is upper-cased, so an existing file that differs only in case is found.
QString LocateRefFile(const QString& refFile, const QString& curFileName, const QString& exeDir);

// The entries of the reference file: one "name<TAB>value" per line, in code page 932. Lines
// without a tab, names that are empty, hold blanks or control characters, or do not begin with
// "%%" are skipped.
TRefVars ReadRefVars(const QString& path);
