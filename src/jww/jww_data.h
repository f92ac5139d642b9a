#pragma once

#include "jww/jww_entity_list.h"
#include "jww/jww_header.h"
#include "jww/jww_records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class ByteCursor;
struct TJwwReadReport;

// One Jw_cad drawing (.jww) in memory: the header and tables, one array per entity kind in
// drawing order, the block definitions, the flattened block tree and the embedded image files.
// Counts are authoritative; arrays may be longer while a file is read.
//
// Results are Boolean; LastError holds the failure text of the latest read ("File I/O Error",
// "JWW-Header Error", "JWW-Version Error"), empty after a read that succeeded.
class TJwwData {
public:
    TJwwData();
    virtual ~TJwwData();

    void DataInit();
    void DataFree();
    // Copies the layer states, scales and names into the graphic attribute table GraAtt.
    void SetGAttLayer() const;

    bool FileCheck(const QString& FName) const;
    bool FileHeaderIn(const QString& FName);
    bool FileIn(const QString& FName);
    // A bounded read for previews: at most ZMaxN object passes, no text variables, no images.
    bool FilePrevIn(const QString& FName, int ZMaxN);
    // The same from bytes in memory; FName is only what the text variables show.
    bool FileCheckBytes(const QByteArray& bytes) const;
    bool FileHeaderInBytes(const QByteArray& bytes);
    bool FileInBytes(const QByteArray& bytes, const QString& FName = QString());
    bool FilePrevInBytes(const QByteArray& bytes, int ZMaxN);
    // The read behind FileIn and FilePrevIn, from any cursor; ZMaxN < 0 reads the whole file.
    bool ReadStream(ByteCursor& in, const QString& FName, int ZMaxN);

    void MakeBlockTree();
    Cardinal ChangeBlockNo(Cardinal n) const;
    int GetBlkNo(const QString& ps) const;
    int GetBlkNumber(int bdn) const;
    QString GetBlkName(const QString& ps) const;

    void BindImageInit();
    void BindImageExplode() const;
    void BindImagePack();
    void BindImageCopy(const QString& dst) const;
    void BindImageDeleteFile() const;
    void BindImageDeleteGzFile() const;
    void BindImageDeleteNonGzFile() const;

    // The paper's long and short side in millimetres, by the header's paper code.
    void GetPaperSize(double& px, double& py) const;
    // The fonts the texts and dimension texts name, in the drawing and in its blocks.
    void GetFontNames();
    int GetFontNamesIndex(const QString& s) const;
    // Shift or scale the drawing's own entities; block definitions keep their coordinates.
    void MoveEntALL(double dx, double dy);
    void ScaleEntALL(double cx, double cy, double sc);

    TEntJwwHeader Enthd;
    QVector<TEntJwwLayerGroup> EntLgrp;   // 16 groups
    QVector<TEntJwwLayer> EntLay;         // 256 layers, group * 16 + layer
    QVector<TEntJwwColorNo> EntCol;       // 10 pens, 0 = background
    QVector<TEntJwwLineTypeNo> EntLtp1;   // line types 2..9
    QVector<TEntJwwRandomLineNo> EntLtp2; // random lines 11..15
    QVector<TEntJwwLineTypeNo> EntLtp3;   // double-length types 16..19
    QVector<TEntJwwColorExNo> EntColS;    // extended colours 0..256
    QVector<TEntJwwLineTypeExNo> EntLtpS; // extended line types 0..32
    QVector<TEntJwwMojiType> EntMoj;      // text types 1..10 at index type - 1
    QVector<TEntJwwNo> EntNo;             // drawing order, Enthd.n1 entries

    QVector<TEntJwwLine> EntLine;
    int EntLineN = 0;
    QVector<TEntJwwEnko> EntEnko;
    int EntEnkoN = 0;
    QVector<TEntJwwTen> EntTen;
    int EntTenN = 0;
    QVector<TEntJwwMoji> EntMoji;
    int EntMojiN = 0;
    QVector<TEntJwwSunpo> EntSunpo;
    int EntSunpoN = 0;
    QVector<TEntJwwSolid> EntSolid;
    int EntSolidN = 0;
    QVector<TEntJwwBlock> EntBlock;
    int EntBlockN = 0;

    QVector<TEntJwwBlockDef> EntBlockDef;
    int EntBlockDefN = 0;
    QVector<TEntJwwBlockTree> EntBlockTree;
    int EntBlockTreeN = 0;
    int EntBlockNum = 0;

    QString BindImageFolder; // with a trailing delimiter; survives every reset
    QVector<TBindImageType> BindImage;
    int BindImageN = 0;
    bool BindImageExp = false; // write the image files into BindImageFolder while reading
    bool BindImageExr = false; // read the image list even without writing

    int FileOutOpt = 0;
    int FontNameN = 0;
    QStringList FontNames;
    bool MojiEncode = false; // the file held a UTF-16 string

    int gaN = 0;
    QVector<TGroupAttrField> ga;
    TGroupAttrDimDia dd;
    TGroupAttrDimCrv dc;
    TGroupAttrDimLin dl;

    QString LastError;

private:
    bool ReadFile(const QString& FName, int ZMaxN);
    bool ReadHeaderStream(ByteCursor& in);
    bool ReadParts(ByteCursor& in, TJwwReadReport& report, const QString& FName, int ZMaxN);
    void PublishTextVars(const QString& FName) const;
};

// The drawing's entity arrays as one list (jww_entity_list.h).
TJwwEntityList EntitiesOf(TJwwData& d);
TJwwConstEntityList EntitiesOf(const TJwwData& d);
