#include "render/render_session.h"

#include "common/clean_exit.h"
#include "common/file_utils.h"
#include "common/globals.h"
#include "graphics/gra_attribute.h"
#include "graphics/qt_canvas.h"
#include "graphics/tgraph2.h"
#include "graphics/view_state.h"
#include "render/jw_kinds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Cardinal kReferenceGrey = 0xFF808080;

int Pixels(double v) {
    return std::max(0, int(std::lround(v)));
}

// Points a process-wide pointer at value for one scope and puts the previous one back.
template <class T>
class ScopedGlobal {
public:
    ScopedGlobal(T*& global, T* value) : global_(global), saved_(global) { global_ = value; }
    ~ScopedGlobal() { global_ = saved_; }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

private:
    T*& global_;
    T* saved_;
};

// The view of a panel of size pixels right after opening: the extents fitted at 90 %.
void FitView(QSize size) {
    ViewW = size.width();
    ViewH = size.height();
    ViewFit(0, 0, 1);
}

} // namespace

void SetStartupAttributes(TgraAttribute& att, int colback) {
    att.SetDisplayMode(true);
    att.SetBackColor(colback);
    att.SetDefaultColor();
    att.SetDefaultLayer();
    att.SetDefaultColor();
    att.SetDefaultWidth();
    att.SetDefaultTenR();
    att.SetDefaultLtype();
    att.SetDispHojo(1);
    att.SetDispKijun(1);
    att.SetGrayColor(kReferenceGrey);
}

TOpenResult OpenJwDocument(TJwDocument& doc, const QString& fn, TgraAttribute& att,
                           TViewSwitches& sw, const TOpenSteps& steps) {
    if (!doc.FileCheck(fn)) return TOpenResult::Unrecognised;
    CurFileName = fn;
    CurFileTime = FileDosTime(fn);
    if (steps.beforeRead) steps.beforeRead();
    const bool complete = doc.FileIn(fn);
    if (!complete && steps.partialRead) steps.partialRead();
    doc.FileColorSet(att, sw);
    doc.FileLtypeSet(att, sw);
    doc.SetGAttLayer();
    doc.GetMinMaxZahyo();
    return complete ? TOpenResult::Complete : TOpenResult::Partial;
}

TOpenResult OpenJwStartup(TJwDocument& doc, const QString& fn) {
    TViewSwitches sw;
    TOpenSteps steps;
    steps.beforeRead = [&sw] { SetStartupAttributes(*GraAtt, sw.colback); };
    return OpenJwDocument(doc, fn, *GraAtt, sw, steps);
}

TOpenResult OpenJwView(TJwDocument& doc, const QString& fn, QSize size) {
    const TOpenResult result = OpenJwStartup(doc, fn);
    if (result != TOpenResult::Unrecognised) FitView(size);
    return result;
}

void DrawOn(TGraph2& graph, const std::function<void()>& draw) {
    const ScopedGlobal<TGraph2> current(Graph, &graph);
    graph.GCls(GraAtt->GetBackColor());
    draw();
}

void DrawView(QPaintDevice& device, const std::function<void()>& draw) {
    QtCanvas canvas(device);
    TGraph2 graph(&canvas);
    DrawOn(graph, draw);
}

QImage RenderView(const std::function<void()>& draw, const TRenderOptions& options) {
    QImage image(Pixels(ViewW), Pixels(ViewH), QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull() && !DrawBands(image, draw, options)) return QImage();
    return image;
}

TJwFileUse UseJwFile(const QString& fn, const std::function<void(TJwDocument&)>& use) {
    TJwFileUse r;
    const TJwKind* kind = JwKindOf(fn);
    if (!kind) return r;
    TgraAttribute att;
    const ScopedGlobal<TgraAttribute> attributes(GraAtt, &att);
    const TTempFolder images;
    const std::unique_ptr<TJwDocument> doc = kind->make(images.Path());
    r.result = OpenJwStartup(*doc, fn);
    if (r.result == TOpenResult::Unrecognised) return r;
    r.error = doc->LastError();
    r.skippedPictures = doc->SkippedPictures();
    use(*doc);
    return r;
}

TJwRender RenderJwFile(const QString& fn, QSize size) {
    return RenderJwFile(fn, size, TRenderOptions());
}

TJwRender RenderJwFile(const QString& fn, QSize size, const TRenderOptions& options) {
    TJwRender r;
    TJwFileUse& opened = r; // the image stays as use leaves it
    opened = UseJwFile(fn, [&r, size, &options](TJwDocument& doc) {
        FitView(size);
        r.image = RenderView([&doc] { doc.GLDrawALL(); }, options);
    });
    return r;
}
