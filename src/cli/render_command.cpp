#include "cli/render_command.h"
#include "cli/command_support.h"
#include "cli/layer_hiding.h"

#include "common/clean_exit.h"
#include "common/file_utils.h"
#include "graphics/view_state.h"
#include "render/jw_kinds.h"
#include "render/layer_table.h"
#include "render/render_session.h"
#include "render/sheet_frame.h"
#include "render/vector_page.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const char kUsage[] =
    "rurozu-cli render [--size WxH] [--sheet-frame] [--window X1,Y1,X2,Y2] [--hide G-L,...] FILE "
    "OUT.png\n"
    "       rurozu-cli render [--fit | --window X1,Y1,X2,Y2] [--color|--mono] [--hide G-L,...] "
    "FILE OUT.pdf|OUT.svg";
const char kThumbnailUsage[] = "rurozu-cli thumbnail [-s SIZE] FILE OUT.png";
const QString kDefaultSize = QStringLiteral("1600x1200");
const QString kDefaultThumbnailSide = QStringLiteral("256");
constexpr int kMaxSide = 16384; // 1 GiB of pixels at the most

// "WxH" with whole numbers 1..kMaxSide; an invalid size otherwise.
QSize ParseSize(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return {};
    const QSize size(m.captured(1).toInt(), m.captured(2).toInt());
    const auto fits = [](int side) { return side >= 1 && side <= kMaxSide; };
    return fits(size.width()) && fits(size.height()) ? size : QSize();
}

// "X1,Y1,X2,Y2": two opposite corners in drawing millimetres, in any order, of a rectangle with
// width and height; none otherwise.
std::optional<TPaperFrame> ParseWindow(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v[i])) return std::nullopt;
    }
    const TPaperFrame w{std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]),
                        std::max(v[1], v[3])};
    const auto sound = [](double side) { return std::isfinite(side) && side > 0; };
    if (!sound(w.Width()) || !sound(w.Height())) return std::nullopt;
    return w;
}

int CannotWrite(const QString& path, const QString& why, QTextStream& err) {
    err << "rurozu-cli: cannot write " << path << ": " << why << '\n';
    return kExitCannotOpen;
}

// Why OUT cannot be written, empty when it can: tried before the drawing is read, so that a bad
// OUT costs no rendering. The trial's temporary file is gone again before a signal is served.
QString WriteProblem(const QString& outPath) {
    const TCleanupHold hold;
    QSaveFile trial(outPath);
    return trial.open(QIODevice::WriteOnly) ? QString() : trial.errorString();
}

// OUT is replaced only by the complete PNG, which is made in memory first so that a signal
// waits only for the write, never for the encoding; a failed write leaves OUT as it was. The
// result is what went wrong, empty when OUT was written.
QString WritePng(const QString& outPath, const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QStringLiteral("cannot encode the image");
    const TCleanupHold hold;
    QSaveFile out(outPath);
    if (out.open(QIODevice::WriteOnly) && out.write(png) == png.size() && out.commit()) return {};
    return out.errorString();
}

// Says what opening the drawing found: kExitOk when there is a drawing to write, with a warning
// for what could not be read.
int ReportOpen(const TJwFileUse& r, const QString& path, QTextStream& err) {
    if (r.result == TOpenResult::Unrecognised) {
        err << "rurozu-cli: " << path << " is not a " << JwKindOfFile(path)->noun
            << " of a known version\n";
        return kExitCannotOpen;
    }
    if (r.result == TOpenResult::Partial)
        err << "rurozu-cli: warning: " << path << " is damaged (" << r.error
            << "); rendering what could be read\n";
    if (!r.skippedPictures.isEmpty())
        err << "rurozu-cli: warning: " << path << ": embedded pictures too large to show: "
            << r.skippedPictures.join(QLatin1String(", ")) << '\n';
    return kExitOk;
}

// r is the render of the drawing at path in size pixels.
int SavePng(const TJwRender& r, QSize size, const QString& path, const QString& outPath,
            QTextStream& err) {
    if (const int code = ReportOpen(r, path, err); code != kExitOk) return code;
    if (r.image.isNull()) {
        err << "rurozu-cli: cannot make an image of " << size.width() << 'x' << size.height()
            << " pixels\n";
        return kExitCannotOpen;
    }
    if (const QString why = WritePng(outPath, r.image); !why.isEmpty())
        return CannotWrite(outPath, why, err);
    return kExitOk;
}

