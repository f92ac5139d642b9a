/*
 * Writes the TABLES and BLOCKS sections of a DXF export from the model m_, leaving out many groups
 * when r12_ is set and adding viewport and block-record groups when v2007_ is set. Tables must run
 * before Blocks. BlockRecordTable keeps the block-record table's handle in blockRecords_, and
 * Blocks derives every block's owner from it by counting records in the same order. Handles come
 * from the shared counter next_, and StyleTable reports the first style's handle so that the
 * dimension styles can point at it. Fixed and FixedRange write groups whose values are given as
 * ready text.
 */
#include "common/file_utils.h"
#include "common/string_utils.h"
#include "dxf/dxf_file_writer.h"
#include "dxf/dxf_model.h"

namespace {

constexpr const char* kAppIds[] = {"ACAD",           "ACAD_PSEXT",         "AcadAnnoPO",
                                   "AcadAnnotative", "ACAD_DSTYLE_DIMJAG", "ACAD_DSTYLE_DIMTALN",
                                   "ACAD_MLEADERVER"};

// The extended data that marks a text or dimension style annotative.
constexpr TDxfGroup kAnnotativeData[] = {{1001, "AcadAnnotative"},
                                         {1000, "AnnotativeData"},
                                         {1002, "{"},
                                         {1070, "1"},
                                         {1070, "1"},
                                         {1002, "}"}};

} // namespace

// Writes each group from begin up to but not including end, in order; an empty range writes
// nothing.
void TDxfFileWriter::FixedRange(const TDxfGroup* begin, const TDxfGroup* end) {
    for (const TDxfGroup* g = begin; g != end; ++g)
        w_.Fixed(g->code, g->value);
}

// The tables always come in one order: VPORT, LTYPE, LAYER, STYLE, VIEW, UCS, APPID, DIMSTYLE and,
// outside R12, BLOCK_RECORD. VIEW and UCS are written with no records.
void TDxfFileWriter::Tables() {
    w_.Keyword(0, "SECTION");
    w_.Keyword(2, "TABLES");

    const int vport = TableHead("VPORT", 1);
    RecordHead("VPORT", vport, "AcDbViewportTableRecord");
    w_.Keyword(2, "*Active");
    w_.Int(70, 0);
    Fixed({{10, "0.0"}, {20, "0.0"}, {11, "1.0"}, {21, "1.0"}});
    // The view centre is half the paper size in drawing units: a 420 by 297 sheet at scale_ 1
    // gives 210, 148.5.
    w_.Real(12, m_.papx / 2 * scale_);
    w_.Real(22, m_.papy / 2 * scale_);
    Fixed({{13, "0.0"},
           {23, "0.0"},
           {14, "10.0"},
           {24, "10.0"},
           {15, "10.0"},
           {25, "10.0"},
           {16, "0.0"},
           {26, "0.0"},
           {36, "1.0"},
           {17, "0.0"},
           {27, "0.0"},
           {37, "0.0"}});
    // The view height is the scaled paper height. The aspect ratio is width over height, with no
    // scale because it would cancel: for the same sheet 297 and about 1.414.
    w_.Real(40, m_.papy * scale_);
    w_.Real(41, m_.papx / m_.papy);
    Fixed({{42, "50.0"},
           {43, "0.0"},
           {44, "0.0"},
           {50, "0.0"},
           {51, "0.0"},
           {71, "0"},
           {72, "1000"},
           {73, "1"},
           {74, "3"},
           {75, "0"},
           {76, "0"},
           {77, "0"},
           {78, "0"}});
    // These groups are left out of R12, whose record ends with group 78.
    if (!r12_)
        Fixed({{281, "0"},
               {65, "1"},
               {110, "0.0"},
               {120, "0.0"},
               {130, "0.0"},
               {111, "1.0"},
               {121, "0.0"},
               {131, "0.0"},
               {112, "0.0"},
               {122, "1.0"},
               {132, "0.0"},
               {79, "0"},
               {146, "0.0"}});
    // The visual style (348) is left out: no such object is written.
    if (v2007_)
        Fixed({{60, "2"},
               {61, "5"},
               {292, "1"},
               {282, "1"},
               {141, "0.0"},
               {142, "0.0"},
               {63, "250"},
               {421, "3355443"}});
    EndTab();

    LtypeTable();
    LayerTable();
    // StyleTable returns the first style record's handle (0 for R12), which DimStyleTable needs,
    // so the style table must be written first.
    const int styleRecord = StyleTable();
    TableHead("VIEW", 0);
    EndTab();
    TableHead("UCS", 0);
    EndTab();
    // The count comes from kAppIds itself, so it always equals the number of records the loop
    // writes, 7.
    const int appid = TableHead("APPID", int(std::size(kAppIds)));
    for (const char* name : kAppIds) {
        RecordHead("APPID", appid, "AcDbRegAppTableRecord");
        // R12 gets the application names in upper case.
        w_.Keyword(2, r12_ ? QByteArray(name).toUpper().constData() : name);
        w_.Int(70, 0);
    }
    EndTab();
    DimStyleTable(styleRecord);
    if (!r12_) BlockRecordTable();
    EndSec();
}

