/*
 * A fixed table of the four kinds, each with its upper-cased extension and a factory, answers
 * every lookup. A path is matched by its extension, or, for a file without one, by each kind's
 * header check in table order. MakeJwDocuments builds one empty document from each row.
 */
#include "render/jw_kinds.h"

#include "common/file_utils.h"
#include "common/string_utils.h"
#include "render/dos_document.h"
#include "render/jws_document.h"
#include "render/jww_document.h"

namespace {

// Instantiated once per row, so that each table entry holds a plain function pointer to a factory.
template <class Doc>
std::unique_ptr<TJwDocument> Make(const QString& imageFolder) {
    return std::make_unique<Doc>(imageFolder);
}

// Rows are kept in kind order 1 to 4, and MakeJwDocuments stores each at kind - 1. Kind numbers
// must therefore stay unique and within 1 to 4, or two rows share a slot or the index leaves the
// array.
constexpr TJwKind kKinds[] = {
    {kJwJwc, ".JWC", "jwc", "JWC drawing", Make<TJwcDocument>},
    {kJwJwk, ".JWK", "jwk", "JWK symbol", Make<TJwkDocument>},
    {kJwJww, ".JWW", "jww", "JWW drawing", Make<TJwwDocument>},
    {kJwJws, ".JWS", "jws", "JWS figure", Make<TJwsDocument>},
};

} // namespace

const TJwKind* JwKindOf(const QString& path) {
    const QString ext = UpperStr(ExtOf(path));
    for (const TJwKind& k : kKinds) {
        if (ext == QLatin1String(k.ext)) return &k;
    }
    return nullptr;
}

int JwFileKindOf(const QString& path) {
    const TJwKind* k = JwKindOf(path);
    return k ? k->kind : kJwNone;
}

const TJwKind* JwKindOfFile(const QString& path) {
    if (const TJwKind* k = JwKindOf(path)) return k;
    // A path with an unknown extension, or with no regular file behind it, gets nullptr before any
    // header is read.
    if (!ExtOf(path).isEmpty() || !FileThere(path)) return nullptr;
    for (const TJwKind& k : kKinds) {
        // Each check uses a throwaway document without an image folder, and the first kind that
        // accepts the header wins.
        if (k.make(QString())->FileCheck(path)) return &k;
    }
    return nullptr;
}

TJwDocuments MakeJwDocuments(const QString& imageFolder) {
    TJwDocuments docs;
    for (const TJwKind& k : kKinds) {
        docs[k.kind - 1] = k.make(imageFolder);
    }
    return docs;
}
