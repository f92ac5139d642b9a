#pragma once

// Running the info command as a function and reading its JSON back.

#include "cli/info_command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QTextStream>

#include <gtest/gtest.h>

struct InfoResult {
    int code = -1;
    QString out, err;
    QJsonObject json;
};

// The command with args after "info"; a non-empty output must be one JSON object.
inline InfoResult Info(const QStringList& args) {
    InfoResult r;
    QTextStream out(&r.out), err(&r.err);
    r.code = RunInfo(QStringList{QStringLiteral("info")} + args, out, err);
    out.flush();
    err.flush();
    QJsonParseError e;
    r.json = QJsonDocument::fromJson(r.out.toUtf8(), &e).object();
    if (!r.out.isEmpty()) {
        EXPECT_EQ(e.error, QJsonParseError::NoError) << qPrintable(r.out);
    }
    return r;
}

// Entry i of the list o[key] as an object.
inline QJsonObject At(const QJsonObject& o, const char* key, int i) {
    return o[QLatin1String(key)].toArray().at(i).toObject();
}
