#pragma once

#include "dos/dos_data.h"
#include "dos/dos_points.h"
#include "dos/jwc_records.h"

#include <QString>
#include <QVector>

#include <span>

class TgraAttribute;

class ByteCursor;

// One drawing of the DOS-era program (.jwc) in memory: the header, the virtual points, text
// types, layer groups and layers, and the lines, arcs, texts and points. After a read the entity
// tables are as long as the header counts; lineN … tenN count the records actually filled, and
// records a failed read did not reach are zero: the drawing, its extents and its moves run over
// the filled ones only (Lines(), Arcs(), …).
class TJwcData : public TJwDosData {
public:
    TJwcData();
    ~TJwcData() override;

    void DataInit() override;
    void DataFree();
    // The header and fixed tables of a new drawing (A0, text types 1..10, every layer shown);
    // the counts and the entity tables stay.
    void DataDefaultSet();

    // The header counts from the records built (see AddEntPre).
    bool AddEntPost();
    // False when the 100 virtual points are taken, or before the fixed tables are sized.
    bool AddEntVten(int lg, int ly, double px, double py);
    // Writes the drawing, replacing FName only once the whole file is written; false when it
    // cannot be written or holds what the format cannot carry. The texts and names are cleaned
    // in the document as they are written.
    bool FileOut(const QString& FName);

    // The 256 layers of GraAtt: states from the flags, scales from the groups.
    void SetGAttLayer(TgraAttribute& GraAtt) const;
    // Paper width and height in millimetres by psize.
    void GetPaperSize(double& px, double& py) const;
    void MoveEntALL(double dx, double dy);
    void ScaleEntALL(double cx, double cy, double sc);

    // Entries 1..vtenCount, never past the table.
    std::span<const TEntJwcVten> VirtualPoints() const;
    // The scale of a layer group; a missing group or a scale that is no usable denominator (0,
    // negative, not finite) counts as 1.
    double GroupScale(int group) const;

    TEntJwcHeader Enthd;
    QVector<TEntJwcVten> EntVten;       // 101; entries 1..vtenCount in use
    QVector<TEntJwcLayerGroup> EntLgrp; // 16
    QVector<TEntJwcLayer> EntLay;       // 256, group * 16 + layer

protected:
    bool ReadHeader(ByteCursor& in) override;
    bool ReadBody(ByteCursor& in, int limit) override;
    void CutToRead() override;
    void Comments(QString& comment1, QString& comment2) const override;

private:
    template <class Map>
    void MapVirtualPoints(Map map);
};
