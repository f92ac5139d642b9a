// The DXF export of the 1,000,000-entity drawing, as `rurozu-cli convert IN OUT.dxf` does it
// (read, then export to DXF 2007 in model space), beside what `rurozu-cli info` does with the
// same drawing (read, then the extents): the export's time is measured against the read's. Peak
// memory of the export in a run of its own.

#include "million_drawing.h"
#include "process_memory.h"

#include "export/jww_dxf_export.h"
#include "jww/jww_data.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

void BM_ReadAndExtents(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<TExtentsBox> box = ReadMillionDrawingAndExtents();
        if (!box) state.SkipWithError("the drawing did not open");
        benchmark::DoNotOptimize(box);
    }
    state.SetItemsProcessed(state.iterations() * kMillionEntities);
}

void BM_ReadAndExportDxf(benchmark::State& state) {
    const QString& path = MillionDrawingPath();
    const QString out = Folder().filePath("million.dxf");
    long base = 0, peak = 0;
    for (auto _ : state) {
        if (!ResetPeak()) {
            state.SkipWithError("/proc/self/clear_refs cannot be written");
            return;
        }
        base = StatusKb("VmRSS");
        TJwwData d;
        d.BindImageExr = true;
        if (!d.FileIn(path)) state.SkipWithError("the drawing did not open");
        TDxfExportSettings settings;
        settings.sourceName = path;
        QString error;
        if (!JwwFileOutDXF(d, out, 2, settings, &error))
            state.SkipWithError(error.toStdString().c_str());
        peak = StatusKb("VmHWM");
    }
    state.SetItemsProcessed(state.iterations() * kMillionEntities);
    state.counters["file_MiB"] = double(QFileInfo(path).size()) / (1024 * 1024);
    state.counters["dxf_MiB"] = double(QFileInfo(out).size()) / (1024 * 1024);
    state.counters["peak_above_start_MiB"] = double(peak - base) / 1024;
}

BENCHMARK(BM_ReadAndExtents)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadAndExportDxf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
