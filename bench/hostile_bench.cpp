// Drawings built to exhaust time, memory and disk, rendered as `rurozu-cli render` does: one large
// picture placed again and again, a picture in deeply nested blocks, and compression bombs among
// the embedded pictures. Each drawing is written at start-up by the tests' JWW writer.

#include "common/file_utils.h"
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

namespace {

const QSize kView(1600, 1200);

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

struct Drawing {
    QTemporaryDir dir;
    QString path;
};

// One 8000 x 8000 picture placed `placements` times side by side.
void PlacedPicture(Drawing& d, int placements) {
    d.path = d.dir.filePath("placed.jww");
    JwwTestWriter w(700);
    w.Header(Header()).Count(placements);
    for (int i = 0; i < placements; ++i)
        w.Moji(PictureText("big.png", (i % 6) * 60.0, (i / 6) * 60.0, 50, 50));
    static const QByteArray png = Png(8000, 8000);
    w.Count(0).I32(1).Image("big.png.gz", JwwTestWriter::Gzip(png));
    if (!w.Save(d.path)) d.path.clear();
}

// A 2000 x 2000 picture in the innermost of five definitions; each of the other four holds ten
// references to the one inside it, and the drawing one to the outermost: 10,000 placements.
void NestedPicture(Drawing& d) {
    d.path = d.dir.filePath("nested.jww");
    JwwTestWriter w(700);
    w.Header(Header()).Count(1).Block(MakeBlockRef(5));
    w.Count(5).BlockDef(MakeDefFix(1), "d1", 1).Moji(PictureText("pic.png", 0, 0, 5, 5));
    for (int level = 2; level <= 5; ++level) {
        w.BlockDef(MakeDefFix(Cardinal(level)), QStringLiteral("d%1").arg(level), 10);
        for (int i = 0; i < 10; ++i)
            w.Block(MakeBlockRef(Cardinal(level - 1), i * 6.0 * std::pow(10, level - 2), 0));
    }
    w.I32(1).Image("pic.png.gz", JwwTestWriter::Gzip(Png(2000, 2000)));
    if (!w.Save(d.path)) d.path.clear();
}

// Four entries of 255 MiB of zeros each, packed; one text shows the first.
void GzipBombs(Drawing& d) {
    d.path = d.dir.filePath("bombs.jww");
    JwwTestWriter w(700);
    w.Header(Header()).Count(1).Moji(PictureText("bomb0.bmp", 0, 0, 50, 50)).Count(0).I32(4);
    static const QByteArray bomb = JwwTestWriter::Gzip(QByteArray(255 << 20, '\0'));
    for (int i = 0; i < 4; ++i)
        w.Image(QStringLiteral("bomb%1.bmp.gz").arg(i), bomb);
    if (!w.Save(d.path)) d.path.clear();
}

qint64 FolderBytes(const QString& folder) {
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

// Opening and rendering as the command-line tool does, with a picture folder of its own, whose
// size after opening is reported.
void Render(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the drawing");
        return;
    }
    qint64 unpacked = 0;
    for (auto _ : state) {
        QTemporaryDir images;
        TJwwDocument doc(images.path());
        TDocumentView v;
        OpenJwView(doc, path, kView, v);
        unpacked = FolderBytes(images.path());
        const QImage image = RenderDocument(doc, v);
        benchmark::DoNotOptimize(image.constBits());
        doc.DataFree();
    }
    state.counters["folder_MiB"] = double(unpacked) / (1 << 20);
}

void BM_PicturePlaced(benchmark::State& state) {
    Drawing d;
    PlacedPicture(d, int(state.range(0)));
    Render(state, d.path);
}
BENCHMARK(BM_PicturePlaced)->Arg(2)->Arg(18)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NestedPicture(benchmark::State& state) {
    Drawing d;
    NestedPicture(d);
    Render(state, d.path);
}
BENCHMARK(BM_NestedPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GzipBombs(benchmark::State& state) {
    Drawing d;
    GzipBombs(d);
    Render(state, d.path);
}
BENCHMARK(BM_GzipBombs)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
