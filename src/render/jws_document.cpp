/*
 * Adapts a JWS figure to the common document interface. Reading, writing and emptying pass to the
 * figure data, and pens and line types come from the figure defaults. Drawing goes through the JWW
 * renderer, with the base point mark drawn after it. The entity index is reset on every read and
 * every empty, so the next draw rebuilds it from the current contents.
 */
#include "render/jws_document.h"

#include "render/jww_environment.h"
#include "render/jww_renderer.h"

#include "graphics/vector_state.h"

TJwsDocument::TJwsDocument(const QString& /*imageFolder*/) {}

TJwsDocument::~TJwsDocument() {
    DataFree();
}

bool TJwsDocument::FileCheck(const QString& fn) {
    return data_.FileCheck(fn);
}

bool TJwsDocument::FileIn(const QString& fn) {
    // The index is reset before reading, so even a failed read that kept part of the file gets a
    // fresh index.
    index_.Reset();
    return data_.FileIn(fn);
}

QString TJwsDocument::LastError() const {
    return data_.LastError;
}

void TJwsDocument::DataFree() {
    data_.DataFree();
    index_.Reset();
}

void TJwsDocument::FileColorSet(TgraAttribute& att, TViewSwitches& sw) const {
    JwsFileColorSet(att, sw);
}

void TJwsDocument::FileLtypeSet(TgraAttribute& att, const TViewSwitches& sw) const {
    JwsFileLtypeSet(att, sw);
}

void TJwsDocument::SetGAttLayer(TgraAttribute& att) const {
    data_.SetGAttLayer(att);
}

TExtents TJwsDocument::GetMinMaxZahyo() const {
    ClearUpperVectorState(); // the read may have left it dirty
    // The base point goes to the extents along with the contents, so the box can take it into
    // account.
    return ::GetMinMaxZahyo(ContentsOf(data_), data_.Enthd.BasePoint_x, data_.Enthd.BasePoint_y);
}

// The base point is marked above everything else.
void TJwsDocument::GLDrawALL(TGraph2& g, const TRefVars& refVars) const {
    const TJwwContents contents = ContentsOf(data_);
    TJwwRenderer(contents, {g, data_.Info, refVars}).GLDrawALL(index_.Get(contents));
    GLDrawBasePoint(g, data_.Enthd.BasePoint_x, data_.Enthd.BasePoint_y);
}

// The base point is drawn last here as well, so both drawing paths give the same picture.
void TJwsDocument::DrawEveryEntity(TGraph2& g, const TRefVars& refVars) const {
    TJwwRenderer(ContentsOf(data_), {g, data_.Info, refVars}).GLDrawALL();
    GLDrawBasePoint(g, data_.Enthd.BasePoint_x, data_.Enthd.BasePoint_y);
}

const TDrawingInfo& TJwsDocument::DrawingInfo() const {
    return data_.Info;
}

// This always returns true: the header rectangle Mx1 to My2 serves as the paper, whatever it
// holds.
bool TJwsDocument::GetPaperRange(double& x1, double& y1, double& x2, double& y2) const {
    const TEntJwsHeader& h = data_.Enthd;
    x1 = h.Mx1;
    y1 = h.My1;
    x2 = h.Mx2;
    y2 = h.My2;
    return true;
}

void TJwsDocument::Accept(TJwDocumentVisitor& visitor) const {
    visitor.Visit(data_);
}

bool TJwsDocument::FileOut(const QString& fn, int version) {
    return data_.FileOut(fn, version);
}
