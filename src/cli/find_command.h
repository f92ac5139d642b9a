#pragma once

#include <QStringList>
#include <QTextStream>

// "rurozu-cli find [--regex] PATTERN FILE_OR_FOLDER...": the texts of drawings that contain
// PATTERN as they are displayed (after their text variables) or as they are stored, also inside
// blocks, one JSON object per text and line on out. Folders are searched with their subfolders
// for the four kinds. Exit 0 when something was found, 1 when nothing, 2 on a usage error or a
// drawing that could not be read, as grep does.
int RunFind(const QStringList& args, QTextStream& out, QTextStream& err);
