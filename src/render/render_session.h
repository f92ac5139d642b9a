#pragma once

#include "common/drawing_info.h"
#include "common/extents.h"
#include "graphics/gra_attribute.h"
#include "graphics/view_state.h"
#include "render/band_render.h"
#include "render/jw_document.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QPaintDevice;
class TGraph2;

// What the viewer does to show a drawing, shared by the window and the command-line tool so that
// both open and draw alike: the graphic attributes at start-up, the one open sequence and one
// render of the view.

// The graphic attribute table as the window sets it up at start: display mode, the background,
// the default layers, pens, widths, point radii and line types, auxiliary and reference lines
// shown.
void SetStartupAttributes(TgraAttribute& att, int colback);

enum class TOpenResult { Unrecognised, Partial, Complete };

// What the viewer holds to show one open document besides the document: its pens, line types
// and layer states, its extents, the view of it and the user text variables its texts may show.
// A render reads it and changes nothing in it.
struct TDocumentView {
    TgraAttribute att;
    TExtents extents;
    TViewState view;
    TRefVars refVars;
};

// What a caller adds to the open sequence.
struct TOpenSteps {
    // Runs once the check has passed, before the read.
    std::function<void()> beforeRead;
    // Runs right after a read that kept only part of the file.
    std::function<void()> partialRead;
};

// Opens fn into doc as the viewer does: the check (a file that fails it changes nothing),
// steps.beforeRead, the read, steps.partialRead after a damaged file (what was read is kept),
// the document's pens and line types into att as sw chooses, its layer states into att and its
// extents into extents.
TOpenResult OpenJwDocument(TJwDocument& doc, const QString& fn, TgraAttribute& att,
                           TViewSwitches& sw, TExtents& extents, const TOpenSteps& steps = {});

// Brings v and doc into the state the window is in right after start-up and opening fn: the
// start-up attributes and switches, then OpenJwDocument. The view is left as it was.
TOpenResult OpenJwStartup(TJwDocument& doc, const QString& fn, TDocumentView& v);

// OpenJwStartup, and the view as a panel of size pixels shows the drawing then: fitted at 90 %.
TOpenResult OpenJwView(TJwDocument& doc, const QString& fn, QSize size, TDocumentView& v);

// Runs draw on graph, its canvas first cleared with the background of graph's attribute table.
void DrawOn(TGraph2& graph, const TDrawFn& draw);

// Draws view onto device as the window draws it: DrawOn a surface over a canvas of the device,
// with the pens of att.
void DrawView(QPaintDevice& device, const TgraAttribute& att, const TViewState& view,
              const TDrawFn& draw);

// One render of view as the window makes it: as DrawView draws it, onto an image of
// ViewW x ViewH pixels (rounded), in bands on the threads options asks for (DrawBands). A view
// without pixels, one too large to allocate, or a cancelled render gives a null image.
QImage RenderView(const TgraAttribute& att, const TViewState& view, const TDrawFn& draw,
                  const TRenderOptions& options = {});

// RenderView of the whole of doc as v shows it.
QImage RenderDocument(const TJwDocument& doc, const TDocumentView& v,
                      const TRenderOptions& options = {});

// What became of opening a drawing file on its own.
struct TJwFileUse {
    TOpenResult result = TOpenResult::Unrecognised;
    QString error;               // the reader's failure text after a partial read
    QStringList skippedPictures; // embedded pictures left packed, over the drawing's budget
};

// Opens a drawing of a kind with a reader as the window does right after start-up
// (OpenJwStartup), with a picture folder of its own (a TTempFolder, removed afterwards or by the
// clean-up after a signal), and hands the open document and its view (no view set yet) to use.
// Any other file is Unrecognised, and use is not called.
TJwFileUse UseJwFile(const QString& fn,
                     const std::function<void(const TJwDocument&, TDocumentView&)>& use);

struct TJwRender : TJwFileUse {
    QImage image; // null when Unrecognised
};

// A drawing as the window shows it right after opening it in a panel of size pixels: UseJwFile
// with the view fitted as OpenJwView fits it, then RenderDocument.
TJwRender RenderJwFile(const QString& fn, QSize size);
// The same, rendered as options asks.
TJwRender RenderJwFile(const QString& fn, QSize size, const TRenderOptions& options);
