/*
 * Reads a drawing or figure into the document from a named file or from bytes, in three modes: the
 * header alone, a full read, or a preview read bounded by ZMaxN. The file-based entry points go
 * through WithFile, which passes ReadDrawingFile the stream read and a fallback that clears the
 * document, sets LastError to kFileIoError and returns false. Each stream read first clears the
 * document with DataInit and afterwards copies the report's error and wide-text flag into
 * LastError and MojiEncode. Full and preview reads also rebuild the block tree; a negative ZMaxN
 * marks the full read.
 */
#include "jww/jww_family_data.h"

#include "jww/jws_header.h"
#include "jww/jww_archive_reader.h"
#include "jww/jww_header.h"

#include "common/file_utils.h"

#include <QFile>

template <class THeader>
template <class Read>
bool TJwwFamilyData<THeader>::WithFile(const QString& FName, Read read) {
    return ReadDrawingFile(FName, read, [this] {
        DataInit();
        LastError = QString::fromLatin1(kFileIoError);
        return false;
    });
}

template <class THeader>
bool TJwwFamilyData<THeader>::FileHeaderIn(const QString& FName) {
    return WithFile(FName, [this](ByteCursor& in) { return ReadHeaderStream(in); });
}

template <class THeader>
bool TJwwFamilyData<THeader>::FileIn(const QString& FName) {
    return WithFile(FName, [&](ByteCursor& in) { return ReadStream(in, FName, -1); });
}

template <class THeader>
bool TJwwFamilyData<THeader>::FilePrevIn(const QString& FName, int ZMaxN) {
    // qMax keeps a preview from turning into a full read: a ZMaxN of -5 becomes 0, so Info is left
    // unset.
    return WithFile(FName, [&](ByteCursor& in) { return ReadStream(in, FName, qMax(ZMaxN, 0)); });
}

template <class THeader>
bool TJwwFamilyData<THeader>::FileHeaderInBytes(const QByteArray& bytes) {
    ByteCursor in(bytes);
    return ReadHeaderStream(in);
}

template <class THeader>
bool TJwwFamilyData<THeader>::FileInBytes(const QByteArray& bytes, const QString& FName) {
    ByteCursor in(bytes);
    return ReadStream(in, FName, -1);
}

template <class THeader>
bool TJwwFamilyData<THeader>::FilePrevInBytes(const QByteArray& bytes, int ZMaxN) {
    ByteCursor in(bytes);
    // The name is left empty because a preview, with ZMaxN of at least 0, never uses it to set
    // Info.
    return ReadStream(in, QString(), qMax(ZMaxN, 0));
}

template <class THeader>
bool TJwwFamilyData<THeader>::ReadHeaderStream(ByteCursor& in) {
    // Clearing first means a failed header read leaves a blank document rather than the previous
    // drawing's header.
    DataInit();
    TJwwReadReport report;
    const bool ok = ReadHeaderPart(in, report);
    LastError = report.error;
    MojiEncode = report.wide;
    return ok;
}

template <class THeader>
bool TJwwFamilyData<THeader>::ReadStream(ByteCursor& in, const QString& FName, int ZMaxN) {
    DataInit();
    // The file is named to its text variables even when its header turns out damaged.
    if (ZMaxN < 0) Info = TDrawingInfo::OfFile(FName, FileDosTime(FName));
    TJwwReadReport report;
    // ZMaxN goes on to ReadParts, where 0 or more selects the preview read and skips setting
    // drawing info and reading images.
    const bool ok = ReadParts(in, report, ZMaxN);
    LastError = report.error;
    MojiEncode = report.wide;
    // The block tree is rebuilt even when the read failed, so it matches whatever entities and
    // block definitions were kept.
    MakeBlockTree();
    return ok;
}

// Drawings and figures share them.
template bool TJwwFamilyData<TEntJwwHeader>::FileHeaderIn(const QString&);
template bool TJwwFamilyData<TEntJwsHeader>::FileHeaderIn(const QString&);
template bool TJwwFamilyData<TEntJwwHeader>::FileIn(const QString&);
template bool TJwwFamilyData<TEntJwsHeader>::FileIn(const QString&);
template bool TJwwFamilyData<TEntJwwHeader>::FilePrevIn(const QString&, int);
template bool TJwwFamilyData<TEntJwsHeader>::FilePrevIn(const QString&, int);
template bool TJwwFamilyData<TEntJwwHeader>::FileHeaderInBytes(const QByteArray&);
template bool TJwwFamilyData<TEntJwsHeader>::FileHeaderInBytes(const QByteArray&);
template bool TJwwFamilyData<TEntJwwHeader>::FileInBytes(const QByteArray&, const QString&);
template bool TJwwFamilyData<TEntJwsHeader>::FileInBytes(const QByteArray&, const QString&);
template bool TJwwFamilyData<TEntJwwHeader>::FilePrevInBytes(const QByteArray&, int);
template bool TJwwFamilyData<TEntJwsHeader>::FilePrevInBytes(const QByteArray&, int);
template bool TJwwFamilyData<TEntJwwHeader>::ReadStream(ByteCursor&, const QString&, int);
template bool TJwwFamilyData<TEntJwsHeader>::ReadStream(ByteCursor&, const QString&, int);
