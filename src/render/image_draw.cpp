#include "render/image_draw.h"

#include "graphics/tgraph2.h"
#include "render/image_loader.h"
#include "render/picture_cache.h"

#include "common/file_utils.h"
#include "common/geometry.h"
#include "graphics/clip.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

// Pictures are decoded through the document's picture cache, once for each size they are shown
// at, and nothing is written, so a drawing can never leave a file behind. Without a cache each
// placement is decoded afresh.

namespace {

enum : int { kDrawn = 0, kOutside = 1, kBadSize = 2, kNoPicture = 3 };

// A picture of at most this many pixels either way is shown as a frame.
constexpr double kFramePixels = 4;
constexpr Cardinal kFrameBlue = 0xFF0000FF;
constexpr double kMinPixels = 2;
constexpr double kMaxPixels = 1000000;
// Trimming fractions this small count as none.
constexpr double kTrimEpsilon = 1e-14;
constexpr double kAngleEpsilon = 1e-12;

// Both sides of the box between 2 and 1000000 pixels (a NaN side is neither).
bool DrawableSize(const TViewState& v, double dx, double dy) {
    const double w = std::fabs(dx) * v.ViewScale, h = std::fabs(dy) * v.ViewScale;
    return w >= kMinPixels && w <= kMaxPixels && h >= kMinPixels && h <= kMaxPixels;
}

// The picture file behind fn, or "" when fn names no picture or none is there.
QString PictureFile(const TPictureSource& src, const QString& fn) {
    return IsImageFileName(fn) ? FindImageFile(fn, src.drawingFolder) : QString();
}

// All four corners beyond one and the same edge of the view.
bool OutsideView(const TViewState& v, const double (&xs)[4], const double (&ys)[4]) {
    int common = ~0;
    for (int i = 0; i < 4; ++i)
        common &= ClipCode(xs[i], ys[i], v.ViewX1, v.ViewY1, v.ViewX2, v.ViewY2);
    return common != 0;
}

// The box (x1, y1)-(x2, y2) with its edges in increasing order.
struct Box {
    double left, bottom, right, top;
};

Box Ordered(double x1, double y1, double x2, double y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The picture's place in the box by placement Fm; r is its width over its height.
Box Placed(Box b, int Fm, double r) {
    const double w = b.right - b.left, h = b.top - b.bottom;
    switch (Fm) {
    case 1:
        b.top = b.bottom + w / r;
        break;
    case 2:
        b.right = b.left + r * h;
        break;
    case 3:
        if (r * h <= w) {
            b.left += (w - r * h) / 2;
            b.right = b.left + r * h;
        } else {
            b.bottom += (h - w / r) / 2;
            b.top = b.bottom + w / r;
        }
        break;
    default:
        break;
    }
    return b;
}

// The screen rectangle of a box: its lower left corner s1, its upper right corner s2.
struct ScreenBox {
    QPointF s1, s2;
    QRectF Rect() const { return QRectF(QPointF(s1.x(), s2.y()), QPointF(s2.x(), s1.y())); }
    bool Framed() const {
        return !(std::fabs(s2.x() - s1.x()) > kFramePixels &&
                 std::fabs(s2.y() - s1.y()) > kFramePixels);
    }
};

ScreenBox OnScreen(const TGraph2& g, const Box& b) {
    double x1, y1, x2, y2;
    g.GLTransPt(b.left, b.bottom, x1, y1);
    g.GLTransPt(b.right, b.top, x2, y2);
    return {QPointF(x1, y1), QPointF(x2, y2)};
}

// Turned by dan degrees counter-clockwise in the drawing, which is clockwise against the
// downward screen y; about the screen point c.
QTransform TurnAbout(QPointF c, double dan) {
    QTransform m;
    m.translate(c.x(), c.y());
    m.rotate(-dan);
    m.translate(-c.x(), -c.y());
    return m;
}

bool IsTurned(double dan) {
    return std::fabs(dan) > kAngleEpsilon && std::fabs(dan - 360) > kAngleEpsilon &&
           std::fabs(dan + 360) > kAngleEpsilon;
}

// The part of a W x H picture that a box of height over width q shows, in picture pixels with y
// downwards: from drx of the width and dry of the height above the bottom, drr of the width
// wide.
QRectF TrimmedPart(const QImage& img, double q, double drx, double dry, double drr) {
    const double W = img.width(), H = img.height();
    return QRectF(W * drx, H - W * q * drr - H * dry, std::fabs(W * drr), std::fabs(W * q * drr));
}

// The image format of a file name's extension, as the encoder knows it ("png", "jpg", …).
QByteArray FormatOf(const QString& fn) {
    return ExtOf(fn).mid(1).toLatin1();
}

// img written to dst and nothing else: the picture is encoded in memory first, and dst is
// replaced only by the whole file, so a failure leaves an existing dst as it was.
bool SaveImageFile(const QImage& img, const QString& dst) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, FormatOf(dst));
    QString error;
    return writer.write(img) && SaveFileAtomically(dst, bytes, error);
}

