#pragma once

#include "dos/dos_data.h"
#include "dos/dos_points.h"
#include "dos/jwc_records.h"

#include <QString>
#include <QVector>

#include <span>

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

    // Building a document: AddEntPre makes room, each AddEnt… appends one record (millimetres,
    // stored as Single; pens, line types, text types and layers clamped, flags from fl), and
    // AddEntPost cuts the tables to the records and sets the header counts. Call it before
    // drawing or writing.
    bool AddEntPre();
    bool AddEntPost();
    bool AddEntLine(int lg, int ly, int co, int tp, int fl, double px1, double py1, double px2,
                    double py2);
    bool AddEntArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr,
                   double ph, double psa, double pea, double pka);
    bool AddEntMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2, double py2,
                    const QString& ps);
    bool AddEntTen(int lg, int ly, int co, int fl, double px, double py);
    // False when the 100 virtual points are taken, or before the fixed tables are sized.
    bool AddEntVten(int lg, int ly, double px, double py);
    // Writes the drawing, replacing FName only once the whole file is written; false when it
    // cannot be written or holds what the format cannot carry. The texts and names are cleaned
    // in the document as they are written.
    bool FileOut(const QString& FName);

    // The 256 layers of GraAtt: states from the flags, scales from the groups.
    void SetGAttLayer() const;
    // Paper width and height in millimetres by psize.
    void GetPaperSize(double& px, double& py) const;
    void MoveEntALL(double dx, double dy);
    void ScaleEntALL(double cx, double cy, double sc);

    std::span<const TEntJwcLine> Lines() const { return FilledPart(EntLine, lineN); }
    std::span<const TEntJwcArc2> Arcs() const { return FilledPart(EntArc, arcN); }
    std::span<const TEntJwcMoji2> Texts() const { return FilledPart(EntMoji, mojiN); }
    std::span<const TEntJwcTen> Points() const { return FilledPart(EntTen, tenN); }
    // Entries 1..vtenCount, never past the table.
    std::span<const TEntJwcVten> VirtualPoints() const;
    // The scale of a layer group; a missing group or a scale that is no usable denominator (0,
    // negative, not finite) counts as 1.
    double GroupScale(int group) const;
    // The text type of a text; one beyond the table reads as the empty type 0.
    TEntJwcMojiType MojiType(int no) const;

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

protected:
    bool ReadHeader(ByteCursor& in) override;
    bool ReadBody(ByteCursor& in, int limit) override;
    void CutToRead() override;
    void Comments(QString& comment1, QString& comment2) const override;

private:
    template <class Map>
    void MapVirtualPoints(Map map);
};
