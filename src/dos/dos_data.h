#pragma once

#include "common/drawing_info.h"
#include "dos/jwc_records.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <span>

class ByteCursor;

// What JWC drawings and JWK symbols share as documents: the text types and the four tables of
// records, their builders, the signature check and the read entry points, from a path or from
// bytes in memory, all ending in one cursor-based read. After a read the record tables are as
// long as the header counts; lineN … tenN count the records filled, and records a failed read
// did not reach are zero: drawing, extents and moves run over the filled ones (Lines(), …).
//
// Results are Boolean; LastError holds the failure text of the latest read ("File I/O Error"),
// empty after a read that succeeded. What a failed read reached stays in the document.
class TJwDosData {
public:
    virtual ~TJwDosData() = default;

    virtual void DataInit() = 0;

    // True when the file begins with the kind's 20-byte signature.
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

    // Building a document: AddEntPre makes room, each AddEnt… appends one record (millimetres,
    // stored as Single; pens, line types, text types and layers clamped, flags from fl), and
    // AddEntPost cuts the tables to the records and sets the header counts. Call it before
    // drawing or writing.
    bool AddEntPre();
    bool AddEntLine(int lg, int ly, int co, int tp, int fl, double px1, double py1, double px2,
                    double py2);
    bool AddEntArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr,
                   double ph, double psa, double pea, double pka);
    bool AddEntMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2, double py2,
                    const QString& ps);
    bool AddEntTen(int lg, int ly, int co, int fl, double px, double py);

    std::span<const TEntJwcLine> Lines() const { return FilledPart(EntLine, lineN); }
    std::span<const TEntJwcArc2> Arcs() const { return FilledPart(EntArc, arcN); }
    std::span<const TEntJwcMoji2> Texts() const { return FilledPart(EntMoji, mojiN); }
    std::span<const TEntJwcTen> Points() const { return FilledPart(EntTen, tenN); }
    // The text type of a text; one beyond the table reads as the empty type 0.
    TEntJwcMojiType MojiType(int no) const;

    int lineN = 0, arcN = 0, mojiN = 0, tenN = 0;
    QVector<TEntJwcMojiType> EntMjtp; // 12
    QVector<TEntJwcLine> EntLine;
    QVector<TEntJwcArc2> EntArc;
    QVector<TEntJwcMoji2> EntMoji;
    QVector<TEntJwcTen> EntTen;

    QString LastError;
    // What the text variables show of the file the last full read took (empty after a preview).
    TDrawingInfo Info;

protected:
    explicit TJwDosData(const char* signature) : signature(signature) {}

    // The record tables emptied and their counts 0.
    void EmptyRecords();

    virtual bool ReadHeader(ByteCursor& in) = 0;
    // The tables and records after the header; limit >= 0 reads at most limit + 1 records.
    virtual bool ReadBody(ByteCursor& in, int limit) = 0;
    // After a preview: the entity tables and their header counts cut to the records read.
    virtual void CutToRead() = 0;
    // The header's comments, which the text variables show as the memo.
    virtual void Comments(QString& comment1, QString& comment2) const = 0;

private:
    bool ReadStream(ByteCursor& in, const QString& FName, int ZMaxN);
    bool ReadHeaderStream(ByteCursor& in);
    bool Failed();
    template <class ReadFn>
    bool WithFile(const QString& FName, ReadFn read);

    const char* signature;
};
