#include "render/bmp_decoder.h"

#include <QBuffer>

#include <algorithm>

#include <cstddef>
#include <cstdint>

// A picture file a drawing names, read as the picture cache reads a BMP shown small: its size
// from the header, then samples of it at a size taken from the input's length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QBuffer device;
    device.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    device.open(QIODevice::ReadOnly);
    const QSize full = BmpPictureSize(device);
    if (!full.isValid()) return 0;
    const QSize sampled(std::min(full.width(), 1 + int(size % 64)),
                        std::min(full.height(), 1 + int(size / 64 % 64)));
    ReadBmpSampled(device, sampled);
    return 0;
}
