// Opening a drawing of 1,000,000 lines, arcs, points and solids and rendering it once at
// 1920 x 1080, as `rurozu-cli render` does, with the peak memory of that; and the render alone,
// counting the heap allocations made while the draw-all loop runs, which should not grow with the
// entities. Both on 1 and 2 threads and on every core (the argument; 0 every core); windows of
// the drawing with and without the entity index, and the index's build; beside a yardstick:
// 1,000,000 antialiased lines of 4-64 pixels drawn straight through one QPainter on one thread.

#include "allocation_counter.h"
#include "million_drawing.h"
#include "process_memory.h"

#include "jww/jww_data.h"
#include "render/entity_index.h"
#include "render/jww_document.h"
#include "render/render_session.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr int kEntities = kMillionEntities;
constexpr QSize kView(1920, 1080);

double Mib(long kb) {
    return double(kb) / 1024;
}

// Opens the drawing as the tool does, fitted into the view; false, with the benchmark skipped,
// when it does not open.
bool OpenMillion(TJwwDocument& doc, TDocumentView& v, benchmark::State& state) {
    if (OpenJwView(doc, MillionDrawingPath(), kView, v) == TOpenResult::Complete) return true;
    state.SkipWithError("the drawing did not open");
    return false;
}

// What the command-line tool does for one drawing, short of writing the PNG.
void BM_OpenAndFirstRender(benchmark::State& state) {
    const QString& path = MillionDrawingPath();
    long base = 0, peak = 0;
    for (auto _ : state) {
        if (!ResetPeak()) {
            state.SkipWithError("/proc/self/clear_refs cannot be written");
            return;
        }
        base = StatusKb("VmRSS");
        const TJwRender r = RenderJwFile(path, kView, {.threads = int(state.range(0))});
        peak = StatusKb("VmHWM");
        if (r.result != TOpenResult::Complete || r.image.size() != kView) {
            state.SkipWithError("the drawing did not open and render");
            return;
        }
    }
    state.counters["file_MiB"] = double(QFileInfo(path).size()) / (1024 * 1024);
    state.counters["VmHWM_MiB"] = Mib(peak);
    state.counters["peak_above_start_MiB"] = Mib(peak - base);
    state.SetItemsProcessed(state.iterations() * kEntities);
}

// The render of the opened drawing again and again; the allocations are counted while GLDrawALL
// runs, not while the image and the painter are set up.
void BM_Render(benchmark::State& state) {
    TJwwDocument doc{QString()};
    TDocumentView v;
    if (!OpenMillion(doc, v, state)) return;
    // The allocations are counted on one thread only: the bands of several would count each
    // other's.
    const int threads = int(state.range(0));
    long drawAllocations = 0;
    const TDrawFn draw = [&doc, &v, &drawAllocations, threads](TGraph2& g) {
        if (threads != 1) {
            doc.GLDrawALL(g, v.refVars);
            return;
        }
        AllocationCount::Start();
        doc.GLDrawALL(g, v.refVars);
        drawAllocations = AllocationCount::Stop();
    };
    for (auto _ : state) {
        const QImage image = RenderView(v.att, v.view, draw, {.threads = threads});
        benchmark::DoNotOptimize(image.constBits());
    }
    if (!AllocationCount::kCounted || threads != 1) return;
    state.counters["GLDrawALL_allocations"] = double(drawAllocations);
    state.counters["per_entity"] = double(drawAllocations) / kEntities;
}

// A window of the opened drawing rendered again and again on every core: the central quarter of
// the extents (window 0, a 2 x zoom of the fitted view) or a hundredth of them about the centre
// (window 1), through the entity index (indexed 1, built before the clock starts) or walking
// every entity (indexed 0).
void BM_RenderWindow(benchmark::State& state) {
    TJwwDocument doc{QString()};
    TDocumentView v;
    if (!OpenMillion(doc, v, state)) return;
    const TExtents& e = v.extents;
    const double cx = (e.ExtX1 + e.ExtX2) / 2, cy = (e.ExtY1 + e.ExtY2) / 2;
    const double half = state.range(0) == 0 ? 0.25 : 0.05;
    const double hw = (e.ExtX2 - e.ExtX1) * half, hh = (e.ExtY2 - e.ExtY1) * half;
    v.view.ViewShowRect(cx - hw, cy - hh, cx + hw, cy + hh, 1.0);
    const bool indexed = state.range(1) != 0;
    const TDrawFn draw = [&doc, &v, indexed](TGraph2& g) {
        indexed ? doc.GLDrawALL(g, v.refVars) : doc.DrawEveryEntity(g, v.refVars);
    };
    if (indexed) RenderView(v.att, v.view, draw); // builds the index
    for (auto _ : state) {
        const QImage image = RenderView(v.att, v.view, draw);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Building the index of the opened drawing, as the first view of a part of it does.
void BM_BuildEntityIndex(benchmark::State& state) {
    TJwwDocument doc{QString()};
    TDocumentView v;
    if (!OpenMillion(doc, v, state)) return;
    for (auto _ : state) {
        const TJwwEntityIndex index(ContentsOf(doc.Data()));
        benchmark::DoNotOptimize(&index);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}

// The yardstick: 1,000,000 lines of 4..64 pixels in every direction, with a fixed seed, all
// inside the view, antialiased with a 1-pixel black pen of round caps, as QtCanvas draws; the
// points are made before the clock starts.
void BM_YardstickLines(benchmark::State& state) {
    std::mt19937_64 rng(20240601);
    const auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    std::vector<QPointF> pts;
    pts.reserve(2 * kEntities);
    for (int i = 0; i < kEntities; ++i) {
        const double x = uniform(70, kView.width() - 70), y = uniform(70, kView.height() - 70);
        const double len = uniform(4, 64), a = uniform(0, 2 * std::numbers::pi);
        pts.push_back(QPointF(x, y));
        pts.push_back(QPointF(x + len * std::cos(a), y + len * std::sin(a)));
    }
    QImage image(kView, QImage::Format_ARGB32_Premultiplied);
    const QPen pen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen);
        for (std::size_t i = 0; i < pts.size(); i += 2)
            p.drawLine(pts[i], pts[i + 1]);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}

// 1 and 2 threads, and every core.
void Threads(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")->Arg(1)->Arg(2)->Arg(0);
}

BENCHMARK(BM_OpenAndFirstRender)->Apply(Threads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render)->Apply(Threads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderWindow)
    ->ArgNames({"window", "indexed"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BuildEntityIndex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_YardstickLines)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
