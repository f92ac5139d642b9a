#include "jww/jww_data.h"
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
    const QByteArray head = f.read(12);
    if (head.size() < 12 || SjisToStr(head.left(8)) != QLatin1String("JwwData.")) return false;
    const qint32 ver = qFromLittleEndian<qint32>(head.constData() + 8);
    return ver >= kJwwVerMin && ver <= kJwwVerMax;
}

bool TJwwData::FileHeaderIn(const QString& FName) {
    DataInit();
    LastError.clear();
    QFile f;
    if (!OpenJwwFile(FName, f)) {
        LastError = QString::fromLatin1(kJwwFileIoError);
        return false;
    }
    ByteCursor in(f, f.size());
    return TJwwReader(*this, in, -1).ReadHeader();
}

bool TJwwData::FileIn(const QString& FName) {
    return ReadFile(FName, -1);
}

bool TJwwData::FilePrevIn(const QString& FName, int ZMaxN) {
    return ReadFile(FName, qMax(ZMaxN, 0));
}

// ZMaxN < 0 is the full read. A damaged file keeps what was read before the damage, and the
// block tree is built from it.
bool TJwwData::ReadFile(const QString& FName, int ZMaxN) {
    DataInit();
    LastError.clear();
    const bool preview = ZMaxN >= 0;
    QFile f;
    if (!OpenJwwFile(FName, f)) {
        LastError = QString::fromLatin1(kJwwFileIoError);
        return false;
    }
    ByteCursor in(f, f.size());
    TJwwReader reader(*this, in, ZMaxN);
    if (!reader.ReadHeader()) return false;
    if (!preview) PublishTextVars(FName);
    bool ok = reader.ReadEntityList() && reader.ReadBlockDefList();
    if (ok && !preview && JwwHas(Enthd.jwVer, JwwFeature::EmbeddedImages))
        ok = reader.ReadImageSection();
    ok = ok && reader.CheckComplete();
    MakeBlockTree();
    return ok;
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
