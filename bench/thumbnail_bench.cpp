// `rurozu-cli thumbnail -s SIZE` of the 1,000,000-entity drawing short of starting the process:
// the read, the extents, the render and the PNG written, as a file manager waits for them.

#include "million_drawing.h"

#include "cli/render_command.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTextStream>

namespace {

void BM_Thumbnail(benchmark::State& state) {
    const QTemporaryDir folder;
    const QStringList args{QStringLiteral("thumbnail"), QStringLiteral("-s"),
                           QString::number(state.range(0)), MillionDrawingPath(),
                           folder.filePath(QStringLiteral("thumbnail.png"))};
    QString messages;
    QTextStream out(&messages);
    QTextStream err(&messages);
    for (auto _ : state)
        if (RunThumbnail(args, out, err) != 0) state.SkipWithError(qPrintable(messages));
    state.SetItemsProcessed(state.iterations() * kMillionEntities);
}

BENCHMARK(BM_Thumbnail)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
