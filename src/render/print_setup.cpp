/*
 * Reads a drawing's print origin, scale and colour switch by visiting the document, where only the
 * JWW visit takes values from its header and the other kinds keep the TPrintSettings defaults. It
 * then decides between colour and monochrome, and sets the attribute table's print pens to match.
 */
#include "render/print_setup.h"

#include "graphics/gra_attribute.h"
#include "jww/jww_data.h"
#include "render/jw_document.h"

#include <cmath>

namespace {

// Thresholds of the attribute table's print mode (-1 off): 0 as the first turns every colour
// that is not white black; 0 as the second turns only pure white black.
constexpr int kOff = -1;
constexpr int kOnlyWhiteStaysWhite = 0;
constexpr int kOnlyWhiteTurnsBlack = 0;

class PrintSettingsReader : public TJwDocumentVisitor {
public:
    void Visit(const TJwcData&) override {}
    void Visit(const TJwkData&) override {}
    void Visit(const TJwsData&) override {}
    void Visit(const TJwwData& doc) override {
        const TEntJwwHeader& h = doc.Enthd;
        // The origin is taken only as a pair: if either coordinate is not finite, both stay at 0.
        if (std::isfinite(h.DPPrtGenten_x) && std::isfinite(h.DPPrtGenten_y)) {
            settings.originX = h.DPPrtGenten_x;
            settings.originY = h.DPPrtGenten_y;
        }
        if (std::isfinite(h.dPrtBairitsu) && h.dPrtBairitsu > 0) settings.scale = h.dPrtBairitsu;
        settings.colour = h.nColorPrint != 0;
    }

    TPrintSettings settings;
};

} // namespace

TPrintSettings PrintSettingsOf(const TJwDocument& doc) {
    PrintSettingsReader reader;
    doc.Accept(reader);
    return reader.settings;
}

bool PrintsInColour(TPageColours choice, const TPrintSettings& settings) {
    if (choice == TPageColours::AsDrawing) return settings.colour;
    return choice == TPageColours::Colour;
}

void SetPrintPens(TgraAttribute& att, bool colour) {
    att.SetBackColor(0);
    // Colour leaves the first threshold off and turns only pure white black. Mono sets the first
    // threshold to 0, so every pen that is not white prints black.
    if (colour)
        att.SetPrintMode(true, kOff, kOnlyWhiteTurnsBlack, kOnlyWhiteTurnsBlack);
    else
        att.SetPrintMode(true, kOnlyWhiteStaysWhite, kOff, kOff);
}
