#pragma once

#include "render/band_render.h"
#include "render/jw_document.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QPaintDevice;
class TGraph2;
class TgraAttribute;

// What the viewer does to show a drawing, shared by the window and the command-line tool so that
// both open and draw alike: the graphic attributes at start-up, the one open sequence and one
// render of the view.

// The graphic attribute table as the window sets it up at start: display mode, the background,
// the default layers, pens, widths, point radii and line types, auxiliary and reference lines
// shown.
void SetStartupAttributes(TgraAttribute& att, int colback);

enum class TOpenResult { Unrecognised, Partial, Complete };

// What a caller adds to the open sequence.
struct TOpenSteps {
    // Runs once the check has passed and the file's name and time are published.
    std::function<void()> beforeRead;
    // Runs right after a read that kept only part of the file.
    std::function<void()> partialRead;
};

// Opens fn into doc as the viewer does: the check (a file that fails it changes nothing), the
// file's name and time for the text variables, steps.beforeRead, the read, steps.partialRead
// after a damaged file (what was read is kept), the document's pens and line types into att as
// sw chooses, its layer states and the drawing extents.
TOpenResult OpenJwDocument(TJwDocument& doc, const QString& fn, TgraAttribute& att,
                           TViewSwitches& sw, const TOpenSteps& steps = {});

// Brings GraAtt (set by the caller) and doc into the state the window is in right after start-up
// and opening fn: the start-up attributes and switches, then OpenJwDocument.
TOpenResult OpenJwStartup(TJwDocument& doc, const QString& fn);

// OpenJwStartup, and the view as a panel of size pixels shows the drawing then: fitted at 90 %.
TOpenResult OpenJwView(TJwDocument& doc, const QString& fn, QSize size);

// Runs draw with graph as Graph, its canvas first cleared with GraAtt's background; Graph is
// put back afterwards.
void DrawOn(TGraph2& graph, const std::function<void()>& draw);

// Draws the view onto device as the window draws it: DrawOn a surface over a canvas of the
// device.
void DrawView(QPaintDevice& device, const std::function<void()>& draw);

// One render of the view as the window makes it: as DrawView draws it, onto an image of
// ViewW x ViewH pixels (rounded), in bands on the threads options asks for (DrawBands). A view
// without pixels, one too large to allocate, or a cancelled render gives a null image.
QImage RenderView(const std::function<void()>& draw, const TRenderOptions& options = {});

// What became of opening a drawing file on its own.
struct TJwFileUse {
    TOpenResult result = TOpenResult::Unrecognised;
    QString error;               // the reader's failure text after a partial read
    QStringList skippedPictures; // embedded pictures left packed, over the drawing's budget
};

// Opens a drawing of a kind with a reader as the window does right after start-up
// (OpenJwStartup), with an attribute table and a picture folder of its own (a TTempFolder, removed
// afterwards or by the clean-up after a signal), and hands the open document to use. GraAtt is
// restored afterwards; the view state and the extents keep what the drawing and use left. Any
// other file is Unrecognised, and use is not called.
TJwFileUse UseJwFile(const QString& fn, const std::function<void(TJwDocument&)>& use);

struct TJwRender : TJwFileUse {
    QImage image; // null when Unrecognised
};

// A drawing as the window shows it right after opening it in a panel of size pixels: UseJwFile
// with the view fitted as OpenJwView fits it, then RenderView. Graph is restored afterwards.
TJwRender RenderJwFile(const QString& fn, QSize size);
// The same, rendered as options asks.
TJwRender RenderJwFile(const QString& fn, QSize size, const TRenderOptions& options);
