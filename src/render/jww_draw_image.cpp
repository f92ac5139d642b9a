#include "render/image_loader.h"
#include "render/jww_pen.h"
#include "render/jww_renderer.h"

#include "common/block_transform.h"
#include "common/file_utils.h"
#include "common/geometry.h"
#include "common/image_text.h"
#include "graphics/tgraph2.h"
#include "jww/jww_bind_image.h"

#include <QPointF>

#include <cmath>
#include <numbers>

// A picture is a text "^@BM" + file name + "," + width, height and, in the full form, trimming
// and rotation; its start point is the picture's lower left corner.

namespace {

using namespace jww_pen;

constexpr double kDegToRad = std::numbers::pi / 180;

struct ImageText {
    QString name;
    bool simple = true; // only width and height given
    double w = 0, h = 0;
    double trimX = 0, trimY = 0, trimSize = 1; // fractions of the picture
    double deg = 0;                            // counter-clockwise about the lower left corner
};

// False when the text names no picture file.
bool ParseImageText(const QString& s, ImageText& t) {
    int k1, k2, k3;
    t.simple =
        ParseBmText(s, t.name, t.w, t.h, t.trimX, t.trimY, t.trimSize, t.deg, k1, k2, k3) == 1;
    return !t.name.isEmpty();
}

// The picture file the document means by name, or "" when there is none. "%temp%" + name is a
// picture the drawing carried, in the document's picture folder: only its file name counts, so
// that a drawing cannot reach beyond that folder. A name not found as it stands is looked for in
// the picture folder as well.
QString PictureFileOf(const TPictureSource& pics, const QString& folder, const QString& name) {
    static const QString kTempPrefix = QStringLiteral("%temp%");
    QString fn = name;
    if (name.startsWith(kTempPrefix)) {
        const QString base = BindImageSafeName(name.mid(kTempPrefix.size()));
        fn = folder.isEmpty() ? base : AddDelim(folder) + base;
    }
    return FindImageFile(fn, pics.drawingFolder, folder);
}

// Without the display mode a frame in the text's pen stands in for the picture.
void DrawFrame(TGraph2& g, Cardinal dcol, TEntJwwAttr att, double x1, double y1, double x2,
               double y2, double deg) {
    g.GLPenSet(LayerIndex(att), att.nPenColor, 1, 0.0, dcol);
    g.GLBoxA(x1, y1, x2, y2, deg * kDegToRad);
}

// A picture's box and turn as a block shows it.
struct BlockImageBox {
    double x1, y1, x2, y2;
    double deg; // in [0, 360)
};

// The lower left corner through the block; the width and height are the lengths that the sides
// along the text's base line and across it take in the block, and the turn is the direction the
// picture's own bottom edge takes.
BlockImageBox ImageBoxInBlock(const TEntJwwMoji& e, const ImageText& t, const TBlockTransform& xf) {
    const auto map = [&xf](double x, double y) {
        double ox, oy;
        xf.Map(x, y, ox, oy);
        return QPointF(ox, oy);
    };
    const double sx = e.start_x, sy = e.start_y;
    const double base = VecAngle(e.end_x - sx, e.end_y - sy);
    const double own = t.deg * kDegToRad;
    const QPointF p1 = map(sx, sy);
    const QPointF pw = map(sx + t.w * std::cos(base), sy + t.w * std::sin(base));
    const QPointF ph = map(sx - t.h * std::sin(base), sy + t.h * std::cos(base));
    const QPointF pa = map(sx + t.w * std::cos(own), sy + t.w * std::sin(own));
    const double w = Dist2P(p1.x(), p1.y(), pw.x(), pw.y());
    const double h = Dist2P(p1.x(), p1.y(), ph.x(), ph.y());
    const double deg = NormDeg(VecAngle(pa.x() - p1.x(), pa.y() - p1.y()) / kDegToRad);
    return {p1.x(), p1.y(), p1.x() + w, p1.y() + h, deg};
}

} // namespace

void TJwwRenderer::GLDrawImage(bool dispmode, Cardinal dcol, const TEntJwwMoji& e) {
    ImageText t;
    if (!ParseImageText(e.str, t)) return;
    const double x1 = e.start_x, y1 = e.start_y, x2 = x1 + t.w, y2 = y1 + t.h;
    if (!dispmode) {
        DrawFrame(g, dcol, e.att, x1, y1, x2, y2, t.deg);
        return;
    }
    const TPictureSource pics = Pictures();
    const QString fn = PictureFileOf(pics, doc.BindImageFolder, t.name);
    if (t.simple)
        GLImage(g, pics, x1, y1, x2, y2, 1, fn);
    else
        GLImage2(g, pics, x1, y1, x2, y2, t.trimX, t.trimY, t.trimSize, t.deg, fn);
}

void TJwwRenderer::GLDrawImage2(bool dispmode, Cardinal dcol, const TEntJwwMoji& e,
                                const TBlockArgs& b) {
    ImageText t;
    if (!ParseImageText(e.str, t)) return;
    const BlockImageBox box = ImageBoxInBlock(e, t, b.Transform());
    if (!dispmode) {
        DrawFrame(g, dcol, e.att, box.x1, box.y1, box.x2, box.y2, box.deg);
        return;
    }
    const TPictureSource pics = Pictures();
    GLImage2(g, pics, box.x1, box.y1, box.x2, box.y2, t.trimX, t.trimY, t.trimSize, box.deg,
             PictureFileOf(pics, doc.BindImageFolder, t.name));
}
