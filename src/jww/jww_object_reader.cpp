#include "jww/jww_object_reader.h"

#include "common/huge_pages.h"
#include "common/numbers.h"

#include <bit>

// Fixed parts are copied byte for byte into the packed records.
static_assert(std::endian::native == std::endian::little);

namespace {

// Class names longer than the archive's work buffer are damage.
constexpr int kClassNameMax = 2048;

// Each array gets room for what the counting pass met, at once: growing it record by record
// would copy it again and again, and trimming it afterwards once more.
void Reserve(const TJwwEntityList& list, const std::array<qint64, kJwwEntityKinds>& counts) {
    ForEachKind(list, [&counts](const auto& kind) {
        using T = typename std::decay_t<decltype(kind)>::Record;
        kind.a->reserve(kind.a->size() + counts[JwwEntityType<T>() - 1]);
        AdviseHugePages(kind.a->constData(), std::size_t(kind.a->capacity()) * sizeof(T));
    });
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
const TJwwObjectReader::ClassEntry TJwwObjectReader::kClasses[kJwwEntityKinds] = {
    {"CDataSen", &TJwwObjectReader::ReadObject<TEntJwwLine>},
    {"CDataEnko", &TJwwObjectReader::ReadObject<TEntJwwEnko>},
    {"CDataTen", &TJwwObjectReader::ReadObject<TEntJwwTen>},
    {"CDataMoji", &TJwwObjectReader::ReadObject<TEntJwwMoji>},
    {"CDataSunpou", &TJwwObjectReader::ReadObject<TEntJwwSunpo>},
    {"CDataSolid", &TJwwObjectReader::ReadObject<TEntJwwSolid>},
    {"CDataBlock", &TJwwObjectReader::ReadObject<TEntJwwBlock>},
};

TJwwObjectReader::TJwwObjectReader(ByteCursor& in, int jwVer, TJwwReadReport& report, int maxPasses)
    : TJwwArchiveReader(in, jwVer, report), maxPasses(maxPasses) {}

void TJwwObjectReader::ReadTenTail(TEntJwwTen& r, double plainBairitsu) {
    if (r.att.nPenStyle == 100) {
        ReadRaw(&r, kTenFixedSize, sizeof r - kTenFixedSize);
        return;
    }
    r.nCode = 0;
    r.radKaitenKaku = 0;
    r.dBairitsu = plainBairitsu;
}

bool TJwwObjectReader::ReadRecord(TEntJwwLine& r) {
    return ReadFixed(r, sizeof r);
}

bool TJwwObjectReader::ReadRecord(TEntJwwEnko& r) {
    return ReadFixed(r, sizeof r);
}

bool TJwwObjectReader::ReadRecord(TEntJwwBlock& r) {
    return ReadFixed(r, sizeof r);
}

bool TJwwObjectReader::ReadRecord(TEntJwwTen& r) {
    if (!ReadFixed(r, kTenFixedSize)) return false;
    ReadTenTail(r, 1.0);
    return true;
}

bool TJwwObjectReader::ReadRecord(TEntJwwSolid& r) {
    if (!ReadFixed(r, kSolidFixedSize)) return false;
    if (r.att.nPenColor == 10)
        ReadRaw(&r, kSolidFixedSize, sizeof r - kSolidFixedSize);
    else
        r.Color = 0;
    return true;
}

bool TJwwObjectReader::ReadRecord(TEntJwwMoji& r) {
    if (!ReadFixed<TEntJwwMojiFix>(r, sizeof(TEntJwwMojiFix))) return false;
    r.strFontName = ReadText();
    r.str = ReadText();
    RepairMojiSize(r);
    return true;
}

// Only the text's fixed part and, in extended dimensions, the last point decide whether the
// dimension was read; a stream that ended earlier fails those too.
bool TJwwObjectReader::ReadRecord(TEntJwwSunpo& r) {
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

// A counting pass has no use for the texts: it passes over them undecoded.
QString TJwwObjectReader::ReadText() {
    if (!counting) return ReadStrClean();
    in.SkipStr();
    return {};
}

// A counting pass reads each record as the real read will, so that both stop at the same damage,
// and only counts it. A record is appended once read whole, so that a damaged one takes no room.
template <class T>
void TJwwObjectReader::ReadObject(Target& target, int type) {
    T rec;
    if (!ReadRecord(rec)) {
        Fail(kFileIoError);
        return;
    }
    if (counting) {
        ++(*counting)[type - 1];
        return;
    }
    const TJwwEntityArray<T, false>& kind = target.list.Kind<T>();
    QVector<T>& a = *kind.a;
    a.append(std::move(rec));
    *kind.n = int(a.size());
    QVector<TEntJwwNo>& order = *target.list.order;
    if (target.orderUsed < order.size()) order[target.orderUsed++] = {type, *kind.n - 1};
}

bool TJwwObjectReader::ReadClassName(QByteArray& name) {
    std::uint16_t schema = 0;
    std::uint16_t len = 0;
    in.U16(schema);
    if (!in.U16(len) || len >= kClassNameMax) return Fail(kFileIoError);
    if (!in.Bytes(len, name)) return Fail(kFileIoError);
    return true;
}

int TJwwObjectReader::TagFailed() {
    Fail(kFileIoError);
    return kTagFailed;
}

// The entity class a tag selects (index into kClasses), kNoClass or kTagFailed.
int TJwwObjectReader::ReadTag() {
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
bool TJwwObjectReader::ReadObjects(Target& target, qint64 n) {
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

// The kinds of the next n objects: a pass over them as the real read makes, after which the
// stream, the class map and the report are back where they were. The counts are of records
// really present, so they can size arrays whatever the file's own counts claim.
bool TJwwObjectReader::CountObjects(Target& target, qint64 n, KindCounts& counts) {
    const qint64 start = in.Pos();
    const auto index = classIndex;
    const qint64 runningBefore = running, passesBefore = passes;
    const TJwwReadReport reportBefore = report;
    counting = &counts;
    ReadObjects(target, n);
    counting = nullptr;
    classIndex = index;
    running = runningBefore;
    passes = passesBefore;
    report = reportBefore;
    return in.Seek(start);
}

// The order count becomes the list's length: the stored count, or what the rest of the file
// could hold. The order list gets that many entries; each kind's array is sized once, to the
// records of that kind present.
bool TJwwObjectReader::ReadObjectList(Target& target, std::uint32_t count) {
    bool clamped = false;
    const qint64 bounded = BoundedCount(count, MinObjectBytes(AttrSize()), clamped);
    *target.list.orderCount = int(bounded);
    // Advised before its pages are first touched, which sizing it does.
    QVector<TEntJwwNo>& order = *target.list.order;
    order = QVector<TEntJwwNo>();
    order.reserve(bounded);
    AdviseHugePages(order.constData(), std::size_t(bounded) * sizeof(TEntJwwNo));
    order.resize(bounded);
    KindCounts counts{};
    if (!CountObjects(target, bounded, counts)) return Fail(kFileIoError);
    Reserve(target.list, counts);
    if (!ReadObjects(target, bounded)) return false;
    return clamped ? Fail(kFileIoError) : true;
}

bool TJwwObjectReader::ReadEntityList(const TJwwEntityList& target) {
    std::uint32_t count = 0;
    if (!in.ReadCount(count)) return Fail(kFileIoError);
    Target t{target};
    return ReadObjectList(t, count);
}

bool TJwwObjectReader::ReadBlockDefList(QVector<TEntJwwBlockDef>& defs, int& defN) {
    if (LimitReached()) return true;
    std::uint32_t count = 0;
    if (!in.ReadCount(count)) return Fail(kFileIoError);
    bool clamped = false;
    const qint64 n = BoundedCount(count, MinBlockDefBytes(AttrSize()), clamped);
    defN = int(n);
    defs = QVector<TEntJwwBlockDef>(n);
    for (qint64 d = 0; d < n && !LimitReached(); ++d)
        if (!ReadBlockDef(defs[d], int(d + 1))) return false;
    return clamped ? Fail(kFileIoError) : true;
}

// The definition's class tag carries nothing the reader needs; its name is not checked.
bool TJwwObjectReader::ReadBlockDef(TEntJwwBlockDef& def, int position) {
    std::uint16_t tag = 0;
    if (!in.U16(tag)) return Fail(kFileIoError);
    if (tag == 0xFFFF) {
        QByteArray name;
        if (!ReadClassName(name)) return false;
        ++running;
    } else if (tag == 0x7FFF) {
        in.Skip(4);
    }
    if (!ReadFixed<TEntJwwBlockDefFix>(def, sizeof(TEntJwwBlockDefFix))) return Fail(kFileIoError);
    if (def.dtime >= 0x80000000u) {
        in.Skip(8);
        def.dtime = Cardinal(position);
    }
    def.strName = ReadStrClean();
    std::uint32_t count = 0;
    if (!in.ReadCount(count)) return Fail(kFileIoError);
    ++running;
    Target target{EntitiesOf(def)};
    return ReadObjectList(target, count);
}
