#pragma once

#include "dos/jwc_records.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class ByteCursor;

// One drawing of the DOS-era program (.jwc) in memory: the header, the virtual points, text
// types, layer groups and layers, and the lines, arcs, texts and points. After a read the entity
// tables are as long as the header counts; lineN … tenN count the records actually filled, and
// records a failed read did not reach are zero.
//
// Results are Boolean; LastError holds the failure text of the latest read ("File I/O Error"),
// empty after a read that succeeded.
class TJwcData {
public:
    TJwcData();
    virtual ~TJwcData();

    void DataInit();
    void DataFree();

    bool FileCheck(const QString& FName) const;
    bool FileHeaderIn(const QString& FName);
    bool FileIn(const QString& FName);
    // At most ZMaxN + 1 entity records, lines first, without the text variables; the tables and
    // the header counts end cut to what was read.
    bool FilePrevIn(const QString& FName, int ZMaxN);
    // The same from bytes in memory; FName is only what the text variables show.
    bool FileCheckBytes(const QByteArray& bytes) const;
    bool FileHeaderInBytes(const QByteArray& bytes);
    bool FileInBytes(const QByteArray& bytes, const QString& FName = QString());
    bool FilePrevInBytes(const QByteArray& bytes, int ZMaxN);

    int lineN = 0, arcN = 0, mojiN = 0, tenN = 0;
    TEntJwcHeader Enthd;
    QVector<TEntJwcVten> EntVten;       // 101; entries 1..vtenCount in use
    QVector<TEntJwcMojiType> EntMjtp;   // 12; 0..10 from the file
    QVector<TEntJwcLayerGroup> EntLgrp; // 16
    QVector<TEntJwcLayer> EntLay;       // 256, group * 16 + layer
    QVector<TEntJwcLine> EntLine;
    QVector<TEntJwcArc2> EntArc;
    QVector<TEntJwcMoji2> EntMoji;
    QVector<TEntJwcTen> EntTen;

    QString LastError;

private:
    bool ReadStream(ByteCursor& in, const QString& FName, int ZMaxN);
    bool ReadHeaderStream(ByteCursor& in);
    template <class ReadFn>
    bool WithFile(const QString& FName, ReadFn read);
};
