// The window over the 1,000,000-entity drawing at 1920 x 1080 (offscreen): the time from a wheel
// step to the first new image on screen, and how late a timer of 50 ms fires while the window
// renders, which is how long the event loop can leave a user's input waiting.

#include "million_drawing.h"

#include "app/app_paths.h"
#include "app/main_window.h"
#include "render/jw_kinds.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

constexpr QSize kPanel(1920, 1080);

// The window with the drawing open and its first render on screen, made once for the process and
// closed before the application goes.
std::unique_ptr<TForm1> window;

TForm1* Window() {
    if (!window) {
        static QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        const TAppPaths paths = TAppPaths::Resolve(dir.filePath(QStringLiteral("bin/rurozu")), true,
                                                   dir.filePath(QStringLiteral("config")),
                                                   dir.filePath(QStringLiteral("cache")),
                                                   QCoreApplication::applicationPid());
        window = std::make_unique<TForm1>(paths, MakeJwDocuments(paths.TempDir));
        window->show();
        window->Panel1->setFixedSize(kPanel);
        window->adjustSize();
        QApplication::processEvents();
        window->JwFileOpen(MillionDrawingPath());
        window->FinishRender();
    }
    return window.get();
}

// Runs the event loop until the window shows an image newer than before.
void WaitForNewImage(TForm1& form, qint64 before) {
    while (form.RepBmp.cacheKey() == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void Wheel(TForm1& form, int delta) {
    const QPointF at(kPanel.width() / 2.0, kPanel.height() / 2.0);
    QWheelEvent e(at, form.Panel1->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.Panel1, &e);
}

// One wheel step at the centre, towards the drawing (in, 1) or away from it (out, -1), timed
// from the event to the new image; the step back to the fitted view is not timed.
void BM_WheelStepToNewImage(benchmark::State& state) {
    TForm1& form = *Window();
    form.RenderThreadCount = int(state.range(1));
    const int delta = int(state.range(0)) * QWheelEvent::DefaultDeltasPerStep;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        qint64 before = form.RepBmp.cacheKey();
        Wheel(form, delta);
        WaitForNewImage(form, before);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        before = form.RepBmp.cacheKey();
        Wheel(form, -delta);
        WaitForNewImage(form, before);
    }
}

// A timer of 50 ms runs while one full render runs off the GUI thread; max_late_ms is the most
// any of its firings came after its time.
void BM_EventLoopDuringRender(benchmark::State& state) {
    TForm1& form = *Window();
    form.RenderThreadCount = int(state.range(0));
    double maxLate = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            maxLate = std::max(maxLate, double(now - last - 50));
            last = now;
        });
        const qint64 before = form.RepBmp.cacheKey();
        clock.start();
        timer.start();
        form.dispDraw();
        WaitForNewImage(form, before);
        timer.stop();
    }
    state.counters["max_late_ms"] = maxLate;
}

// 1 and 2 threads, and every core.
void Threads(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")->Arg(1)->Arg(2)->Arg(0);
}

BENCHMARK(BM_WheelStepToNewImage)
    ->ArgNames({"direction", "threads"})
    ->ArgsProduct({{1, -1}, {1, 2, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_EventLoopDuringRender)->Apply(Threads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
