#pragma once

#include <QByteArray>
#include <QString>

class ByteCursor;

// What JWC drawings and JWK symbols share as documents: the signature check and the read entry
// points, from a path or from bytes in memory, all ending in one cursor-based read.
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

    QString LastError;

protected:
    explicit TJwDosData(const char* signature) : signature(signature) {}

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
