#include "render/vector_page.h"

#include "common/clean_exit.h"
#include "common/file_utils.h"
#include "common/paper_sizes.h"
#include "dos/jwc_data.h"
#include "graphics/view_state.h"
#include "jww/jww_data.h"
#include "render/jw_document.h"
#include "render/render_session.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kA4 = 4;
// The page is drawn at the finest of these resolutions that keeps its long side within
// kMaxPagePixels. Each is a whole number of pixels per millimetre (50, 25, 10, 5), so a paper of
// whole millimetres is a whole number of pixels and the file's page is exactly the paper. Fine
// enough for pen widths and the 2-pixel dots; coarse enough on large papers that the renderer's
// largest texts (3000 pixels) stay a good part of the paper.
constexpr int kPageDpis[] = {1270, 635, 254, 127};
constexpr double kMaxPagePixels = 60000;

int PageDpi(const TPaperFrame& frame) {
    const double longSide = std::max(frame.PageWidth(), frame.PageHeight());
    for (int dpi : kPageDpis)
        if (longSide * dpi / kMmPerInch <= kMaxPagePixels) return dpi;
    return kPageDpis[std::size(kPageDpis) - 1];
}

// The paper size of the kinds that have paper codes; A4 landscape for the others.
class PaperSize : public TJwDocumentVisitor {
public:
    PaperSize() : w(FindPaperSize(kA4)->px), h(FindPaperSize(kA4)->py) {}
    void Visit(const TJwcData& doc) override { doc.GetPaperSize(w, h); }
    void Visit(const TJwkData&) override {}
    void Visit(const TJwwData& doc) override { doc.GetPaperSize(w, h); }
    void Visit(const TJwsData&) override {}

    double w, h;
};

} // namespace

TPaperFrame PaperFrameOf(const TJwDocument& doc, const TExtents& extents) {
    PaperSize paper;
    doc.Accept(paper);
    double cx = (extents.ExtX1 + extents.ExtX2) / 2, cy = (extents.ExtY1 + extents.ExtY2) / 2;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // A figure's range is read from the file as it stands and may be no number at all.
    if (doc.GetPaperRange(x1, y1, x2, y2) && std::isfinite(x1 / 2 + x2 / 2) &&
        std::isfinite(y1 / 2 + y2 / 2)) {
        cx = x1 / 2 + x2 / 2;
        cy = y1 / 2 + y2 / 2;
    }
    const TPrintSettings print = PrintSettingsOf(doc);
    cx += print.originX;
    cy += print.originY;
    return {cx - paper.w / 2, cy - paper.h / 2, cx + paper.w / 2, cy + paper.h / 2, print.scale};
}

void DrawPage(const TJwDocument& doc, const TDocumentView& v, QPaintDevice& page,
              const TPaperFrame& frame, TPageScale scale, TPageColours colours,
              const std::optional<TPaperFrame>& window) {
    const double pixelsPerMm = page.logicalDpiX() / kMmPerInch;
    TViewState view;
    view.ViewW = frame.PageWidth() * pixelsPerMm;
    view.ViewH = frame.PageHeight() * pixelsPerMm;
    if (window)
        view.ViewShowRect(window->x1, window->y1, window->x2, window->y2, 1.0);
    else if (scale == TPageScale::Fit)
        view.ViewFit(v.extents, 0, 0, 1);
    else
        view.SetViewCentre((frame.x1 + frame.x2) / 2, (frame.y1 + frame.y2) / 2,
                           pixelsPerMm * frame.scale);
    TgraAttribute att(v.att);
    SetPrintPens(att, PrintsInColour(colours, PrintSettingsOf(doc)));
    DrawView(page, att, view, [&doc, &v](TGraph2& g) { doc.GLDrawALL(g, v.refVars); });
}

std::optional<TVectorFormat> VectorFormatOf(const QString& path) {
    const QString ext = ExtOf(path);
    if (ext == QLatin1String(".pdf")) return TVectorFormat::Pdf;
    if (ext == QLatin1String(".svg")) return TVectorFormat::Svg;
    return std::nullopt;
}

QByteArray VectorPage(const TJwDocument& doc, const TDocumentView& v, TVectorFormat format,
                      TPageScale scale, TPageColours colours,
                      const std::optional<TPaperFrame>& window) {
    const TPaperFrame frame = PaperFrameOf(doc, v.extents);
    const int dpi = PageDpi(frame);
    const QString title = NameOf(doc.DrawingInfo().CurFileName);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    if (format == TVectorFormat::Pdf) {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(dpi);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("rurozu"));
        // As given: a fuzzy match would take a standard size a little off the paper.
        const QPageSize size(QSizeF(frame.PageWidth(), frame.PageHeight()), QPageSize::Millimeter,
                             QString(), QPageSize::ExactMatch);
        if (!pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()))) return {};
        DrawPage(doc, v, pdf, frame, scale, colours, window);
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setResolution(dpi);
        svg.setTitle(title);
        const QSizeF pixels = QSizeF(frame.PageWidth(), frame.PageHeight()) * (dpi / kMmPerInch);
        svg.setSize(pixels.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), pixels));
        DrawPage(doc, v, svg, frame, scale, colours, window);
    }
    return bytes;
}

bool SaveVectorPage(const TJwDocument& doc, const TDocumentView& v, const QString& path,
                    TVectorFormat format, TPageScale scale, QString& error, TPageColours colours,
                    const std::optional<TPaperFrame>& window) {
    const QByteArray bytes = VectorPage(doc, v, format, scale, colours, window);
    if (bytes.isEmpty()) {
        error = QStringLiteral("cannot make the page");
        return false;
    }
    // Only the write itself holds off the clean-up after a signal, never the drawing.
    const TCleanupHold hold;
    return SaveFileAtomically(path, bytes, error);
}
