/*
 * Adapts a JWW drawing to the common document interface. The constructor decides whether embedded
 * images are extracted. With an image folder they are written there while reading and unpacked
 * right after FileIn, and DataFree deletes those files before emptying the data; without one they
 * are only listed. The names left packed stay in skipped_ until the next read. The picture cache
 * and entity index are cleared along with the data, so no render sees a previous drawing.
 */
#include "render/jww_document.h"

#include "common/file_utils.h"
#include "render/jww_environment.h"
#include "render/jww_renderer.h"

#include "graphics/tgraph2.h"
#include "graphics/vector_state.h"

TJwwDocument::TJwwDocument(const QString& imageFolder) {
    data_.BindImageInit();
    // An empty folder stays empty and turns extraction off; any other folder gets a trailing
    // delimiter.
    data_.BindImageFolder = imageFolder.isEmpty() ? QString() : AddDelim(imageFolder);
    data_.BindImageExp = !imageFolder.isEmpty();
    data_.BindImageExr = true;
}

TJwwDocument::~TJwwDocument() {
    DataFree();
}

bool TJwwDocument::FileCheck(const QString& fn) {
    return data_.FileCheck(fn);
}

bool TJwwDocument::FileIn(const QString& fn) {
    index_.Reset();
    const bool complete = data_.FileIn(fn);
    // Unpacking runs even when the read failed, for whatever images were read, and its list
    // replaces the previous read's.
    skipped_ = data_.BindImageExplode();
    return complete;
}

QString TJwwDocument::LastError() const {
    return data_.LastError;
}

void TJwwDocument::DataFree() {
    // The extracted files are deleted before the image state and the data are reset.
    data_.BindImageDeleteGzFile();
    data_.BindImageDeleteNonGzFile();
    data_.BindImageInit();
    data_.DataFree();
    skipped_.clear();
    pictures_.Clear();
    index_.Reset();
}

void TJwwDocument::FileColorSet(TgraAttribute& att, TViewSwitches& sw) const {
    JwwFileColorSet(data_, att, sw.coljww, sw.c300dpi, sw.colback);
}

void TJwwDocument::FileLtypeSet(TgraAttribute& att, const TViewSwitches& sw) const {
    JwwFileLtypeSet(data_, att, sw.ltypjww, sw.c300dpi, sw.ltypmmdot);
}

void TJwwDocument::SetGAttLayer(TgraAttribute& att) const {
    data_.SetGAttLayer(att);
}

TExtents TJwwDocument::GetMinMaxZahyo() const {
    ClearUpperVectorState(); // the read and the start of the application may have left it dirty
    return ::GetMinMaxZahyo(ContentsOf(data_));
}

// The pictures stay decoded from one repaint to the next, for as long as the drawing is open.
void TJwwDocument::GLDrawALL(TGraph2& g, const TRefVars& refVars) const {
    const TJwwContents contents = ContentsOf(data_);
    TJwwRenderer(contents, {g, data_.Info, refVars, &pictures_}).GLDrawALL(index_.Get(contents));
}

void TJwwDocument::DrawEveryEntity(TGraph2& g, const TRefVars& refVars) const {
    TJwwRenderer(ContentsOf(data_), {g, data_.Info, refVars, &pictures_}).GLDrawALL();
}

const TDrawingInfo& TJwwDocument::DrawingInfo() const {
    return data_.Info;
}

// The paper is centred on the drawing origin.
bool TJwwDocument::GetPaperRange(double& x1, double& y1, double& x2, double& y2) const {
    double w = 0, h = 0;
    data_.GetPaperSize(w, h);
    // For example, a 420 x 297 paper gives the range -210, -148.5 to 210, 148.5.
    x1 = -w / 2;
    y1 = -h / 2;
    x2 = w / 2;
    y2 = h / 2;
    return true;
}

void TJwwDocument::Accept(TJwDocumentVisitor& visitor) const {
    visitor.Visit(data_);
}

bool TJwwDocument::FileOut(const QString& fn, int version) {
    return data_.FileOut(fn, version);
}

QStringList TJwwDocument::SkippedPictures() const {
    return skipped_;
}
