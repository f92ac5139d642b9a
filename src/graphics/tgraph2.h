#pragma once

#include "graphics/canvas.h"
#include "graphics/view_state.h"

#include <QPointF>
#include <QRect>
#include <QVector>

#include <atomic>
#include <vector>

class TgraAttribute;

// The drawing surface of one repaint. Screen primitives (G…) take pixels and go straight to the
// canvas; drawing primitives (GL…) take drawing coordinates, clip them against the view state,
// transform them to pixels and reduce whatever spans at most two pixels to a single dot.
//
// Every Integer-returning GL function gives the GL result: 0 drawn, 1 wholly outside the view,
// 2 reduced to a single dot, 3 too few points.
//
// The BL forms pass every point through the block transform
// ((bx + b1*x + b2*y) / sc, (by + b3*x + b4*y) / sc).
//
// A surface holds all that its primitives use: the canvas, the view it draws, the attribute
// table its pens come from, its point buffers and the pattern in progress. Any number of
// surfaces draw at once, each on one thread.
class TGraph2 {
public:
    // Draws onto Ca the view with the pens of att (none: GLPenSet leaves the pen as it is).
    explicit TGraph2(Canvas* Ca, const TgraAttribute* att = nullptr, const TViewState& view = {});
    TGraph2(const TGraph2&) = delete;
    TGraph2& operator=(const TGraph2&) = delete;

    // Screen primitives; angles in degrees, negated for the downward screen y.
    void GCls(Cardinal col);
    void GPenSet(Cardinal col, int typ, double wid);
    void GTen(double x, double y);
    void GLine(double x1, double y1, double x2, double y2);
    void GBox(double x1, double y1, double x2, double y2);
    void GRBox(double x1, double y1, double x2, double y2, double rx, double ry);
    void GCircle(double x, double y, double r);
    void GEllipse(double x1, double y1, double x2, double y2);
    void GArc(double x, double y, double r, double sa, double da);
    void GEllipseArc(double x, double y, double rx, double ry, double sa, double da);
    void GPolyline();
    void GPolygon();
    void GSolid();

    // Drawing primitives; angles in radians.
    void GLTransPt(double x1, double y1, double& x2, double& y2) const;
    void GLPenSet(int lay, int col, int typ, double wid);
    void GLPenSet(int lay, int col, int typ, double wid, Cardinal dcol);
    int GLLine(double x1, double y1, double x2, double y2);
    int GLBox(double x1, double y1, double x2, double y2);
    int GLBoxA(double x1, double y1, double x2, double y2, double a);
    int GLEllipse(double cx, double cy, double r, double h, double a);
    int GLEllipseArc(double cx, double cy, double r, double h, double a, double sa, double da);
    int GLEllipseBL(double cx, double cy, double r, double h, double a, double bx, double by,
                    double b1, double b2, double b3, double b4, double sc);
    int GLEllipseArcBL(double cx, double cy, double r, double h, double a, double sa, double da,
                       double bx, double by, double b1, double b2, double b3, double b4, double sc);
    int GLPolyline();
    // A dot at the drawing point when it lies inside the view: what a primitive becomes when it
    // spans at most two pixels.
    void GLDotIfInside(double x, double y);
    // Whether what lies between the drawing heights lo and hi is drawn on rows the canvas leaves
    // alone (Canvas::MissesRows): a band of a render drawn in bands skips working such shapes
    // out. False when either is not a number.
    bool RowsMissed(double lo, double hi) const;
    // The same of the first n points of WldPts; false when any of their coordinates is not
    // finite.
    bool WldPtsRowsMissed(int n) const;

    // Line-type patterns laid along the geometry in drawing units; a pattern continues from one
    // call to the next when the segment starts where the last one of the same layer and type
    // ended.
    void GLSetDT();
    int GLLineDT(int lay, int typ, double x1, double y1, double x2, double y2);
    int GLEllipseArcDT(int lay, int typ, double cx, double cy, double r, double h, double a,
                       double sa, double da);
    int GLEllipseArcBLDT(int lay, int typ, double cx, double cy, double r, double h, double a,
                         double sa, double da, double bx, double by, double b1, double b2,
                         double b3, double b4, double sc);

    // Filled areas, in the fill colour of the last pen selection.
    int GLSolid();
    int GLSolidCircle(double cx, double cy, double r);
    int GLSolidArc(int sty, double cx, double cy, double r, double h, double a, double sa,
                   double da, double zf);
    int GLSolidArcBL(int sty, double cx, double cy, double r, double h, double a, double sa,
                     double da, double zf, double bx, double by, double b1, double b2, double b3,
                     double b4, double sc);

    // What one render may decode, in picture pixels: two of the largest pictures the decoder
    // accepts. Past it pictures are drawn as their frames. The surfaces of a render drawn in
    // bands share the render's one budget; a surface on its own has its own.
    static constexpr qint64 kPictureBudget = qint64(128) << 20;
    std::atomic<qint64>* PictureBudget = &ownPictureBudget;
    std::atomic<qint64> ownPictureBudget{kPictureBudget};

    // Set by whoever started the render to stop it: the draw-all loops ask now and then and
    // return early, leaving a part drawn that nobody is to show.
    const std::atomic<bool>* CancelFlag = nullptr;
    bool Cancelled() const { return CancelFlag && CancelFlag->load(std::memory_order_relaxed); }

    // The view this surface draws; its transform and clipping window.
    TViewState View;
    // The rows of the view this surface paints when it draws one band of a render; null: all.
    QRect Band;
    // The pens, widths, line types and layer states of the drawing; renders only read it.
    const TgraAttribute* GraAtt;
    Canvas* C;
    // The font of the text run being laid out (GLAText2 sets it, GLAText1 draws with it).
    Canvas::TextFont Font;
    // Point buffers: a caller fills one, calls a primitive and empties it. WldPts holds WldPtN
    // points in drawing coordinates as x0, y0, x1, y1, …; ScrPts holds ScrPtN screen points.
    QVector<double> WldPts;
    int WldPtN = 0;
    QVector<QPointF> ScrPts;
    int ScrPtN = 0;
    // Pattern continuation: layer, type and end point of the last patterned segment, the
    // pattern entry in progress and how much of it was used.
    int LastLay = -1;
    int LastTyp = -1;
    double LastX = 0;
    double LastY = 0;
    int LastSeg = 0;
    double LastLen = 0;
    // The 1-pixel stroke of dots; its colour follows every pen change.
    Canvas::Stroke br0;
    // The closed outline of the solid being drawn, kept from one solid to the next so that
    // drawing them allocates nothing once it has grown.
    std::vector<QPointF> SolidPts;
};
