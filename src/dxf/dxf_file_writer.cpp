/*
 * Turns one read-only model into DXF text and streams it to a QIODevice. The text is formatted
 * into the pair writer w_ and written out in chunks of about a megabyte. The constructor encodes
 * the table names once and maps TrueType fonts to styles. Write then reserves the fixed and
 * forward-referenced handles, formats the classes and tables, and counts the handles still to come
 * to get the header's seed. It writes the header through its own writer ahead of the buffered
 * text, then the blocks, entities and objects, and finally checks that the count was exact.
 */
#include "dxf/dxf_file_writer.h"

#include "common/string_utils.h"
#include "dxf/dxf_model.h"

#include <algorithm>

namespace {

// Every table name the writer repeats, encoded once; R12 upper-cases the names of line types,
// styles and blocks.
template <class T, class Name>
std::vector<QByteArray> EncodedNames(const QList<T>& table, const TDxfPairWriter& w, bool upper,
                                     Name name) {
    std::vector<QByteArray> out;
    out.reserve(size_t(table.size()));
    // The result keeps the table's order, so a model index picks its encoded name directly; with
    // upper set, UpperStr is applied before encoding.
    for (const T& e : table)
        out.push_back(w.EncodeText(upper ? UpperStr(name(e)) : name(e)));
    return out;
}

} // namespace

TDxfFileWriter::TDxfFileWriter(const TDXFmodel& m, const QString& src)
    : m_(m), src_(src), w_(m.Ver), r12_(m.Ver == 0), v2007_(m.Ver != 0 && m.Ver != 1),
      ltn_(std::max(m.Ltn, 1)), pointBlocks_(m) {
    // The model's pscale is used when Spa is below 1 or there is no deLgp entry; otherwise the
    // first deLgp entry's sc is used.
    scale_ = m.Spa < 1 || m.deLgp.isEmpty() ? m.pscale : m.deLgp[0].sc;
    ltypeNames_ = EncodedNames(m.ltps, w_, r12_, [](const TDXF_Ltype& e) { return e.nam; });
    layerNames_ = EncodedNames(m.lays, w_, false, [](const TDXF_Layer& e) { return e.nam; });
    styleNames_ = EncodedNames(m.msts, w_, r12_, [](const TDXF_Style& e) { return e.nam; });
    blockNames_ =
        EncodedNames(m.deBlockDef, w_, r12_, [](const TDXF_BlockDef& e) { return e.nam; });
    // Only a style whose fo1 ends in ".ttf" is mapped, keyed by the name without that suffix; the
    // contains check keeps the first style, so if styles 2 and 5 share "a.ttf", "a" maps to 2.
    for (int i = 0; i < int(m.msts.size()); ++i) {
        const QString& fo1 = m.msts[i].fo1;
        if (fo1.endsWith(QStringLiteral(".ttf")) && !styleOfFont_.contains(fo1.chopped(4)))
            styleOfFont_.insert(fo1.chopped(4), i);
    }
}

bool TDxfFileWriter::Write(QIODevice& out) {
    out_ = &out;
    // Handles 1 .. Ltn + 5 belong to objects written last under fixed numbers: the placeholder,
    // the layouts, the root and image dictionaries and the raster variables.
    next_ = ltn_ + 6;
    // These handles are taken before any text is formatted, because entities and objects written
    // earlier refer to the file entries and dictionaries before they appear.
    if (!r12_) {
        for (qsizetype k = 0; k < m_.deFList.size(); ++k)
            fileHandles_.push_back(NewHandle());
        dictionaries_ = Reserve(4);
    }

    // The classes and tables wait in the buffer for the header, which needs the handle seed.
    if (!r12_) Classes();
    Tables();
    const int defs = int(m_.deBlockDef.size());
    const int layouts = r12_ ? 1 : ltn_;
    // This adds two handles for each of the 1 + layouts + defs units, plus every entity handle the
    // selectors take. For example, next_ 20 with one layout and three definitions gives 20 + 2·5 =
    // 30 before the entities are counted.
    int seed = next_ + 2 * (1 + layouts + defs) + EntityHandles(m_.de, 0, false);
    for (int i = 2; i <= layouts; ++i)
        seed += EntityHandles(m_.de, i, false);
    for (const TDXF_BlockDef& d : m_.deBlockDef)
        seed += EntityHandles(d.dm, 0, true);

    // The header goes through a separate writer and is drained first. The classes and tables
    // already sit in w_, and the forced Drain after it keeps the file in section order.
    TDxfPairWriter head(m_.Ver);
    head.Text(999, m_.AppNam);
    Header(head, seed);
    if (head.Failed()) error_ = head.Error();
    if (!head.DrainTo(out)) error_ = out.errorString();
    Drain(true);

    Blocks();
    w_.Keyword(0, "SECTION");
    w_.Keyword(2, "ENTITIES");
    Entities(m_.de, 0, 0, false);
    EndSec();
    if (!r12_) Objects();
    w_.Keyword(0, "EOF");
    Drain(true);

    if (error_.isEmpty() && w_.Failed()) error_ = w_.Error();
    // Any writer that used a different number of handles than HandlesOf counted would leave
    // $HANDSEED wrong, and that shows up here as an error.
    if (error_.isEmpty() && next_ != seed)
        error_ = QStringLiteral("The DXF writer used %1 handles where it counted %2")
                     .arg(next_)
                     .arg(seed);
    return error_.isEmpty();
}

