/*
 * Adapts TJwwData to the window's document interface, mostly by passing each call straight on. The
 * constructor readies image binding into the given folder, and emptying deletes the extracted
 * files before freeing the data; the destructor empties the document too.
 */
#include "app/jww_document.h"

TJwwDocument::TJwwDocument(const QString& imageFolder) {
    data_.BindImageInit();
    data_.BindImageFolder = imageFolder;
    data_.BindImageExp = true;
    data_.BindImageExr = true;
}

TJwwDocument::~TJwwDocument() {
    DataFree();
}

bool TJwwDocument::FileCheck(const QString& fn) {
    return data_.FileCheck(fn);
}

bool TJwwDocument::FileIn(const QString& fn) {
    const bool complete = data_.FileIn(fn);
    // Runs whatever reading returned, so the images of a partly read file are unpacked as well.
    data_.BindImageExplode();
    return complete;
}

void TJwwDocument::DataFree() {
    data_.BindImageDeleteGzFile();
    data_.BindImageDeleteNonGzFile();
    data_.BindImageInit();
    data_.DataFree();
}

void TJwwDocument::SetGAttLayer() {
    data_.SetGAttLayer();
}

void TJwwDocument::GetMinMaxZahyo() {
    data_.GetMinMaxZahyo();
}

void TJwwDocument::GLDrawALL() {
    data_.GLDrawALL();
}

// The paper is centred on the drawing origin.
bool TJwwDocument::GetPaperRange(double& x1, double& y1, double& x2, double& y2) {
    double w = 0, h = 0;
    data_.GetPaperSize(w, h);
    x1 = -w / 2;
    y1 = -h / 2;
    x2 = w / 2;
    y2 = h / 2;
    return true;
}
