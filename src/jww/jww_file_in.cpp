#include "jww/jww_data.h"
#include "jww/jww_object_reader.h"
#include "jww/jww_reader.h"

#include "common/byte_fields.h"
#include "common/globals.h"

#include <QtEndian>

namespace {

QString DrawTimeOf(int seconds) {
    const int m = seconds / 60;
    QString minutes = QString::number(m % 60);
    if (minutes.size() == 1) minutes.prepend(u'0');
    return QString::number(m / 60) + QStringLiteral(" : ") + minutes;
}

} // namespace

bool TJwwData::FileCheck(const QString& FName) const {
    return FileCheckBytes(ReadFileHead(FName, 12));
}

bool TJwwData::FileCheckBytes(const QByteArray& bytes) const {
    if (bytes.size() < 12 || SjisToStr(bytes.left(8)) != QLatin1String("JwwData.")) return false;
    const qint32 ver = qFromLittleEndian<qint32>(bytes.constData() + 8);
    return ver >= kJwwVerMin && ver <= kJwwVerMax;
}

bool TJwwData::ReadHeaderPart(ByteCursor& in, TJwwReadReport& report) {
    return TJwwReader(*this, in, report).ReadHeader();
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
