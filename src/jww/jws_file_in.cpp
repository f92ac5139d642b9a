#include "jww/jws_data.h"
#include "jww/jww_archive_reader.h"
#include "jww/jww_object_reader.h"

#include "common/byte_fields.h"

#include <QtEndian>

namespace {

inline constexpr char kJwsHeaderError[] = "JWS-Header Error";
inline constexpr char kJwsVersionError[] = "JWS-Version Error";

constexpr int kJwsVerMin = 230;
constexpr int kJwsVerMax = 700;
constexpr int kMagicBytes = 7;
constexpr int kSkippedBytes = 193; // not interpreted
constexpr int kGroups = 16;

bool IsJwsMagic(const QByteArray& bytes) {
    return SjisToStr(bytes.left(kMagicBytes)) == QLatin1String("JwsData");
}

// The 452 bytes before the entity list. Reads past the end are not checked one by one: the
// fields keep their values and the check of the last field fails.
class TJwsHeaderReader : public TJwwArchiveReader {
public:
    TJwsHeaderReader(TJwsData& doc, ByteCursor& in, TJwwReadReport& report)
        : TJwwArchiveReader(in, 0, report), doc(doc) {}

    bool Read() {
        TEntJwsHeader& h = doc.Enthd;
        QByteArray id;
        in.Bytes(kMagicBytes, id);
        h.jwID = SjisToStr(id);
        if (!IsJwsMagic(id)) return Fail(kJwsHeaderError);
        in.Skip(kSkippedBytes);
        in.I32(h.jwVer);
        if (h.jwVer < kJwsVerMin || h.jwVer > kJwsVerMax) return Fail(kJwsVersionError);
        in.F64(h.BasePoint_x);
        in.F64(h.BasePoint_y);
        // Only the scales are stored; the rest of each group is that of a figure.
        doc.EntLgrp.resize(kGroups);
        for (TEntJwwLayerGroup& g : doc.EntLgrp) {
            g = TEntJwwLayerGroup{2, 0, 0, 0, QString()};
            in.F64(g.adScale);
        }
        for (int* f : {&h.dmy01, &h.dmy02, &h.dmy03, &h.dmy04, &h.dmy05, &h.dmy06})
            in.I32(*f);
        for (double* f : {&h.dmy11, &h.dmy12, &h.dmy13, &h.dmy14, &h.dmy15, &h.dmy16})
            in.F64(*f);
        in.F64(h.Mx1);
        in.F64(h.My1);
        in.F64(h.Mx2);
        return in.F64(h.My2) ? true : Fail(kFileIoError);
    }

private:
    TJwsData& doc;
};

} // namespace

bool TJwsData::FileCheck(const QString& FName) const {
    return FileCheckBytes(ReadFileHead(FName, kMagicBytes + kSkippedBytes + 4));
}

bool TJwsData::FileCheckBytes(const QByteArray& bytes) const {
    const int versionAt = kMagicBytes + kSkippedBytes;
    if (bytes.size() < versionAt + 4 || !IsJwsMagic(bytes)) return false;
    const qint32 ver = qFromLittleEndian<qint32>(bytes.constData() + versionAt);
    return ver >= kJwsVerMin && ver <= kJwsVerMax;
}

bool TJwsData::ReadHeaderPart(ByteCursor& in, TJwwReadReport& report) {
    return TJwsHeaderReader(*this, in, report).Read();
}

// The header, then the entity list and the definitions as a drawing stores them.
bool TJwsData::ReadParts(ByteCursor& in, TJwwReadReport& report, int ZMaxN) {
    if (!TJwsHeaderReader(*this, in, report).Read()) return false;
    TJwwObjectReader objects(in, Enthd.jwVer, report, ZMaxN);
    if (!objects.ReadEntityList(EntitiesOf(*this))) return false;
    const bool defsRead = objects.ReadBlockDefList(EntBlockDef, EntBlockDefN);
    Enthd.n2 = EntBlockDefN;
    return defsRead && objects.CheckComplete();
}
