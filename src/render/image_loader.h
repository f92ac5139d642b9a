#pragma once

#include <QImage>
#include <QString>

// Pictures named by drawings. A drawing is outside input: the files it names are only ever read,
// never written, moved or deleted, and what is read is bounded in size and in the memory its
// decoding may take, so a hostile or broken picture simply is not drawn.

// The name ends in one of the picture extensions, in any letter case: ".bmp", ".png", ".tif",
// ".tiff", ".jpg", ".jpeg", ".gif".
bool IsImageFileName(const QString& fn);

// The existing picture file fn names, or "" when there is none: fn as given, then beside the
// drawing (in drawingFolder, with a trailing "/"). A name written on another machine
// ("C:\pics\a.jpg", other letter case) is then tried by its file name alone, in any letter case,
// beside the drawing and in imageFolder (the document's folder of extracted pictures, when it has
// one).
QString FindImageFile(const QString& fn, const QString& drawingFolder,
                      const QString& imageFolder = QString());

// The pixel size the picture at path declares, read from its header only; an invalid size when
// LoadImageFile would give no picture for its header: no picture of the supported formats, or
// one that would take too much memory.
QSize ImageFileSize(const QString& path);

// The decoded picture at path; a null image when the file cannot be read, is larger than the
// cap, is not a picture of the supported formats, is damaged or would take too much memory.
QImage LoadImageFile(const QString& path);

// The picture at path decoded to size, for a picture shown smaller than its own size, with the
// pixels decoding it took. A BMP at least eight times the size either way is sampled from its
// file, row by row, four samples a pixel either way, and smoothed down; a JPEG is decoded at
// about the size; the others, and smaller BMPs, are decoded whole and smoothed down. A null
// image as LoadImageFile gives one.
QImage LoadImageScaled(const QString& path, QSize size, qint64& decodedPixels);
