// Opening a drawing of 1,000,000 lines, arcs, points and solids and rendering it once at
// 1920 x 1080, as `rurozu-cli render` does, with the peak memory of that; and the render alone,
// counting the heap allocations made while the draw-all loop runs, which should not grow with the
// entities.

#include "allocation_counter.h"
#include "million_drawing.h"
#include "process_memory.h"

#include "common/globals.h"
#include "graphics/gra_attribute.h"
#include "jww/jww_data.h"
#include "render/jww_document.h"
#include "render/render_session.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <random>

namespace {

constexpr int kEntities = kMillionEntities;
constexpr QSize kView(1920, 1080);

double Mib(long kb) {
    return double(kb) / 1024;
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
        const TJwRender r = RenderJwFile(path, kView);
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
    TgraAttribute att;
    GraAtt = &att;
    TJwwDocument doc{QString()};
    if (OpenJwView(doc, MillionDrawingPath(), kView) != TOpenResult::Complete) {
        state.SkipWithError("the drawing did not open");
        GraAtt = nullptr;
        return;
    }
    long drawAllocations = 0;
    for (auto _ : state) {
        const QImage image = RenderView([&doc, &drawAllocations] {
            AllocationCount::Start();
            doc.GLDrawALL();
            drawAllocations = AllocationCount::Stop();
        });
        benchmark::DoNotOptimize(image.constBits());
    }
    GraAtt = nullptr;
    if (!AllocationCount::kCounted) return;
    state.counters["GLDrawALL_allocations"] = double(drawAllocations);
    state.counters["per_entity"] = double(drawAllocations) / kEntities;
}

BENCHMARK(BM_OpenAndFirstRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
