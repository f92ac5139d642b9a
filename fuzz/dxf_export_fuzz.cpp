#include "fuzz_open_document.h"

#include "export/document_dxf.h"

#include <cstdlib>

// Any of the four kinds, opened as the command-line tool opens it (its pictures unpacked into a
// private folder), exported to DXF in every version, through the one entry the window and the
// tool share. The space mode and the joining of lines follow the input's size. A failed export
// must leave no file; nothing may appear beside the output folder and the image folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScratch scratch;
    QString input;
    const std::unique_ptr<TJwDocument> doc = FuzzDocument(scratch, FuzzBytes(data, size), input);
    if (!doc) return 0;
    doc->FileIn(input);
    TDxfExportSettings settings;
    settings.DxfSpaceMode = int(size % 3);
    settings.DxfJoinLines = size % 2 == 0;
    for (int version = 0; version <= 2; ++version) {
        const QString out = scratch.OutputPath(".dxf");
        QString error;
        if (!ExportDocumentDxf(*doc, input, out, version, settings, error) && QFile::exists(out))
            std::abort();
        scratch.EmptyOutput();
    }
    doc->DataFree();
    scratch.Sweep();
    return 0;
}
