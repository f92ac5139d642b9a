#include "jww/jws_data.h"

#include "jww/jww_bind_image.h"

#include "common/file_utils.h"
#include "graphics/gra_attribute.h"

TJwsData::TJwsData() {
    DataInit();
}

TJwsData::~TJwsData() {
    DataFree();
}

// The image folder and the two image flags survive, as for a drawing.
void TJwsData::DataInit() {
    FamilyInit();
}

void TJwsData::DataFree() {
    DataInit();
}

void TJwsData::SetGAttLayer(TgraAttribute& GraAtt) const {
    GraAtt.SetDefaultLayer();
    for (int i = 0; i < 256; ++i) {
        // A missing group counts as one at full size.
        const double scale = i / 16 < EntLgrp.size() ? UsableScale(EntLgrp[i / 16]) : 1;
        GraAtt.SetAttrLayer(i, 1, 1 / scale);
    }
}

void TJwsData::BindImageExplode() const {}

void TJwsData::BindImagePack() {
    for (int i = 0; i < BindImageN && i < BindImage.size(); ++i) {
        const QString name = BindImageSafeName(BindImage[i].Fname);
        const QString packed = BindImagePath(BindImageFolder, BindImagePacked(name));
        if (!BindImageIsGz(name) && !packed.isEmpty() && FileThere(packed))
            BindImage[i].Fname = BindImagePacked(name);
    }
}
