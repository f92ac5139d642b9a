#include "jww/jww_reader.h"

#include "common/numbers.h"

#include <bit>
#include <cstring>
#include <type_traits>

// Fixed parts are copied byte for byte into the packed records.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr int kModelStep = 1000;
constexpr int kBlockDefStep = 500;
// Class names longer than the archive's work buffer are damage.
constexpr int kClassNameMax = 2048;

template <class T>
EntitySlots<T> Slots(QVector<T>& a, int& n) {
    return {&a, &n};
}

EntityTarget ModelTarget(TJwwData& d) {
    return {{Slots(d.EntLine, d.EntLineN), Slots(d.EntEnko, d.EntEnkoN), Slots(d.EntTen, d.EntTenN),
             Slots(d.EntMoji, d.EntMojiN), Slots(d.EntSunpo, d.EntSunpoN),
             Slots(d.EntSolid, d.EntSolidN), Slots(d.EntBlock, d.EntBlockN)},
            &d.EntNo,
            0,
            kModelStep};
}

EntityTarget DefTarget(TEntJwwBlockDef& d) {
    return {{Slots(d.mLine, d.mLineN), Slots(d.mEnko, d.mEnkoN), Slots(d.mTen, d.mTenN),
             Slots(d.mMoji, d.mMojiN), Slots(d.mSunpo, d.mSunpoN), Slots(d.mSolid, d.mSolidN),
             Slots(d.mBlock, d.mBlockN)},
            &d.mNo,
            0,
            kBlockDefStep};
}

void Trim(EntityTarget& t) {
    std::apply([](auto&... kind) { ((kind.a->resize(*kind.n), kind.a->squeeze()), ...); }, t.kinds);
}

void RepairMojiSize(TEntJwwMojiFix& m) {
    if (!IsFiniteVal(m.dSizeX)) m.dSizeX = 3.0;
    if (!IsFiniteVal(m.dSizeY)) m.dSizeY = 3.0;
    if (!IsFiniteVal(m.dKankaku)) m.dKankaku = 0;
}

// Files before the extended dimensions give each part the dimension's attribute.
void FillOldSunpoParts(TEntJwwSunpo& r) {
    r.bSxfMode = 0;
    TEntJwwLine line;
    line.att = r.att;
    r.Ho1 = r.Ho2 = line;
    TEntJwwTen ten;
    ten.att = r.att;
    ten.att.nPenStyle = 0;
    r.Te1 = r.Te2 = r.Kt1 = r.Kt2 = ten;
}

// The smallest object: a short tag and a point without marker.
qint64 MinObjectBytes(int attrSize) {
    return 2 + attrSize + 20;
}

// A short tag, the fixed part, an empty name and a short count.
qint64 MinBlockDefBytes(int attrSize) {
    return 2 + attrSize + 12 + 1 + 2;
}

} // namespace

// The entity classes in the order of their type codes 1..7.
const TJwwReader::ClassEntry TJwwReader::kClasses[7] = {
    {"CDataSen", &TJwwReader::ReadObject<TEntJwwLine>},
    {"CDataEnko", &TJwwReader::ReadObject<TEntJwwEnko>},
    {"CDataTen", &TJwwReader::ReadObject<TEntJwwTen>},
    {"CDataMoji", &TJwwReader::ReadObject<TEntJwwMoji>},
    {"CDataSunpou", &TJwwReader::ReadObject<TEntJwwSunpo>},
    {"CDataSolid", &TJwwReader::ReadObject<TEntJwwSolid>},
    {"CDataBlock", &TJwwReader::ReadObject<TEntJwwBlock>},
};

// A count that the rest of the file cannot hold is cut to what it could; the read then fails
// after taking what is there. One partly stored object is allowed for.
qint64 TJwwReader::BoundedCount(std::uint32_t count, qint64 minBytes, bool& clamped) const {
    const qint64 bound = in.Remaining() / minBytes + 1;
    clamped = count > bound;
    return clamped ? bound : qint64(count);
}

bool TJwwReader::ReadRaw(void* dst, std::size_t offset, std::size_t size) {
    const char* p = in.Take(qsizetype(size));
    if (!p) return false;
    std::memcpy(static_cast<char*>(dst) + offset, p, size);
    return true;
}

