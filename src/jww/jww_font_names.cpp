#include "jww/jws_header.h"
#include "jww/jww_data.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kFontPrefixMax = 3; // leading "@" of vertical-writing font names

} // namespace

template <class THeader>
int TJwwFamilyData<THeader>::GetFontNamesIndex(const QString& s) const {
    QString name = s;
    for (int i = 0; i < kFontPrefixMax && name.startsWith(u'@'); ++i)
        name.remove(0, 1);
    const int n = std::clamp(FontNameN, 0, int(FontNames.size()));
    for (int i = 0; i < n; ++i) {
        if (FontNames[i] == name) return i;
    }
    return -1;
}

// Names are kept as stored, with any "@"; the lookup ignores it.
template <class THeader>
void TJwwFamilyData<THeader>::GetFontNames() {
    FontNameN = 0;
    FontNames.clear();
    const auto note = [this](const QString& name) {
        if (GetFontNamesIndex(name) >= 0) return;
        FontNames.append(name);
        ++FontNameN;
    };
    const auto noteAll = [&note](const TJwwConstEntityList& list) {
        ForEachEntity(list.Kind<TEntJwwMoji>(),
                      [&note](const TEntJwwMoji& e) { note(e.strFontName); });
        ForEachEntity(list.Kind<TEntJwwSunpo>(),
                      [&note](const TEntJwwSunpo& e) { note(e.Moji.strFontName); });
    };
    noteAll(EntitiesOf(std::as_const(*this)));
    const int defs = std::clamp(EntBlockDefN, 0, int(EntBlockDef.size()));
    for (int i = 0; i < defs; ++i)
        noteAll(EntitiesOf(std::as_const(EntBlockDef)[i]));
}

// Drawings and figures share these.
template void TJwwFamilyData<TEntJwwHeader>::GetFontNames();
template void TJwwFamilyData<TEntJwsHeader>::GetFontNames();
template int TJwwFamilyData<TEntJwwHeader>::GetFontNamesIndex(const QString&) const;
template int TJwwFamilyData<TEntJwsHeader>::GetFontNamesIndex(const QString&) const;
