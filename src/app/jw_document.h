#pragma once

#include <QString>

// What the main window needs of an open document, whatever its format. Each document class
// (JWC, JWK, JWW, JWS) is reached through one of these, so that opening a file is the same
// sequence for every kind and can be tested without real readers.
class TJwDocument {
public:
    virtual ~TJwDocument() = default;

    // Recognises the file by its magic and version without reading it.
    virtual bool FileCheck(const QString& fn) = 0;
    // Reads the whole file; false when it was damaged, with what could be read kept.
    virtual bool FileIn(const QString& fn) = 0;
    // Empties the document, including any files it extracted.
    virtual void DataFree() = 0;
    // Hands the layer states to the graphic attribute table.
    virtual void SetGAttLayer() = 0;
    // Sets the drawing extents (ExtX1 .. ExtY2) to the document's.
    virtual void GetMinMaxZahyo() = 0;
    // Draws the whole document through the drawing surface Graph.
    virtual void GLDrawALL() = 0;
    // The paper range in drawing coordinates; false when the kind has none, and the drawing
    // extents serve instead.
    virtual bool GetPaperRange(double& x1, double& y1, double& x2, double& y2) = 0;
};