// The thumbnail's shape follows the drawing's extents, so that a file manager's tile holds the
// drawing rather than margins; its longer side is side pixels, and it is at most four times as
// long as it is wide, so that a drawing of one long line still gives a tile one can see.
QSize ThumbnailSize(int side, const TExtents& e) {
    const double w = std::fabs(e.ExtX2 - e.ExtX1);
    const double h = std::fabs(e.ExtY2 - e.ExtY1);
    if (!std::isfinite(w) || !std::isfinite(h) || (w <= 0 && h <= 0)) return {side, side};
    const double shortSide = std::max(side * std::min(w, h) / std::max(w, h), side / 4.0);
    const int other = std::clamp(int(std::lround(shortSide)), 1, side);
    return w >= h ? QSize(side, other) : QSize(other, side);
}

// The drawing as the viewer fits it right after opening, in a panel of ThumbnailSize(side),
// which size is set to.
TJwRender RenderThumbnail(const QString& path, int side, QSize& size) {
    TJwRender r;
    TJwFileUse& opened = r; // the image stays as use leaves it
    opened = UseJwFile(path, [&r, &size, side](const TJwDocument& doc, TDocumentView& v) {
        size = ThumbnailSize(side, v.extents);
        v.view = TViewState::Fitted(size.width(), size.height(), v.extents);
        r.image = RenderDocument(doc, v);
    });
    return r;
}

// What a PNG shows besides the drawing fitted into its size.
struct TPngChoices {
    QSize size;
    std::vector<int> hidden; // layers left out
    bool sheetFrame = false; // the sheet the drawing prints on outlined, and fitted with it
    // Only this rectangle of the drawing, fitted as the viewer fits a zoom window.
    std::optional<TPaperFrame> window;
};

TJwRender RenderPng(const QString& path, const TPngChoices& c) {
    TJwRender r;
    TJwFileUse& opened = r; // the image stays as use leaves it
    opened = UseJwFile(path, [&r, &c](const TJwDocument& doc, TDocumentView& v) {
        HideLayers(v.att, c.hidden);
        const TPaperFrame sheet = PaperFrameOf(doc, v.extents);
        TExtents shown = v.extents;
        if (c.sheetFrame) {
            shown = {std::min(shown.ExtX1, sheet.x1), std::min(shown.ExtY1, sheet.y1),
                     std::max(shown.ExtX2, sheet.x2), std::max(shown.ExtY2, sheet.y2)};
        }
        v.view = TViewState::Fitted(c.size.width(), c.size.height(), shown);
        if (c.window)
            v.view.ViewShowRect(c.window->x1, c.window->y1, c.window->x2, c.window->y2, 1.0);
        r.image = RenderDocument(doc, v);
        if (r.image.isNull() || !c.sheetFrame) return;
        QPainter painter(&r.image);
        DrawSheetFrame(painter, v.view, sheet);
    });
    return r;
}

// What a PDF or SVG page shows of the drawing, and how.
struct TPageChoices {
    TPageScale scale = TPageScale::TrueScale;
    TPageColours colours = TPageColours::AsDrawing;
    std::vector<int> hidden; // layers left out
    // Only this rectangle of the drawing, fitted as the viewer fits a zoom window.
    std::optional<TPaperFrame> window;
};

int RenderVector(const QString& path, const QString& outPath, TVectorFormat format,
                 const TPageChoices& c, QTextStream& err) {
    bool saved = false;
    QString why;
    const TJwFileUse r = UseJwFile(path, [&](const TJwDocument& doc, TDocumentView& v) {
        HideLayers(v.att, c.hidden);
        saved = SaveVectorPage(doc, v, outPath, format, c.scale, why, c.colours, c.window);
    });
    if (const int code = ReportOpen(r, path, err); code != kExitOk) return code;
    return saved ? kExitOk : CannotWrite(outPath, why, err);
}

} // namespace

