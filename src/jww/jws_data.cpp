#include "jww/jws_data.h"

#include "jww/jww_bind_image.h"

#include "common/file_utils.h"
#include "common/globals.h"
#include "graphics/gra_attribute.h"

#include <cmath>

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

void TJwsData::SetGAttLayer() const {
    if (!GraAtt) return;
    GraAtt->SetDefaultLayer();
    for (int i = 0; i < 256; ++i) {
        // A missing or damaged group scale (0, negative, NaN, infinite) counts as 1.
        const double s = i / 16 < EntLgrp.size() ? EntLgrp[i / 16].adScale : 1;
        const double scale = s > 0 && std::isfinite(s) ? s : 1;
        GraAtt->SetAttrLayer(i, 1, 1 / scale);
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
