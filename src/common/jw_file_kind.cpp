/*
 * Maps Jw_cad file extensions to kind numbers, and kinds to short names, through one table. The
 * extension is upper-cased first, so ".jww" and ".JWW" both give kJwJww.
 */
#include "common/jw_file_kind.h"

#include "common/file_utils.h"
#include "common/string_utils.h"

namespace {

struct TKindByExt {
    const char* ext;
    const char* name;
    int kind;
};
constexpr TKindByExt kKinds[] = {
    {".JWC", "jwc", kJwJwc},
    {".JWK", "jwk", kJwJwk},
    {".JWW", "jww", kJwJww},
    {".JWS", "jws", kJwJws},
};

} // namespace

int JwFileKindOf(const QString& path) {
    const QString ext = UpperStr(ExtOf(path));
    for (const TKindByExt& k : kKinds) {
        if (ext == QLatin1String(k.ext)) return k.kind;
    }
    return kJwNone;
}

const char* JwFileKindName(int kind) {
    for (const TKindByExt& k : kKinds) {
        if (k.kind == kind) return k.name;
    }
    return "";
}
