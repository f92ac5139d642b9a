#pragma once

// Helpers of the JWW tests: packed fields as values, a bare header of the byte writer and a file
// fixture. The records with recognisable values come from the shared builders.

#include "jww/jws_data.h"
#include "jww/jww_data.h"
#include "support/jww_record_builders.h"
#include "support/jww_test_writer.h"
#include "support/temp_folder_test.h"

#include <gtest/gtest.h>

// A packed field as a value: test macros take references, which a packed field cannot give.
template <class T>
T Val(T v) {
    return v;
}

// A header at the writer's version from a blank document.
inline JwwTestWriter HeaderOnly(int version) {
    JwwTestWriter w(version);
    w.Header(TJwwData());
    return w;
}

// Drawings written into a temporary folder and read back.
class JwwFileTest : public TempFolderTest {
protected:
    QString Save(const JwwTestWriter& w, const QString& name = QStringLiteral("t.jww")) {
        const QString path = Path(name);
        EXPECT_TRUE(w.Save(path));
        return path;
    }

    // Writes a drawing or a figure built in memory with its own writer.
    QString Save(TJwwData& d, const QString& name = QStringLiteral("t.jww"), int version = 700) {
        return SaveDocument(d, name, version);
    }
    QString Save(TJwsData& d, const QString& name = QStringLiteral("t.jws"), int version = 600) {
        return SaveDocument(d, name, version);
    }

    // Reads the bytes from memory, as FileIn reads a file.
    bool Read(const JwwTestWriter& w) { return doc.FileInBytes(w.Bytes(), Path("t.jww")); }

    TJwwData doc;

private:
    template <class Doc>
    QString SaveDocument(Doc& d, const QString& name, int version) {
        const QString path = Path(name);
        EXPECT_TRUE(d.FileOut(path, version)) << qPrintable(d.LastError);
        return path;
    }
};