int RunRender(const QStringList& args, QTextStream& /*out*/, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption sizeOption(
        QStringLiteral("size"),
        QStringLiteral("PNG size in pixels (default %1).").arg(kDefaultSize), QStringLiteral("WxH"),
        kDefaultSize);
    const QCommandLineOption fitOption(
        QStringLiteral("fit"),
        QStringLiteral("PDF and SVG: the drawing fitted to the page instead of at true scale."));
    const QCommandLineOption sheetFrameOption(
        QStringLiteral("sheet-frame"),
        QStringLiteral("PNG: outline the sheet the drawing prints on."));
    const QCommandLineOption windowOption(
        QStringLiteral("window"),
        QStringLiteral("Only this rectangle of the drawing (millimetres, as info gives the "
                       "extents), fitted into the output as the viewer fits a zoom window."),
        QStringLiteral("X1,Y1,X2,Y2"));
    parser.addOptions({sizeOption, fitOption, sheetFrameOption, windowOption, HideOption()});
    parser.addOptions(PageColourOptions());
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The drawing."));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 QStringLiteral("The file to write: PDF or SVG by its extension, "
                                                "PNG otherwise."));
    if (!parser.parse(args)) return UsageError(parser.errorText(), kUsage, err);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return UsageError(QStringLiteral("render takes a drawing and an output file"), kUsage, err);
    const QString& path = files[0];
    const QString& outPath = files[1];
    const std::optional<TVectorFormat> vector = VectorFormatOf(outPath);
    if (vector && parser.isSet(sizeOption))
        return UsageError(
            QStringLiteral("--size is for PNG; a PDF or SVG page has its paper's size"), kUsage,
            err);
    if (!vector && parser.isSet(fitOption))
        return UsageError(QStringLiteral("--fit is for PDF and SVG; a PNG is always fitted"),
                          kUsage, err);
    std::vector<int> hidden;
    if (QString why; !ReadHiddenLayers(parser, hidden, why)) return UsageError(why, kUsage, err);
    if (!vector && !PageColourArguments(parser).isEmpty())
        return UsageError(
            QStringLiteral("--color and --mono are for PDF and SVG; a PNG shows the screen's pens"),
            kUsage, err);
    QString colourProblem;
    const std::optional<TPageColours> colours = PageColoursOf(parser, colourProblem);
    if (!colours) return UsageError(colourProblem, kUsage, err);
    if (vector && parser.isSet(sheetFrameOption))
        return UsageError(
            QStringLiteral("--sheet-frame is for PNG; a PDF or SVG page is the sheet"), kUsage,
            err);
    const QSize size = ParseSize(parser.value(sizeOption));
    if (!size.isValid())
        return UsageError(QStringLiteral("bad size \"%1\": give WxH, each 1..%2")
                              .arg(parser.value(sizeOption))
                              .arg(kMaxSide),
                          kUsage, err);

    if (parser.isSet(fitOption) && parser.isSet(windowOption))
        return UsageError(QStringLiteral("--fit and --window each choose what the page shows"),
                          kUsage, err);
    std::optional<TPaperFrame> window;
    if (parser.isSet(windowOption)) {
        window = ParseWindow(parser.value(windowOption));
        if (!window)
            return UsageError(QStringLiteral("bad window \"%1\": give X1,Y1,X2,Y2, four numbers "
                                             "of a rectangle with width and height")
                                  .arg(parser.value(windowOption)),
                              kUsage, err);
    }

    if (const int code = CheckDrawingFile(path, err); code != kExitOk) return code;
    if (SameFile(path, outPath))
        return UsageError(QStringLiteral("the output would overwrite the drawing ") + path, kUsage,
                          err);
    if (const QString why = WriteProblem(outPath); !why.isEmpty())
        return CannotWrite(outPath, why, err);
    if (vector) {
        const TPageChoices page{parser.isSet(fitOption) ? TPageScale::Fit : TPageScale::TrueScale,
                                *colours, hidden, window};
        return RenderVector(path, outPath, *vector, page, err);
    }
    const TPngChoices png{size, hidden, parser.isSet(sheetFrameOption), window};
    return SavePng(RenderPng(path, png), size, path, outPath, err);
}

int RunThumbnail(const QStringList& args, QTextStream& /*out*/, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption sizeOption(
        {QStringLiteral("s"), QStringLiteral("size")},
        QStringLiteral("The longer side in pixels (default %1).").arg(kDefaultThumbnailSide),
        QStringLiteral("SIZE"), kDefaultThumbnailSide);
    parser.addOption(sizeOption);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The drawing."));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The PNG to write."));
    if (!parser.parse(args)) return UsageError(parser.errorText(), kThumbnailUsage, err);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return UsageError(QStringLiteral("thumbnail takes a drawing and an output file"),
                          kThumbnailUsage, err);
    bool number = false;
    const int side = parser.value(sizeOption).toInt(&number);
    if (!number || side < 1 || side > kMaxSide)
        return UsageError(QStringLiteral("bad size \"%1\": give 1..%2 pixels")
                              .arg(parser.value(sizeOption))
                              .arg(kMaxSide),
                          kThumbnailUsage, err);
    const QString& path = files[0];
    const QString& outPath = files[1];
    if (const int code = CheckDrawingFile(path, err); code != kExitOk) return code;
    if (SameFile(path, outPath))
        return UsageError(QStringLiteral("the output would overwrite the drawing ") + path,
                          kThumbnailUsage, err);
    if (const QString why = WriteProblem(outPath); !why.isEmpty())
        return CannotWrite(outPath, why, err);
    QSize size(side, side);
    const TJwRender r = RenderThumbnail(path, side, size);
    return SavePng(r, size, path, outPath, err);
}