// Files before the 15-byte attribute lack nPenWidth: two zero bytes go after the seventh byte.
template <class T>
bool TJwwReader::ReadFixed(T& rec, std::size_t size) {
    static_assert(std::is_trivially_copyable_v<T>);
    T fixed;
    if (Has(JwwFeature::Attr15)) {
        if (!ReadRaw(&fixed, 0, size)) return false;
    } else {
        const char* p = in.Take(qsizetype(size - 2));
        if (!p) return false;
        auto* bytes = reinterpret_cast<char*>(&fixed);
        std::memcpy(bytes, p, 7);
        std::memset(bytes + 7, 0, 2);
        std::memcpy(bytes + 9, p + 7, size - 9);
    }
    rec = fixed;
    return true;
}

void TJwwReader::ReadTenTail(TEntJwwTen& r, double plainBairitsu) {
    if (r.att.nPenStyle == 100) {
        ReadRaw(&r, kTenFixedSize, sizeof r - kTenFixedSize);
        return;
    }
    r.nCode = 0;
    r.radKaitenKaku = 0;
    r.dBairitsu = plainBairitsu;
}

bool TJwwReader::ReadRecord(TEntJwwLine& r) {
    return ReadFixed(r, sizeof r);
}

bool TJwwReader::ReadRecord(TEntJwwEnko& r) {
    return ReadFixed(r, sizeof r);
}

bool TJwwReader::ReadRecord(TEntJwwBlock& r) {
    return ReadFixed(r, sizeof r);
}

bool TJwwReader::ReadRecord(TEntJwwTen& r) {
    if (!ReadFixed(r, kTenFixedSize)) return false;
    ReadTenTail(r, 1.0);
    return true;
}

bool TJwwReader::ReadRecord(TEntJwwSolid& r) {
    if (!ReadFixed(r, kSolidFixedSize)) return false;
    if (r.att.nPenColor == 10)
        ReadRaw(&r, kSolidFixedSize, sizeof r - kSolidFixedSize);
    else
        r.Color = 0;
    return true;
}

bool TJwwReader::ReadRecord(TEntJwwMoji& r) {
    if (!ReadFixed<TEntJwwMojiFix>(r, sizeof(TEntJwwMojiFix))) return false;
    r.strFontName = ReadStrClean();
    r.str = ReadStrClean();
    RepairMojiSize(r);
    return true;
}

// Only the text's fixed part and, in extended dimensions, the last point decide whether the
// dimension was read; a stream that ended earlier fails those too.
bool TJwwReader::ReadRecord(TEntJwwSunpo& r) {
    ReadFixed(r.att, sizeof r.att);
    ReadFixed(r.Sen, sizeof r.Sen);
    if (!ReadRecord(r.Moji)) return false;
    if (!Has(JwwFeature::SunpoSxf)) {
        FillOldSunpoParts(r);
        return true;
    }
    in.U16(r.bSxfMode);
    ReadFixed(r.Ho1, sizeof r.Ho1);
    ReadFixed(r.Ho2, sizeof r.Ho2);
    bool ok = true;
    for (TEntJwwTen* t : {&r.Te1, &r.Te2, &r.Kt1, &r.Kt2}) {
        ok = ReadFixed(*t, kTenFixedSize);
        if (ok) ReadTenTail(*t, 0);
    }
    return ok;
}

template <class T>
void TJwwReader::ReadObject(EntityTarget& target, int type) {
    EntitySlots<T>& kind = std::get<EntitySlots<T>>(target.kinds);
    QVector<T>& a = *kind.a;
    int& n = *kind.n;
    if (n >= a.size()) a.resize((n / target.step + 1) * target.step);
    T& rec = a[n];
    rec = T();
    ++n;
    if (!ReadRecord(rec)) {
        --n;
        Fail(kJwwFileIoError);
        return;
    }
    if (target.orderUsed < target.order->size())
        (*target.order)[target.orderUsed++] = {type, n - 1};
}

bool TJwwReader::ReadClassName(QByteArray& name) {
    std::uint16_t schema = 0;
    std::uint16_t len = 0;
    in.U16(schema);
    if (!in.U16(len) || len >= kClassNameMax) return Fail(kJwwFileIoError);
    if (!in.Bytes(len, name)) return Fail(kJwwFileIoError);
    return true;
}

int TJwwReader::TagFailed() {
    Fail(kJwwFileIoError);
    return kTagFailed;
}

