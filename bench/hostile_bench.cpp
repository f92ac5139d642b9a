// Drawings built to exhaust time, memory and disk, rendered as `rurozu-cli render` does: one large
// picture placed again and again or shown as a thumbnail, a picture in deeply nested blocks, and
// compression bombs among the embedded pictures. Each drawing is written at start-up by the tests'
// JWW writer; `hostile_bench --write-drawings DIR` writes them into DIR instead, for timing the
// command-line tool on them as whole processes.

#include "common/file_utils.h"
#include "process_memory.h"
#include "render/jww_document.h"
#include "render/render_session.h"
#include "support/jww_record_builders.h"
#include "support/jww_test_writer.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

const QSize kView(1600, 1200);
const QSize kThumbnail(400, 300);

// A w x h PNG of one colour: small on disk, large once decoded.
QByteArray Png(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// A w x h BMP of 24 bits of one colour, written by hand (no image of its size is ever made): 3
// bytes a pixel unpacked, about a thousandth of that packed.
QByteArray Bmp(int w, int h) {
    const qint64 rowBytes = (qint64(w) * 3 + 3) / 4 * 4;
    const qint64 pixels = rowBytes * h;
    QByteArray bytes(54 + pixels, '\x60');
    const auto put = [&bytes](int at, quint32 v, int n) {
        for (int i = 0; i < n; ++i)
            bytes[at + i] = char(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, quint32(bytes.size()), 4);
    put(6, 0, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, quint32(w), 4);
    put(22, quint32(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int at = 30; at < 54; at += 4)
        put(at, 0, 4);
    return bytes;
}

// A picture text showing the embedded picture name, w x h millimetres, its corner at (x, y).
TEntJwwMoji PictureText(const QString& name, double x, double y, double w, double h) {
    TEntJwwMoji e = MakeMoji(0, QStringLiteral("^@BM%temp%%1,%2,%3").arg(name).arg(w).arg(h));
    e.att = MakeAttr({.ltype = 1, .pen = 1});
    e.start_x = x;
    e.start_y = y;
    e.end_x = x + 1;
    e.end_y = y;
    return e;
}

// Every layer shown, the standard pens.
TJwwData Header() {
    TJwwData d;
    SetStandardTables(d);
    return d;
}

// One 8000 x 8000 picture (name: "big.png" or "big.bmp") placed `placements` times side by side.
bool PlacedPicture(const QString& path, const QString& name, int placements) {
    JwwTestWriter w(700);
    w.Header(Header()).Count(placements);
    for (int i = 0; i < placements; ++i)
        w.Moji(PictureText(name, (i % 6) * 60.0, (i / 6) * 60.0, 50, 50));
    const QByteArray packed =
        JwwTestWriter::Gzip(name.endsWith(".bmp") ? Bmp(8000, 8000) : Png(8000, 8000));
    w.Count(0).I32(1).Image(name + ".gz", packed);
    return w.Save(path);
}

// A 2000 x 2000 picture in the innermost of five definitions; each of the other four holds ten
// references to the one inside it, and the drawing one to the outermost: 10,000 placements.
bool NestedPicture(const QString& path) {
    JwwTestWriter w(700);
    w.Header(Header()).Count(1).Block(MakeBlockRef(5));
    w.Count(5).BlockDef(MakeDefFix(1), "d1", 1).Moji(PictureText("pic.png", 0, 0, 5, 5));
    for (int level = 2; level <= 5; ++level) {
        w.BlockDef(MakeDefFix(Cardinal(level)), QStringLiteral("d%1").arg(level), 10);
        for (int i = 0; i < 10; ++i)
            w.Block(MakeBlockRef(Cardinal(level - 1), i * 6.0 * std::pow(10, level - 2), 0));
    }
    w.I32(1).Image("pic.png.gz", JwwTestWriter::Gzip(Png(2000, 2000)));
    return w.Save(path);
}

// Four entries of 255 MiB of zeros each, packed; one text shows the first.
bool GzipBombs(const QString& path) {
    JwwTestWriter w(700);
    w.Header(Header()).Count(1).Moji(PictureText("bomb0.bmp", 0, 0, 50, 50)).Count(0).I32(4);
    const QByteArray bomb = JwwTestWriter::Gzip(QByteArray(255 << 20, '\0'));
    for (int i = 0; i < 4; ++i)
        w.Image(QStringLiteral("bomb%1.bmp.gz").arg(i), bomb);
    return w.Save(path);
}

// Every drawing by its file name.
const struct {
    const char* file;
    std::function<bool(const QString&)> write;
} kDrawings[] = {
    {"placed2.jww", [](const QString& p) { return PlacedPicture(p, "big.png", 2); }},
    {"placed18.jww", [](const QString& p) { return PlacedPicture(p, "big.png", 18); }},
    {"png8000.jww", [](const QString& p) { return PlacedPicture(p, "big.png", 1); }},
    {"bmp8000.jww", [](const QString& p) { return PlacedPicture(p, "big.bmp", 1); }},
    {"nested.jww", NestedPicture},
    {"bombs.jww", GzipBombs},
};

// The drawing written into a folder of its own for one benchmark.
struct Drawing {
    QTemporaryDir dir;
    QString path;
    explicit Drawing(const char* file) {
        for (const auto& d : kDrawings)
            if (std::strcmp(d.file, file) == 0 && d.write(dir.filePath(file)))
                path = dir.filePath(file);
    }
};

qint64 FolderBytes(const QString& folder) {
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

// Opening and rendering as the command-line tool does, at `size`, with a picture folder of its
// own, whose size after opening is reported, and the resident peak of the process.
void Render(benchmark::State& state, const QString& path, QSize size = kView) {
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the drawing");
        return;
    }
    qint64 unpacked = 0;
    long peakKb = 0;
    for (auto _ : state) {
        ResetPeak();
        QTemporaryDir images;
        TJwwDocument doc(images.path());
        TDocumentView v;
        OpenJwView(doc, path, size, v);
        unpacked = FolderBytes(images.path());
        const QImage image = RenderDocument(doc, v);
        benchmark::DoNotOptimize(image.constBits());
        doc.DataFree();
        peakKb = std::max(peakKb, StatusKb("VmHWM"));
    }
    state.counters["folder_MiB"] = double(unpacked) / (1 << 20);
    state.counters["peak_MiB"] = double(peakKb) / 1024;
}

void BM_PicturePlaced(benchmark::State& state) {
    const Drawing d(state.range(0) == 2 ? "placed2.jww" : "placed18.jww");
    Render(state, d.path);
}
BENCHMARK(BM_PicturePlaced)->Arg(2)->Arg(18)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 8000 x 8000 picture, once, as a 400 x 300 thumbnail: as PNG and as BMP.
void BM_PictureThumbnail(benchmark::State& state) {
    const Drawing d(state.range(0) == 0 ? "png8000.jww" : "bmp8000.jww");
    Render(state, d.path, kThumbnail);
}
BENCHMARK(BM_PictureThumbnail)
    ->ArgName("bmp")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_NestedPicture(benchmark::State& state) {
    const Drawing d("nested.jww");
    Render(state, d.path);
}
BENCHMARK(BM_NestedPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GzipBombs(benchmark::State& state) {
    const Drawing d("bombs.jww");
    Render(state, d.path);
}
BENCHMARK(BM_GzipBombs)->Unit(benchmark::kMillisecond)->UseRealTime();

bool WriteDrawings(const QString& folder) {
    for (const auto& d : kDrawings)
        if (!d.write(QDir(folder).filePath(d.file))) {
            std::fprintf(stderr, "hostile_bench: cannot write %s\n", d.file);
            return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-drawings") == 0)
        return WriteDrawings(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
