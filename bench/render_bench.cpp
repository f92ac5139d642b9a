// Opening a drawing of 1,000,000 lines, arcs, points and solids and rendering it once at
// 1920 x 1080, as `rurozu-cli render` does, with the peak memory of that; and the render alone,
// counting the heap allocations made while the draw-all loop runs, which should not grow with the
// entities.

#include "process_memory.h"

#include "common/globals.h"
#include "graphics/gra_attribute.h"
#include "render/jww_document.h"
#include "render/render_session.h"
#include "support/jww_record_builders.h"
#include "support/jww_test_writer.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <random>

// ---- allocation counting ----
//
// Every heap allocation of the process goes through malloc, calloc, realloc or the aligned forms
// (operator new and Qt's containers among them), so these are replaced by counting ones that hand
// on to glibc. Sanitizers bring allocators of their own; there nothing is counted.

#if defined(__SANITIZE_ADDRESS__)
#define RUROZU_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUROZU_SANITIZED 1
#endif
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

} // namespace

#ifndef RUROZU_SANITIZED
namespace {

void Count() {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t n) noexcept {
    Count();
    return __libc_malloc(n);
}

void* calloc(std::size_t n, std::size_t size) noexcept {
    Count();
    return __libc_calloc(n, size);
}

void* realloc(void* p, std::size_t n) noexcept {
    Count();
    return __libc_realloc(p, n);
}

void* memalign(std::size_t align, std::size_t n) noexcept {
    Count();
    return __libc_memalign(align, n);
}

void* aligned_alloc(std::size_t align, std::size_t n) noexcept {
    return memalign(align, n);
}

int posix_memalign(void** p, std::size_t align, std::size_t n) noexcept {
    void* q = memalign(align, n);
    if (!q) return 12; // ENOMEM
    *p = q;
    return 0;
}
}
#endif

namespace {

constexpr bool kCounted =
#ifdef RUROZU_SANITIZED
    false;
#else
    true;
#endif

constexpr int kEntities = 1'000'000;
constexpr QSize kView(1920, 1080);
// The drawing spans 800 x 450 mm, so that at 1920 x 1080 the line-type patterns are laid out
// rather than drawn solid, and most entities span a few to a hundred pixels.
constexpr double kWidth = 800, kHeight = 450;

// A fixed seed, so every run draws the same drawing.
struct Random {
    std::mt19937 gen{20260101};
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(gen); }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(gen); }
};

// A random pen on a random layer of the first two groups. A braced list is evaluated in order, so
// the pen, the layer and the group are drawn in that order.
TEntJwwAttr Attr(Random& r, int ltype) {
    return MakeAttr(
        {.ltype = ltype, .pen = r.Pick(1, 9), .layer = r.Pick(0, 15), .group = r.Pick(0, 1)});
}

// Every 20 entities: 10 lines of every line type, 4 arcs (every fourth a whole circle or
// ellipse), 3 points (two with markers) and 3 solids (every other with its own colour).
void Entity(JwwTestWriter& w, Random& r, int i) {
    const int slot = i % 20;
    const double x = r.Uniform(0, kWidth), y = r.Uniform(0, kHeight);
    if (slot < 10) {
        const int ltypes[] = {1, 1, 2, 3, 5, 6, 7, 9, 12, 16};
        const double len = r.Uniform(2, 40), a = r.Uniform(0, 2 * std::numbers::pi);
        w.Line({Attr(r, ltypes[slot]), x, y, x + len * std::cos(a), y + len * std::sin(a)});
    } else if (slot < 14) {
        const bool whole = slot == 13;
        w.Enko({Attr(r, slot == 12 ? 2 : 1), x, y, r.Uniform(1, 20), r.Uniform(0, 6.28),
                r.Uniform(0.3, 6.28), r.Uniform(0, 3.14), whole ? 0.5 : 1, Cardinal(whole)});
    } else if (slot < 17) {
        const bool marker = slot != 14;
        w.Ten({Attr(r, marker ? 100 : 1), x, y, 0, Cardinal(r.Pick(1, 11)), r.Uniform(0, 6.28), 1});
    } else {
        TEntJwwAttr a = Attr(r, 1);
        if (slot == 17) a.nPenColor = 10;
        const double s = r.Uniform(2, 10);
        w.Solid({a, x, y, x + s, y, x + s, y + s, x, y + s, 0x00C08040});
    }
}

// The drawing is written once per process into a private folder, which goes at exit.
struct DrawingFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("million.jww"));

    DrawingFile() {
        TJwwData d;
        SetStandardTables(d);
        JwwTestWriter w(700);
        w.Header(d).Count(kEntities);
        Random r;
        for (int i = 0; i < kEntities; ++i)
            Entity(w, r, i);
        if (!w.Count(0).I32(0).Save(path)) path.clear();
    }
};

const DrawingFile& TheFile() {
    static const DrawingFile file;
    return file;
}

double Mib(long kb) {
    return double(kb) / 1024;
}

// What the command-line tool does for one drawing, short of writing the PNG.
void BM_OpenAndFirstRender(benchmark::State& state) {
    const DrawingFile& file = TheFile();
    long base = 0, peak = 0;
    for (auto _ : state) {
        if (!ResetPeak()) {
            state.SkipWithError("/proc/self/clear_refs cannot be written");
            return;
        }
        base = StatusKb("VmRSS");
        const TJwRender r = RenderJwFile(file.path, kView);
        peak = StatusKb("VmHWM");
        if (r.result != TOpenResult::Complete || r.image.size() != kView) {
            state.SkipWithError("the drawing did not open and render");
            return;
        }
    }
    state.counters["file_MiB"] = double(QFileInfo(file.path).size()) / (1024 * 1024);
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
    if (OpenJwView(doc, TheFile().path, kView) != TOpenResult::Complete) {
        state.SkipWithError("the drawing did not open");
        GraAtt = nullptr;
        return;
    }
    long drawAllocations = 0;
    for (auto _ : state) {
        allocations = 0;
        const QImage image = RenderView([&doc] {
            counting = true;
            doc.GLDrawALL();
            counting = false;
        });
        drawAllocations = allocations;
        benchmark::DoNotOptimize(image.constBits());
    }
    GraAtt = nullptr;
    if (!kCounted) return;
    state.counters["GLDrawALL_allocations"] = double(drawAllocations);
    state.counters["per_entity"] = double(drawAllocations) / kEntities;
}

BENCHMARK(BM_OpenAndFirstRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
