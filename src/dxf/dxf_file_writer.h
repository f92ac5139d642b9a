#pragma once

#include "dxf/dxf_pair_writer.h"
#include "dxf/dxf_records.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

class TDXFmodel;

// A group of fixed value, written by TDxfPairWriter::Fixed.
struct TDxfGroup {
    int code;
    std::string_view value;
};

// Writes one filled model as a DXF file's text, section by section. Handles are handed out in
// writing order and the header is written last, so $HANDSEED is one above the last handle
// actually used, whatever the model holds. The image definitions get their handles first,
// since image entities point at them long before the OBJECTS section defines them.
//
// The writer reads the model and sets only what the model keeps for it: DXFHnd, hn_blk and
// the handles of the image files and image entities.
class TDxfFileWriter {
public:
    explicit TDxfFileWriter(TDXFmodel& m);

    // The whole file in parts to be saved one after the other; empty with Error() set when a
    // value could not be written.
    QList<QByteArray> Write();
    const QString& Error() const { return error_; }

private:
    // --- Handles and shared group lists
    int NewHandle();
    int Reserve(int n); // the first of n new handles
    void HandleGroup(); // "  5" and a new handle
    // The head of a symbol table; its handle (0 for R12), the owner of its records.
    int TableHead(std::string_view name, int count);
    // "  0" type, [2000+ "  5" h, "330" t, "100" AcDbSymbolTableRecord, "100" subclass].
    void RecordHead(std::string_view type, int t, std::string_view subclass);
    void EndTab();
    void EndSec();
    void Fixed(std::initializer_list<TDxfGroup> groups) {
        FixedRange(groups.begin(), groups.end());
    }
    template <size_t N>
    void Fixed(const TDxfGroup (&groups)[N]) {
        FixedRange(groups, groups + N);
    }
    void FixedRange(const TDxfGroup* begin, const TDxfGroup* end);
    void Point(int code, double x, double y); // x, y and 0.0 under code, code + 10, code + 20
    // "102" {ACAD_REACTORS, "330" owner, "102" }, "330" owner.
    void ReactorBlock(int owner);

    // --- Sections
    void Header(TDxfPairWriter& w, int handSeed);
    void Classes();
    void Tables();
    void LtypeTable();
    void LayerTable();
    int StyleTable(); // the handle of the first style record, 0 for none or R12
    void DimStyleTable(int styleRecord);
    void BlockRecordTable();
    void Blocks();
    void BlockBegin(const QByteArray& name, int owner, bool paper);
    void BlockEnd(int owner, bool paper);
    void Objects();
    void DictionaryHead(int handle, std::string_view type = "DICTIONARY");
    // The groups of a LAYOUT object after its head.
    void Layout(const QString& name, double pw, double ph, int flags, int plotType, int tab,
                int owner);
    // Each image entity that was written, block definitions first: its handle and file entry.
    std::vector<std::pair<int, int>> WrittenImages() const;

    // --- Entities
    // The entities of list e that selector sel takes (0: model and paper space, i >= 2: layout
    // i); owner 0 derives each entity's owner from its space. Each writer takes the handles
    // of its entity, also when it writes nothing.
    void Entities(TDXF_Entities& e, int sel, int owner);
    void EntityHead(std::string_view type, int h, int spc, const QByteArray& layer, int owner,
                    std::string_view subclass);
    void EntityLtype(int typ);
    void EntityColor(int col);
    void EntityWidth(int wid);
    void EntityStyle(int typ, int col, int wid);
    void Line(TDXF_Line& e, int owner);
    void Circle(TDXF_Circle& e, int owner);
    void Arc(TDXF_Arc& e, int owner);
    void Ellipse(TDXF_Ellipse& e, int owner);
    void EllipseAsPolyline(const TDXF_Ellipse& e);
    void Ten(TDXF_Ten& e, int owner);
    void Solid(int h, int spc, int lay, int col, int owner, const double (&p)[8]);
    void Solid3(TDXF_Solid3& e, int owner);
    void Solid4(TDXF_Solid4& e, int owner);
    void Moji(TDXF_Moji& e, int owner);
    void Image(TDXF_Image& e, int owner);
    void PLine(TDXF_PLine& e, int owner);
    void Viewport(TDXF_ViewPort& e, int owner);
    void Dimension(TDXF_Dimension& e, int owner);
    void Block(TDXF_Block& e, int owner);

    // --- Names and tables the entities refer to
    const QByteArray& LayerName(int lay) const;
    const QByteArray* LtypeName(int typ) const; // null for none
    int StyleOf(const TDXF_Moji& e) const;
    // The block definition a point is written as, kNotABlock when it is a POINT or CIRCLE;
    // -1 when its definition is missing.
    int TenBlock(const TDXF_Ten& e) const;
    static constexpr int kNotABlock = -2;
    // Finds the references of block definitions that would close a cycle of definitions.
    void FindBlockCycles();
    // The definition exists and may be referred to from where the writer is.
    bool Refers(int bln) const;

    TDXFmodel& m_;
    TDxfPairWriter w_;
    bool r12_, v2007_;
    int ltn_;      // layouts, at least 1
    double scale_; // of the header and the active viewport
    QString error_;

    std::vector<QByteArray> ltypeNames_, layerNames_, styleNames_, blockNames_;
    QHash<QString, int> styleOfFont_;    // font name -> first style of that TrueType font
    std::array<int, 19> markerBlocks_{}; // marker code + 7 -> definition, -1 when missing
    // While a block definition's entities are written: its index, else -1.
    int writingBlock_ = -1;
    // (definition << 32 | referred definition) of the references that close a cycle.
    QSet<quint64> cyclicRefs_;
};
