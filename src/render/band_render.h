#pragma once

#include <QImage>

class TGraph2;
class TgraAttribute;
struct TViewState;

#include <atomic>
#include <functional>

// What draws onto one surface: the whole of a render or one band of it.
using TDrawFn = std::function<void(TGraph2&)>;

// How one render of the view runs.
struct TRenderOptions {
    // Threads that draw bands of the image at once; 0 means one for each core. One draws the
    // whole image in one piece on the calling thread.
    int threads = 0;
    // Once set (by any thread), the render stops early and its image is not to be shown.
    const std::atomic<bool>* cancel = nullptr;
};

// The threads options asks for: its own count, or the processor's cores; at least 1.
int RenderThreads(const TRenderOptions& options);

// Draws view into image, which has its size, with the pens of att: the image is cut into bands
// of whole rows, one for each thread. Every band sees the whole view and is drawn by draw, from
// start to end, on a surface of its own over a canvas of the whole image that paints only the
// band's rows; so each band holds what the same rows hold when the image is drawn in one piece,
// and the drawing order within it is unchanged. The calling thread draws bands too, and returns
// when all are drawn. draw runs on several threads at once and may only read what they share
// (the document, att). False when the render was cancelled.
bool DrawBands(QImage& image, const TgraAttribute& att, const TViewState& view, const TDrawFn& draw,
               const TRenderOptions& options);
