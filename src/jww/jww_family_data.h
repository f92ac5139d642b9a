#pragma once

#include "common/drawing_info.h"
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
    // The same names without storing them.
    QStringList CollectFontNames() const;
    // The writer's options: bits 0x01 and 0x08 shorten picture names, 0x20 writes every string
    // as UTF-16; any n outside 0..63 is 0.
    void SetFileOutOption(int n);

    // ---- building in memory ----
    // AddEnt… append to the drawing, AddBlk… to block definition bdn (false when bdn is none).
    // Common parameters: cn group number, lg layer group and ly layer (0 when outside 0..15),
    // co pen, tp line type (a marker code for points, a base-point code 1..9 for texts), wd
    // width, fl builder flags (turned into sFlg). Angles are degrees, stored as radians except a
    // text's. Invalid pens and line types become 1. False, with every count as it was, when
    // memory runs out. AddEntPre makes room for additions to a document read from a file.
    bool AddEntPre();

    bool AddEntLine(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1,
                    double px2, double py2);
    // fl bit 8: a whole circle.
    bool AddEntArc(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px, double py,
                   double pr, double ph, double psa, double pda, double pka);
    // tp is the marker code; fl bit 8: a temporary point without marker.
    bool AddEntTen(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px, double py,
                   double pa, double pb);
    // ms: text type 1..10 (taking its size and colour) or free size, plus flags from 10000.
    bool AddEntMoji(int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms, double px1,
                    double py1, double px2, double py2, double pw, double ph, double pd, double pa,
                    const QString& pf, const QString& ps);
    // The text placed by its base point (px, py) of base-point code tp; fl bit 4: vertical.
    bool AddEntMoji(int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms, double px,
                    double py, double pw, double ph, double pd, double pa, const QString& pf,
                    const QString& ps);
    // Dimensions: the line (px1, py1)-(px2, py2) with co … fl; the text with co2 … fl2 as
    // AddEntMoji, by its base line or by its base point (px, py). The extended (SXF) forms add
    // the extension lines (ex3…, ex4…), the end marks (ex5…, ex6…, tp the marker code) and the
    // measured points (ex7…, ex8…); a part whose ex is 0 stays empty. The last form computes the
    // extension lines from the measured points: from d1 past them to d2 beyond the line's ends.
    bool AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1,
                     double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3,
                     double py3, double px4, double py4, double pw, double ph, double pd, double pa,
                     const QString& pf, const QString& ps);
    bool AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1,
                     double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px,
                     double py, double pw, double ph, double pd, double pa, const QString& pf,
                     const QString& ps);
    bool AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1,
                     double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3,
                     double py3, double px4, double py4, double pw, double ph, double pd, double pa,
                     const QString& pf, const QString& ps, int ex3, int co3, int tp3, int wd3,
                     int fl3, double px5, double py5, double px6, double py6, int ex4, int co4,
                     int tp4, int wd4, int fl4, double px7, double py7, double px8, double py8,
                     int ex5, int co5, int tp5, int wd5, int fl5, double pb5, int ex6, int co6,
                     int tp6, int wd6, int fl6, double pb6, int ex7, int co7, int tp7, int wd7,
                     int fl7, double px9, double py9, double pb7, int ex8, int co8, int tp8,
                     int wd8, int fl8, double px10, double py10, double pb8);
    bool AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1,
                     double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px,
                     double py, double pw, double ph, double pd, double pa, const QString& pf,
                     const QString& ps, int ex3, int co3, int tp3, int wd3, int fl3, double px5,
                     double py5, double px6, double py6, int ex4, int co4, int tp4, int wd4,
                     int fl4, double px7, double py7, double px8, double py8, int ex5, int co5,
                     int tp5, int wd5, int fl5, double pb5, int ex6, int co6, int tp6, int wd6,
                     int fl6, double pb6, int ex7, int co7, int tp7, int wd7, int fl7, double px9,
                     double py9, double pb7, int ex8, int co8, int tp8, int wd8, int fl8,
                     double px10, double py10, double pb8);
    bool AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1,
                     double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px,
                     double py, double pw, double ph, double pd, double pa, const QString& pf,
                     const QString& ps, int ex3, int co3, int tp3, int wd3, int fl3, double d1,
                     double d2, int ex4, int co4, int tp4, int wd4, int fl4, int ex5, int co5,
                     int tp5, int wd5, int fl5, double pb5, int ex6, int co6, int tp6, int wd6,
                     int fl6, double pb6, int ex7, int co7, int tp7, int wd7, int fl7, double px9,
                     double py9, double pb7, int ex8, int co8, int tp8, int wd8, int fl8,
                     double px10, double py10, double pb8);
    // Solids: a quadrilateral, a triangle (the first point repeated) or two points (the second
    // repeated); fc is the COLORREF kept for pen 10 (0 when outside 0..0xFFFFFF).
    bool AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1,
                     double py1, double px2, double py2, double px3, double py3, double px4,
                     double py4);
    bool AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1,
                     double py1, double px2, double py2, double px3, double py3);
    bool AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px1,
                     double py1, double px2, double py2);
    // Arc-shaped solids: a whole ellipse, or the sector from psa over pda.
    bool AddEntSolidA(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px,
                      double py, double pr, double ph, double pka);
    bool AddEntSolidA(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px,
                      double py, double pr, double ph, double pka, double psa, double pda);
    // tp 1 sector, 2 and 3 the other arc shapes, any other a whole ellipse.
    bool AddEntSolidC(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px,
                      double py, double pr, double ph, double pka, double psa, double pda);
    // A ring between the radii pri and pr; tp 2 the other ring style.
    bool AddEntSolidD(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double px,
                      double py, double pr, double pri, double ph, double pka, double psa,
                      double pda);
    // A reference to definition index bn (false when none); scales near 0 become 1; fl 0x10
    // sets bit 0x40 of the line type.
    bool AddEntBlock(int cn, int lg, int ly, int co, int tp, int wd, int fl, int bn, double px,
                     double py, double pbx, double pby, double pa);

    bool AddBlkLine(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1,
                    double py1, double px2, double py2);
    bool AddBlkArc(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px,
                   double py, double pr, double ph, double psa, double pda, double pka);
    bool AddBlkTen(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px,
                   double py, double pa, double pb);
    bool AddBlkMoji(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms,
                    double px1, double py1, double px2, double py2, double pw, double ph, double pd,
                    double pa, const QString& pf, const QString& ps);
    bool AddBlkMoji(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms,
                    double px, double py, double pw, double ph, double pd, double pa,
                    const QString& pf, const QString& ps);
    bool AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1,
                     double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms,
                     double px3, double py3, double px4, double py4, double pw, double ph,
                     double pd, double pa, const QString& pf, const QString& ps);
    bool AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1,
                     double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms,
                     double px, double py, double pw, double ph, double pd, double pa,
                     const QString& pf, const QString& ps);
    bool AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1,
                     double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms,
                     double px3, double py3, double px4, double py4, double pw, double ph,
                     double pd, double pa, const QString& pf, const QString& ps, int ex3, int co3,
                     int tp3, int wd3, int fl3, double px5, double py5, double px6, double py6,
                     int ex4, int co4, int tp4, int wd4, int fl4, double px7, double py7,
                     double px8, double py8, int ex5, int co5, int tp5, int wd5, int fl5,
                     double pb5, int ex6, int co6, int tp6, int wd6, int fl6, double pb6, int ex7,
                     int co7, int tp7, int wd7, int fl7, double px9, double py9, double pb7,
                     int ex8, int co8, int tp8, int wd8, int fl8, double px10, double py10,
                     double pb8);
    bool AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1,
                     double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms,
                     double px, double py, double pw, double ph, double pd, double pa,
                     const QString& pf, const QString& ps, int ex3, int co3, int tp3, int wd3,
                     int fl3, double px5, double py5, double px6, double py6, int ex4, int co4,
                     int tp4, int wd4, int fl4, double px7, double py7, double px8, double py8,
                     int ex5, int co5, int tp5, int wd5, int fl5, double pb5, int ex6, int co6,
                     int tp6, int wd6, int fl6, double pb6, int ex7, int co7, int tp7, int wd7,
                     int fl7, double px9, double py9, double pb7, int ex8, int co8, int tp8,
                     int wd8, int fl8, double px10, double py10, double pb8);
    bool AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1,
                     double py1, double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms,
                     double px, double py, double pw, double ph, double pd, double pa,
                     const QString& pf, const QString& ps, int ex3, int co3, int tp3, int wd3,
                     int fl3, double d1, double d2, int ex4, int co4, int tp4, int wd4, int fl4,
                     int ex5, int co5, int tp5, int wd5, int fl5, double pb5, int ex6, int co6,
                     int tp6, int wd6, int fl6, double pb6, int ex7, int co7, int tp7, int wd7,
                     int fl7, double px9, double py9, double pb7, int ex8, int co8, int tp8,
                     int wd8, int fl8, double px10, double py10, double pb8);
    bool AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                     double px1, double py1, double px2, double py2, double px3, double py3,
                     double px4, double py4);
    bool AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                     double px1, double py1, double px2, double py2, double px3, double py3);
    bool AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                     double px1, double py1, double px2, double py2);
    bool AddBlkSolidA(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                      double px, double py, double pr, double ph, double pka);
    bool AddBlkSolidA(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                      double px, double py, double pr, double ph, double pka, double psa,
                      double pda);
    bool AddBlkSolidC(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                      double px, double py, double pr, double ph, double pka, double psa,
                      double pda);
    bool AddBlkSolidD(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                      double px, double py, double pr, double pri, double ph, double pka,
                      double psa, double pda);
    // Refused when bn or bdn is no definition.
    bool AddBlkBlock(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, int bn,
                     double px, double py, double pbx, double pby, double pa);

    // A new, empty definition named ps (made unique; a name without "@@SFIG" gets the
    // figure-origin flag bf 1..4, else 4), numbered after the largest nNumber so far.
    bool AddBlkDef(int cn, int lg, int ly, int co, int tp, int wd, int fl, int bf,
                   const QString& ps);
    // Trims definition bdn's arrays to their counts; nothing for an invalid bdn.
    void AddBlkDefPost(int bdn);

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
    // What the text variables show of the file the last full read took (empty after a preview
    // or a read that failed before the header was through).
    TDrawingInfo Info;

protected:
    TJwwFamilyData() = default;
    // Empties what both documents hold; the image folder and the two image flags survive.
    void FamilyInit();
    // Trims every array of the drawing and of its definitions to its count (AddEntPost).
    bool TrimToCounts();

    // The format's own reads: its header alone, and the whole file (header, objects and what
    // follows them) into an emptied document, reporting failures to report.
    virtual bool ReadHeaderPart(ByteCursor& in, TJwwReadReport& report) = 0;
    virtual bool ReadParts(ByteCursor& in, TJwwReadReport& report, int ZMaxN) = 0;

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
