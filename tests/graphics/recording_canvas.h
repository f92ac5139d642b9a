#pragma once

#include "graphics/canvas.h"

#include <QString>

#include <string>
#include <vector>

// A canvas that writes down every call as one line of text, so that tests compare exactly what
// the drawing surface asked for; numbers are printed with up to 6 significant digits. The points
// of polylines and filled polygons are kept as well, for tests that measure shapes.
class RecordingCanvas : public Canvas {
public:
    using Shape = std::vector<QPointF>;

    std::vector<std::string> calls;
    std::vector<Shape> polylines, fills;
    std::vector<Shape> shapes; // polylines and fills in drawing order

    void Forget() {
        calls.clear();
        polylines.clear();
        fills.clear();
        shapes.clear();
    }

    void Clear(Cardinal color) override { Add("Clear(" + Color(color) + ")"); }
    void SetStroke(const Stroke& s) override {
        Add("Stroke(" + Color(s.color) + "," + Num(s.thickness) + "," + DashName(s.dash) + ")");
    }
    void SetFill(Cardinal color) override { Add("Fill(" + Color(color) + ")"); }
    void DrawLine(QPointF a, QPointF b) override { Add("Line(" + Pt(a) + "," + Pt(b) + ")"); }
    void DrawLine(QPointF a, QPointF b, const Stroke& s) override {
        Add("Dot(" + Pt(a) + "," + Pt(b) + "," + Color(s.color) + "," + Num(s.thickness) + ")");
    }
    void DrawRect(const QRectF& r) override { Add("Rect(" + Rect(r) + ")"); }
    void DrawRoundRect(const QRectF& r, double rx, double ry) override {
        Add("RoundRect(" + Rect(r) + "," + Num(rx) + "," + Num(ry) + ")");
    }
    void DrawEllipse(const QRectF& r) override { Add("Ellipse(" + Rect(r) + ")"); }
    void DrawArc(QPointF c, double rx, double ry, double startDeg, double sweepDeg) override {
        Add("Arc(" + Pt(c) + "," + Num(rx) + "," + Num(ry) + "," + Num(startDeg) + "," +
            Num(sweepDeg) + ")");
    }
    void DrawPolyline(const QPointF* pts, int n) override {
        Keep(polylines, pts, n);
        Add("Polyline" + Pts(pts, n));
    }
    void DrawPolygon(const QPointF* pts, int n) override { Add("Polygon" + Pts(pts, n)); }
    void FillPolygon(const QPointF* pts, int n) override {
        Keep(fills, pts, n);
        Add("FillPolygon" + Pts(pts, n));
    }

    void FillText(const QString& s, const TextFont& f, QPointF topLeft,
                  const QTransform& m) override {
        Add("Text(\"" + s.toStdString() + "\"," + f.family.toStdString() + "," + Num(f.pixelSize) +
            "," + std::to_string(f.style) + "," + Pt(topLeft) + "," + Matrix(m) + ")");
    }
    void DrawImage(const QImage& img, const QRectF& source, const QRectF& target,
                   const QTransform& m) override {
        Add("Image(" + std::to_string(img.width()) + "x" + std::to_string(img.height()) + "," +
            Rect(source) + "," + Rect(target) + "," + Matrix(m) + ")");
    }

    static std::string Num(double v) { return QString::number(v, 'g', 6).toStdString(); }
    static std::string Pt(QPointF p) { return Num(p.x()) + " " + Num(p.y()); }

private:
    void Add(const std::string& call) { calls.push_back(call); }
    void Keep(std::vector<Shape>& kind, const QPointF* pts, int n) {
        kind.emplace_back(pts, pts + n);
        shapes.emplace_back(pts, pts + n);
    }
    static std::string Color(Cardinal c) {
        return QString::asprintf("#%08x", static_cast<unsigned>(c)).toStdString();
    }
    static std::string Rect(const QRectF& r) { return Pt(r.topLeft()) + "," + Pt(r.bottomRight()); }
    // m11 m12 m21 m22 dx dy: a point (x, y) goes to (m11 x + m21 y + dx, m12 x + m22 y + dy).
    static std::string Matrix(const QTransform& m) {
        return "[" + Num(m.m11()) + " " + Num(m.m12()) + " " + Num(m.m21()) + " " + Num(m.m22()) +
               " " + Num(m.dx()) + " " + Num(m.dy()) + "]";
    }
    static std::string Pts(const QPointF* pts, int n) {
        std::string s = "[";
        for (int i = 0; i < n; ++i)
            s += (i ? "," : "") + Pt(pts[i]);
        return s + "]";
    }
    static std::string DashName(Dash d) {
        static const char* const names[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot"};
        return names[static_cast<int>(d)];
    }
};
