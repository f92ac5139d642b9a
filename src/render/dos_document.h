#pragma once

#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "render/jw_document.h"

// A DOS-era document as the viewer opens it: a JWC drawing (its paper from the origin as the
// paper range) or a JWK symbol (no paper: the extents serve), both with the default pens and line
// types of their kind.
template <class TData, class TRenderer>
class TDosDocument : public TJwDocument {
public:
    // These documents carry no images; the folder is not used.
    explicit TDosDocument(const QString& imageFolder);
    ~TDosDocument() override;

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

private:
    TData data_;
};

class TJwcRenderer;
class TJwkRenderer;
using TJwcDocument = TDosDocument<TJwcData, TJwcRenderer>;
using TJwkDocument = TDosDocument<TJwkData, TJwkRenderer>;
