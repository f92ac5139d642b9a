#pragma once

#include "jww/jws_header.h"
#include "jww/jww_family_data.h"

#include <QByteArray>
#include <QString>

class TgraAttribute;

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

    void DataInit() override;
    void DataFree();
    // Every layer shown (state 1) at its group's scale, without names.
    void SetGAttLayer(TgraAttribute& GraAtt) const;

    bool FileCheck(const QString& FName) const;
    // The same from bytes in memory.
    bool FileCheckBytes(const QByteArray& bytes) const;

    // A figure carries no images: nothing is unpacked or packed; BindImagePack only renames an
    // entry to its packed name when that file is already there.
    void BindImageExplode() const;
    void BindImagePack();

    // A new empty figure: the default header (the extent rectangle kept), layer groups and text
    // types; the entities are left alone.
    void DataDefaultSet();
    // As a drawing's, and the figure's extents (from its base point) go to Mx1 .. My2 when it
    // holds anything.
    bool AddEntPost();

    // Writes the figure as JWW's FileOut writes a drawing.
    bool FileOut(const QString& FName, int Ver);

private:
    bool ReadHeaderPart(ByteCursor& in, TJwwReadReport& report) override;
    bool ReadParts(ByteCursor& in, TJwwReadReport& report, int ZMaxN) override;
};
