#include "graphics/qt_canvas.h"
#include "graphics/font_substitution.h"
#include "graphics/vector_state.h"

#include <QFont>
#include <QPaintEngine>

#include <algorithm>
#include <cmath>

namespace {

Qt::PenStyle PenStyleOf(Canvas::Dash dash) {
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                               Qt::DashDotLine, Qt::DashDotDotLine};
    return kStyles[static_cast<int>(dash)];
}

} // namespace

QtCanvas::QtCanvas(QPaintDevice& device)
    : painter_(&device), bounds_(0, 0, device.width(), device.height()) {
    pixels_ = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
    painter_.setRenderHint(QPainter::Antialiasing);
    for (QPen& pen : pens_) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    painter_.setPen(pens_[0]);
    penOn_ = true;
}

QtCanvas::QtCanvas(QPaintDevice& device, const QRect& rows) : QtCanvas(device) {
    bounds_ &= rows;
    band_ = true;
    painter_.setClipRect(bounds_);
}

// Not a number is never missed: whatever Qt makes of it, it makes of it as in one piece.
bool QtCanvas::Misses(double top, double bottom, double margin) const {
    return band_ && (bottom + margin < bounds_.top() || top - margin >= bounds_.bottom() + 1);
}

bool QtCanvas::Misses(const QPointF* pts, int n, double margin) const {
    if (!band_ || n <= 0) return false;
    double top = pts[0].y(), bottom = top;
    for (int i = 1; i < n; ++i) {
        top = std::min(top, pts[i].y());
        bottom = std::max(bottom, pts[i].y());
    }
    return Misses(top, bottom, margin);
}

// A dot is a line of one pixel: the stroke reaches at least as far as one that thin.
bool QtCanvas::MissesRows(double top, double bottom) const {
    return Misses(top, bottom, Reach(Stroke{0, std::max(stroke_.thickness, 1.0)}));
}

QtCanvas::~QtCanvas() {
    painter_.end();
}

void QtCanvas::Clear(Cardinal color) {
    // Replace, not blend: a clear colour with alpha is what the image holds afterwards. A page
    // has nothing underneath to replace, and its devices know no composition modes.
    if (pixels_) painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.fillRect(bounds_, QColor::fromRgba(color));
    if (pixels_) painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Settle();
}

void QtCanvas::SetStroke(const Stroke& stroke) {
    stroke_ = stroke;
}

void QtCanvas::SetFill(Cardinal color) {
    fill_ = color;
}

void QtCanvas::DrawLine(QPointF a, QPointF b) {
    DrawLine(a, b, stroke_);
}

void QtCanvas::DrawLine(QPointF a, QPointF b, const Stroke& stroke) {
    if (Misses(std::min(a.y(), b.y()), std::max(a.y(), b.y()), Reach(stroke))) return;
    UsePen(stroke);
    painter_.drawLine(a, b);
    Settle();
}

void QtCanvas::DrawRect(const QRectF& r) {
    if (Misses(r.top(), r.bottom(), Reach(stroke_))) return;
    UsePen(stroke_);
    UseNoBrush();
    painter_.drawRect(r);
    Settle();
}

void QtCanvas::DrawRoundRect(const QRectF& r, double rx, double ry) {
    if (Misses(r.top(), r.bottom(), Reach(stroke_))) return;
    UsePen(stroke_);
    UseNoBrush();
    painter_.drawRoundedRect(r, rx, ry);
    Settle();
}

void QtCanvas::DrawEllipse(const QRectF& r) {
    if (Misses(r.top(), r.bottom(), Reach(stroke_))) return;
    UsePen(stroke_);
    UseNoBrush();
    painter_.drawEllipse(r);
    Settle();
}

void QtCanvas::DrawArc(QPointF centre, double rx, double ry, double startDeg, double sweepDeg) {
    if (Misses(centre.y() - std::fabs(ry), centre.y() + std::fabs(ry), Reach(stroke_))) return;
    UsePen(stroke_);
    UseNoBrush();
    // QPainterPath angles run counter-clockwise on screen, ours clockwise; drawArc would round
    // them to 1/16 degree.
    const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    arc_.clear();
    arc_.arcMoveTo(box, -startDeg);
    arc_.arcTo(box, -startDeg, -sweepDeg);
    painter_.drawPath(arc_);
    Settle();
}

void QtCanvas::DrawPolyline(const QPointF* pts, int n) {
    if (Misses(pts, n, Reach(stroke_))) return;
    UsePen(stroke_);
    painter_.drawPolyline(pts, n);
    Settle();
}

void QtCanvas::DrawPolygon(const QPointF* pts, int n) {
    if (Misses(pts, n, Reach(stroke_))) return;
    UsePen(stroke_);
    UseNoBrush();
    painter_.drawPolygon(pts, n);
    Settle();
}

void QtCanvas::FillPolygon(const QPointF* pts, int n) {
    if (Misses(pts, n, 2)) return; // antialiasing only
    UseFill();
    painter_.drawPolygon(pts, n);
    Settle();
}

