/*
 * Writes entity lists and block definitions as one object stream, where each object is a class tag
 * followed by its fields. A class is written by name the first time and by index after that. The
 * counter `running` gives every tag and every object a place in the archive, so those indices
 * match the positions a reader counts. An entity list is written as a count, then its objects in
 * drawing order, and ObjectCount must agree with WriteObjects on the number of objects. The fixed
 * parts of a record are copied as raw bytes after its attribute, and only referenced definitions
 * are written.
 */
#include "jww/jww_object_writer.h"

#include "common/file_utils.h"
#include "common/string_utils.h"

#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <type_traits>

// Fixed parts are copied byte for byte from the packed records.
static_assert(std::endian::native == std::endian::little);

namespace {

// In the order of the writer's class map: the entity classes by type code, then the definitions.
constexpr const char* kClassNames[] = {"CDataSen",    "CDataEnko",  "CDataTen",   "CDataMoji",
                                       "CDataSunpou", "CDataSolid", "CDataBlock", "CDataList"};

// Indices up to this value fit a 16-bit tag with the top bit set; larger ones take the 0x7FFF
// escape followed by a 32-bit index.
constexpr qint64 kShortTagMax = 32766;
// A dimension split for an older version becomes itself and six plain objects.
constexpr int kSplitObjects = 7;

// Texts that start with this prefix are pictures, and the part up to the first comma is the
// picture's path.
const QString kPicture = QStringLiteral("^@BM");
const QString kPictureTemp = QStringLiteral("^@BM%temp%");

// The picture-text options of FileOutOpt, on a string that has been through DelBreaks.
QString PictureTextOut(QString s, int opt) {
    // With the temp option, "^@BM%temp%x.bmp,rest" becomes "^@BMx.bmp,rest".
    if ((opt & kJwwOutPictureTemp) && s.startsWith(kPictureTemp))
        s = kPicture + s.mid(kPictureTemp.size());
    const qsizetype comma = s.indexOf(u',');
    // With the name option, the path between the prefix and the first comma is replaced by
    // NameOf(path) and the text from the comma on is kept; a text without a comma is left
    // unchanged.
    if ((opt & kJwwOutPictureName) && s.startsWith(kPicture) && comma >= 0) {
        const QString path = s.mid(kPicture.size(), comma - kPicture.size());
        s = kPicture + NameOf(path) + s.mid(comma);
    }
    return s;
}

} // namespace

TJwwObjectWriter::TJwwObjectWriter(ByteSink& out, int ver, int opt, QString& error, int docVer,
                                   BlockNumber blockNumber)
    : TJwwArchiveWriter(out, ver, opt, error), docVer(docVer), blockNumber(std::move(blockNumber)) {
}

// The attribute is already written by WriteAttr, so copying starts right after it; size must be at
// least sizeof(TEntJwwAttr), and the packed layout must match the file's byte order, which the
// static_assert above checks.
template <class T>
void TJwwObjectWriter::Rest(const T& r, std::size_t size) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const char*>(&r);
    out.Bytes(QByteArray(bytes + sizeof(TEntJwwAttr), qsizetype(size - sizeof(TEntJwwAttr))));
}

void TJwwObjectWriter::Fields(const TEntJwwLine& r) {
    WriteAttr(r.att, kJwwLine);
    Rest(r, sizeof r);
}

void TJwwObjectWriter::Fields(const TEntJwwEnko& r) {
    WriteAttr(r.att, kJwwEnko);
    Rest(r, sizeof r);
}

void TJwwObjectWriter::Fields(const TEntJwwTen& r) {
    const TEntJwwAttr a = WriteAttr(r.att, kJwwTen);
    // Only a point whose written attribute has pen style 100 (a marker) writes the whole record;
    // any other point stops at kTenFixedSize and drops the marker fields.
    Rest(r, a.nPenStyle == 100 ? sizeof r : kTenFixedSize);
}

void TJwwObjectWriter::MojiFields(const TEntJwwMoji& r, const QString& str) {
    WriteAttr(r.att, kJwwMoji);
    // The copy holds only the fixed part, so the text sizes can be limited without touching r; the
    // font name and the text follow as strings.
    TEntJwwMojiFix fixed = r;
    fixed.dSizeX = LimitedTextSize(fixed.dSizeX);
    fixed.dSizeY = LimitedTextSize(fixed.dSizeY);
    Rest(fixed, sizeof fixed);
    WriteStr(DelBreaks(r.strFontName));
    WriteStr(str);
}

void TJwwObjectWriter::Fields(const TEntJwwMoji& r) {
    // Only plain texts go through the picture options; the text of a dimension (153) is only
    // passed through DelBreaks.
    MojiFields(r, PictureTextOut(DelBreaks(r.str), opt));
}

void TJwwObjectWriter::Fields(const TEntJwwSunpo& r) {
    WriteAttr(r.att, kJwwSunpo);
    Fields(r.Sen);
    MojiFields(r.Moji, DelBreaks(r.Moji.str));
    // Targets without SunpoSxf stop after the line and the text; WriteObjects then writes the
    // extended parts as objects of their own whenever Splits holds.
    if (!Has(JwwFeature::SunpoSxf)) return;
    out.U16(r.bSxfMode);
    Fields(r.Ho1);
    Fields(r.Ho2);
    for (const TEntJwwTen& t : {r.Te1, r.Te2, r.Kt1, r.Kt2})
        Fields(t);
}