void TDxfFileWriter::LtypeTable() {
    // Outside R12 the table holds two records more, ByBlock and ByLayer, written before the
    // model's line types with an empty description and no pattern elements.
    const int t = TableHead("LTYPE", int(m_.ltps.size()) + (r12_ ? 0 : 2));
    if (!r12_) {
        for (const char* name : {"ByBlock", "ByLayer"}) {
            RecordHead("LTYPE", t, "AcDbLinetypeTableRecord");
            w_.Keyword(2, name);
            Fixed({{70, "0"}, {3, ""}, {72, "65"}, {73, "0"}, {40, "0.0"}});
        }
    }
    for (int i = 0; i < int(m_.ltps.size()); ++i) {
        const TDXF_Ltype& l = m_.ltps[i];
        RecordHead("LTYPE", t, "AcDbLinetypeTableRecord");
        // ltypeNames_ is read by the same index, so it must hold at least as many names as
        // m_.ltps.
        w_.Encoded(2, ltypeNames_[size_t(i)]);
        w_.Int(70, 0);
        w_.Text(3, l.exp);
        w_.Int(72, 65);
        // Group 73 counts the pattern elements and 40 is the pattern length as the model stores
        // it. Each element is one 49 group, followed outside R12 by a 74 of 0.
        w_.Int(73, int(l.pt.size()));
        w_.Real(40, l.pl);
        for (double v : l.pt) {
            w_.Real(49, v);
            if (!r12_) w_.Int(74, 0);
        }
    }
    EndTab();
}

void TDxfFileWriter::LayerTable() {
    const int t = TableHead("LAYER", int(m_.lays.size()));
    for (int i = 0; i < int(m_.lays.size()); ++i) {
        const TDXF_Layer& l = m_.lays[i];
        RecordHead("LAYER", t, "AcDbLayerTableRecord");
        w_.Encoded(2, layerNames_[size_t(i)]);
        w_.Int(70, 0);
        // A layer that is not displayed gets its colour negated, e.g. colour 3 is written as -3.
        w_.Int(62, l.dsp ? l.col : -l.col);
        if (const QByteArray* lt = LtypeName(l.ltp)) w_.Encoded(6, *lt);
        // Group 290 is written only for layers that are not plotted.
        if (!l.prn) w_.Int(290, 0);
        // A width of 0 is written as -3; any other width is written unchanged.
        w_.Int(370, l.wid == 0 ? -3 : l.wid);
        // The plot style points at the placeholder object, which R12 files do not have.
        if (!r12_) w_.Handle(390, 1);
    }
    EndTab();
}

int TDxfFileWriter::StyleTable() {
    const int t = TableHead("STYLE", int(m_.msts.size()));
    int first = 0;
    for (int i = 0; i < int(m_.msts.size()); ++i) {
        const TDXF_Style& s = m_.msts[i];
        // first takes the handle counter just before the first record is written, and stays 0 when
        // the model has no styles.
        if (i == 0) first = next_;
        RecordHead("STYLE", t, "AcDbTextStyleTableRecord");
        w_.Encoded(2, styleNames_[size_t(i)]);
        w_.Int(70, s.fla ? 4 : 0);
        w_.Real(40, s.mh);
        w_.Real(41, s.mw);
        w_.Real(50, s.ang);
        w_.Int(71, 0);
        w_.Real(42, s.mhl);
        // R12 gets the font file names in upper case.
        w_.Text(3, r12_ ? UpperStr(s.fo1) : s.fo1);
        w_.Text(4, r12_ ? UpperStr(s.fo2) : s.fo2);
        // For a TrueType file, the font name without its four-character extension goes into ACAD
        // extended data, e.g. arial.ttf gives arial.
        if (ExtOf(s.fo1) == QStringLiteral(".ttf")) {
            w_.Keyword(1001, "ACAD");
            w_.Text(1000, s.fo1.left(s.fo1.size() - 4));
            w_.Int(1071, 32817);
        }
        // Only the second record gets the annotative marks, matching AddDefStyles, which adds
        // Annotative second.
        if (i == 1 && !r12_) Fixed(kAnnotativeData);
    }
    EndTab();
    // For R12 the result is 0, which makes DimStyleTable leave out its text-style group.
    return r12_ ? 0 : first;
}

