#pragma once

#include "jww/jww_data.h"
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
    void FileColorSet(TgraAttribute& att, TViewSwitches& sw) override;
    void FileLtypeSet(TgraAttribute& att, const TViewSwitches& sw) override;
    void SetGAttLayer() override;
    void GetMinMaxZahyo() override;
    void GLDrawALL() override;
    bool GetPaperRange(double& x1, double& y1, double& x2, double& y2) override;
    void Accept(TJwDocumentVisitor& visitor) const override;
    bool FileOut(const QString& fn, int version) override;
    QStringList SkippedPictures() const override;

    const TJwwData& Data() const { return data_; }

private:
    TJwwData data_;
    QStringList skipped_;
    TPictureCache pictures_;
};
