#include "fuzz_scratch.h"

#include "common/globals.h"
#include "jww/jww_data.h"

// The check, the header-only read and the bounded preview read. The preview's object limit
// comes from the input's size, so that the file's bytes stay a valid drawing for the corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScratch scratch;
    const QString& path = scratch.Input(data, size);
    {
        TJwwData doc;
        doc.FileCheck(path);
        doc.FileHeaderIn(path);
        doc.FilePrevIn(path, int(size % 16));
    }
    scratch.Sweep();
    ResetGlobals();
    return 0;
}