// The entity class a tag selects (index into kClasses), kNoClass or kTagFailed.
int TJwwReader::ReadTag() {
    std::uint16_t tag = 0;
    if (!in.U16(tag)) return TagFailed();
    if (tag == 0xFFFF) {
        QByteArray name;
        if (!ReadClassName(name)) return kTagFailed;
        for (int c = 0; c < int(classIndex.size()); ++c) {
            if (name != kClasses[c].name) continue;
            classIndex[c] = running++;
            return c;
        }
        return TagFailed();
    }
    qint64 index = qint64(tag) - 0x8000;
    if (tag == 0x7FFF) {
        std::uint32_t v = 0;
        if (!in.U32(v)) return TagFailed();
        index = v >= 0x80000000u ? v - 0x80000000u : v;
    }
    for (int c = 0; c < int(classIndex.size()); ++c)
        if (classIndex[c] != 0 && classIndex[c] == index) return c;
    return kNoClass;
}

// Every object of a known class counts and advances the running index, read or not; a tag
// that selects no class is passed over.
bool TJwwReader::ReadObjects(EntityTarget& target, qint64 n) {
    qint64 taken = 0;
    while (taken < n && !LimitReached()) {
        ++passes;
        const int cls = ReadTag();
        if (cls == kTagFailed) return false;
        if (cls == kNoClass) continue;
        (this->*kClasses[cls].read)(target, cls + 1);
        ++taken;
        ++running;
    }
    return true;
}

// n becomes the list's length: the stored count, or what the rest of the file could hold. The
// order list gets that many entries, and the arrays end trimmed to their counts.
bool TJwwReader::ReadObjectList(EntityTarget& target, std::uint32_t count, int& n) {
    bool clamped = false;
    const qint64 bounded = BoundedCount(count, MinObjectBytes(AttrSize()), clamped);
    n = int(bounded);
    target.order->resize(bounded);
    const bool ok = ReadObjects(target, bounded);
    Trim(target);
    if (!ok) return false;
    return clamped ? Fail(kJwwFileIoError) : true;
}

bool TJwwReader::CheckComplete() {
    return in.Failed() ? Fail(kJwwFileIoError) : true;
}

bool TJwwReader::ReadEntityList() {
    std::uint32_t count = 0;
    if (!in.ReadCount(count)) return Fail(kJwwFileIoError);
    doc.Enthd.n2 = 0;
    doc.EntBlockDefN = 0;
    EntityTarget target = ModelTarget(doc);
    return ReadObjectList(target, count, doc.Enthd.n1);
}

bool TJwwReader::ReadBlockDefList() {
    if (LimitReached()) return true;
    std::uint32_t count = 0;
    if (!in.ReadCount(count)) return Fail(kJwwFileIoError);
    bool clamped = false;
    const qint64 n = BoundedCount(count, MinBlockDefBytes(AttrSize()), clamped);
    doc.Enthd.n2 = doc.EntBlockDefN = int(n);
    doc.EntBlockDef.resize(n);
    for (qint64 d = 0; d < n && !LimitReached(); ++d)
        if (!ReadBlockDef(doc.EntBlockDef[d], int(d + 1))) return false;
    return clamped ? Fail(kJwwFileIoError) : true;
}

// The definition's class tag carries nothing the reader needs; its name is not checked.
bool TJwwReader::ReadBlockDef(TEntJwwBlockDef& def, int position) {
    std::uint16_t tag = 0;
    if (!in.U16(tag)) return Fail(kJwwFileIoError);
    if (tag == 0xFFFF) {
        QByteArray name;
        if (!ReadClassName(name)) return false;
        ++running;
    } else if (tag == 0x7FFF) {
        in.Skip(4);
    }
    if (!ReadFixed<TEntJwwBlockDefFix>(def, sizeof(TEntJwwBlockDefFix)))
        return Fail(kJwwFileIoError);
    if (def.dtime >= 0x80000000u) {
        in.Skip(8);
        def.dtime = Cardinal(position);
    }
    def.strName = ReadStrClean();
    std::uint32_t count = 0;
    if (!in.ReadCount(count)) return Fail(kJwwFileIoError);
    ++running;
    EntityTarget target = DefTarget(def);
    return ReadObjectList(target, count, def.N);
}
