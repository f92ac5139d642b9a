#pragma once

#include "jww/jww_archive_reader.h"
#include "jww/jww_data.h"

#include <QString>

// Internal to the JWW document: the parts of a drawing file that figures do not have, the header
// and the image section. The object stream between them is read by TJwwObjectReader.

inline constexpr char kJwwHeaderError[] = "JWW-Header Error";
inline constexpr char kJwwVersionError[] = "JWW-Version Error";

// The reserved header row of three Doubles, an Integer and two Doubles: 44 bytes packed, as this
// program writes it, or 48 as some other programs write it, the Integer padded to 8 bytes so
// that the Doubles after it are aligned.
enum class JwwReservedRow { Packed, Aligned };

class TJwwReader : public TJwwArchiveReader {
public:
    TJwwReader(TJwwData& doc, ByteCursor& in, TJwwReadReport& report, JwwReservedRow row);

    // Sets the version that the later readers go by.
    bool ReadHeader();
    bool ReadImageSection();

    // Once the version is read: whether the file has the reserved row at all.
    bool HasReservedRow() const { return Has(JwwFeature::ZoomJump8); }
    // Whether the text settings that end the header hold what a drawing can. Read with the wrong
    // width of the reserved row, each of them is made of halves of two stored fields: numbers
    // too small or too large to be sizes, and codes too large to be colours.
    bool TextSettingsPlausible() const;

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
    JwwReservedRow row;
};
