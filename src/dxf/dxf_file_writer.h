#pragma once

#include "dxf/dxf_marker_blocks.h"
#include "dxf/dxf_pair_writer.h"
#include "dxf/dxf_records.h"

#include <QByteArray>
#include <QHash>
#include <QList>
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

// Writes one filled model as a DXF file's text, section by section, streaming it into the file
// in chunks. Handles are handed out in writing order. The objects that others point at before
// they are written (the image definitions, the dictionaries) get theirs first; the header's
// $HANDSEED, one above the last handle used, is known once the tables are written, because every
// entity the writer takes uses a fixed number of handles, written or not (HandlesOf). The
// writer checks at the end that it used exactly that many.
//
// The writer only reads the model: the handle counter, the block-record table's handle and the
// handles of the image files and image entities are its own, so any number of writers may
// read one model at once.
class TDxfFileWriter {
public:
    // src is the drawing, whose file times go into the header.
    TDxfFileWriter(const TDXFmodel& m, const QString& src);

    // False, with Error() set, when out failed or a value could not be written.
    bool Write(QIODevice& out);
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
    // anonymous: a definition named "*..." (the pictures of dimensions), flagged as such.
    void BlockBegin(const QByteArray& name, int owner, bool paper, bool anonymous = false);
    void BlockEnd(int owner, bool paper);
    void BlockHead(std::string_view type, int owner, bool paper, std::string_view subclass);
    void Objects();
    void DictionaryHead(int handle, std::string_view type = "DICTIONARY");
    // The groups of a LAYOUT object after its head.
    void Layout(const QString& name, double pw, double ph, int flags, int plotType, int tab,
                int owner);
    // An image entity that was written: where it sits in the model (rank: the block definition,
    // or the number of definitions for the model's own entities; no: its index in Imag), its
    // handle and its file entry.
    struct TWrittenImage {
        int rank, no, handle, file;
    };
    // The written image entities, block definitions first, each list in its order of adding.
    std::vector<TWrittenImage> WrittenImages() const;
    // The file entry of an image entity the writer writes, -1 for one it passes over.
    int WrittenImageFile(const TDXF_Image& e) const;

    // Writes the formatted text to the file once a chunk is full (always when forced).
    void Drain(bool force = false);

    // --- Entities
    // Calls f(record, index in its list) with every entity of e.No[first, last) that selector sel
    // takes (0: model and paper space, i >= 2: layout i), in drawing order. Block definitions
    // hold no viewports.
    template <class F>
    void ForEachTaken(const TDXF_Entities& e, qsizetype first, qsizetype last, int sel,
                      bool inBlock, F f) const;
    // The handles an entity uses, written or not, so that skipping one never shifts another.
    template <class T>
    int HandlesOf(const T&) const {
        return 1;
    }
    int HandlesOf(const TDXF_Image&) const { return 2; } // the image and its reactor object
    int HandlesOf(const TDXF_PLine& e) const;
    int HandlesOf(const TDXF_Ellipse& e) const;
    int EntityHandles(const TDXF_Entities& e, int sel, bool inBlock) const;
    // Writes the entities; owner 0 derives each entity's owner from its space.
    void Entities(const TDXF_Entities& e, int sel, int owner, bool inBlock);
    // Formats the taken entities of e.No[first, last), the first of them with handle h; each
    // writer gets the first of the entity's handles.
    void EntityBatch(const TDXF_Entities& e, qsizetype first, qsizetype last, int sel, int owner,
                     bool inBlock, int h);
    // Writes formatted bytes to the file and empties them.
    void WriteOut(TDxfByteBuffer& bytes);
    void EntityHead(std::string_view type, int h, int spc, const QByteArray& layer, int owner,
                    std::string_view subclass);
    void EntityLtype(int typ);
    void EntityColor(int col);
    void EntityWidth(int wid);
    void EntityStyle(int typ, int col, int wid);
    void WriteEntity(const TDXF_Line& e, int h, int owner);
    void WriteEntity(const TDXF_Circle& e, int h, int owner);
    void WriteEntity(const TDXF_Arc& e, int h, int owner);
    void WriteEntity(const TDXF_Ellipse& e, int h, int owner);
    void EllipseAsPolyline(const TDXF_Ellipse& e, int h);
    void WriteEntity(const TDXF_Ten& e, int h, int owner);
    void Solid(int h, int spc, int lay, int col, int owner, const double (&p)[8]);
    void WriteEntity(const TDXF_Solid3& e, int h, int owner);
    void WriteEntity(const TDXF_Solid4& e, int h, int owner);
    void WriteEntity(const TDXF_Moji& e, int h, int owner);
    void WriteEntity(const TDXF_Image& e, int h, int owner);
    void WriteEntity(const TDXF_PLine& e, int h, int owner);
    void WriteEntity(const TDXF_ViewPort& e, int h, int owner);
    void WriteEntity(const TDXF_Dimension& e, int h, int owner);
    void WriteEntity(const TDXF_Block& e, int h, int owner);

    // --- Names and tables the entities refer to
    const QByteArray& LayerName(int lay) const;
    const QByteArray* LtypeName(int typ) const; // null for none
    int StyleOf(const TDXF_Moji& e) const;
    // The definition exists (a reference the audit cut, or one to a missing definition, is
    // -1 and not written).
    bool Refers(int bln) const;

    const TDXFmodel& m_;
    const QString src_;
    TDxfPairWriter w_;
    bool r12_, v2007_;
    int ltn_;      // layouts, at least 1
    double scale_; // of the header and the active viewport
    QString error_;

    std::vector<QByteArray> ltypeNames_, layerNames_, styleNames_, blockNames_;
    QHash<QString, int> styleOfFont_; // font name -> first style of that TrueType font
    TDxfPointBlocks pointBlocks_;
    QIODevice* out_ = nullptr;
    int next_ = 1;                 // the next handle to hand out
    int blockRecords_ = 0;         // the handle of the block-record table (2000+)
    std::vector<int> fileHandles_; // the handle of each image file entry (2000+)
    std::vector<TWrittenImage> writtenImages_;
    int dictionaries_ = 0; // the first of the four dictionaries the root dictionary lists
    // While a block definition's entities are written: its index, else -1.
    int writingBlock_ = -1;
};
