#pragma once

// Running a command that writes files, not output, as a function: what it says goes to err.

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

struct QuietCommandResult {
    int code = -1;
    QString err;
};

// run as the tool calls it, with name before args; the command must print nothing on its
// standard output.
template <class Run>
QuietCommandResult RunQuietCommand(Run run, const char* name, const QStringList& args) {
    QuietCommandResult r;
    QString out;
    QTextStream outStream(&out), err(&r.err);
    r.code = run(QStringList{QString::fromLatin1(name)} + args, outStream, err);
    err.flush();
    outStream.flush();
    EXPECT_TRUE(out.isEmpty()) << qPrintable(out);
    return r;
}
