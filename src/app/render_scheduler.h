#pragma once

#include "common/drawing_info.h"
#include "graphics/view_state.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>

class TgraAttribute;
class TJwDocument;

// What one render draws. The view and the user text variables are copies, taken when the render
// is asked for, so that the GUI thread may change its own at once; the document and the
// attribute table are borrowed, and their owner changes them only after Stop.
struct TRenderRequest {
    const TJwDocument* doc = nullptr; // none open: the background only
    const TgraAttribute* att = nullptr;
    TViewState view;
    TRefVars refVars;
    int threads = 0; // bands drawn at once; 0 one for each core
};

// A finished render and the view it was drawn for.
struct TRenderResult {
    QImage image;
    TViewState view;
    qint64 elapsed = 0; // milliseconds from the request to the finished image
};

// Renders off the GUI thread, on one thread of its own and one after the other, so that a new
// render starts once the one it overtook has stopped. A new request cancels the one before;
// only the latest, and only when it finished, is handed to show, on the GUI thread.
class TRenderScheduler {
public:
    using TShowFn = std::function<void(const TRenderResult&)>;

    explicit TRenderScheduler(TShowFn show);
    ~TRenderScheduler();
    TRenderScheduler(const TRenderScheduler&) = delete;
    TRenderScheduler& operator=(const TRenderScheduler&) = delete;

    void Start(TRenderRequest request);
    // Waits for the latest render and shows it now, as the event loop does when it is ready.
    void Finish();
    // Cancels the render in progress and waits until it has stopped; nothing of it is shown.
    void Stop();

private:
    struct TJob;
    void Show(const std::shared_ptr<TJob>& job);

    TShowFn show_;
    std::shared_ptr<TJob> job_; // the latest
    QThreadPool thread_;
    // Where a finished render is posted: on the GUI thread, and gone with the scheduler, so that
    // a render finished while it was being destroyed is never shown.
    QObject receiver_;
};
