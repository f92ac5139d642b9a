#include "jww/jww_family_data.h"

#include "jww/jws_header.h"
#include "jww/jww_header.h"

template <class THeader>
void TJwwFamilyData<THeader>::FamilyInit() {
    FileOutOpt = 0;
    Enthd = THeader();
    Info = TDrawingInfo();
    EntLgrp.clear();
    EntMoj.clear();
    // The large arrays let their memory go: clear() would keep it for a read that may never come.
    EntNo = {};
    ForEachKind(EntitiesOf(*this), [](const auto& kind) {
        *kind.a = {};
        *kind.n = 0;
    });
    EntBlockDef = {};
    EntBlockDefN = 0;
    EntBlockTree = {};
    EntBlockTreeN = 0;
    EntBlockNum = 0;
    BindImageInit();
    FontNameN = 0;
    FontNames.clear();
    MojiEncode = false;
    gaN = 0;
    ga.clear();
}

template <class THeader>
void TJwwFamilyData<THeader>::SetFileOutOption(int n) {
    FileOutOpt = n >= 0 && n <= 63 ? n : 0;
}

// Drawings and figures share them.
template void TJwwFamilyData<TEntJwwHeader>::FamilyInit();
template void TJwwFamilyData<TEntJwsHeader>::FamilyInit();
template void TJwwFamilyData<TEntJwwHeader>::SetFileOutOption(int);
template void TJwwFamilyData<TEntJwsHeader>::SetFileOutOption(int);
