#include "fuzz_scratch.h"

#include "jww/jww_data.h"

#include <cstddef>
#include <cstdint>

// The full read of a drawing, with its images extracted and unpacked into a private folder and
// removed again, as the viewer does between two files.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScratch scratch;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        TJwwData doc;
        doc.BindImageFolder = scratch.ImageFolder();
        doc.BindImageExp = true;
        doc.BindImageExr = true;
        doc.FileInBytes(bytes, QStringLiteral("input.jww"));
        doc.BindImageExplode();
        doc.BindImageDeleteNonGzFile();
        doc.BindImageDeleteFile();
        doc.DataFree();
    }
    scratch.Sweep();
    return 0;
}
