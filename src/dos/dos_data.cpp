/*
 * Implements the reading entry points shared by drawings and symbols. Path calls go through
 * ReadDrawingFile, and byte calls wrap the bytes in a ByteCursor. Both end in ReadHeaderStream or
 * ReadStream, which reset the document with DataInit, clear LastError, then run the kind's
 * ReadHeader and ReadBody. Failed sets LastError and returns false, so it can end an || chain.
 */
#include "dos/dos_data.h"

#include "common/byte_fields.h"
#include "common/file_utils.h"
#include "common/string_utils.h"
#include "io/byte_cursor.h"
#include "io/drawing_file.h"

#include <cstring>

namespace {

// The memo is the header's two comments; a DOS-era drawing has no editing time or print scale.
void SetMemo(TDrawingInfo& info, const QString& comment1, const QString& comment2) {
    info.MemoLine1 = DelCtrl(comment1);
    info.MemoRest = DelCtrl(comment2);
    // The two lines are joined with an ideographic space, U+3000, only when the second comment is
    // not empty.
    info.MemoText =
        info.MemoRest.isEmpty() ? info.MemoLine1 : info.MemoLine1 + QChar(0x3000) + info.MemoRest;
}

} // namespace

bool TJwDosData::FileCheck(const QString& FName) const {
    return FileCheckBytes(ReadFileHead(FName, qint64(std::strlen(signature))));
}

bool TJwDosData::FileCheckBytes(const QByteArray& bytes) const {
    const int n = int(std::strlen(signature));
    // Only the first n bytes are compared, decoded from Shift-JIS; a shorter input never matches.
    return bytes.size() >= n && SjisToStr(bytes.left(n)) == QLatin1String(signature);
}

bool TJwDosData::Failed() {
    LastError = QString::fromLatin1(kFileIoError);
    return false;
}

template <class ReadFn>
bool TJwDosData::WithFile(const QString& FName, ReadFn read) {
    // When ReadDrawingFile takes this failure branch, the document is reset as well as LastError
    // set.
    return ReadDrawingFile(FName, read, [this] {
        DataInit();
        return Failed();
    });
}

bool TJwDosData::FileHeaderIn(const QString& FName) {
    return WithFile(FName, [this](ByteCursor& in) { return ReadHeaderStream(in); });
}

bool TJwDosData::FileHeaderInBytes(const QByteArray& bytes) {
    ByteCursor in(bytes);
    return ReadHeaderStream(in);
}

bool TJwDosData::ReadHeaderStream(ByteCursor& in) {
    DataInit();
    LastError.clear();
    return ReadHeader(in) || Failed();
}

bool TJwDosData::FileIn(const QString& FName) {
    return WithFile(FName, [&](ByteCursor& in) { return ReadStream(in, FName, -1); });
}

bool TJwDosData::FilePrevIn(const QString& FName, int ZMaxN) {
    // The limit is clamped to at least 0 because ReadStream treats a negative limit as a full
    // read.
    return WithFile(FName, [&](ByteCursor& in) { return ReadStream(in, FName, qMax(ZMaxN, 0)); });
}

bool TJwDosData::FileInBytes(const QByteArray& bytes, const QString& FName) {
    ByteCursor in(bytes);
    return ReadStream(in, FName, -1);
}

bool TJwDosData::FilePrevInBytes(const QByteArray& bytes, int ZMaxN) {
    ByteCursor in(bytes);
    return ReadStream(in, QString(), qMax(ZMaxN, 0));
}

// ZMaxN < 0 reads the whole file and sets the text variables.
bool TJwDosData::ReadStream(ByteCursor& in, const QString& FName, int ZMaxN) {
    DataInit();
    LastError.clear();
    const bool preview = ZMaxN >= 0;
    // The file is named to its text variables even when its header turns out damaged.
    Info = preview ? TDrawingInfo() : TDrawingInfo::OfFile(FName, FileDosTime(FName));
    if (!ReadHeader(in)) return Failed();
    if (!preview) {
        QString comment1, comment2;
        Comments(comment1, comment2);
        SetMemo(Info, comment1, comment2);
    }
    const bool ok = ReadBody(in, ZMaxN);
    // The tables are cut even when ReadBody failed, so what a partial preview reached stays
    // consistent with the counts.
    if (preview) CutToRead();
    return ok || Failed();
}

void TJwDosData::EmptyRecords() {
    lineN = arcN = mojiN = tenN = 0;
    EntLine.clear();
    EntArc.clear();
    EntMoji.clear();
    EntTen.clear();
}

TEntJwcMojiType TJwDosData::MojiType(int no) const {
    // An index outside EntMjtp yields a default-constructed type rather than a read outside the
    // table.
    return no >= 0 && no < EntMjtp.size() ? EntMjtp[no] : TEntJwcMojiType();
}
