#include "jww/jww_data.h"

#include "common/globals.h"
#include "graphics/gra_attribute.h"

#include <cmath>

TJwwData::TJwwData() {
    DataInit();
}

TJwwData::~TJwwData() {
    DataFree();
}

// The image folder and the two image flags belong to the shell and survive.
void TJwwData::DataInit() {
    FileOutOpt = 0;
    Enthd = TEntJwwHeader();
    EntLgrp.clear();
    EntLay.clear();
    EntCol.clear();
    EntLtp1.clear();
    EntLtp2.clear();
    EntLtp3.clear();
    EntColS.clear();
    EntLtpS.clear();
    EntMoj.clear();
    EntNo.clear();
    EntLine.clear();
    EntLineN = 0;
    EntEnko.clear();
    EntEnkoN = 0;
    EntTen.clear();
    EntTenN = 0;
    EntMoji.clear();
    EntMojiN = 0;
    EntSunpo.clear();
    EntSunpoN = 0;
    EntSolid.clear();
    EntSolidN = 0;
    EntBlock.clear();
    EntBlockN = 0;
    EntBlockDef.clear();
    EntBlockDefN = 0;
    EntBlockTree.clear();
    EntBlockTreeN = 0;
    EntBlockNum = 0;
    BindImageInit();
    FontNameN = 0;
    FontNames.clear();
    MojiEncode = false;
    gaN = 0;
    ga.clear();
}

// The definitions' and work lists' inner arrays go with their owners.
void TJwwData::DataFree() {
    DataInit();
}

void TJwwData::SetGAttLayer() const {
    if (!GraAtt) return;
    GraAtt->SetDefaultLayer();
    const int n = int(qMin(EntLay.size(), EntLgrp.size() * 16));
    for (int i = 0; i < n; ++i) {
        const TEntJwwLayerGroup& grp = EntLgrp[i / 16];
        const TEntJwwLayer& lay = EntLay[i];
        int state = 1;
        if (grp.anGLay == 0 || lay.aanLay == 0)
            state = 3;
        else if (grp.anGLay == 1 || lay.aanLay == 1)
            state = 2;
        // A damaged group scale (0, negative, NaN, infinite) counts as 1.
        const double scale = grp.adScale > 0 && std::isfinite(grp.adScale) ? grp.adScale : 1;
        GraAtt->SetAttrLayer(i, state, 1 / scale, grp.aStrGLayName, lay.aStrLayName);
    }
}

TJwwEntityList EntitiesOf(TJwwData& d) {
    return {{{&d.EntLine, &d.EntLineN},
             {&d.EntEnko, &d.EntEnkoN},
             {&d.EntTen, &d.EntTenN},
             {&d.EntMoji, &d.EntMojiN},
             {&d.EntSunpo, &d.EntSunpoN},
             {&d.EntSolid, &d.EntSolidN},
             {&d.EntBlock, &d.EntBlockN}},
            &d.EntNo,
            &d.Enthd.n1};
}

TJwwConstEntityList EntitiesOf(const TJwwData& d) {
    return AsConst(EntitiesOf(const_cast<TJwwData&>(d)));
}