void TDxfFileWriter::Drain(bool force) {
    // Without force, the buffer is only written once it holds 1 << 20 bytes; a failed write keeps
    // the first error message.
    constexpr size_t kChunk = 1 << 20;
    if (!force && w_.Size() < kChunk) return;
    if (!w_.DrainTo(*out_) && error_.isEmpty()) error_ = out_->errorString();
}

void TDxfFileWriter::WriteOut(TDxfByteBuffer& bytes) {
    const auto size = qint64(bytes.size());
    // A short write records the device's error only when none is set yet, and the bytes are
    // cleared either way.
    if (out_->write(bytes.data(), size) != size && error_.isEmpty()) error_ = out_->errorString();
    bytes.clear();
}

// --- Handles and shared group lists

int TDxfFileWriter::NewHandle() {
    return next_++;
}

int TDxfFileWriter::Reserve(int n) {
    const int h = next_;
    next_ += n;
    return h;
}

void TDxfFileWriter::HandleGroup() {
    w_.Handle(5, quint64(NewHandle()));
}

// For R12 there is no handle, owner or subclass, and 0 is returned as the owner of the records.
int TDxfFileWriter::TableHead(std::string_view name, int count) {
    w_.Keyword(0, "TABLE");
    w_.Keyword(2, name);
    int t = 0;
    if (!r12_) {
        t = NewHandle();
        w_.Handle(5, quint64(t));
        w_.Handle(330, 0);
        w_.Keyword(100, "AcDbSymbolTable");
    }
    w_.Int(70, count);
    return t;
}

void TDxfFileWriter::RecordHead(std::string_view type, int t, std::string_view subclass) {
    w_.Keyword(0, type);
    if (r12_) return;
    HandleGroup();
    w_.Handle(330, quint64(t));
    w_.Keyword(100, "AcDbSymbolTableRecord");
    w_.Keyword(100, subclass);
}

void TDxfFileWriter::EndTab() {
    w_.Keyword(0, "ENDTAB");
}

void TDxfFileWriter::EndSec() {
    w_.Keyword(0, "ENDSEC");
}

void TDxfFileWriter::Point(int code, double x, double y) {
    w_.Real(code, x);
    w_.Real(code + 10, y);
    // The z value is always written as the literal "0.0", whatever the caller's data.
    w_.Keyword(code + 20, "0.0");
}

void TDxfFileWriter::ReactorBlock(int owner) {
    // The owner is written twice, once inside the reactor list and once as the plain 330 owner
    // after it.
    w_.Keyword(102, "{ACAD_REACTORS");
    w_.Handle(330, quint64(owner));
    w_.Keyword(102, "}");
    w_.Handle(330, quint64(owner));
}

// --- Names and tables the entities refer to

const QByteArray& TDxfFileWriter::LayerName(int lay) const {
    // A layer index out of range falls back to the first layer's name, or to the literal "0" when
    // the table is empty.
    static const QByteArray zero("0");
    if (lay >= 0 && lay < int(layerNames_.size())) return layerNames_[size_t(lay)];
    return layerNames_.empty() ? zero : layerNames_[0];
}

const QByteArray* TDxfFileWriter::LtypeName(int typ) const {
    // typ counts from 1, so typ 1 is ltypeNames_[0]; 0 or anything past the table means no line
    // type.
    return typ >= 1 && typ <= int(ltypeNames_.size()) ? &ltypeNames_[size_t(typ - 1)] : nullptr;
}

int TDxfFileWriter::StyleOf(const TDXF_Moji& e) const {
    int j = e.typ;
    // With mojistyle 1, an odd typ picks style 3 and an even one style 2; with mojistyle 2, the
    // font's first style is used, or 0 if the font has none. Any index outside styleNames_ becomes
    // 0, so typ 5 picks 3 but falls back to 0 when only three styles exist.
    if (m_.mojistyle == 1) j = e.typ % 2 != 0 ? 3 : 2;
    if (m_.mojistyle == 2) j = styleOfFont_.value(e.fo, 0);
    return j >= 0 && j < int(styleNames_.size()) ? j : 0;
}

bool TDxfFileWriter::Refers(int bln) const {
    return bln >= 0 && bln < int(blockNames_.size());
}
