#pragma once

#include "jww/jws_header.h"
#include "jww/jww_family_data.h"

#include <QByteArray>
#include <QString>

class ByteCursor;
struct TJwwReadReport;

// One Jw_cad figure (.jws) in memory: a reusable part drawing with the entity records, block
// definitions and block tree of a drawing (jww_family_data.h), but only a short header: the base
// point, the sixteen layer-group scales and an extent rectangle. It has no layer, pen or
// line-type tables, and no images.
//
// Results are Boolean; LastError holds the failure text of the latest read ("File I/O Error",
// "JWS-Header Error", "JWS-Version Error"), empty after a read that succeeded.
class TJwsData : public TJwwFamilyData<TEntJwsHeader> {
public:
    TJwsData();
    ~TJwsData() override;

    void DataInit();
    void DataFree();
    // Every layer shown (state 1) at its group's scale, without names.
    void SetGAttLayer() const;

    bool FileCheck(const QString& FName) const;
    bool FileHeaderIn(const QString& FName);
    bool FileIn(const QString& FName);
    // A bounded read for previews: at most ZMaxN object passes, no text variables.
    bool FilePrevIn(const QString& FName, int ZMaxN);
    // The same from bytes in memory; FName is only what the text variables show.
    bool FileCheckBytes(const QByteArray& bytes) const;
    bool FileHeaderInBytes(const QByteArray& bytes);
    bool FileInBytes(const QByteArray& bytes, const QString& FName = QString());
    bool FilePrevInBytes(const QByteArray& bytes, int ZMaxN);
    // The read behind FileIn and FilePrevIn, from any cursor; ZMaxN < 0 reads the whole file.
    bool ReadStream(ByteCursor& in, const QString& FName, int ZMaxN);

    // A figure carries no images: nothing is unpacked or packed; BindImagePack only renames an
    // entry to its packed name when that file is already there.
    void BindImageExplode() const;
    void BindImagePack();

private:
    bool ReadFile(const QString& FName, int ZMaxN);
    bool ReadHeaderStream(ByteCursor& in);
    bool ReadParts(ByteCursor& in, TJwwReadReport& report, const QString& FName, int ZMaxN);
};
