#pragma once

#include "fuzz_documents.h"
#include "fuzz_scratch.h"

#include "render/jw_kinds.h"

#include <cstdlib>
#include <memory>

// The document of the kind bytes are, by their magic, with bytes as its file (input, in the
// scratch folder) and the scratch image folder as its picture folder; nullptr when no kind
// accepts bytes. Not read yet: each harness opens it its own way.
inline std::unique_ptr<TJwDocument> FuzzDocument(const FuzzScratch& scratch,
                                                 const QByteArray& bytes, QString& input) {
    const FuzzKind* kind = FuzzKindOf(bytes);
    if (!kind) return nullptr;
    input = scratch.InputPath(kind->ext);
    if (!WriteFuzzFile(input, bytes)) std::abort();
    return JwKindOf(input)->make(scratch.ImageFolder());
}
