#pragma once

#include "jww/jww_data.h"
#include "render/entity_index.h"
#include "render/jw_document.h"
#include "render/picture_cache.h"

// A JWW drawing as the viewer opens it: with an image folder, the embedded images are extracted
// into it while reading, unpacked after it and deleted again when the document is emptied;
// without one they are only listed.
class TJwwDocument : public TJwDocument {
public:
    explicit TJwwDocument(const QString& imageFolder);
    ~TJwwDocument() override;

    bool FileCheck(const QString& fn) override;
    bool FileIn(const QString& fn) override;
    QString LastError() const override;
    void DataFree() override;
    void FileColorSet(TgraAttribute& att, TViewSwitches& sw) const override;
    void FileLtypeSet(TgraAttribute& att, const TViewSwitches& sw) const override;
    void SetGAttLayer(TgraAttribute& att) const override;
    TExtents GetMinMaxZahyo() const override;
    void GLDrawALL(TGraph2& g, const TRefVars& refVars) const override;
    const TDrawingInfo& DrawingInfo() const override;
    bool GetPaperRange(double& x1, double& y1, double& x2, double& y2) const override;
    void Accept(TJwDocumentVisitor& visitor) const override;
    bool FileOut(const QString& fn, int version) override;
    QStringList SkippedPictures() const override;

    // As GLDrawALL draws, walking every entity without the index: what the index leaves out must
    // never change an image.
    void DrawEveryEntity(TGraph2& g, const TRefVars& refVars) const;

    const TJwwData& Data() const { return data_; }

private:
    TJwwData data_;
    // Where the entities draw, for views of a part of the drawing.
    TLazyEntityIndex index_;
    QStringList skipped_;
    // Decoded pictures stay from one render to the next; bands of a render share them.
    mutable TPictureCache pictures_;
};
