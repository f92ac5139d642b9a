// Drawing a document and writing it out: images, pages, its own formats and DXF.
#include "rurozu/document.h"

#include "api/api_errors.h"
#include "api/document_impl.h"
#include "api/gui_application.h"
#include "common/clean_exit.h"
#include "common/file_utils.h"
#include "export/document_dxf.h"
#include "jww/jww_version.h"
#include "render/vector_page.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

namespace rurozu {

using namespace rurozu_api;

namespace {

// Each side of a raster image must lie within 1..kMaxSide; ViewFor checks width and height against
// it before anything is drawn.
constexpr int kMaxSide = 16384; // 1 GiB of pixels at the most, as rurozu-cli allows

// Throws rather than returning false, so each drawing path that calls this stops before fonts are
// needed.
void NeedGui() {
    if (!EnsureGuiApplication())
        throw MakeError(ErrorKind::CannotRender,
                        QStringLiteral("texts are drawn with fonts, which need a QGuiApplication; "
                                       "this program made a QCoreApplication"));
}

// An output may never replace the drawing it is made from.
void RefuseOverwrite(const Document::Impl& d, const QString& out) {
    // Both the file that was read and the stored path are compared with the output, because the
    // two may name different files.
    if (SameFile(d.source, out) || SameFile(ToQt(d.path), out))
        throw InvalidArgument(QStringLiteral("the output would overwrite the drawing ") +
                              ToQt(d.path));
}

// Returns its argument so that a window can be checked and used in one expression. NaN or infinity
// in any corner is refused.
const Window& CheckedWindow(const Window& w) {
    if (!std::isfinite(w.x1) || !std::isfinite(w.y1) || !std::isfinite(w.x2) ||
        !std::isfinite(w.y2))
        throw InvalidArgument(QStringLiteral("the window must be given in finite numbers"));
    return w;
}

TViewState ViewFor(const Document::Impl& d, const RenderOptions& o) {
    const auto fits = [](int side) { return side >= 1 && side <= kMaxSide; };
    if (!fits(o.width) || !fits(o.height))
        throw InvalidArgument(QStringLiteral("bad size \"%1x%2\": give WxH, each 1..%3")
                                  .arg(o.width)
                                  .arg(o.height)
                                  .arg(kMaxSide));
    // Without a window, the whole drawing's extents are fitted into the image.
    if (!o.window) return TViewState::Fitted(o.width, o.height, d.view.extents);
    const Window& w = CheckedWindow(*o.window);
    // As the viewer zooms to a window the user drags.
    TViewState view;
    view.ViewW = o.width;
    view.ViewH = o.height;
    // The view's size is set before ViewShowRect, which receives the window's two corners.
    view.ViewShowRect(w.x1, w.y1, w.x2, w.y2, 1.0);
    return view;
}

QImage Rendered(const Document::Impl& d, const RenderOptions& o) {
    // The view is built, and so the size and window are checked, before NeedGui. Bad arguments
    // therefore throw InvalidArgument even where no GUI application can be made.
    const TViewState view = ViewFor(d, o);
    NeedGui();
    const TJwDocument& doc = *d.doc;
    const TRefVars& refVars = d.view.refVars;
    QImage image =
        RenderView(d.view.att, view, [&doc, &refVars](TGraph2& g) { doc.GLDrawALL(g, refVars); });
    // A null image is reported as CannotRender, with the size that was asked for.
    if (image.isNull())
        throw MakeError(
            ErrorKind::CannotRender,
            QStringLiteral("cannot make an image of %1x%2 pixels").arg(o.width).arg(o.height));
    return image;
}

void SavePng(const QImage& image, const QString& out) {
    // The PNG is encoded in memory first, so an encoding failure writes nothing and the file is
    // saved in one step.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        throw CannotWrite(out, QStringLiteral("cannot encode the image"));
    const TCleanupHold hold;
    if (QString why; !SaveFileAtomically(out, png, why)) throw CannotWrite(out, why);
}

// The versions a kind is written in: none for the DOS-era kinds.
struct TVersions {
    int kind, min, max;
};
// JWW files take any version between the shared limits, while JWS files start at 230. Kinds with
// no entry here take no version.
constexpr TVersions kVersions[] = {{kJwJww, kJwwVerMin, kJwwVerMax}, {kJwJws, 230, kJwwVerMax}};

// An asked version of 0 means the newest: saving a JWS with 0 gives kJwwVerMax, and asking for 229
// throws. A kind with no entry accepts only 0 and returns 0.
int VersionFor(const TJwKind& kind, int asked) {
    for (const TVersions& v : kVersions) {
        if (v.kind != kind.kind) continue;
        if (asked == 0) return v.max;
        // kind.ext + 1 leaves out the extension's first character in the message.
        if (asked < v.min || asked > v.max)
            throw InvalidArgument(QStringLiteral("%1 files are written in versions %2 to %3, not "
                                                 "\"%4\"")
                                      .arg(QLatin1String(kind.ext + 1))
                                      .arg(v.min)
                                      .arg(v.max)
                                      .arg(asked));
        return asked;
    }
    if (asked != 0)
        throw InvalidArgument(
            QStringLiteral("%1 files have no versions").arg(QLatin1String(kind.ext + 1)));
    return 0;
}

} // namespace

void Document::render(const std::string& path, const RenderOptions& options) const {
    const QString out = ToQt(path);
    // Overwriting is refused before the format is chosen, for raster and vector outputs alike.
    RefuseOverwrite(*impl_, out);
    const std::optional<TVectorFormat> vector = VectorFormatOf(out);
    // Any name that VectorFormatOf does not recognise is written as PNG, whatever its extension.
    if (!vector) return SavePng(Rendered(*impl_, options), out);
    std::optional<TPaperFrame> window;
    if (options.window) {
        // fit_page and a window exclude each other only for vector pages; the raster path never
        // reads fit_page.
        if (options.fit_page)
            throw InvalidArgument(
                QStringLiteral("fit_page and a window each choose what the page shows"));
        const Window& w = CheckedWindow(*options.window);
        window = TPaperFrame{w.x1, w.y1, w.x2, w.y2};
    }
    NeedGui();
    QString why;
    if (!SaveVectorPage(*impl_->doc, impl_->view, out, *vector,
                        options.fit_page ? TPageScale::Fit : TPageScale::TrueScale, why,
                        TPageColours::AsDrawing, window))
        throw CannotWrite(out, why);
}

Status Document::try_render(const std::string& path, const RenderOptions& options) const noexcept {
    // Catching turns any exception from render into a Status, which keeps the noexcept promise.
    return Catching([&] { render(path, options); });
}

Image Document::render_image(const RenderOptions& options) const {
    // Converted to RGBA8888 so that each pixel is four bytes in R, G, B, A order.
    const QImage image = Rendered(*impl_, options).convertToFormat(QImage::Format_RGBA8888);
    Image out{image.width(), image.height(), {}};
    out.rgba.resize(std::size_t(image.width()) * image.height() * 4);
    const std::size_t row = std::size_t(image.width()) * 4;
    // Copies width*4 bytes per row into the tightly packed buffer, so any bytes the image keeps
    // beyond that in a scan line are skipped.
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), row, out.rgba.data() + y * row);
    return out;
}

