#include "dos/jwc_data.h"

#include <cstddef>
#include <cstdint>

// The check, the header-only read, the bounded preview and the full read of a DOS-era drawing,
// from memory, then a move and a scale of what was read. None of them writes a file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TJwcData doc;
    doc.FileCheckBytes(bytes);
    doc.FileHeaderInBytes(bytes);
    doc.FilePrevInBytes(bytes, int(size % 16));
    doc.FileInBytes(bytes, QStringLiteral("input.jwc"));
    doc.MoveEntALL(1, -1);
    doc.ScaleEntALL(0, 0, 0.5);
    doc.DataFree();
    return 0;
}
