#include "app/render_scheduler.h"

#include "render/jw_document.h"
#include "render/render_session.h"

#include <QElapsedTimer>

#include <atomic>

struct TRenderScheduler::TJob {
    explicit TJob(TRenderRequest r) : request(std::move(r)) { started.start(); }

    const TRenderRequest request;
    std::atomic<bool> cancel = false;
    QElapsedTimer started;
    // Written on the render thread, read once it is ready.
    TRenderResult result;
    bool shown = false;
};

TRenderScheduler::TRenderScheduler(TShowFn show) : show_(std::move(show)) {
    thread_.setMaxThreadCount(1);
    // The thread stays, and with it the fonts and glyphs its texts were drawn with.
    thread_.setExpiryTimeout(-1);
}

TRenderScheduler::~TRenderScheduler() {
    Stop();
}

void TRenderScheduler::Start(TRenderRequest request) {
    if (job_) job_->cancel = true;
    const auto job = std::make_shared<TJob>(std::move(request));
    job_ = job;
    thread_.start([this, job] {
        if (job->cancel) return; // overtaken while waiting for the one before
        const TRenderRequest& r = job->request;
        job->result.view = r.view;
        job->result.image = RenderView(*r.att, r.view,
                                       [&r](TGraph2& g) {
                                           if (r.doc) r.doc->GLDrawALL(g, r.refVars);
                                       },
                                       {r.threads, &job->cancel});
        job->result.elapsed = job->started.elapsed();
        QMetaObject::invokeMethod(
            &receiver_, [this, job] { Show(job); }, Qt::QueuedConnection);
    });
}

// Only the latest render is shown, and only when it was not cancelled.
void TRenderScheduler::Show(const std::shared_ptr<TJob>& job) {
    if (job != job_ || job->shown || job->result.image.isNull()) return;
    job->shown = true;
    show_(job->result);
}

void TRenderScheduler::Finish() {
    thread_.waitForDone();
    if (job_) Show(job_);
}

void TRenderScheduler::Stop() {
    if (job_) job_->cancel = true;
    thread_.waitForDone();
    job_.reset();
}
