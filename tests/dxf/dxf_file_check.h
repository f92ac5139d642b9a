#pragma once

#include "dxf/dxf_model.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

#include <vector>

// Reading back what the DXF writer wrote: as (group code, value) pairs, and through ezdxf, an
// independent reader, which also audits the file.

struct DxfPair {
    int code = 0;
    QByteArray value;
};

// Every pair of a DXF text, the code lines trimmed, the value lines as they stand.
inline std::vector<DxfPair> DxfPairs(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    std::vector<DxfPair> out;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        QByteArray value = lines[i + 1];
        if (value.endsWith('\r')) value.chop(1);
        out.push_back({lines[i].trimmed().toInt(), value});
    }
    return out;
}

// ezdxf's reading of the file (see ezdxf_summary.py); an "error" member when it could not run.
inline QJsonObject EzdxfSummary(const QString& path) {
    QProcess p;
    p.start(QStringLiteral(RUROZU_SYSTEM_PYTHON), {QStringLiteral(RUROZU_EZDXF_SUMMARY), path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {{"error", QString::fromUtf8(p.readAllStandardError())}};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// The model saved as path, or the save's reason why not.
inline testing::AssertionResult Saved(TDXFmodel& m, const QString& path, const QString& src = {}) {
    QString error;
    if (m.SaveDXF(src, path, &error)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << error.toStdString();
}