void TDxfFileWriter::DimStyleTable(int styleRecord) {
    // The table always holds two records, ISO-25 and then Annotative.
    const int t = TableHead("DIMSTYLE", 2);
    if (!r12_) {
        w_.Keyword(100, "AcDbDimStyleTable");
        w_.Int(71, 2);
        // These refer ahead to the two records by the counter's next two values, which the two
        // NewHandle calls below take in turn. No handle may be taken between here and the loop.
        w_.Handle(340, quint64(next_));
        w_.Handle(340, quint64(next_ + 1));
    }
    for (const bool annotative : {false, true}) {
        w_.Keyword(0, "DIMSTYLE");
        if (!r12_) {
            w_.Handle(105, quint64(NewHandle()));
            w_.Handle(330, quint64(t));
            w_.Keyword(100, "AcDbSymbolTableRecord");
            w_.Keyword(100, "AcDbDimStyleTableRecord");
        }
        w_.Keyword(2, annotative ? (r12_ ? "ANNOTATIVE" : "Annotative") : "ISO-25");
        w_.Int(70, 0);
        // R12 writes every dimension variable, including the empty 3 to 7, and ends each record at
        // the continue below; later formats write only the groups after it.
        if (r12_) Fixed({{3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}});
        // Group 40 appears in both R12 records, but outside R12 only in Annotative, where it is
        // 0.0.
        if (r12_ || annotative) w_.Keyword(40, annotative ? "0.0" : "1.0");
        Fixed({{41, "2.5"}, {42, "0.625"}, {43, "3.75"}, {44, "1.25"}});
        if (r12_)
            Fixed({{45, "0.0"}, {46, "0.0"}, {47, "0.0"}, {48, "0.0"}});
        else
            Fixed({{73, "0"}, {74, "0"}, {77, "1"}, {78, "8"}});
        Fixed({{140, "2.5"}, {141, "2.5"}});
        const char* altf = "0.03937007874016";
        // The two records swap their 142 and 143 values. In R12, ISO-25 writes 142 = altf and 143
        // = 2.5, and Annotative the reverse. Outside R12 only 143 is written.
        if (r12_) w_.Keyword(142, annotative ? "2.5" : altf);
        w_.Keyword(143, annotative ? altf : "2.5");
        if (r12_) Fixed({{144, "1.0"}, {145, "0.0"}, {146, "1.0"}});
        w_.Keyword(147, "0.625");
        if (r12_) {
            Fixed({{71, "0"},
                   {72, "0"},
                   {73, "0"},
                   {74, "0"},
                   {75, "0"},
                   {76, "0"},
                   {77, "1"},
                   {78, "8"},
                   {170, "0"},
                   {171, "3"},
                   {172, "1"},
                   {173, "0"},
                   {174, "0"},
                   {175, "0"},
                   {176, "0"},
                   {177, "0"},
                   {178, "0"}});
            continue;
        }
        Fixed({{171, "3"},
               {172, "1"},
               {271, "2"},
               {272, "2"},
               {274, "3"},
               {278, "44"},
               {283, "0"},
               {284, "8"}});
        // The text style of the dimensions: the first style record, the one named Standard.
        if (styleRecord) w_.Handle(340, quint64(styleRecord));
        // Besides the annotative marks, this record carries the DIMJAG and DIMTALN extended data,
        // whose application names kAppIds registers.
        if (annotative) {
            Fixed(kAnnotativeData);
            Fixed({{1001, "ACAD_DSTYLE_DIMJAG"},
                   {1070, "388"},
                   {1040, "1.5"},
                   {1001, "ACAD_DSTYLE_DIMTALN"},
                   {1070, "392"},
                   {1070, "0"}});
        }
    }
    EndTab();
}

