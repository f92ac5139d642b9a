/*
 * Opens a drawing through one fixed sequence (check, read, pens, line types, layers, extents),
 * fits a view and renders it onto a device or an image. OpenJwStartup wraps OpenJwDocument, with
 * the start-up attributes as its beforeRead step, and OpenJwView adds the fitted view. UseJwFile
 * and RenderJwFile build a document for a single use, with its own picture folder. Every draw
 * first clears to the attribute table's background.
 */
#include "render/render_session.h"

#include "common/clean_exit.h"
#include "common/file_utils.h"
#include "graphics/gra_attribute.h"
#include "graphics/qt_canvas.h"
#include "graphics/tgraph2.h"
#include "render/jw_kinds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Cardinal kReferenceGrey = 0xFF808080;

// Rounds to the nearest pixel and clamps negatives to 0, so a view of 99.6 by -3 gives a 100 by 0
// image, which is null.
int Pixels(double v) {
    return std::max(0, int(std::lround(v)));
}

// The view of a panel of size pixels right after opening: the extents fitted at 90 %.
TViewState FittedView(QSize size, const TExtents& extents) {
    return TViewState::Fitted(size.width(), size.height(), extents);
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
                           TViewSwitches& sw, TExtents& extents, const TOpenSteps& steps) {
    if (!doc.FileCheck(fn)) return TOpenResult::Unrecognised;
    if (steps.beforeRead) steps.beforeRead();
    const bool complete = doc.FileIn(fn);
    if (!complete && steps.partialRead) steps.partialRead();
    // Pens and line types are set even after a partial read, so what was read draws with the
    // file's own colours.
    doc.FileColorSet(att, sw);
    doc.FileLtypeSet(att, sw);
    doc.SetGAttLayer(att);
    extents = doc.GetMinMaxZahyo();
    return complete ? TOpenResult::Complete : TOpenResult::Partial;
}

TOpenResult OpenJwStartup(TJwDocument& doc, const QString& fn, TDocumentView& v) {
    TViewSwitches sw;
    TOpenSteps steps;
    // The lambda reads sw.colback when beforeRead runs, which is before FileColorSet, so the
    // start-up background comes from a default-constructed TViewSwitches.
    steps.beforeRead = [&sw, &v] { SetStartupAttributes(v.att, sw.colback); };
    return OpenJwDocument(doc, fn, v.att, sw, v.extents, steps);
}

TOpenResult OpenJwView(TJwDocument& doc, const QString& fn, QSize size, TDocumentView& v) {
    const TOpenResult result = OpenJwStartup(doc, fn, v);
    if (result != TOpenResult::Unrecognised) v.view = FittedView(size, v.extents);
    return result;
}

void DrawOn(TGraph2& graph, const TDrawFn& draw) {
    graph.GCls(graph.GraAtt->GetBackColor());
    draw(graph);
}

void DrawView(QPaintDevice& device, const TgraAttribute& att, const TViewState& view,
              const TDrawFn& draw) {
    QtCanvas canvas(device);
    TGraph2 graph(&canvas, &att, view);
    DrawOn(graph, draw);
}

QImage RenderView(const TgraAttribute& att, const TViewState& view, const TDrawFn& draw,
                  const TRenderOptions& options) {
    QImage image(Pixels(view.ViewW), Pixels(view.ViewH), QImage::Format_ARGB32_Premultiplied);
    // A null image is returned without drawing anything; if DrawBands reports failure, the partly
    // drawn image is replaced by a null one.
    if (!image.isNull() && !DrawBands(image, att, view, draw, options)) return QImage();
    return image;
}

QImage RenderDocument(const TJwDocument& doc, const TDocumentView& v,
                      const TRenderOptions& options) {
    return RenderView(
        v.att, v.view, [&doc, &v](TGraph2& g) { doc.GLDrawALL(g, v.refVars); }, options);
}

TJwFileUse UseJwFile(const QString& fn,
                     const std::function<void(const TJwDocument&, TDocumentView&)>& use) {
    TJwFileUse r;
    const TJwKind* kind = JwKindOfFile(fn);
    if (!kind) return r;
    // The picture folder lives only until this function returns, so use must finish with the
    // document's pictures inside the call.
    const TTempFolder images;
    const std::unique_ptr<TJwDocument> doc = kind->make(images.Path());
    TDocumentView v;
    r.result = OpenJwStartup(*doc, fn, v);
    if (r.result == TOpenResult::Unrecognised) return r;
    // The error text and the skipped pictures are copied before use runs, as the reader left them.
    r.error = doc->LastError();
    r.skippedPictures = doc->SkippedPictures();
    use(*doc, v);
    return r;
}

TJwRender RenderJwFile(const QString& fn, QSize size) {
    return RenderJwFile(fn, size, TRenderOptions());
}

TJwRender RenderJwFile(const QString& fn, QSize size, const TRenderOptions& options) {
    TJwRender r;
    // The result of UseJwFile is assigned through the TJwFileUse base, so it does not overwrite
    // the image the callback has already stored in r.
    TJwFileUse& opened = r; // the image stays as use leaves it
    opened = UseJwFile(fn, [&r, size, &options](const TJwDocument& doc, TDocumentView& v) {
        v.view = FittedView(size, v.extents);
        r.image = RenderDocument(doc, v, options);
    });
    return r;
}