void TJwwObjectWriter::Fields(const TEntJwwSolid& r) {
    const TEntJwwAttr a = WriteAttr(r.att, kJwwSolid);
    // Only pen colour 10 carries its own colour, so only then is the whole record written; other
    // solids stop at kSolidFixedSize.
    Rest(r, a.nPenColor == 10 ? sizeof r : kSolidFixedSize);
}

void TJwwObjectWriter::Fields(const TEntJwwBlock& r) {
    WriteAttr(r.att, kJwwBlock);
    // The bytes before nNumber are copied as they are, and the number goes through blockNumber so
    // that references match the renumbered definitions.
    Rest(r, offsetof(TEntJwwBlock, nNumber));
    out.U32(blockNumber(r.nNumber));
}

// A class is introduced by name the first time, and referred to by its index after that.
void TJwwObjectWriter::WriteClassTag(Class c) {
    // A new class writes the 0xFFFF marker, the version, the name's length and the name, then
    // takes the current running index for its tag. For example, at running 1 the class gets index
    // 1, and its object moves running to 3.
    const qint64 index = classIndex[c];
    if (index == 0) {
        const QByteArray name(kClassNames[c]);
        out.U16(0xFFFF);
        out.U16(std::uint16_t(ver));
        out.U16(std::uint16_t(name.size()));
        out.Bytes(name);
        classIndex[c] = running++;
    } else if (index <= kShortTagMax) {
        // Example: index 5 is written as 0x8005, while index 40000 is written as 0x7FFF followed
        // by 0x80009C40.
        out.U16(std::uint16_t(0x8000 | index));
    } else {
        out.U16(0x7FFF);
        out.U32(0x80000000u | std::uint32_t(index));
    }
}

template <class T>
void TJwwObjectWriter::WriteObject(Class c, const T& r) {
    WriteClassTag(c);
    Fields(r);
    // Each object takes one index after its tag, so a newly introduced class uses two indices.
    ++running;
}

// Versions before the extended dimensions cannot hold its parts; they are kept as objects of
// their own.
bool TJwwObjectWriter::Splits(const TEntJwwSunpo& r) const {
    // A dimension is split only when the target lacks SunpoSxf, the source version had it, and the
    // dimension is in SXF mode.
    return !Has(JwwFeature::SunpoSxf) && JwwHas(docVer, JwwFeature::SunpoSxf) && r.bSxfMode != 0;
}

qint64 TJwwObjectWriter::ObjectCount(const TJwwConstEntityList& list) const {
    qint64 n = 0;
    ForEachInOrder(list, [&](const auto& r) {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, TEntJwwSunpo>)
            n += Splits(r) ? kSplitObjects : 1;
        else
            ++n;
    });
    return n;
}

void TJwwObjectWriter::WriteObjects(const TJwwConstEntityList& list) {
    ForEachInOrder(list, [this](const auto& r) {
        using T = std::decay_t<decltype(r)>;
        // Type codes start at 1 in the order of kClassNames, so type code 1 maps to kSen.
        WriteObject(Class(JwwEntityType<T>() - 1), r);
        if constexpr (std::is_same_v<T, TEntJwwSunpo>) {
            if (!Splits(r)) return;
            WriteObject(kSen, r.Ho1);
            WriteObject(kSen, r.Ho2);
            WriteObject(kTen, r.Te1);
            WriteObject(kTen, r.Te2);
            // The measured points are written as temporary points; a copy is changed, so the
            // record itself stays as it is.
            for (TEntJwwTen measured : {r.Kt1, r.Kt2}) {
                measured.bKariten = 1;
                WriteObject(kTen, measured);
            }
        }
    });
}

void TJwwObjectWriter::WriteEntityList(const TJwwConstEntityList& list) {
    WriteCount(ObjectCount(list));
    WriteObjects(list);
}

void TJwwObjectWriter::WriteBlockDefList(QVector<TEntJwwBlockDef>& defs, int defN) {
    // defN is clamped to 0..defs.size(), and the count written covers only the referenced
    // definitions, matching what the loop writes.
    const int n = std::clamp(defN, 0, int(defs.size()));
    const auto referenced = [](const TEntJwwBlockDef& d) { return d.ref_flag; };
    WriteCount(std::count_if(defs.begin(), defs.begin() + n, referenced));
    for (int d = 0; d < n; ++d)
        if (defs[d].ref_flag) WriteBlockDef(defs[d]);
}

// A definition time with its top bit set announces eight more bytes, which the reader skips.
void TJwwObjectWriter::WriteBlockDef(TEntJwwBlockDef& def) {
    WriteClassTag(kList);
    WriteAttr(def.att, kJwwAttrBlockDef);
    out.U32(blockNumber(def.nNumber));
    out.U32(def.bRefferd);
    out.U32(def.dtime);
    // The eight bytes after the time are written as zeros.
    if (def.dtime & 0x80000000u) out.Bytes(QByteArray(8, '\0'));
    WriteStr(DelBreaks(def.strName));
    // mNo is cut to N only when N lies within its size; this change to def is why the list is not
    // const.
    if (def.N >= 0 && def.N < def.mNo.size()) def.mNo.resize(def.N);
    const TJwwConstEntityList list = EntitiesOf(std::as_const(def));
    WriteCount(ObjectCount(list));
    // The definition takes its own index here, after its fields and before its contents, so its
    // entities are numbered after it.
    ++running;
    WriteObjects(list);
}
