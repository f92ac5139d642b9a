#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class TJwwData;
class TgraAttribute;

// What the viewer does to show a drawing, shared by the window and the command-line tool so that
// both draw alike: the graphic attributes at start-up, opening a JWW drawing and one render of
// the view.

// The colour and line-type switches of the viewer for JWW drawings, as it starts. No command
// changes them; only colback follows the background of the JWW drawings it opens.
struct TViewSwitches {
    int colback = 0; // background: 0 white, 1 black
    int coljww = 2;  // pens: 0 the defaults, 1 the drawing's screen pens, 2 its printer pens
    int ltypjww = 2; // line types: 0 the defaults, 1 screen pitches, 2 printer pitches
    int c300dpi = 0; // non-zero: a pen-width dot is 300 dpi instead of 600 dpi
    double ltypmmdot = 0.035; // millimetres per line-type dot when the drawing names no printer
};

// The graphic attribute table as the window sets it up at start: display mode, the background,
// the default layers, pens, widths, point radii and line types, auxiliary and reference lines
// shown.
void SetStartupAttributes(TgraAttribute& att, int colback);

enum class TOpenResult { NotJww, Partial, Complete };

// Brings GraAtt (set by the caller), doc and the view into the state the window is in right after
// start-up and opening fn in a panel of size pixels: the start-up attributes and switches, the
// check, the file's name and time for the text variables, the read, the drawing's own pens and
// line types, its layer states, the drawing extents and the view fitted at 90 %. The embedded
// pictures are extracted and unpacked into imageFolder; without one they are listed, never
// written. A damaged file keeps what was read (Partial); NotJww changes nothing.
TOpenResult OpenJwwView(TJwwData& doc, const QString& fn, QSize size,
                        const QString& imageFolder = QString());

// One render of the view as the window makes it: an image of ViewW x ViewH pixels (rounded),
// cleared with GraAtt's background, and Graph drawing on it while draw runs. A view without
// pixels, or one too large to allocate, gives a null image.
QImage RenderView(const std::function<void()>& draw);

struct TJwwRender {
    TOpenResult result = TOpenResult::NotJww;
    QImage image;  // null when NotJww
    QString error; // the reader's failure text after a partial read
};

// A JWW drawing as the window shows it right after opening it in a panel of size pixels:
// OpenJwwView with an attribute table and a picture folder of its own (removed afterwards), then
// RenderView. GraAtt and Graph are restored afterwards; the view state and the extents keep the
// drawing's.
TJwwRender RenderJwwFile(const QString& fn, QSize size);
