#pragma once

#include "jww/jww_family_data.h"
#include "jww/jww_header.h"
#include "jww/jww_records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class TgraAttribute;

class ByteCursor;
struct TJwwReadReport;

// One Jw_cad drawing (.jww) in memory: besides what it shares with a figure (jww_family_data.h),
// the header, the layer, pen and line-type tables and the embedded image files.
//
// Results are Boolean; LastError holds the failure text of the latest read ("File I/O Error",
// "JWW-Header Error", "JWW-Version Error"), empty after a read that succeeded.
class TJwwData : public TJwwFamilyData<TEntJwwHeader> {
public:
    TJwwData();
    ~TJwwData() override;

    void DataInit() override;
    void DataFree();
    // Copies the layer states, scales and names into the graphic attribute table GraAtt.
    void SetGAttLayer(TgraAttribute& GraAtt) const;

    bool FileCheck(const QString& FName) const;
    // The same from bytes in memory.
    bool FileCheckBytes(const QByteArray& bytes) const;

    // Unpacks the extracted images that a picture text of the drawing or of a block definition
    // names, beside their packed files, all of them together within BindImageBudget bytes (and
    // each within the cap of one image); gives the names of those left packed because they did
    // not fit. Packs them again for writing.
    QStringList BindImageExplode() const;
    void BindImagePack();

    // Writes the drawing as a file of version Ver, replacing FName only once the whole file is
    // written; false (LastError says why) when it cannot be, FName then left as it was.
    bool FileOut(const QString& FName, int Ver);

    // A new empty drawing: the default header and tables; the entities are left alone.
    void DataDefaultSet();
    // A new drawing's pens and line types (EntCol, EntLtp1..3), and its extended colours and
    // line types (EntColS, EntLtpS).
    void DefaultPenTables();
    void DefaultExtendedTables();
    // Trims every array to its count and rebuilds the block tree; false when trimming failed.
    bool AddEntPost();

    // The paper's long and short side in millimetres, by the header's paper code.
    void GetPaperSize(double& px, double& py) const;

    QVector<TEntJwwLayer> EntLay;         // 256 layers, group * 16 + layer
    QVector<TEntJwwColorNo> EntCol;       // 10 pens, 0 = background
    QVector<TEntJwwLineTypeNo> EntLtp1;   // line types 2..9
    QVector<TEntJwwRandomLineNo> EntLtp2; // random lines 11..15
    QVector<TEntJwwLineTypeNo> EntLtp3;   // double-length types 16..19
    QVector<TEntJwwColorExNo> EntColS;    // extended colours 0..256
    QVector<TEntJwwLineTypeExNo> EntLtpS; // extended line types 0..32

private:
    bool ReadHeaderPart(ByteCursor& in, TJwwReadReport& report) override;
    bool ReadParts(ByteCursor& in, TJwwReadReport& report, int ZMaxN) override;
    // The header's facts for the text variables.
    void SetDrawingInfo();
};