// The frame that stands in for a picture too small to show or over the decoding budget.
void DrawFrame(TGraph2& g, const ScreenBox& s) {
    g.GPenSet(kFrameBlue, 0, 1);
    g.GBox(s.s1.x(), s.s1.y(), s.s2.x(), s.s2.y());
}

} // namespace

int GLImage(TGraph2& g, const TPictureSource& src, double x1, double y1, double x2, double y2,
            int Fm, const QString& fn) {
    const QString path = PictureFile(src, fn);
    if (path.isEmpty()) return kNoPicture;
    if (!DrawableSize(g.View, x2 - x1, y2 - y1)) return kBadSize;
    if (OutsideView(g.View, {x1, x1, x2, x2}, {y1, y2, y2, y1})) return kOutside;
    const Box box = Ordered(x1, y1, x2, y2);
    const auto placed = [&](QSize full) {
        return OnScreen(g, Placed(box, Fm, double(full.width()) / full.height()));
    };
    TPictureCache once;
    const TPictureCache::Picture pic =
        (src.cache ? *src.cache : once)
            .Get(
                path,
                [&](QSize full) {
                    const ScreenBox s = placed(full);
                    return HalvingsFor(full.width(), std::fabs(s.s2.x() - s.s1.x()));
                },
                *g.PictureBudget);
    if (pic.overBudget) {
        DrawFrame(g, OnScreen(g, box));
        return kDrawn;
    }
    if (pic.image.isNull()) return kNoPicture;

    const ScreenBox s = placed(pic.full);
    if (s.Framed())
        DrawFrame(g, s);
    else
        g.C->DrawImage(pic.image, QRectF(pic.image.rect()), s.Rect(), QTransform());
    return kDrawn;
}

int GLImage2(TGraph2& g, const TPictureSource& src, double x1, double y1, double x2, double y2,
             double drx, double dry, double drr, double dan, const QString& fn) {
    const QString path = PictureFile(src, fn);
    if (path.isEmpty()) return kNoPicture;
    if (!DrawableSize(g.View, x2 - x1, y2 - y1)) return kBadSize;
    const Box b = Ordered(x1, y1, x2, y2);
    const double q = std::fabs(y2 - y1) / std::fabs(x2 - x1);

    double xs[4] = {b.left, b.right, b.right, b.left};
    double ys[4] = {b.bottom, b.bottom, b.top, b.top};
    for (int i = 1; i < 4; ++i)
        RotPtDeg(xs[i], ys[i], xs[i], ys[i], b.left, b.bottom, dan);
    if (OutsideView(g.View, xs, ys)) return kOutside;

    // Also NaN: a fraction that is not a number counts as none.
    if (!(drr > kTrimEpsilon)) drr = 1;
    if (!(drx > kTrimEpsilon)) drx = 0;
    if (!(dry > kTrimEpsilon)) dry = 0;
    const ScreenBox s = OnScreen(g, b);
    const auto frame = [&] {
        g.GPenSet(kFrameBlue, 0, 1);
        g.GLBoxA(b.left, b.bottom, b.right, b.top, dan * std::numbers::pi / 180);
        return kDrawn;
    };
    // The box shows drr of the picture's width.
    const double shownWidth = std::fabs(s.s2.x() - s.s1.x()) / drr;
    TPictureCache once;
    const TPictureCache::Picture pic =
        (src.cache ? *src.cache : once)
            .Get(
                path, [&](QSize full) { return HalvingsFor(full.width(), shownWidth); },
                *g.PictureBudget);
    if (pic.overBudget) return frame();
    if (pic.image.isNull()) return kNoPicture;
    if (s.Framed()) return frame();

    const QTransform m = IsTurned(dan) ? TurnAbout(s.s1, dan) : QTransform();
    g.C->DrawImage(pic.image, TrimmedPart(pic.image, q, drx, dry, drr), s.Rect(), m);
    return kDrawn;
}

bool GetImageSize(const TPictureSource& src, const QString& fn, double& ix, double& iy) {
    // The header tells the size: an export needs no pixels.
    const QString path = PictureFile(src, fn);
    const QSize size = path.isEmpty() ? QSize() : ImageFileSize(path);
    ix = size.isValid() ? size.width() : 100;
    iy = size.isValid() ? size.height() : 100;
    return size.isValid();
}

bool GetImageCopy(const TPictureSource& pics, const QString& src, const QString& dst) {
    const QString path = PictureFile(pics, src);
    if (path.isEmpty() || dst.isEmpty() || SameFile(path, dst)) return false;
    const QImage img = LoadImageFile(path);
    return !img.isNull() && SaveImageFile(img, dst);
}
