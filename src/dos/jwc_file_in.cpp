#include "dos/jwc_data.h"
#include "dos/jwc_header_text.h"

#include "common/byte_fields.h"
#include "common/globals.h"
#include "common/string_utils.h"
#include "jww/byte_cursor.h"
#include "jww/jww_archive_reader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace {

const QByteArray kSignature = QByteArrayLiteral("jw_cad(c)data.......");
constexpr int kBlockBytes = 200;
constexpr int kScaleFAt = 22; // the character of jwID that says how group scales are stored
constexpr int kVtens = 101, kMojiTypes = 12, kFileMojiTypes = 11, kGroups = 16, kLayers = 256;
constexpr int kLineBytes = 22, kArcBytes = 32, kMojiBytes = 24, kTenBytes = 12;
constexpr int kLayerNameBytes = 8, kGroupNameBytes = 16;

// Paper width in millimetres by paper code; other codes have none.
constexpr std::pair<int, double> kPaperWidths[] = {
    {0, 1189}, {1, 841},   {2, 594},   {3, 420},    {4, 297},    {8, 1682},
    {9, 2378}, {10, 3364}, {11, 4756}, {12, 10000}, {13, 50000}, {14, 100000},
};

// Shift-JIS text up to its first NUL.
QString Text(const QByteArray& bytes) {
    return SjisToStr(bytes.left(CStrLen(bytes)));
}

// Little-endian fields of a record already taken from the cursor.
class RecordBytes {
public:
    explicit RecordBytes(const char* p) : p(p) {}
    float F32(int at) const { return Get<float>(at); }
    std::uint16_t U16(int at) const { return Get<std::uint16_t>(at); }
    std::int32_t I32(int at) const { return Get<std::int32_t>(at); }
    std::uint8_t U8(int at) const { return std::uint8_t(p[at]); }

private:
    template <class T>
    T Get(int at) const {
        T v;
        std::memcpy(&v, p + at, sizeof v);
        return v;
    }
    const char* p;
};

class TJwcReader {
public:
    TJwcReader(TJwcData& doc, ByteCursor& in) : doc(doc), h(doc.Enthd), in(in) {}

    bool ReadHeader();
    // The tables and records after the header; limit >= 0 reads at most limit + 1 records.
    bool ReadBody(int limit);

private:
    bool Block(QByteArray& bytes);
    bool ParaBlock(int count);
    void AssignBlock2();
    void AssignBlock3();
    void AssignBlock4();
    void SetDataUnit();
    void ReadTables();
    int Bounded(int& count, int recordBytes);
    // The preview's record counter has passed its limit.
    bool LimitPassed() const { return maxRecords >= 0 && taken > maxRecords; }
    bool Room() {
        if (LimitPassed()) return false;
        ++taken;
        return true;
    }
    bool Records(int count, int recordBytes, int& filled,
                 const std::function<void(RecordBytes)>& put);
    bool ReadPool();
    bool ReadNames();
    float Unit(float v) const { return float(double(v) * double(h.dataUnit)); }

    TJwcData& doc;
    TEntJwcHeader& h;
    ByteCursor& in;
    int maxRecords = -1;
    int taken = 0;
};

// Up to 200 bytes: a block may be cut short, but not missing.
bool TJwcReader::Block(QByteArray& bytes) {
    const qint64 n = std::min<qint64>(kBlockBytes, in.Remaining());
    return n > 0 && in.Bytes(n, bytes);
}

bool TJwcReader::ParaBlock(int count) {
    QByteArray bytes;
    if (!Block(bytes)) return false;
    h.para = SplitPara(Text(bytes), count);
    return true;
}

void TJwcReader::AssignBlock2() {
    const QStringList& v = h.para;
    int* counts[] = {&h.lineCount, &h.arcCount, &h.mojiCount, &h.tenCount, &h.vtenCount,
                     &h.curFno,    &h.curMfno,  &h.curMlcol,  &h.curMpcol};
    for (int k = 0; k < 9; ++k)
        *counts[k] = ParaInt(v[k]);
    h.wLayScale = ParaNum(v[9]);
    h.wLayNo = ParaInt(v[10]);
    h.psize = ParaInt(v[11]);
    h.lcol = ParaInt(v[12]);
    h.ltyp = ParaInt(v[13]);
    h.plotOrgX = ParaNum(v[14]);
    h.plotOrgY = ParaNum(v[15]);
    h.lpitch1 = ParaNum(v[16]);
    h.lpitch2 = ParaNum(v[17]);
    h.drawtime = ParaInt(v[18]);
    for (int k = 1; k <= 6; ++k)
        h.penWidth[k] = ParaInt(v[18 + k]);
    float* grid[] = {&h.gridX, &h.gridY, &h.gridOrgX, &h.gridOrgY, &h.gridScale};
    for (int k = 0; k < 5; ++k)
        *grid[k] = ParaNum(v[25 + k]);
    h.drawWidth = ParaInt(v[30]);
    if (h.drawWidth == 0) h.drawWidth = 518;
    h.flgPthin = ParaInt(v[31]);
}

