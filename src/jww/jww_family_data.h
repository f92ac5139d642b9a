#pragma once

#include "jww/jww_entity_list.h"
#include "jww/jww_records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class ByteCursor;
struct TJwwReadReport;

// What a JWW drawing (TJwwData) and a JWS figure (TJwsData) hold alike, and the operations that
// are the same for both: the text types, the entities and their drawing order, the block
// definitions and the flattened block tree, the image list, the font list and the moves of the
// whole drawing. THeader is the format's header; its n1 and n2 count the drawing order and the
// block definitions. Counts are authoritative; arrays may be longer while a file is read.
//
// Terms: Sen line, Enko arc, Ten point, Moji text, Sunpo dimension, Zahyo coordinate, Bairitsu
// scale, Hankei radius, Kaku angle, Kijun base.
template <class THeader>
class TJwwFamilyData {
public:
    virtual ~TJwwFamilyData() = default;

    // Empties the document; the image folder and the two image flags survive.
    virtual void DataInit() = 0;

    // Reading keeps what was read before the first damage, builds the block tree from it and
    // returns false; LastError then holds the failure text. FileHeaderIn reads the header only;
    // FilePrevIn at most ZMaxN object passes, without publishing text variables or reading
    // images. The ...Bytes forms read bytes in memory, FName being only what the text
    // variables show; ReadStream is the read behind them all, from any cursor (ZMaxN < 0 reads
    // the whole file).
    bool FileHeaderIn(const QString& FName);
    bool FileIn(const QString& FName);
    bool FilePrevIn(const QString& FName, int ZMaxN);
    bool FileHeaderInBytes(const QByteArray& bytes);
    bool FileInBytes(const QByteArray& bytes, const QString& FName = QString());
    bool FilePrevInBytes(const QByteArray& bytes, int ZMaxN);
    bool ReadStream(ByteCursor& in, const QString& FName, int ZMaxN);

    void MakeBlockTree();
    Cardinal ChangeBlockNo(Cardinal n) const;
    int GetBlkNo(const QString& ps) const;
    int GetBlkNumber(int bdn) const;
    QString GetBlkName(const QString& ps) const;

    void BindImageInit();
    void BindImageCopy(const QString& dst) const;
    void BindImageDeleteFile() const;
    void BindImageDeleteGzFile() const;
    void BindImageDeleteNonGzFile() const;

    // The fonts the texts and dimension texts name, in the drawing and in its blocks.
    void GetFontNames();
    int GetFontNamesIndex(const QString& s) const;
    // The writer's options: bits 0x01 and 0x08 shorten picture names, 0x20 writes every string
    // as UTF-16; any n outside 0..63 is 0.
    void SetFileOutOption(int n);

    // Shift or scale the drawing's own entities; block definitions keep their coordinates.
    void MoveEntALL(double dx, double dy);
    void ScaleEntALL(double cx, double cy, double sc);

    THeader Enthd;
    QVector<TEntJwwLayerGroup> EntLgrp; // 16 groups
    QVector<TEntJwwMojiType> EntMoj;    // text types 1..10 at index type - 1
    QVector<TEntJwwNo> EntNo;           // drawing order, Enthd.n1 entries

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
    // What the unpacked images of one drawing may take on disk together; survives every reset.
    qint64 BindImageBudget = qint64(512) << 20;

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

protected:
    TJwwFamilyData() = default;
    // Empties what both documents hold; the image folder and the two image flags survive.
    void FamilyInit();

    // The format's own reads: its header alone, and the whole file (header, objects and what
    // follows them) into an emptied document, reporting failures to report.
    virtual bool ReadHeaderPart(ByteCursor& in, TJwwReadReport& report) = 0;
    virtual bool ReadParts(ByteCursor& in, TJwwReadReport& report, const QString& FName,
                           int ZMaxN) = 0;

private:
    // read(cursor) over the file, or DataInit and "File I/O Error" when it cannot be opened.
    template <class Read>
    bool WithFile(const QString& FName, Read read);
    bool ReadHeaderStream(ByteCursor& in);
};

// A document's entity arrays as one list (jww_entity_list.h).
template <class THeader>
TJwwEntityList EntitiesOf(TJwwFamilyData<THeader>& d) {
    return {{{&d.EntLine, &d.EntLineN},
             {&d.EntEnko, &d.EntEnkoN},
             {&d.EntTen, &d.EntTenN},
             {&d.EntMoji, &d.EntMojiN},
             {&d.EntSunpo, &d.EntSunpoN},
             {&d.EntSolid, &d.EntSolidN},
             {&d.EntBlock, &d.EntBlockN}},
            &d.EntNo,
            &d.Enthd.n1};
}

template <class THeader>
TJwwConstEntityList EntitiesOf(const TJwwFamilyData<THeader>& d) {
    return AsConst(EntitiesOf(const_cast<TJwwFamilyData<THeader>&>(d)));
}
