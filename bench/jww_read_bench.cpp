// Reading a drawing of 1,000,000 mixed entities with FileIn, against only reading the same
// file's bytes into memory and summing them: what parsing costs on top of the file system.
// A separate single read measures the peak memory above the process's baseline.

#include "process_memory.h"

#include "jww/jww_data.h"
#include "support/jww_record_builders.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <numeric>
#include <string>

namespace {

constexpr int kEntities = 1'000'000;
constexpr int kDefs = 10;
constexpr int kDefLines = 5;

// The entities spread over 97 curves, 16 layers and 16 groups.
TEntJwwAttr Attr(int i, int ltype = 1, int pen = 2) {
    return MakeAttr({.curve = Cardinal(i % 97),
                     .ltype = ltype,
                     .pen = pen,
                     .layer = i % 16,
                     .group = i / 16 % 16});
}

TEntJwwLine Line(int i) {
    const double x = i % 1000, y = i % 700;
    return MakeLine(Attr(i, 1 + i % 9), x, y, x + 12.5, y - 3.25);
}

TEntJwwEnko Enko(int i) {
    TEntJwwEnko r;
    r.att = Attr(i);
    r.start_x = i % 1000;
    r.start_y = i % 700;
    r.dHankei = 5 + i % 50;
    r.radEnkoKaku = 3;
    r.dHenpeiRitsu = 1;
    r.bZenEnFlg = i % 2;
    return r;
}

TEntJwwTen Ten(int i) {
    const bool marker = i % 2 == 0;
    TEntJwwTen r;
    r.att = Attr(i, marker ? 100 : 1);
    r.start_x = i % 1000;
    r.start_y = i % 700;
    r.nCode = marker ? 1 + i % 9 : 0;
    r.dBairitsu = 1;
    return r;
}

TEntJwwMoji Moji(int i) {
    static const QString texts[] = {QStringLiteral("通り芯 X1"), QStringLiteral("W=1,200"),
                                    QStringLiteral("寝室 (6帖)")};
    TEntJwwMoji r;
    r.att = Attr(i);
    r.start_x = i % 1000;
    r.end_x = r.start_x + 30;
    r.nMojiShu = 1 + i % 10;
    r.dSizeX = r.dSizeY = 3.5;
    r.strFontName = QStringLiteral("ＭＳ ゴシック");
    r.str = texts[i % 3];
    return r;
}

TEntJwwSunpo Sunpo(int i) {
    TEntJwwSunpo r;
    r.att = Attr(i);
    r.Sen = Line(i);
    r.Moji = Moji(i);
    r.Moji.str = QStringLiteral("12,500");
    r.Ho1 = Line(i + 1);
    r.Ho2 = Line(i + 2);
    r.Te1 = r.Te2 = Ten(i);
    r.Kt1 = r.Kt2 = Ten(i + 1);
    return r;
}

TEntJwwSolid Solid(int i) {
    return MakeQuad(Attr(i, 1, i % 2 ? 10 : 3), 0, 0, 10, 10, i % 2 ? 0x00C08040 : 0);
}

TEntJwwBlock Block(int i) {
    TEntJwwBlock r;
    r.att = Attr(i);
    r.DPKijunTen_x = i % 1000;
    r.DPKijunTen_y = i % 700;
    r.dBairitsuX = r.dBairitsuY = 1;
    r.nNumber = Cardinal(1 + i % kDefs);
    return r;
}

// Every 20 entities: 8 lines, 3 arcs, 2 points, 3 texts, 1 dimension, 2 solids, 1 block.
struct MixRow {
    int upTo; // position in the 20 below which this kind is added
    void (*add)(const TJwwEntityList& l, int i);
};
constexpr MixRow kMix[] = {
    {8, [](const TJwwEntityList& l, int i) { AppendInOrder(l, Line(i)); }},
    {11, [](const TJwwEntityList& l, int i) { AppendInOrder(l, Enko(i)); }},
    {13, [](const TJwwEntityList& l, int i) { AppendInOrder(l, Ten(i)); }},
    {16, [](const TJwwEntityList& l, int i) { AppendInOrder(l, Moji(i)); }},
    {17, [](const TJwwEntityList& l, int i) { AppendInOrder(l, Sunpo(i)); }},
    {19, [](const TJwwEntityList& l, int i) { AppendInOrder(l, Solid(i)); }},
    {20, [](const TJwwEntityList& l, int i) { AppendInOrder(l, Block(i)); }},
};

void Entity(const TJwwEntityList& l, int i) {
    for (const MixRow& row : kMix) {
        if (i % 20 < row.upTo) return row.add(l, i);
    }
}

// The drawing built in memory on the default tables and written by its own writer.
bool WriteDrawing(const QString& path) {
    TJwwData d;
    d.DataDefaultSet();
    const TJwwEntityList list = EntitiesOf(d);
    for (int i = 0; i < kEntities; ++i)
        Entity(list, i);
    for (int n = 1; n <= kDefs; ++n) {
        TEntJwwBlockDef def;
        def.nNumber = Cardinal(n);
        def.strName = QStringLiteral("部品%1").arg(n);
        for (int k = 0; k < kDefLines; ++k)
            AppendInOrder(EntitiesOf(def), Line(n * 100 + k));
        Append(d.EntBlockDef, d.EntBlockDefN, def);
    }
    return d.AddEntPost() && d.FileOut(path, 700);
}

// In a child process: the memory of the drawing built here, freed but kept by the allocator,
// would hide in the memory measurement's baseline and be reused by the read.
bool WriteDrawingApart(const QString& path) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) _exit(WriteDrawing(path) ? 0 : 1);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The drawing is written once per process into a private folder, which goes at exit.
struct DrawingFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("million.jww"));
    qint64 size = 0;

    DrawingFile() {
        if (WriteDrawingApart(path))
            size = QFileInfo(path).size();
        else
            path.clear();
    }
};