void TJwcReader::AssignBlock3() {
    const QStringList& v = h.para;
    float* moves[] = {&h.mvDist, &h.mtDist, &h.arLen, &h.arAng};
    for (int k = 0; k < 4; ++k)
        *moves[k] = ParaNum(v[k]);
    int* flags[] = {&h.locMR, &h.flgMconma, &h.flgMzeros, &h.typLside, &h.mvUnit, &h.mvKeta};
    for (int k = 0; k < 6; ++k)
        *flags[k] = ParaInt(v[4 + k]);
    float* offsets[] = {&h.sOfsetXL, &h.sOfsetXM, &h.sOfsetXR,
                        &h.sOfsetYD, &h.sOfsetYM, &h.sOfsetYT};
    for (int k = 0; k < 6; ++k)
        *offsets[k] = ParaNum(v[10 + k]);
    h.s1len = ParaInt(v[16]);
    h.sOrgXm = ParaInt(v[17]);
    h.sOrgYm = ParaInt(v[18]);
    h.dlinDistB = ParaNum(v[19]);
    for (int k = 1; k <= 5; ++k)
        h.dlinDist[k] = ParaNum(v[19 + k]);
    h.svScrnOX = ParaNum(v[25]);
    h.svScrnOY = ParaNum(v[26]);
    h.svScrnScl = ParaNum(v[27]);
}

void TJwcReader::AssignBlock4() {
    const QStringList& v = h.para;
    h.sBufAdr1 = ParaAddress(v[0]);
    h.sBufAdr2 = ParaAddress(v[1]);
    float* zooms[] = {&h.subZm0X, &h.subZm0Y, &h.subZm0S, &h.subZm1X, &h.subZm1Y,
                      &h.subZm1S, &h.subZm2X, &h.subZm2Y, &h.subZm2S, &h.subZm3X,
                      &h.subZm3Y, &h.subZm3S, &h.subZm4X, &h.subZm4Y, &h.subZm4S};
    for (int k = 0; k < 15; ++k)
        *zooms[k] = ParaNum(v[2 + k]);
    h.hiIdo = ParaNum(v[17]);
    h.hiHi = ParaNum(v[18]);
    h.hiTaka = ParaNum(v[19]);
    h.flgHok = ParaInt(v[20]);
    h.flg25Dm = ParaInt(v[21]);
}

// Drawing units per millimetre: the paper's width over the drawing's width in units.
void TJwcReader::SetDataUnit() {
    double width = h.drawWidth;
    for (const auto& [code, w] : kPaperWidths)
        if (code == h.psize) width = w;
    h.dataUnit = float(width / h.drawWidth);
}

bool TJwcReader::ReadHeader() {
    QByteArray first;
    if (!Block(first)) return false;
    first.resize(kBlockBytes, '\0');
    h.jwID = Text(first.left(40));
    h.comment1 = Text(first.mid(40, 32));
    h.comment2 = Text(first.mid(72, 32));
    h.scaleF = h.jwID.size() > kScaleFAt && h.jwID[kScaleFAt] == u'f';
    if (!ParaBlock(32)) return false;
    AssignBlock2();
    if (!ParaBlock(28)) return false;
    AssignBlock3();
    if (!ParaBlock(22)) return false;
    AssignBlock4();
    h.para.clear();
    SetDataUnit();
    return true;
}

