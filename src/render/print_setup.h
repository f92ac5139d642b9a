#pragma once

class TgraAttribute;
class TJwDocument;

// What a drawing says about its printing, and the pens a printed page draws with, so that a
// page (PDF, SVG, the printer's) comes out as the drawing's own program prints it.

// The colours of a page: as the drawing asks, or a choice of the user's that overrides it.
enum class TPageColours { AsDrawing, Colour, Mono };

struct TPrintSettings {
    // Where the middle of the printed sheet lies, from the middle of the paper range, in drawing
    // millimetres.
    double originX = 0, originY = 0;
    // Page millimetres per paper millimetre of the drawing.
    double scale = 1;
    // The drawing prints in its print colours; otherwise in black and white.
    bool colour = true;
};

// A JWW drawing's print origin (DPPrtGenten_x/y), print scale (dPrtBairitsu) and colour print
// switch (nColorPrint); the other kinds keep none and print centred, at scale, in colour. A
// value that is no finite number (or a scale not above 0) is taken as the default, as damage
// rather than intent.
TPrintSettings PrintSettingsOf(const TJwDocument& doc);

// Whether a page is printed in colour: the user's choice, else the drawing's.
bool PrintsInColour(TPageColours choice, const TPrintSettings& settings);

// Turns att, the pens as the window shows the drawing, into the pens of a page: white paper, and
// the colours through the print thresholds. In colour a pure white pen prints black (it would
// not show on the paper), every other pen in its colour; in black and white every pen that is
// not white prints black. The drawing's print widths stay as they are, in millimetres.
void SetPrintPens(TgraAttribute& att, bool colour);
