#pragma once

#include <QImage>
#include <QSize>

class QIODevice;

// BMP pictures read row by row straight from their file, so that a picture shown much smaller
// than its pixels is sampled rather than decoded whole: only the sampled rows are read, and only
// the sampled pixels kept. The uncompressed kinds are read (1, 4, 8, 16, 24 and 32 bits, colour
// masks included, bottom-up and top-down); compressed ones (run lengths, JPEG or PNG inside) are
// left to the platform's decoder, which decodes them whole.

// The pixel size the BMP in device declares, when it is one of the kinds read here and its
// header holds together; an invalid size otherwise. The device is read from its start.
QSize BmpPictureSize(QIODevice& device);

// The BMP in device sampled to size: each pixel is the picture's pixel at the centre of the
// part it stands for. Rows the file lacks (cut short) stay zero bits. A null image when the
// header is not one read here. The format is RGB32, or ARGB32 when the picture has an alpha mask.
QImage ReadBmpSampled(QIODevice& device, QSize size);
