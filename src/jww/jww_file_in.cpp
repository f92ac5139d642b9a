#include "jww/jww_data.h"
#include "jww/jww_object_reader.h"
#include "jww/jww_reader.h"

#include "common/byte_fields.h"
#include "common/file_utils.h"
#include "common/globals.h"

#include <QFile>
#include <QtEndian>

namespace {

// Drawings are at most a few hundred megabytes; anything larger is not taken for one.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

QString DrawTimeOf(int seconds) {
    const int m = seconds / 60;
    QString minutes = QString::number(m % 60);
    if (minutes.size() == 1) minutes.prepend(u'0');
    return QString::number(m / 60) + QStringLiteral(" : ") + minutes;
}

} // namespace

// Only regular files: a device or pipe could deliver bytes without end, and the size must be
// known before the first read. The cursor's window is the only buffer.
bool OpenJwwFile(const QString& FName, QFile& f) {
    f.setFileName(FName);
    return FileThere(FName) && f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
           f.size() <= kMaxFileBytes;
}

bool TJwwData::FileCheck(const QString& FName) const {
    QFile f(FName);
    if (!FileThere(FName) || !f.open(QIODevice::ReadOnly)) return false;
    return FileCheckBytes(f.read(12));
}

bool TJwwData::FileCheckBytes(const QByteArray& bytes) const {
    if (bytes.size() < 12 || SjisToStr(bytes.left(8)) != QLatin1String("JwwData.")) return false;
    const qint32 ver = qFromLittleEndian<qint32>(bytes.constData() + 8);
    return ver >= kJwwVerMin && ver <= kJwwVerMax;
}

bool TJwwData::FileHeaderIn(const QString& FName) {
    QFile f;
    if (!OpenJwwFile(FName, f)) {
        DataInit();
        LastError = QString::fromLatin1(kJwwFileIoError);
        return false;
    }
    ByteCursor in(f, f.size());
    return ReadHeaderStream(in);
}

bool TJwwData::FileHeaderInBytes(const QByteArray& bytes) {
    ByteCursor in(bytes);
    return ReadHeaderStream(in);
}

bool TJwwData::ReadHeaderStream(ByteCursor& in) {
    DataInit();
    TJwwReadReport report;
    const bool ok = TJwwReader(*this, in, report).ReadHeader();
    LastError = report.error;
    MojiEncode = report.wide;
    return ok;
}

bool TJwwData::FileIn(const QString& FName) {
    return ReadFile(FName, -1);
}

bool TJwwData::FilePrevIn(const QString& FName, int ZMaxN) {
    return ReadFile(FName, qMax(ZMaxN, 0));
}

bool TJwwData::FileInBytes(const QByteArray& bytes, const QString& FName) {
    ByteCursor in(bytes);
    return ReadStream(in, FName, -1);
}

bool TJwwData::FilePrevInBytes(const QByteArray& bytes, int ZMaxN) {
    ByteCursor in(bytes);
    return ReadStream(in, QString(), qMax(ZMaxN, 0));
}

bool TJwwData::ReadFile(const QString& FName, int ZMaxN) {
    QFile f;
    if (!OpenJwwFile(FName, f)) {
        DataInit();
        LastError = QString::fromLatin1(kJwwFileIoError);
        return false;
    }
    ByteCursor in(f, f.size());
    return ReadStream(in, FName, ZMaxN);
}

// ZMaxN < 0 is the full read. A damaged file keeps what was read before the damage, and the
// block tree is built from it.
bool TJwwData::ReadStream(ByteCursor& in, const QString& FName, int ZMaxN) {
    DataInit();
    TJwwReadReport report;
    const bool ok = ReadParts(in, report, FName, ZMaxN);
    LastError = report.error;
    MojiEncode = report.wide;
    MakeBlockTree();
    return ok;
}

// The header, the object stream and, from the version that has them, the images; false at the
// first damage.
bool TJwwData::ReadParts(ByteCursor& in, TJwwReadReport& report, const QString& FName, int ZMaxN) {
    const bool preview = ZMaxN >= 0;
    TJwwReader reader(*this, in, report);
    if (!reader.ReadHeader()) return false;
    if (!preview) PublishTextVars(FName);
    TJwwObjectReader objects(in, Enthd.jwVer, report, ZMaxN);
    if (!objects.ReadEntityList(EntitiesOf(*this))) return false;
    const bool defsRead = objects.ReadBlockDefList(EntBlockDef, EntBlockDefN);
    Enthd.n2 = EntBlockDefN;
    if (!defsRead) return false;
    if (!preview && JwwHas(Enthd.jwVer, JwwFeature::EmbeddedImages) && !reader.ReadImageSection())
        return false;
    return reader.CheckComplete();
}

void TJwwData::PublishTextVars(const QString& FName) const {
    CurFileName = FName;
    DrawTimeText = DrawTimeOf(Enthd.lnDrawTime);
    const qsizetype p = Enthd.strMemo.indexOf(QStringLiteral("\r\n"));
    if (p < 0) {
        MemoLine1 = Enthd.strMemo;
        MemoRest.clear();
        MemoText = MemoLine1;
    } else {
        MemoLine1 = Enthd.strMemo.left(p);
        MemoRest = Enthd.strMemo.mid(p + 2);
        MemoText = MemoLine1 + QChar(0x3000) + MemoRest;
    }
    PrintScale = Enthd.dPrtBairitsu;
}
