#pragma once

#include "common/drawing_info.h"
#include "common/extents.h"

#include <QString>
#include <QStringList>

class TGraph2;
class TgraAttribute;
class TJwcData;
class TJwkData;
class TJwsData;
class TJwwData;

// The colour and line-type switches of the viewer, fixed as it starts; no command changes them.
// Only colback follows the background of the JWW drawings it opens.
struct TViewSwitches {
    int colback = 0; // background: 0 white, 1 black
    int coljww = 2;  // JWW pens: 0 the defaults, 1 the drawing's screen pens, 2 its printer pens
    int ltypjww = 2; // JWW line types: 0 the defaults, 1 screen pitches, 2 printer pitches
    int c300dpi = 0; // non-zero: a pen-width dot is 300 dpi instead of 600 dpi
    int coljwc = 1;  // non-zero: JWC and JWK drawings get the default pens
    int coljws = 1;  // non-zero: JWS figures get the default pens
    int ltypjwc = 1; // non-zero: JWC and JWK drawings get the default line types
    int ltypjws = 1; // non-zero: JWS figures get the default line types
    double ltypmmdot = 0.035; // millimetres per line-type dot when the drawing names no printer
};

// Reaches the document class behind a TJwDocument without a cast: what only one tool needs of a
// kind (the command-line tool's description of a drawing) visits it.
class TJwDocumentVisitor {
public:
    virtual ~TJwDocumentVisitor() = default;
    virtual void Visit(const TJwcData& doc) = 0;
    virtual void Visit(const TJwkData& doc) = 0;
    virtual void Visit(const TJwwData& doc) = 0;
    virtual void Visit(const TJwsData& doc) = 0;
};

// One open document, whatever its format. Each document class (JWC, JWK, JWW, JWS) is reached
// through one of these, so that opening, drawing and describing a file is the same code for
// every kind, in the window and in the command-line tool, and can be tested without real readers.
class TJwDocument {
public:
    virtual ~TJwDocument() = default;

    // Recognises the file by its magic and version without reading it.
    virtual bool FileCheck(const QString& fn) = 0;
    // Reads the whole file (and unpacks what it carries); false when it was damaged, with what
    // could be read kept. LastError then says why.
    virtual bool FileIn(const QString& fn) = 0;
    virtual QString LastError() const = 0;
    // Empties the document, including any files it extracted.
    virtual void DataFree() = 0;
    // The document's own pens and line types, or the defaults its kind falls back to, as the
    // switches sw choose (the JWW drawing's background may set sw.colback).
    virtual void FileColorSet(TgraAttribute& att, TViewSwitches& sw) const = 0;
    virtual void FileLtypeSet(TgraAttribute& att, const TViewSwitches& sw) const = 0;
    // Hands the layer states to att.
    virtual void SetGAttLayer(TgraAttribute& att) const = 0;
    // The drawing extents, the box a view of the whole document fits to.
    virtual TExtents GetMinMaxZahyo() const = 0;
    // Draws the whole document onto g, through its view and with the pens of its attribute table;
    // refVars are the user text variables the texts may show. Several threads may draw one
    // document at once, each on a surface of its own.
    virtual void GLDrawALL(TGraph2& g, const TRefVars& refVars) const = 0;
    // What the text variables show of the file the last read took.
    virtual const TDrawingInfo& DrawingInfo() const = 0;
    // The paper range in drawing coordinates; false when the kind has none, and the drawing
    // extents serve instead.
    virtual bool GetPaperRange(double& x1, double& y1, double& x2, double& y2) const = 0;
    virtual void Accept(TJwDocumentVisitor& visitor) const = 0;
    // Writes the document in its own format, in version (ignored by formats without versions),
    // replacing fn only once the whole file is written; false, with LastError saying why and fn
    // left as it was, when it cannot be.
    virtual bool FileOut(const QString& fn, int version) = 0;
    // The embedded pictures the last read left packed because they were over the document's
    // budget, for the user to hear of once; kinds without pictures have none.
    virtual QStringList SkippedPictures() const { return {}; }
};
