#include "jww/jww_data.h"

#include "graphics/gra_attribute.h"

TJwwData::TJwwData() {
    DataInit();
}

TJwwData::~TJwwData() {
    DataFree();
}

// The image folder and the two image flags belong to the shell and survive.
void TJwwData::DataInit() {
    FamilyInit();
    EntLay.clear();
    EntCol.clear();
    EntLtp1.clear();
    EntLtp2.clear();
    EntLtp3.clear();
    EntColS.clear();
    EntLtpS.clear();
}

// The definitions' and work lists' inner arrays go with their owners.
void TJwwData::DataFree() {
    DataInit();
}

void TJwwData::SetGAttLayer(TgraAttribute& GraAtt) const {
    GraAtt.SetDefaultLayer();
    const int n = int(qMin(EntLay.size(), EntLgrp.size() * 16));
    for (int i = 0; i < n; ++i) {
        const TEntJwwLayerGroup& grp = EntLgrp[i / 16];
        const TEntJwwLayer& lay = EntLay[i];
        int state = 1;
        if (grp.anGLay == 0 || lay.aanLay == 0)
            state = 3;
        else if (grp.anGLay == 1 || lay.aanLay == 1)
            state = 2;
        GraAtt.SetAttrLayer(i, state, 1 / UsableScale(grp), grp.aStrGLayName, lay.aStrLayName);
    }
}
