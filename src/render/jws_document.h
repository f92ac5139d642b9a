#pragma once

#include "jww/jws_data.h"
#include "render/entity_index.h"
#include "render/jw_document.h"

// A JWS figure as the viewer opens it: the drawing's renderer and the mark of its base point,
// the default pens and line types of figures, its extent rectangle as the paper range.
class TJwsDocument : public TJwDocument {
public:
    // Figures carry no images; the folder is not used.
    explicit TJwsDocument(const QString& imageFolder);
    ~TJwsDocument() override;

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

    // As GLDrawALL draws, walking every entity without the index.
    void DrawEveryEntity(TGraph2& g, const TRefVars& refVars) const;

    const TJwsData& Data() const { return data_; }

private:
    TJwsData data_;
    // Where the entities draw, for views of a part of the figure.
    TLazyEntityIndex index_;
};
