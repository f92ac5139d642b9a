#pragma once

#include "app/jw_document.h"
#include "jww/jww_data.h"

// A JWW drawing as the window opens it: images extracted into the instance's image folder
// while reading and unpacked after it, and deleted again when the document is emptied.
class TJwwDocument : public TJwDocument {
public:
    explicit TJwwDocument(const QString& imageFolder);
    ~TJwwDocument() override;

    bool FileCheck(const QString& fn) override;
    bool FileIn(const QString& fn) override;
    void DataFree() override;
    void SetGAttLayer() override;
    void GetMinMaxZahyo() override;
    void GLDrawALL() override;
    bool GetPaperRange(double& x1, double& y1, double& x2, double& y2) override;

    const TJwwData& Data() const { return data_; }

private:
    TJwwData data_;
};
