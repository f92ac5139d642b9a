#include "fuzz_scratch.h"

#include "common/globals.h"
#include "jww/jww_data.h"

// The full read of a drawing, with its images extracted and unpacked into a private folder and
// removed again, as the viewer does between two files.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScratch scratch;
    const QString& path = scratch.Input(data, size);
    {
        TJwwData doc;
        doc.BindImageFolder = scratch.ImageFolder();
        doc.BindImageExp = true;
        doc.BindImageExr = true;
        doc.FileIn(path);
        doc.BindImageExplode();
        doc.BindImageDeleteNonGzFile();
        doc.BindImageDeleteFile();
        doc.DataFree();
    }
    scratch.Sweep();
    ResetGlobals();
    return 0;
}
