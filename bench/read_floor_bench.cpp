// Opening the 1,000,000-entity drawing as `rurozu-cli info` opens it (the read, then the
// extents) beside the floor any reader of the same file stands on: its bytes read in 1 MiB
// chunks with read(2) and summed in a plain loop the compiler vectorises.

#include "million_drawing.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <cstdint>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

void BM_FileInAndExtents(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<TExtentsBox> box = ReadMillionDrawingAndExtents();
        if (!box) state.SkipWithError("the drawing did not open");
        benchmark::DoNotOptimize(box);
    }
    state.SetItemsProcessed(state.iterations() * kMillionEntities);
}

void BM_ReadChunksAndSum(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(MillionDrawingPath());
    std::vector<std::uint8_t> chunk(std::size_t(1) << 20);
    for (auto _ : state) {
        const int fd = open(path.constData(), O_RDONLY);
        if (fd < 0) {
            state.SkipWithError("the drawing cannot be opened");
            return;
        }
        std::uint64_t sum = 0;
        for (ssize_t n; (n = read(fd, chunk.data(), chunk.size())) > 0;)
            for (ssize_t i = 0; i < n; ++i)
                sum += chunk[std::size_t(i)];
        close(fd);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMillionEntities);
}

BENCHMARK(BM_FileInAndExtents)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadChunksAndSum)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
