#include "fuzz_documents.h"
#include "fuzz_scratch.h"

#include <cstdlib>

// Whatever a read keeps is written in its own format (and version), and that file must read
// back whole and be written again byte for byte the same: the writer and the reader agree on
// everything the writer stores. A write may fail (it reports why), but must then leave no file.

namespace {

// The written file of what was read, read back and written again; aborts when the two
// writes differ or the written file does not read whole.
template <class Doc, class Write>
void RoundTrip(FuzzScratch& scratch, const QByteArray& bytes, const char* ext, Doc& first,
               Doc& second, Write write) {
    first.FileInBytes(bytes, QStringLiteral("input"));
    const QString once = scratch.OutputPath(ext);
    if (!write(first, once)) {
        if (QFile::exists(once)) std::abort();
        return;
    }
    if (!second.FileIn(once)) std::abort();
    const QString twice = scratch.OutputPath(QStringLiteral("-again") + ext);
    if (!write(second, twice)) std::abort();
    QFile a(once), b(twice);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
        std::abort();
}

// The JWW family writes the version it read; its pictures are extracted on reading and
// stored again from the image folder, as a conversion does.
template <class Doc>
void RoundTripJwwFamily(FuzzScratch& scratch, const QByteArray& bytes, const char* ext) {
    Doc first, second;
    for (Doc* d : {&first, &second}) {
        d->BindImageFolder = scratch.ImageFolder();
        d->BindImageExp = true;
        d->BindImageExr = true;
    }
    RoundTrip(scratch, bytes, ext, first, second,
              [](Doc& d, const QString& fn) { return d.FileOut(fn, d.Enthd.jwVer); });
    first.BindImageDeleteFile();
    second.BindImageDeleteFile();
}

template <class Doc>
void RoundTripDos(FuzzScratch& scratch, const QByteArray& bytes, const char* ext) {
    Doc first, second;
    RoundTrip(scratch, bytes, ext, first, second,
              [](Doc& d, const QString& fn) { return d.FileOut(fn); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScratch scratch;
    const QByteArray bytes = FuzzBytes(data, size);
    const FuzzKind* kind = FuzzKindOf(bytes);
    if (kind == &kFuzzJww) RoundTripJwwFamily<TJwwData>(scratch, bytes, kind->ext);
    if (kind == &kFuzzJws) RoundTripJwwFamily<TJwsData>(scratch, bytes, kind->ext);
    if (kind == &kFuzzJwc) RoundTripDos<TJwcData>(scratch, bytes, kind->ext);
    if (kind == &kFuzzJwk) RoundTripDos<TJwkData>(scratch, bytes, kind->ext);
    scratch.EmptyOutput();
    scratch.Sweep();
    return 0;
}
