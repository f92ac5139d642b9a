/*
 * Gathers the font names used by the text and dimension entities of the document and of its block
 * definitions, and finds names in that list. GetFontNames replaces FontNames and FontNameN with
 * the collected list. GetFontNamesIndex then searches only the first FontNameN entries. The lookup
 * and the collection both remove up to three leading "@" before comparing.
 */
#include "jww/jws_header.h"
#include "jww/jww_data.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kFontPrefixMax = 3; // leading "@" of vertical-writing font names

// A name without the leading "@" of vertical writing, as names are compared.
QString BareFontName(const QString& s) {
    QString name = s;
    // At most kFontPrefixMax marks are removed: "@@@@Gothic" becomes "@Gothic".
    for (int i = 0; i < kFontPrefixMax && name.startsWith(u'@'); ++i)
        name.remove(0, 1);
    return name;
}

} // namespace

template <class THeader>
int TJwwFamilyData<THeader>::GetFontNamesIndex(const QString& s) const {
    const QString name = BareFontName(s);
    // The clamp keeps the count within the list: a FontNameN of -1 searches nothing and returns
    // -1, and one larger than the list stops at its end.
    const int n = std::clamp(FontNameN, 0, int(FontNames.size()));
    for (int i = 0; i < n; ++i) {
        if (FontNames[i] == name) return i;
    }
    return -1;
}

// Names are kept as stored, with any "@"; the lookup ignores it.
template <class THeader>
QStringList TJwwFamilyData<THeader>::CollectFontNames() const {
    QStringList names;
    const auto note = [&names](const QString& name) {
        // The list is searched for the bare name. After "Gothic", "@Gothic" is skipped; after
        // "@Gothic", "Gothic" is still added.
        if (!names.contains(BareFontName(name))) names.append(name);
    };
    const auto noteAll = [&note](const TJwwConstEntityList& list) {
        ForEachEntity(list.Kind<TEntJwwMoji>(),
                      [&note](const TEntJwwMoji& e) { note(e.strFontName); });
        ForEachEntity(list.Kind<TEntJwwSunpo>(),
                      [&note](const TEntJwwSunpo& e) { note(e.Moji.strFontName); });
    };
    noteAll(EntitiesOf(*this));
    // Only the first EntBlockDefN definitions, bounded by the array size, are searched.
    const int defs = std::clamp(EntBlockDefN, 0, int(EntBlockDef.size()));
    for (int i = 0; i < defs; ++i)
        noteAll(EntitiesOf(EntBlockDef[i]));
    return names;
}

template <class THeader>
void TJwwFamilyData<THeader>::GetFontNames() {
    FontNames = CollectFontNames();
    FontNameN = int(FontNames.size());
}

// Drawings and figures share these.
template void TJwwFamilyData<TEntJwwHeader>::GetFontNames();
template QStringList TJwwFamilyData<TEntJwwHeader>::CollectFontNames() const;
template QStringList TJwwFamilyData<TEntJwsHeader>::CollectFontNames() const;
template void TJwwFamilyData<TEntJwsHeader>::GetFontNames();
template int TJwwFamilyData<TEntJwwHeader>::GetFontNamesIndex(const QString&) const;
template int TJwwFamilyData<TEntJwsHeader>::GetFontNamesIndex(const QString&) const;