float F32(ByteCursor& in) {
    std::uint32_t bits = 0;
    in.U32(bits);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::uint16_t U16(ByteCursor& in) {
    std::uint16_t v = 0;
    in.U16(v);
    return v;
}

std::uint8_t U8(ByteCursor& in) {
    std::uint8_t v = 0;
    in.U8(v);
    return v;
}

// The fixed tables; their reads are not checked (a file cut inside them leaves zeros, and the
// first record read then fails).
void TJwcReader::ReadTables() {
    doc.EntVten.resize(kVtens);
    doc.EntMjtp.resize(kMojiTypes);
    doc.EntLgrp.resize(kGroups);
    doc.EntLay.resize(kLayers);
    for (TEntJwcVten& v : doc.EntVten)
        v.x = Unit(F32(in));
    for (TEntJwcVten& v : doc.EntVten)
        v.y = Unit(F32(in));
    for (TEntJwcVten& v : doc.EntVten)
        v.lay = U8(in);
    for (std::uint16_t TEntJwcMojiType::*f : {&TEntJwcMojiType::penNo, &TEntJwcMojiType::width,
                                              &TEntJwcMojiType::height, &TEntJwcMojiType::dist})
        for (int k = 0; k < kFileMojiTypes; ++k)
            doc.EntMjtp[k].*f = U16(in);
    for (TEntJwcLayerGroup& g : doc.EntLgrp)
        g.scale = h.scaleF ? F32(in) : float(U16(in));
    for (TEntJwcLayerGroup& g : doc.EntLgrp)
        g.srchF = U8(in);
    for (TEntJwcLayer& l : doc.EntLay)
        l.srchF = U8(in);
    for (TEntJwcLayerGroup& g : doc.EntLgrp)
        g.dispF = U8(in);
    for (TEntJwcLayer& l : doc.EntLay)
        l.dispF = U8(in);
    for (TEntJwcLayerGroup& g : doc.EntLgrp)
        g.w_lay = U8(in);
}

// A count the rest of the file cannot hold is cut to what it could, so that no table outgrows
// the file and the counts never exceed the tables; the read then fails at the cut.
int TJwcReader::Bounded(int& count, int recordBytes) {
    count = int(std::clamp<qint64>(count, 0, in.Remaining() / recordBytes + 1));
    return count;
}

// count records of recordBytes each, handed to put one by one; filled counts them. The preview's
// limit may end the list early.
bool TJwcReader::Records(int count, int recordBytes, int& filled,
                         const std::function<void(RecordBytes)>& put) {
    for (int i = 0; i < count; ++i) {
        if (!Room()) return true;
        const char* p = in.Take(recordBytes);
        if (!p) return false;
        put(RecordBytes(p));
        ++filled;
    }
    return true;
}

// Each text's string starts at its address in the pool and runs to the next NUL; an address
// outside the pool gives an empty string.
bool TJwcReader::ReadPool() {
    const qint64 size = qint64(h.sBufAdr2) - h.sBufAdr1;
    if (size <= 0) return true;
    QByteArray pool;
    if (size > in.Remaining() || !in.Bytes(size, pool)) return false;
    pool.append('\0');
    for (int i = 0; i < h.mojiCount; ++i) {
        TEntJwcMoji2& m = doc.EntMoji[i];
        const qint64 at = qint64(m.p) - h.sBufAdr1;
        if (at < 0 || at >= size) continue;
        m.s = DelCtrl(Text(pool.mid(at)));
    }
    return true;
}

bool TJwcReader::ReadNames() {
    for (TEntJwcLayer& l : doc.EntLay) {
        QByteArray b;
        if (!in.Bytes(kLayerNameBytes, b)) return false;
        l.name = DelCtrl(Text(b));
    }
    for (TEntJwcLayerGroup& g : doc.EntLgrp) {
        QByteArray b;
        if (!in.Bytes(kGroupNameBytes, b)) return false;
        g.name = DelCtrl(Text(b));
    }
    return true;
}

bool TJwcReader::ReadBody(int limit) {
    maxRecords = limit;
    const bool preview = limit >= 0;
    ReadTables();
    doc.EntLine.resize(Bounded(h.lineCount, kLineBytes));
    doc.EntArc.resize(Bounded(h.arcCount, kArcBytes));
    doc.EntMoji.resize(Bounded(h.mojiCount, kMojiBytes));
    doc.EntTen.resize(Bounded(h.tenCount, kTenBytes));
    const bool ok =
        Records(h.lineCount, kLineBytes, doc.lineN,
                [this](RecordBytes r) {
                    doc.EntLine[doc.lineN] = {
                        Unit(r.F32(0)), Unit(r.F32(4)), Unit(r.F32(8)), Unit(r.F32(12)), r.U8(16),
                        r.U8(17),       r.U8(18),       r.U8(19),       r.U8(20),        r.U8(21)};
                }) &&
        Records(h.arcCount, kArcBytes, doc.arcN,
                [this](RecordBytes r) {
                    doc.EntArc[doc.arcN] = {Unit(r.F32(0)),
                                            Unit(r.F32(4)),
                                            Unit(r.F32(8)),
                                            float(r.U16(12) / 10000.0),
                                            float(r.I32(14) / 65536.0),
                                            float(r.I32(18) / 65536.0),
                                            float(r.I32(22) / 65536.0),
                                            r.U8(26),
                                            r.U8(27),
                                            r.U8(28),
                                            r.U8(29),
                                            r.U8(30),
                                            r.U8(31)};
                }) &&
        Records(h.mojiCount, kMojiBytes, doc.mojiN, [this](RecordBytes r) {
            TEntJwcMoji2& m = doc.EntMoji[doc.mojiN];
            m = {Unit(r.F32(0)),
                 Unit(r.F32(4)),
                 Unit(r.F32(8)),
                 Unit(r.F32(12)),
                 r.U16(18) * 16 + r.U16(16),
                 r.U8(20),
                 r.U8(21),
                 r.U8(22),
                 r.U8(23),
                 QString()};
        });
    if (!ok) return false;
    if (preview) {
        for (TEntJwcLayer& l : doc.EntLay)
            l.name.clear();
        for (TEntJwcLayerGroup& g : doc.EntLgrp)
            g.name.clear();
    }
    if (!LimitPassed() && !ReadPool()) return false;
    const bool points = Records(h.tenCount, kTenBytes, doc.tenN, [this](RecordBytes r) {
        doc.EntTen[doc.tenN] = {Unit(r.F32(0)), Unit(r.F32(4)), r.U8(8),
                                r.U8(9),        r.U8(10),       r.U8(11)};
    });
    if (!points) return false;
    if (LimitPassed()) return true;
    return ReadNames();
}

void PublishTextVars(const TEntJwcHeader& h, const QString& FName) {
    CurFileName = FName;
    DrawTimeText.clear();
    MemoLine1 = DelCtrl(h.comment1);
    MemoRest = DelCtrl(h.comment2);
    MemoText = MemoRest.isEmpty() ? MemoLine1 : MemoLine1 + QChar(0x3000) + MemoRest;
    PrintScale = 1.0;
}

} // namespace

