#pragma once

#include "jww/jww_archive_reader.h"
#include "jww/jww_data.h"

#include <QString>

// Internal to the JWW document: the parts of a drawing file that figures do not have, the header
// and the image section. The object stream between them is read by TJwwObjectReader.

inline constexpr char kJwwHeaderError[] = "JWW-Header Error";
inline constexpr char kJwwVersionError[] = "JWW-Version Error";

class TJwwReader : public TJwwArchiveReader {
public:
    TJwwReader(TJwwData& doc, ByteCursor& in, TJwwReadReport& report);

    // Sets the version that the later readers go by.
    bool ReadHeader();
    bool ReadImageSection();

private:
    void SizeTables();
    void ReadLayerTables();
    void ReadPrintAndGrid();
    void ReadNames();
    void ReadViews();
    void ReadPenTables();
    void ReadSwitches();
    void ReadExtendedTables();
    void ReadTextSettings();
    bool ReadImage(TBindImageType& image);

    TJwwData& doc;
};
