#pragma once

#include "render/print_setup.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QPaintDevice;
class TJwDocument;
struct TDocumentView;
struct TExtents;

// An open drawing on one page of its paper, for printing and for PDF and SVG files: drawn by the
// same renderers as the window, with lines kept as lines with their widths and patterns, texts as
// text and pictures embedded, as the drawing asks to be printed: its print origin and scale, its
// print pens on white paper, in colour or in black and white (print_setup.h). Every function
// here wants the document open (OpenJwStartup or the window's open) and takes its pens, extents
// and text variables from the TDocumentView v.

// How the drawing lies on the page.
enum class TPageScale {
    TrueScale, // a paper millimetre of the drawing is a millimetre of the page
    Fit,       // the drawing's extents fill the page as the window's fit fills its panel
};

enum class TVectorFormat { Pdf, Svg };

// A page in drawing millimetres (y upwards): the part of the drawing that the page shows at true
// scale, and how many page millimetres a millimetre of it takes there.
struct TPaperFrame {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double scale = 1;
    double Width() const { return x2 - x1; }
    double Height() const { return y2 - y1; }
    double PageWidth() const { return Width() * scale; }
    double PageHeight() const { return Height() * scale; }
};

// The sheet doc prints on: the size of its paper code (A4 landscape for kinds without one),
// centred where the window's paper-range view is centred (the drawing's origin for JWW drawings,
// the figure's range for JWS figures, the extents for JWK symbols) moved by the drawing's print
// origin, at its print scale.
TPaperFrame PaperFrameOf(const TJwDocument& doc, const TExtents& extents);

// Draws doc onto page, whose device pixel (0, 0) is the top-left corner of frame and whose logical
// resolution tells how long a millimetre is; the page is meant to be frame's size. The page has a
// view of its own; v's view is not used. At true scale a millimetre of frame takes frame.scale
// millimetres of the page. colours chooses colour or black and white, or leaves it to the drawing.
// A window (drawing millimetres) is fitted into the page as the viewer fits a zoom window, in
// place of what scale says.
void DrawPage(const TJwDocument& doc, const TDocumentView& v, QPaintDevice& page,
              const TPaperFrame& frame, TPageScale scale,
              TPageColours colours = TPageColours::AsDrawing,
              const std::optional<TPaperFrame>& window = std::nullopt);

// The vector format an output file's extension names (".pdf" or ".svg", in any case), if any.
std::optional<TVectorFormat> VectorFormatOf(const QString& path);

// The file of doc on one page of PaperFrameOf(doc): the page size in millimetres, the drawing as
// DrawPage draws it. Empty when it cannot be made.
QByteArray VectorPage(const TJwDocument& doc, const TDocumentView& v, TVectorFormat format,
                      TPageScale scale, TPageColours colours = TPageColours::AsDrawing,
                      const std::optional<TPaperFrame>& window = std::nullopt);

// VectorPage written as the whole of path, which is replaced only once the file is complete;
// false, with error saying why and path left as it was, when the file cannot be made or written.
bool SaveVectorPage(const TJwDocument& doc, const TDocumentView& v, const QString& path,
                    TVectorFormat format, TPageScale scale, QString& error,
                    TPageColours colours = TPageColours::AsDrawing,
                    const std::optional<TPaperFrame>& window = std::nullopt);
