#pragma once

#include "dos/dos_data.h"
#include "dos/dos_points.h"
#include "dos/jwc_records.h"

#include <QString>
#include <QVector>

#include <span>

class ByteCursor;

// One symbol of the DOS-era program (.jwk) in memory: the JWC records without virtual points,
// layer tables or names. Coordinates stay in the symbol's own units; drawing and extents divide
// them by Enthd.scale. Points come before texts throughout the format. As with a drawing, the
// tables are as long as the header counts after a read and lineN … mojiN count the records
// filled; Lines(), Arcs(), … are those.
class TJwkData : public TJwDosData {
public:
    TJwkData();
    ~TJwkData() override;

    void DataInit() override;
    void DataFree();
    // The header of a new symbol and the default text types; the counts and entity tables stay.
    void DataDefaultSet();

    // Building a document: AddEntPre makes room, each AddEnt… appends one record (millimetres,
    // stored as Single; pens, line types, text types and layers clamped, flags from fl), and
    // AddEntPost cuts the tables to the records, sets the header counts and, for a symbol with
    // records, dispScale from its extents (which it leaves in ExtX1 .. ExtY2). Call it before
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
    // Writes the symbol as JWC's FileOut writes a drawing.
    bool FileOut(const QString& FName);

    // Every layer shown, at the scale 1 / scale.
    void SetGAttLayer() const;
    // The offset is in drawing millimetres, the centre in stored units.
    void MoveEntALL(double dx, double dy);
    void ScaleEntALL(double cx, double cy, double sc);

    std::span<const TEntJwcLine> Lines() const { return FilledPart(EntLine, lineN); }
    std::span<const TEntJwcArc2> Arcs() const { return FilledPart(EntArc, arcN); }
    std::span<const TEntJwcTen> Points() const { return FilledPart(EntTen, tenN); }
    std::span<const TEntJwcMoji2> Texts() const { return FilledPart(EntMoji, mojiN); }
    // The text type of a text; one beyond the table reads as the empty type 0.
    TEntJwcMojiType MojiType(int no) const;

    int lineN = 0, arcN = 0, tenN = 0, mojiN = 0;
    TEntJwkHeader Enthd;
    QVector<TEntJwcMojiType> EntMjtp; // 12, not stored in the file
    QVector<TEntJwcLine> EntLine;
    QVector<TEntJwcArc2> EntArc;
    QVector<TEntJwcTen> EntTen;
    QVector<TEntJwcMoji2> EntMoji;

protected:
    bool ReadHeader(ByteCursor& in) override;
    bool ReadBody(ByteCursor& in, int limit) override;
    void CutToRead() override;
    void Comments(QString& comment1, QString& comment2) const override;

private:
    void ResetMojiTypes();
};
