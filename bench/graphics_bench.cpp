// The drawing surface over the Qt canvas against the same QPainter calls made directly: what
// clipping, the transform, the dot reduction and the Canvas indirection cost per primitive.

#include "common/geometry.h"
#include "graphics/gra_attribute.h"
#include "graphics/qt_canvas.h"
#include "graphics/tgraph2.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr int kLines = 1'000'000;
constexpr int kCircles = 100'000;
constexpr int kCirclePoints = 73;
constexpr int kWidth = 1920, kHeight = 1080;
constexpr double kScale = 2;       // pixels per millimetre: the view shows 960 x 540 mm
constexpr double kPenWidth = 0.25; // mm; 1 pixel at this scale
constexpr int kPen = 2;            // black

// Lines of 4..64 pixels and circles of radius 4..50 pixels, all well inside the view and
// never short enough to become dots, so both sides make the same calls.
struct Scene {
    std::vector<double> lines;   // x1, y1, x2, y2 in millimetres
    std::vector<double> circles; // cx, cy, r in millimetres

    Scene() {
        std::mt19937_64 rng(20240601);
        auto uniform = [&rng](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(rng);
        };
        lines.reserve(4 * kLines);
        for (int i = 0; i < kLines; ++i) {
            const double x = uniform(40, 920), y = uniform(40, 500);
            const double len = uniform(2, 32), a = uniform(0, 2 * std::numbers::pi);
            lines.insert(lines.end(), {x, y, x + len * std::cos(a), y + len * std::sin(a)});
        }
        circles.reserve(3 * kCircles);
        for (int i = 0; i < kCircles; ++i)
            circles.insert(circles.end(), {uniform(40, 920), uniform(40, 500), uniform(2, 25)});
    }
};

const Scene& TheScene() {
    static const Scene scene;
    return scene;
}

// The whole image, with the drawing origin at its bottom-left corner.
TViewState View() {
    TViewState v;
    v.ViewW = kWidth;
    v.ViewH = kHeight;
    v.ViewScale = kScale;
    v.ViewX2 = kWidth / kScale;
    v.ViewY2 = kHeight / kScale;
    return v;
}

// The screen point TGraph2 hands to the canvas for a drawing point (ViewX1 and ViewY1 are 0).
QPointF ScreenPt(double x, double y) {
    return QPointF(static_cast<float>(x * kScale), static_cast<float>(kHeight - y * kScale));
}

// One repaint per iteration: a fresh surface over the same image, then draw(g).
template <class DrawFn>
void RunTGraph2(benchmark::State& state, int items, DrawFn draw) {
    TgraAttribute att;
    att.SetDisplayMode(true);
    const TViewState view = View();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (auto _ : state) {
        QtCanvas canvas(image);
        TGraph2 g(&canvas, &att, view);
        g.GLPenSet(0, kPen, 1, kPenWidth);
        draw(g);
    }
    state.SetItemsProcessed(state.iterations() * items);
}

// The same with a painter set up as QtCanvas sets it for the pen GLPenSet selects.
template <class DrawFn>
void RunDirect(benchmark::State& state, int items, DrawFn draw) {
    TgraAttribute att;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QPen pen(QColor::fromRgba(att.GetAttrColcol(kPen)), 1, Qt::SolidLine, Qt::RoundCap,
                   Qt::MiterJoin);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen);
        draw(p);
    }
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_LinesTGraph2(benchmark::State& state) {
    const std::vector<double>& l = TheScene().lines;
    RunTGraph2(state, kLines, [&l](TGraph2& g) {
        for (size_t i = 0; i < l.size(); i += 4)
            g.GLLine(l[i], l[i + 1], l[i + 2], l[i + 3]);
    });
}

void BM_LinesDirect(benchmark::State& state) {
    const std::vector<double>& l = TheScene().lines;
    std::vector<QPointF> pts;
    pts.reserve(2 * kLines);
    for (size_t i = 0; i < l.size(); i += 2)
        pts.push_back(ScreenPt(l[i], l[i + 1]));
    RunDirect(state, kLines, [&pts](QPainter& p) {
        for (size_t i = 0; i < pts.size(); i += 2)
            p.drawLine(pts[i], pts[i + 1]);
    });
}

void BM_CirclesTGraph2(benchmark::State& state) {
    const std::vector<double>& c = TheScene().circles;
    RunTGraph2(state, kCircles, [&c](TGraph2& g) {
        for (size_t i = 0; i < c.size(); i += 3)
            g.GLEllipse(c[i], c[i + 1], c[i + 2], 1, 0);
    });
}

void BM_CirclesDirect(benchmark::State& state) {
    const std::vector<double>& c = TheScene().circles;
    std::vector<QPointF> pts;
    pts.reserve(kCirclePoints * kCircles);
    for (size_t i = 0; i < c.size(); i += 3) {
        for (int k = 0; k < kCirclePoints; ++k) {
            double x, y;
            EllipsePt(c[i], c[i + 1], c[i + 2], 1, 0,
                      k * (2 * std::numbers::pi) / (kCirclePoints - 1), x, y);
            pts.push_back(ScreenPt(x, y));
        }
    }
    RunDirect(state, kCircles, [&pts](QPainter& p) {
        for (size_t i = 0; i < pts.size(); i += kCirclePoints)
            p.drawPolyline(&pts[i], kCirclePoints);
    });
}

BENCHMARK(BM_LinesTGraph2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CirclesTGraph2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CirclesDirect)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
