#include "jww/jww_data.h"

#include <cstddef>
#include <cstdint>

// The check, the header-only read and the bounded preview read. The preview's object limit
// comes from the input's size, so that the file's bytes stay a valid drawing for the corpus.
// None of them writes a file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TJwwData doc;
    doc.FileCheckBytes(bytes);
    doc.FileHeaderInBytes(bytes);
    doc.FilePrevInBytes(bytes, int(size % 16));
    return 0;
}
