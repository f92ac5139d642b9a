/*
 * Writes a figure. The version is adjusted, the header goes into a ByteSink in the field order the
 * reader expects, and the entities and block definitions follow through TJwwObjectWriter. The file
 * is saved only when no error was recorded.
 */
#include "jww/jws_data.h"
#include "jww/jww_object_writer.h"

#include "common/file_utils.h"

namespace {

constexpr int kJwsVerMin = 230;
constexpr int kGroups = 16;
constexpr int kPaddingBytes = 193;

// Figures were never written as version 300: the figure of that program version is 351.
int JwsVersion(int ver) {
    // Example: 100 gives 230, 300 gives 351, and 600 stays 600.
    if (ver <= kJwsVerMin) return kJwsVerMin;
    return ver == 300 ? 351 : ver;
}

void WriteHeader(ByteSink& out, const TJwsData& doc, int ver) {
    const TEntJwsHeader& h = doc.Enthd;
    out.Bytes(QByteArrayLiteral("JwsData"));
    // Filler the same length as the 193 bytes the reader skips.
    out.Bytes(QByteArray(kPaddingBytes, '.'));
    out.I32(ver);
    out.F64(h.BasePoint_x);
    out.F64(h.BasePoint_y);
    for (int g = 0; g < kGroups; ++g)
        out.F64(g < doc.EntLgrp.size() ? doc.EntLgrp[g].adScale : 0);
    for (int v : {h.dmy01, h.dmy02, h.dmy03, h.dmy04, h.dmy05, h.dmy06})
        out.I32(v);
    // The same order as the reader: six dummy doubles, then the extents.
    for (double v :
         {h.dmy11, h.dmy12, h.dmy13, h.dmy14, h.dmy15, h.dmy16, h.Mx1, h.My1, h.Mx2, h.My2})
        out.F64(v);
}

} // namespace

// As a drawing's FileOut: built in memory, saved whole; a figure has no image section.
bool TJwsData::FileOut(const QString& FName, int Ver) {
    LastError.clear();
    Enthd.jwID = QStringLiteral("JwsData");
    const int ver = JwsVersion(Ver);
    ByteSink out;
    WriteHeader(out, *this, ver);
    TJwwObjectWriter objects(out, ver, FileOutOpt, LastError, Enthd.jwVer,
                             [this](Cardinal n) { return ChangeBlockNo(n); });
    objects.WriteEntityList(EntitiesOf(std::as_const(*this)));
    objects.WriteBlockDefList(EntBlockDef, EntBlockDefN);
    // Writer errors go to LastError, so nothing is saved when one occurred.
    return LastError.isEmpty() && SaveFileAtomically(FName, out.Data(), LastError);
}