const DrawingFile& TheFile() {
    static const DrawingFile file;
    return file;
}

void BM_FileIn(benchmark::State& state) {
    const DrawingFile& file = TheFile();
    for (auto _ : state) {
        TJwwData doc;
        doc.BindImageExr = true;
        if (!doc.FileIn(file.path) || doc.Enthd.n1 != kEntities) {
            state.SkipWithError("the drawing did not read back");
            return;
        }
        benchmark::DoNotOptimize(doc.EntLineN);
    }
    state.SetBytesProcessed(state.iterations() * file.size);
    state.SetItemsProcessed(state.iterations() * kEntities);
}

void BM_ReadBytesAndSum(benchmark::State& state) {
    const DrawingFile& file = TheFile();
    for (auto _ : state) {
        QFile f(file.path);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the drawing cannot be opened");
            return;
        }
        const QByteArray bytes = f.readAll();
        const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        benchmark::DoNotOptimize(std::accumulate(p, p + bytes.size(), std::uint64_t(0)));
    }
    state.SetBytesProcessed(state.iterations() * file.size);
    state.SetItemsProcessed(state.iterations() * kEntities);
}

// The peak during the read and what the document keeps afterwards, both above the resident size
// before the read.
void BM_FileInPeakMemory(benchmark::State& state) {
    const DrawingFile& file = TheFile();
    double peakMb = 0, keptMb = 0;
    for (auto _ : state) {
        TJwwData doc;
        doc.BindImageExr = true;
        if (!ResetPeak()) {
            state.SkipWithError("/proc/self/clear_refs cannot be written");
            return;
        }
        const long baseline = StatusKb("VmRSS");
        doc.FileIn(file.path);
        peakMb = double(StatusKb("VmHWM") - baseline) / 1024;
        keptMb = double(StatusKb("VmRSS") - baseline) / 1024;
    }
    const double fileMb = double(file.size) / (1024 * 1024);
    state.counters["file_MiB"] = fileMb;
    state.counters["peak_MiB"] = peakMb;
    state.counters["peak_per_file"] = peakMb / fileMb;
    state.counters["kept_MiB"] = keptMb;
}

BENCHMARK(BM_FileIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBytesAndSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileInPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
