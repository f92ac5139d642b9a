#include "render/band_render.h"

#include "graphics/qt_canvas.h"
#include "graphics/tgraph2.h"
#include "graphics/view_state.h"
#include "render/render_session.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// One render shared by the threads that draw its bands. A thread takes the next band nobody has
// taken until none is left, so the calling thread never waits for a thread of the pool that has
// not started (the pool may be busy): at worst it draws every band itself. A pool thread that
// starts after the render has ended finds no band left and touches nothing else.
struct TBandRender {
    TBandRender(QImage& image, const TgraAttribute& att, const TViewState& view,
                const TDrawFn& draw, const TRenderOptions& options, int bands)
        : image(image), bits(image.bits()), att(att), view(view), draw(draw),
          cancel(options.cancel), bands(bands) {}

    const QImage& image;
    // Taken once here: QImage::bits() detaches, which writes to the image's shared data.
    uchar* const bits;
    const TgraAttribute& att;
    const TViewState view;
    const TDrawFn& draw;
    const std::atomic<bool>* cancel;
    const int bands;
    std::atomic<qint64> pictureBudget{TGraph2::kPictureBudget};
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable allDrawn;
    int drawn = 0;
};

// The rows of band i: the bands share the height as evenly as whole rows allow.
QRect BandRows(const QImage& image, int i, int bands) {
    const int top = int(qint64(image.height()) * i / bands);
    const int bottom = int(qint64(image.height()) * (i + 1) / bands);
    return QRect(0, top, image.width(), bottom - top);
}

void DrawBand(TBandRender& r, int i) {
    // The image itself, for a painter of the band's own (an image takes one painter at a time)
    // that paints only the band's rows: nothing is copied together afterwards.
    QImage whole(r.bits, r.image.width(), r.image.height(), r.image.bytesPerLine(),
                 r.image.format());
    const QRect rows = BandRows(r.image, i, r.bands);
    QtCanvas canvas(whole, rows);
    TGraph2 graph(&canvas, &r.att, r.view);
    graph.Band = rows;
    graph.PictureBudget = &r.pictureBudget;
    graph.CancelFlag = r.cancel;
    DrawOn(graph, r.draw);
}

void DrawUntaken(const std::shared_ptr<TBandRender>& r) {
    for (int i = r->next++; i < r->bands; i = r->next++) {
        DrawBand(*r, i);
        const std::lock_guard lock(r->mutex);
        if (++r->drawn == r->bands) r->allDrawn.notify_all();
    }
}

} // namespace

int RenderThreads(const TRenderOptions& options) {
    return std::max(1, options.threads > 0 ? options.threads : QThread::idealThreadCount());
}

bool DrawBands(QImage& image, const TgraAttribute& att, const TViewState& view, const TDrawFn& draw,
               const TRenderOptions& options) {
    const int bands = std::clamp(RenderThreads(options), 1, std::max(1, image.height()));
    const auto r = std::make_shared<TBandRender>(image, att, view, draw, options, bands);
    for (int t = 1; t < bands; ++t)
        QThreadPool::globalInstance()->start([r] { DrawUntaken(r); });
    DrawUntaken(r);
    std::unique_lock lock(r->mutex);
    r->allDrawn.wait(lock, [&r] { return r->drawn == r->bands; });
    return !(options.cancel && options.cancel->load());
}
