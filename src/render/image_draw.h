#pragma once

#include <QString>

class TGraph2;
class TPictureCache;

// Where the pictures of a drawing come from.
struct TPictureSource {
    // The drawing's folder, with a trailing "/": names are looked for beside the drawing.
    QString drawingFolder;
    // The document's decoded pictures, kept from one render to the next; none decodes each
    // placement afresh.
    TPictureCache* cache = nullptr;
};

// Pictures on a drawing surface. Results: 0 drawn (or framed), 1 outside the view, 2 below 2 or
// above 1000000 pixels, 3 not a picture, not found or empty.
// Into the box (x1, y1)-(x2, y2) by placement Fm (1 keep the width, 2 keep the height, 3 fit and
// centre, else fill).
int GLImage(TGraph2& g, const TPictureSource& src, double x1, double y1, double x2, double y2,
            int Fm, const QString& fn);
// Trimmed by drx, dry, drr (fractions of the picture width and height) and turned by dan degrees
// about the lower left corner.
int GLImage2(TGraph2& g, const TPictureSource& src, double x1, double y1, double x2, double y2,
             double drx, double dry, double drr, double dan, const QString& fn);
// Pixel width and height; 100 and 100 with false when the picture cannot be read.
bool GetImageSize(const TPictureSource& src, const QString& fn, double& ix, double& iy);
// Copies the picture src names to the picture file dst (its format by extension); false when
// either is missing, they are the same file or it cannot be written.
bool GetImageCopy(const TPictureSource& pics, const QString& src, const QString& dst);
