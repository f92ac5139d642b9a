#include "jww/jws_data.h"

#include <cstddef>
#include <cstdint>

// The check, the header-only read, the bounded preview and the full read of a figure, from
// memory. A figure carries no images: none of them writes a file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TJwsData doc;
    doc.FileCheckBytes(bytes);
    doc.FileHeaderInBytes(bytes);
    doc.FilePrevInBytes(bytes, int(size % 16));
    doc.FileInBytes(bytes, QStringLiteral("input.jws"));
    doc.GetFontNames();
    doc.DataFree();
    return 0;
}