TJwcData::TJwcData() {
    DataInit();
}

TJwcData::~TJwcData() {
    DataFree();
}

void TJwcData::DataInit() {
    lineN = arcN = mojiN = tenN = 0;
    Enthd = TEntJwcHeader();
    EntVten.clear();
    EntMjtp.clear();
    EntLgrp.clear();
    EntLay.clear();
    EntLine.clear();
    EntArc.clear();
    EntMoji.clear();
    EntTen.clear();
}

void TJwcData::DataFree() {
    DataInit();
}

bool TJwcData::FileCheck(const QString& FName) const {
    return FileCheckBytes(ReadFileHead(FName, kSignature.size()));
}

bool TJwcData::FileCheckBytes(const QByteArray& bytes) const {
    return bytes.size() >= kSignature.size() &&
           SjisToStr(bytes.left(kSignature.size())) == QLatin1String(kSignature);
}

template <class ReadFn>
bool TJwcData::WithFile(const QString& FName, ReadFn read) {
    return ReadJwwFile(FName, read, [this] {
        DataInit();
        LastError = QString::fromLatin1(kJwwFileIoError);
        return false;
    });
}

bool TJwcData::FileHeaderIn(const QString& FName) {
    return WithFile(FName, [this](ByteCursor& in) { return ReadHeaderStream(in); });
}

bool TJwcData::FileHeaderInBytes(const QByteArray& bytes) {
    ByteCursor in(bytes);
    return ReadHeaderStream(in);
}

bool TJwcData::ReadHeaderStream(ByteCursor& in) {
    DataInit();
    LastError.clear();
    if (TJwcReader(*this, in).ReadHeader()) return true;
    LastError = QString::fromLatin1(kJwwFileIoError);
    return false;
}

bool TJwcData::FileIn(const QString& FName) {
    return WithFile(FName, [&](ByteCursor& in) { return ReadStream(in, FName, -1); });
}

bool TJwcData::FilePrevIn(const QString& FName, int ZMaxN) {
    return WithFile(FName, [&](ByteCursor& in) { return ReadStream(in, FName, qMax(ZMaxN, 0)); });
}

bool TJwcData::FileInBytes(const QByteArray& bytes, const QString& FName) {
    ByteCursor in(bytes);
    return ReadStream(in, FName, -1);
}

bool TJwcData::FilePrevInBytes(const QByteArray& bytes, int ZMaxN) {
    ByteCursor in(bytes);
    return ReadStream(in, QString(), qMax(ZMaxN, 0));
}

// ZMaxN < 0 reads the whole file. What was read before a failure stays.
bool TJwcData::ReadStream(ByteCursor& in, const QString& FName, int ZMaxN) {
    DataInit();
    LastError.clear();
    TJwcReader reader(*this, in);
    if (!reader.ReadHeader()) {
        LastError = QString::fromLatin1(kJwwFileIoError);
        return false;
    }
    const bool preview = ZMaxN >= 0;
    if (!preview) PublishTextVars(Enthd, FName);
    const bool ok = reader.ReadBody(ZMaxN);
    if (!ok) LastError = QString::fromLatin1(kJwwFileIoError);
    if (preview) {
        EntLine.resize(lineN);
        EntArc.resize(arcN);
        EntMoji.resize(mojiN);
        EntTen.resize(tenN);
        Enthd.lineCount = lineN;
        Enthd.arcCount = arcN;
        Enthd.mojiCount = mojiN;
        Enthd.tenCount = tenN;
    }
    return ok;
}
