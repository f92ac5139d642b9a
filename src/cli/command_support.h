#pragma once

#include "render/print_setup.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

class QCommandLineParser;

// What the commands share: their exit codes, usage errors and the check of the drawing named on
// the command line.

enum { kExitOk = 0, kExitCannotOpen = 1, kExitUsage = 2 };

// Says what is wrong and how the command is used; gives kExitUsage.
int UsageError(const QString& message, const char* usage, QTextStream& err);

// kExitOk when path names a kind of drawing the tool reads and a file it can open; otherwise
// says why on err and gives kExitUsage (a kind without a reader) or kExitCannotOpen.
int CheckDrawingFile(const QString& path, QTextStream& err);

// "--color" and "--mono" of the commands that write pages: the print colours, or black and
// white, whatever the drawing says.
QList<QCommandLineOption> PageColourOptions();
// The ones the parser was given, as arguments for another command that takes them.
QStringList PageColourArguments(const QCommandLineParser& parser);
// The colours they choose (AsDrawing when neither is given); nullopt with error when both are.
std::optional<TPageColours> PageColoursOf(const QCommandLineParser& parser, QString& error);
