#pragma once

#include "io/byte_sink.h"
#include "jww/jww_records.h"
#include "jww/jww_version.h"

#include <QString>

// What the writers of the JWW family (drawings and figures) share, mirroring TJwwArchiveReader:
// the sink the whole file is built in, the target version that decides every layout, the
// options of FileOutOpt and the first failure of the write.

// FileOutOpt bits that change the output.
enum : int {
    kJwwOutPictureName = 0x01, // picture texts keep only the file name of their path
    kJwwOutPictureTemp = 0x08, // picture texts drop their "%temp%" folder
    kJwwOutWide = 0x20,        // every string in the UTF-16 form
};

// Text sizes are written positive and within what every version's layout copes with.
double LimitedTextSize(double v);

// Attribute owners beyond the entity type codes 1..7.
inline constexpr int kJwwAttrBlockDef = 8;

class TJwwArchiveWriter {
public:
    TJwwArchiveWriter(ByteSink& out, int ver, int opt, QString& error)
        : out(out), ver(ver), opt(opt), error(error) {}

protected:
    // Keeps the first failure; always false.
    bool Fail(const QString& text);
    bool Has(JwwFeature f) const { return JwwHas(ver, f); }

    // An archive string; one longer than the length fields hold fails the write.
    void WriteStr(const QString& s);
    void WriteCount(qint64 n);
    // Writes the attribute as the target version stores it and returns what was written.
    TEntJwwAttr WriteAttr(const TEntJwwAttr& att, int type);

    ByteSink& out;
    int ver;
    int opt;
    QString& error;
};
