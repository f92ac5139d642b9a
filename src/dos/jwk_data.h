#pragma once

#include "dos/dos_data.h"
#include "dos/dos_points.h"
#include "dos/jwc_records.h"

#include <QString>
#include <QVector>

#include <span>

class TgraAttribute;

class ByteCursor;

// One symbol of the DOS-era program (.jwk) in memory: the JWC records without virtual points,
// layer tables or names. Coordinates stay in the symbol's own units; drawing and extents divide
// them by Enthd.scale. Points come before texts throughout the format, and the text types are
// the program's own, not stored in the file. As with a drawing, the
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

    // The header counts from the records built (see AddEntPre), and for a symbol with records
    // dispScale from its extents.
    bool AddEntPost();
    // Writes the symbol as JWC's FileOut writes a drawing.
    bool FileOut(const QString& FName);

    // Every layer shown, at the scale 1 / scale.
    void SetGAttLayer(TgraAttribute& GraAtt) const;
    // The offset is in drawing millimetres, the centre in stored units.
    void MoveEntALL(double dx, double dy);
    void ScaleEntALL(double cx, double cy, double sc);

    TEntJwkHeader Enthd;

protected:
    bool ReadHeader(ByteCursor& in) override;
    bool ReadBody(ByteCursor& in, int limit) override;
    void CutToRead() override;
    void Comments(QString& comment1, QString& comment2) const override;

private:
    void ResetMojiTypes();
};
