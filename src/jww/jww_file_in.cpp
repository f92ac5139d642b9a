#include "jww/jww_data.h"
#include "jww/jww_object_reader.h"
#include "jww/jww_reader.h"

#include "common/byte_fields.h"
#include "common/file_utils.h"

#include <QtEndian>

namespace {

QString DrawTimeOf(int seconds) {
    const int m = seconds / 60;
    QString minutes = QString::number(m % 60);
    if (minutes.size() == 1) minutes.prepend(u'0');
    return QString::number(m / 60) + QStringLiteral(" : ") + minutes;
}

// How well a read fits the width of the reserved header row that it assumed, worst first.
enum class JwwRowFit {
    Wrong,      // the header cannot be read to its end or ends in values no drawing has
    HeaderOnly, // the header fits, but the objects failed before one entity was kept
    Fits,
};

// An empty document at the start of the file, for another read.
bool Restart(TJwwData& doc, ByteCursor& in, TJwwReadReport& report) {
    if (!in.Rewind()) return false;
    doc.DataInit();
    report = TJwwReadReport();
    return true;
}

// read(row, fit) reads the file with the reserved row at one width; given fit, it rates the
// width there and stops at a header that shows it wrong. A good file of this program is read
// once. Only a packed read that does not fit is repeated aligned, and that is kept only when it
// fits better; otherwise the file is read packed again, so that a damaged file keeps what the
// packed read keeps and fails as it does.
template <class Read>
bool ReadAtFittingWidth(TJwwData& doc, ByteCursor& in, TJwwReadReport& report, Read read) {
    JwwRowFit packed = JwwRowFit::Fits;
    const bool packedRead = read(JwwReservedRow::Packed, &packed);
    if (packed == JwwRowFit::Fits || !Restart(doc, in, report)) return packedRead;
    JwwRowFit aligned = JwwRowFit::Fits;
    const bool alignedRead = read(JwwReservedRow::Aligned, &aligned);
    if (aligned > packed || !Restart(doc, in, report)) return alignedRead;
    return read(JwwReservedRow::Packed, nullptr);
}

// The header; given fit, one that shows the row's width wrong fails the read there.
bool ReadRatedHeader(TJwwReader& reader, TJwwReadReport& report, JwwRowFit* fit) {
    const bool read = reader.ReadHeader();
    if (!fit || !reader.HasReservedRow() || (read && reader.TextSettingsPlausible())) return read;
    *fit = JwwRowFit::Wrong;
    return report.Fail(kFileIoError);
}

bool NoEntityKept(TJwwData& doc) {
    int n = 0;
    ForEachKind(EntitiesOf(doc), [&n](const auto& kind) { n += *kind.n; });
    return n == 0;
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
    return ReadAtFittingWidth(*this, in, report, [&](JwwReservedRow row, JwwRowFit* fit) {
        TJwwReader reader(*this, in, report, row);
        return ReadRatedHeader(reader, report, fit);
    });
}

// The header, the object stream and, from the version that has them, the images; false at the
// first damage. A read is rated before it gets to the images, so a width that does not fit
// never unpacks any.
bool TJwwData::ReadParts(ByteCursor& in, TJwwReadReport& report, int ZMaxN) {
    const bool preview = ZMaxN >= 0;
    return ReadAtFittingWidth(*this, in, report, [&](JwwReservedRow row, JwwRowFit* fit) {
        TJwwReader reader(*this, in, report, row);
        if (!ReadRatedHeader(reader, report, fit)) return false;
        if (!preview) SetDrawingInfo();
        TJwwObjectReader objects(in, Enthd.jwVer, report, ZMaxN);
        const bool listRead = objects.ReadEntityList(EntitiesOf(*this));
        const bool defsRead = listRead && objects.ReadBlockDefList(EntBlockDef, EntBlockDefN);
        Enthd.n2 = EntBlockDefN;
        if (!defsRead) {
            if (fit && reader.HasReservedRow() && NoEntityKept(*this)) *fit = JwwRowFit::HeaderOnly;
            return false;
        }
        if (!preview && JwwHas(Enthd.jwVer, JwwFeature::EmbeddedImages) &&
            !reader.ReadImageSection())
            return false;
        return reader.CheckComplete();
    });
}

void TJwwData::SetDrawingInfo() {
    Info.DrawTimeText = DrawTimeOf(Enthd.lnDrawTime);
    const qsizetype p = Enthd.strMemo.indexOf(QStringLiteral("\r\n"));
    if (p < 0) {
        Info.MemoLine1 = Enthd.strMemo;
        Info.MemoRest.clear();
        Info.MemoText = Info.MemoLine1;
    } else {
        Info.MemoLine1 = Enthd.strMemo.left(p);
        Info.MemoRest = Enthd.strMemo.mid(p + 2);
        Info.MemoText = Info.MemoLine1 + QChar(0x3000) + Info.MemoRest;
    }
    Info.PrintScale = Enthd.dPrtBairitsu;
}
