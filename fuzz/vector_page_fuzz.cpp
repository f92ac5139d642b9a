#include "fuzz_open_document.h"

#include "render/render_session.h"
#include "render/vector_page.h"

#include <QGuiApplication>

#include <cstdlib>

// Any of the four kinds, opened as the command-line tool opens it, on one page of its paper as
// PDF and as SVG, at true scale or fitted (by the input's size), made in memory.

// Pages are drawn with fonts, which want a GUI application; without a display, off screen.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScratch scratch;
    QString input;
    const std::unique_ptr<TJwDocument> doc = FuzzDocument(scratch, FuzzBytes(data, size), input);
    if (!doc) return 0;
    TDocumentView v;
    if (OpenJwStartup(*doc, input, v) != TOpenResult::Unrecognised) {
        const TPageScale scale = size % 2 ? TPageScale::Fit : TPageScale::TrueScale;
        for (const TVectorFormat format : {TVectorFormat::Pdf, TVectorFormat::Svg})
            VectorPage(*doc, v, format, scale);
    }
    doc->DataFree();
    scratch.Sweep();
    return 0;
}