void TDxfFileWriter::BlockRecordTable() {
    const int blocks = int(m_.deBlockDef.size());
    // One record for model space, ltn_ for paper spaces and one per block definition: with ltn_ =
    // 3 and 2 blocks, 6 records.
    const int t = TableHead("BLOCK_RECORD", ltn_ + 1 + blocks);
    // Blocks computes each BLOCK's owner as this handle plus the record's position, so the records
    // must keep the order written here.
    blockRecords_ = t;
    const auto record = [&](const QByteArray& name, int layout) {
        RecordHead("BLOCK_RECORD", t, "AcDbBlockTableRecord");
        w_.Encoded(2, name);
        // Group 340 is 2 for model space, 3 for the first paper space, i + 2 for layout i and 0
        // for block definitions.
        w_.Handle(340, quint64(layout));
        if (v2007_) Fixed({{70, "0"}, {280, "1"}, {281, "0"}});
    };
    record("*Model_Space", 2);
    record("*Paper_Space", 3);
    // Further layouts are numbered from 0: layout 2 becomes *Paper_Space0.
    for (int i = 2; i <= ltn_; ++i)
        record("*Paper_Space" + QByteArray::number(i - 2), i + 2);
    for (int k = 0; k < blocks; ++k)
        record(blockNames_[size_t(k)], 0);
    EndTab();
}

// --- BLOCKS

// The groups BLOCK and ENDBLK begin with.
void TDxfFileWriter::BlockHead(std::string_view type, int owner, bool paper,
                               std::string_view subclass) {
    // The owner and subclass groups are written only outside R12. Group 67 = 1 marks paper space,
    // and every BLOCK and ENDBLK is put on layer 0.
    w_.Keyword(0, type);
    HandleGroup();
    if (!r12_) {
        w_.Handle(330, quint64(owner));
        w_.Keyword(100, "AcDbEntity");
    }
    if (paper) w_.Int(67, 1);
    w_.Keyword(8, "0");
    if (!r12_) w_.Keyword(100, subclass);
}

void TDxfFileWriter::BlockBegin(const QByteArray& name, int owner, bool paper, bool anonymous) {
    BlockHead("BLOCK", owner, paper, "AcDbBlockBegin");
    w_.Encoded(2, name);
    w_.Int(70, anonymous ? 1 : 0);
    Fixed({{10, "0.0"}, {20, "0.0"}, {30, "0.0"}});
    w_.Encoded(3, name);
    w_.Keyword(1, "");
}

void TDxfFileWriter::BlockEnd(int owner, bool paper) {
    BlockHead("ENDBLK", owner, paper, "AcDbBlockEnd");
}

void TDxfFileWriter::Blocks() {
    w_.Keyword(0, "SECTION");
    w_.Keyword(2, "BLOCKS");
    // Owners follow BlockRecordTable's record order with table handle h: model space is h + 1, the
    // first paper space h + 2, layout i is h + i + 1 and block k is h + ltn_ + k + 2. With ltn_ =
    // 3, block 0 is h + 5.
    const int hb = blockRecords_;
    BlockBegin("*Model_Space", hb + 1, false);
    BlockEnd(hb + 1, false);
    BlockBegin("*Paper_Space", hb + 2, true);
    BlockEnd(hb + 2, true);
    // R12 has one paper space only; its files never hold the entities of further layouts.
    for (int i = 2; i <= (r12_ ? 1 : ltn_); ++i) {
        const int owner = hb + i + 1;
        BlockBegin("*Paper_Space" + QByteArray::number(i - 2), owner, false);
        // Layout i's entities are taken from m_.de by the layout number i.
        Entities(m_.de, i, owner, false);
        BlockEnd(owner, false);
    }
    for (int k = 0; k < int(m_.deBlockDef.size()); ++k) {
        const int owner = hb + ltn_ + k + 2;
        Drain();
        // A name starting with * makes the block anonymous (flag 70 = 1).
        BlockBegin(blockNames_[size_t(k)], owner, false, blockNames_[size_t(k)].startsWith('*'));
        // writingBlock_ holds the block's index only while its entities are written and is -1
        // otherwise.
        writingBlock_ = k;
        Entities(m_.deBlockDef[k].dm, 0, owner, true);
        writingBlock_ = -1;
        BlockEnd(owner, false);
    }
    EndSec();
}
