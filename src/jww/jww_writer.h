#pragma once

#include "jww/jww_archive_writer.h"
#include "jww/jww_data.h"

// Internal to the JWW document: the parts of a drawing file that figures do not have, the header
// and the image section, mirroring TJwwReader. The object stream between them is written by
// TJwwObjectWriter.
class TJwwWriter : public TJwwArchiveWriter {
public:
    TJwwWriter(TJwwData& doc, ByteSink& out, int ver, QString& error);

    void WriteHeader();
    // Stores the images that a picture text refers to and that are in the image folder; false
    // when one of them cannot be read.
    bool WriteImageSection();

private:
    void WriteLayerTables();
    void WritePrintAndGrid();
    void WriteNames();
    void WriteViews();
    void WritePenTables();
    void WriteSwitches();
    void WriteExtendedTables();
    void WriteTextSettings();
    void MarkReferredImages();

    TJwwData& doc;
};