void QtCanvas::FillText(const QString& s, const TextFont& font, QPointF topLeft,
                        const QTransform& m) {
    if (s.isEmpty() || !(font.pixelSize > 0) || !std::isfinite(font.pixelSize)) return;
    // The font has the nearest whole size; the rest of the size, fractions kept, is a scale of
    // the transform. Qt rounds fractional font sizes, and keeps glyph images for only a few
    // transforms per font size: a font of the size at hand keeps them for the few angles and
    // widths that texts of one size take.
    const int base = std::max(1, int(std::lround(std::min(font.pixelSize, 1e6))));
    const Face& f = faces_.Get({font.family, base, font.style}, MakeFace);
    // Qt fills glyphs with the pen.
    UsePen({fill_, 1, Dash::Solid});
    const double k = font.pixelSize / base;
    painter_.setWorldTransform(QTransform(k, 0, 0, k, topLeft.x(), topLeft.y()) * m);
    // Glyphs of the face itself are placed directly; a character the face lacks goes through
    // Qt's text layout, which finds it in another font. A vector page takes every text through
    // the layout: glyph runs carry no characters, and its texts are to stay searchable text.
    const bool direct = pixels_ && LayOutGlyphs(f, font.style, s);
    if (!direct) painter_.setFont(f.font);
    const auto draw = [&](QPointF origin) {
        if (direct)
            painter_.drawGlyphRun(origin, glyphRun_);
        else
            painter_.drawText(origin, s);
    };
    const QPointF origin(0, base * kTextAscent);
    draw(origin);
    // Bold is simulated, as Windows does for the Japanese system fonts that have no bold face:
    // the glyphs again, a 24th of the em to the right. Qt would embolden only proportional
    // faces, so IPA Gothic would stay thin.
    if (font.style & 1) draw(origin + QPointF(base / 24.0, 0));
    painter_.resetTransform();
    Settle();
}

QtCanvas::Face QtCanvas::MakeFace(const FontKey& key) {
    Face f;
    f.font = QFont(SubstituteFontFamily(key.family));
    f.font.setPixelSize(key.pixelSize);
    // Hinting would fit the outlines to the pixels of the font size, not of the scaled size.
    f.font.setHintingPreference(QFont::PreferNoHinting);
    f.font.setItalic((key.style & 2) != 0);
    f.font.setUnderline((key.style & 4) != 0);
    f.font.setStrikeOut((key.style & 8) != 0);
    f.raw = QRawFont::fromFont(f.font);
    return f;
}

bool QtCanvas::LayOutGlyphs(const Face& f, int style, const QString& s) {
    if (!f.raw.isValid()) return false;
    int n = int(s.size());
    glyphIndexes_.resize(n);
    glyphPositions_.resize(n);
    if (!f.raw.glyphIndexesForChars(s.constData(), n, glyphIndexes_.data(), &n)) return false;
    if (std::find(glyphIndexes_.begin(), glyphIndexes_.begin() + n, 0u) !=
        glyphIndexes_.begin() + n)
        return false;
    // Texts come one character at a time; a run has its glyphs one advance apart.
    if (n > 1 && !f.raw.advancesForGlyphIndexes(glyphIndexes_.data(), glyphPositions_.data(), n))
        return false;
    QPointF pen(0, 0);
    for (int i = 0; i < n; ++i) {
        const QPointF advance = glyphPositions_[i];
        glyphPositions_[i] = pen;
        pen += advance;
    }
    glyphRun_.setRawFont(f.raw);
    glyphRun_.setRawData(glyphIndexes_.data(), glyphPositions_.data(), n);
    glyphRun_.setUnderline((style & 4) != 0);
    glyphRun_.setStrikeOut((style & 8) != 0);
    return true;
}

void QtCanvas::DrawImage(const QImage& img, const QRectF& source, const QRectF& target,
                         const QTransform& m) {
    // QPainter takes an empty source for the whole picture; nothing of it is meant.
    if (img.isNull() || source.isEmpty() || target.isEmpty()) return;
    painter_.save();
    painter_.setTransform(m, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    painter_.setOpacity(1);
    painter_.drawImage(target, img, source);
    painter_.restore();
    Settle();
}

void QtCanvas::Settle() {
    ClearUpperVectorState();
}

void QtCanvas::UsePen(const Stroke& stroke) {
    if (penOn_ && stroke == penStrokes_[penSlot_]) return;
    if (stroke != penStrokes_[penSlot_]) {
        // The other pen either has this stroke already or is rebuilt; the painter does not
        // hold it, so changing it copies nothing.
        penSlot_ = 1 - penSlot_;
        if (stroke != penStrokes_[penSlot_]) {
            QPen& pen = pens_[penSlot_];
            pen.setBrush(SolidBrush(stroke.color));
            pen.setWidthF(stroke.thickness);
            pen.setStyle(PenStyleOf(stroke.dash));
            penStrokes_[penSlot_] = stroke;
        }
    }
    painter_.setPen(pens_[penSlot_]);
    penOn_ = true;
}

void QtCanvas::UseNoBrush() {
    if (!brushOn_) return;
    painter_.setBrush(Qt::NoBrush);
    brushOn_ = false;
}

void QtCanvas::UseFill() {
    if (penOn_) {
        painter_.setPen(Qt::NoPen);
        penOn_ = false;
    }
    if (brushOn_ && brushColor_ == fill_) return;
    painter_.setBrush(SolidBrush(fill_));
    brushColor_ = fill_;
    brushOn_ = true;
}

const QBrush& QtCanvas::SolidBrush(Cardinal color) {
    return brushes_.Get(color, [](Cardinal c) { return QBrush(QColor::fromRgba(c)); });
}