void Document::save(const std::string& path, int version) const {
    const QString out = ToQt(path);
    const TJwKind& kind = *impl_->kind;
    // Only the document's own kind can be written; a JWW drawing saved to a .jws name is refused.
    if (JwKindOf(out) != &kind)
        throw InvalidArgument(QStringLiteral("cannot convert a %1 into \"%2\"")
                                  .arg(QLatin1String(kind.noun), NameOf(out)));
    // The version is checked before the overwrite test, so a bad version is reported first.
    const int ver = VersionFor(kind, version);
    RefuseOverwrite(*impl_, out);
    // The lock keeps two saves of the same document from running at once, even though save is
    // const.
    const std::lock_guard<std::mutex> lock(impl_->writing);
    const TCleanupHold hold;
    if (!impl_->doc->FileOut(out, ver)) throw CannotWrite(out, impl_->doc->LastError());
}

Status Document::try_save(const std::string& path, int version) const noexcept {
    return Catching([&] { save(path, version); });
}

void Document::save_dxf(const std::string& path, const DxfOptions& options) const {
    const QString out = ToQt(path);
    if (ExtOf(out) != QLatin1String(".dxf"))
        throw InvalidArgument(
            QStringLiteral("a DXF file is named *.dxf, not \"%1\"").arg(NameOf(out)));
    RefuseOverwrite(*impl_, out);
    NeedGui(); // the pictures a drawing names are measured as images
    TDxfExportSettings settings;
    // The enum is passed on as its underlying integer.
    settings.DxfSpaceMode = int(options.space);
    settings.DxfJoinLines = options.join_lines;
    settings.DxfDimGroups = options.dimension_groups;
    settings.refVars = impl_->view.refVars;
    QString why;
    const TCleanupHold hold;
    if (!ExportDocumentDxf(*impl_->doc, impl_->source, out, int(options.version), settings, why))
        throw CannotWrite(out, why);
}

Status Document::try_save_dxf(const std::string& path, const DxfOptions& options) const noexcept {
    return Catching([&] { save_dxf(path, options); });
}

} // namespace rurozu
