/*
 * Writes the drawing's entities as DXF records, in R12 or in a later format. ForEachTaken walks
 * the type-tagged list No and hands each record of the selected space to a callback. HandlesOf
 * gives the handles each record will use, so Entities can number every batch before any is
 * formatted. EntityBatch then calls the WriteEntity overload for each record, and these build on
 * EntityHead and EntityStyle. A record that is skipped when written still uses up its handles, so
 * the start handles of later batches stay right.
 */
#include "common/geometry.h"
#include "common/string_utils.h"
#include "dxf/dxf_file_writer.h"
#include "dxf/dxf_model.h"
#include "dxf/dxf_ordered_batches.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180;

// sel 0 takes spaces 0 and 1 together; any other sel takes only its own space, so sel 2 skips a
// record with spc 1.
bool Taken(int spc, int sel) {
    return sel == 0 ? spc == 0 || spc == 1 : spc == sel;
}

// Scale factors of one are left out of INSERT records, and so are degenerate ones.
bool WrittenScale(double f) {
    // Both tests use 1e-14: a scale of 1.0000001 is written, but 1 + 1e-15 and 1e-15 are not.
    return std::fabs(f - 1) > 1e-14 && std::fabs(f) > 1e-14;
}

// An ellipse as DXF requires it: a sweep that runs counter-clockwise, a ratio of minor to
// major axis in (0, 1]. A ratio above one swaps the axes, which turns the parameters by a
// quarter; a negative one mirrors them.
TDXF_Ellipse NormalEllipse(TDXF_Ellipse e) {
    // A sweep of nearly zero stands for a whole ellipse.
    if (std::fabs(e.da) <= 1e-14) {
        e.sa = 0;
        e.da = 360;
    }
    // sa = 30, da = -90 becomes sa = -60, da = 90: the same arc, now swept counter-clockwise.
    if (e.da < 0) {
        e.sa += e.da;
        e.da = -e.da;
    }
    // Mirroring flips the sweep: sa = -60, da = 90 becomes sa = -30, da = 90.
    if (e.he < 0) {
        e.he = -e.he;
        e.sa = -(e.sa + e.da);
    }
    // r = 2, he = 3 gives a major radius of 6 and a ratio of 1/3; the axis turns by 90 degrees and
    // the start parameter moves back by 90 to keep the same points.
    if (e.he > 1) {
        e.r *= e.he;
        e.he = 1 / e.he;
        e.ka += 90;
        e.sa -= 90;
    }
    constexpr double kThinnest = 1e-6; // the smallest ratio DXF readers accept
    e.he = std::max(e.he, kThinnest);
    return e;
}

} // namespace

int TDxfFileWriter::HandlesOf(const TDXF_PLine& e) const {
    return int(e.v.size()) + 2; // the polyline, its vertices and the end marker
}

int TDxfFileWriter::HandlesOf(const TDXF_Ellipse& e) const {
    // Later formats write one ELLIPSE record. R12 writes the polyline of EllipseAsPolyline
    // instead: 72 vertices for a whole ellipse or 73 for an arc, plus its POLYLINE and SEQEND
    // records. This count must match the handles EllipseAsPolyline takes.
    if (!r12_) return 1;
    return (std::fabs(e.da) <= 1e-14 ? 72 : 73) + 2; // as a polyline
}

template <class F>
void TDxfFileWriter::ForEachTaken(const TDXF_Entities& e, qsizetype first, qsizetype last, int sel,
                                  bool inBlock, F f) const {
    // Indexes outside their typed list are skipped, and so are records whose space Taken rejects;
    // f gets the record and its index in its own list.
    const auto visit = [&](const auto& list, int no) {
        if (no < 0 || no >= list.size()) return;
        const auto& r = list[no];
        if (Taken(r.spc, sel)) f(r, no);
    };
    // Tags that are not listed below are ignored.
    for (const TDXF_EntNo& n : e.No.sliced(first, last - first)) {
        switch (n.tp) {
        case 1:
            visit(e.Line, n.no);
            break;
        case 2:
            visit(e.Circ, n.no);
            break;
        case 3:
            visit(e.Arc, n.no);
            break;
        case 4:
            visit(e.Elli, n.no);
            break;
        case 5:
            visit(e.Ten, n.no);
            break;
        case 6:
            visit(e.Sld3, n.no);
            break;
        case 7:
            visit(e.Sld4, n.no);
            break;
        case 8:
            visit(e.Moji, n.no);
            break;
        case 9:
            visit(e.Imag, n.no);
            break;
        case 10:
            visit(e.PLin, n.no);
            break;
        case 11:
            visit(e.Dim, n.no);
            break;
        case 98:
            // Viewports are left out when a block definition is written.
            if (!inBlock) visit(e.Vport, n.no);
            break;
        case 99:
            visit(e.Block, n.no);
            break;
        default:
            break;
        }
    }
}

int TDxfFileWriter::EntityHandles(const TDXF_Entities& e, int sel, bool inBlock) const {
    int n = 0;
    ForEachTaken(e, 0, e.No.size(), sel, inBlock, [&](const auto& r, int) { n += HandlesOf(r); });
    return n;
}

int TDxfFileWriter::WrittenImageFile(const TDXF_Image& e) const {
    // R12 writes no images, and a blank file name gives none. Otherwise the result comes from the
    // model's file list, and a negative result makes WriteEntity skip the image.
    if (r12_ || IsBlankStr(e.fna)) return -1;
    return m_.GetFList(e.fna);
}

// The entities of the drawing are most of a file. They are formatted in batches, a long list on
// two threads, each with a writer of its own, and written in order. Every entity uses a fixed
// number of handles, so each batch knows its first handle before any is formatted; this thread
// numbers them all, and notes the images the objects will point back at, before either lane
// formats one.
void TDxfFileWriter::Entities(const TDXF_Entities& e, int sel, int owner, bool inBlock) {
    constexpr qsizetype kBatch = 4096;
    const qsizetype n = e.No.size();
    // Rounds up: 10000 records make three batches, [0, 4096), [4096, 8192) and [8192, 10000);
    // first clamps the last end to n.
    const int batches = int((n + kBatch - 1) / kBatch);
    const auto first = [&](int k) { return std::min(n, k * kBatch); };
    // A list written outside a block definition gets the rank deBlockDef.size(), after the index
    // of every block definition.
    const int rank = writingBlock_ >= 0 ? writingBlock_ : int(m_.deBlockDef.size());
    std::vector<int> start(size_t(batches) + 1, next_);
    int h = next_;
    for (int k = 0; k < batches; ++k) {
        start[size_t(k)] = h;
        // h walks every taken record in list order, the same walk EntityBatch makes, so start[k]
        // is the first handle of batch k.
        ForEachTaken(e, first(k), first(k + 1), sel, inBlock, [&](const auto& r, int no) {
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, TDXF_Image>)
                if (const int file = WrittenImageFile(r); file >= 0)
                    writtenImages_.push_back({rank, no, h, file});
            h += HandlesOf(r);
        });
    }
    start[size_t(batches)] = h;
    // Handles for whatever is written after this list continue from here.
    next_ = h;
    // An empty list gives zero batches and takes this path, which writes nothing.
    if (batches <= 1) {
        EntityBatch(e, 0, n, sel, owner, inBlock, start[0]);
        Drain();
        return;
    }

    Drain(true);
    // The helper copies what formatting reads from this writer: the block being written and the
    // handle bases for block records and image files.
    TDxfFileWriter helper(m_, src_);
    helper.writingBlock_ = writingBlock_;
    helper.blockRecords_ = blockRecords_;
    helper.fileHandles_ = fileHandles_;
    TDxfFileWriter* const lanes[2] = {this, &helper};
    // The batch after which each lane's formatter first failed: the earlier fault is reported.
    constexpr int kNever = std::numeric_limits<int>::max();
    // Lane 0 is marked as failed before any batch when its writer has already failed, so that
    // earlier fault wins.
    int failedAt[2] = {w_.Failed() ? -1 : kNever, kNever};
    TDxfOrderedBatches<TDxfByteBuffer>::Run(
        batches,
        [&](int lane, int k, TDxfByteBuffer& bytes) {
            TDxfFileWriter& w = *lanes[lane];
            // start[k] makes the batch number its records exactly as the first pass counted them,
            // whichever lane formats it.
            w.EntityBatch(e, first(k), first(k + 1), sel, owner, inBlock, start[k]);
            if (failedAt[lane] == kNever && w.w_.Failed()) failedAt[lane] = k;
            // The formatted bytes leave the lane's writer in the buffer that is handed on for
            // writing.
            w.w_.SwapBuffer(bytes);
        },
        [&](int, TDxfByteBuffer& bytes) { WriteOut(bytes); });
    // The helper's message is taken only when it failed on an earlier batch and no error is
    // recorded yet; on a tie this writer's error is kept.
    if (failedAt[1] < failedAt[0] && error_.isEmpty()) error_ = helper.w_.Error();
}

void TDxfFileWriter::EntityBatch(const TDXF_Entities& e, qsizetype first, qsizetype last, int sel,
                                 int owner, bool inBlock, int h) {
    ForEachTaken(e, first, last, sel, inBlock, [&](const auto& r, int) {
        // R12 has no layouts beyond the first.
        if (!r12_ || r.spc <= 1) WriteEntity(r, h, owner);
        // Advances even when nothing was written, so the handles match the count Entities made.
        h += HandlesOf(r);
    });
}

void TDxfFileWriter::EntityHead(std::string_view type, int h, int spc, const QByteArray& layer,
                                int owner, std::string_view subclass) {
    w_.Keyword(0, type);
    w_.Handle(5, quint64(h));
    if (!r12_) {
        // The owner is the given handle when nonzero. For 0 it is blockRecords_ + spc + 1, the
        // handle of the space's own record: space 0 gives blockRecords_ + 1.
        w_.Handle(330, quint64(owner ? owner : blockRecords_ + spc + 1));
        w_.Keyword(100, "AcDbEntity");
    }
    // Group 67 = 1 marks paper space.
    if (spc == 1) w_.Int(67, 1);
    w_.Encoded(8, layer);
    if (!r12_ && !subclass.empty()) w_.Keyword(100, subclass);
}

void TDxfFileWriter::EntityLtype(int typ) {
    // A named line type is written by name. -1 without a name becomes ByBlock, and any other value
    // writes nothing, which readers take as the layer's line type.
    if (const QByteArray* name = LtypeName(typ))
        w_.Encoded(6, *name);
    else if (typ == -1)
        w_.Keyword(6, "ByBlock");
}

void TDxfFileWriter::EntityColor(int col) {
    // -1 becomes colour 0, which DXF reads as by block; zero and other negative values write no
    // colour.
    if (col > 0)
        w_.Int(62, col);
    else if (col == -1)
        w_.Int(62, 0);
}

void TDxfFileWriter::EntityWidth(int wid) {
    if (r12_) return;
    // -1 becomes lineweight -2, DXF's by-block value; R12 has no lineweights at all.
    if (wid > 0)
        w_.Plain(370, wid);
    else if (wid == -1)
        w_.Plain(370, -2);
}

void TDxfFileWriter::EntityStyle(int typ, int col, int wid) {
    EntityLtype(typ);
    EntityColor(col);
    EntityWidth(wid);
}

void TDxfFileWriter::WriteEntity(const TDXF_Line& e, int h, int owner) {
    EntityHead("LINE", h, e.spc, LayerName(e.lay), owner, "AcDbLine");
    EntityStyle(e.typ, e.col, e.wid);
    Point(10, e.x1, e.y1);
    Point(11, e.x2, e.y2);
}

void TDxfFileWriter::WriteEntity(const TDXF_Circle& e, int h, int owner) {
    EntityHead("CIRCLE", h, e.spc, LayerName(e.lay), owner, "AcDbCircle");
    EntityStyle(e.typ, e.col, e.wid);
    Point(10, e.x, e.y);
    w_.Real(40, e.r);
}

void TDxfFileWriter::WriteEntity(const TDXF_Arc& e, int h, int owner) {
    EntityHead("ARC", h, e.spc, LayerName(e.lay), owner, "AcDbCircle");
    EntityStyle(e.typ, e.col, e.wid);
    Point(10, e.x, e.y);
    w_.Real(40, e.r);
    if (!r12_) w_.Keyword(100, "AcDbArc");
    // DXF arcs run counter-clockwise from 50 to 51, so a negative sweep swaps the ends: sa = 90,
    // da = -60 writes 50 = NormDeg(30) and 51 = 90.
    double a1 = e.sa, a2 = NormDeg(e.sa + e.da);
    if (e.da < 0) std::swap(a1, a2);
    w_.Real(50, a1);
    w_.Real(51, a2);
}

void TDxfFileWriter::WriteEntity(const TDXF_Ellipse& e, int h, int owner) {
    if (r12_) {
        EllipseAsPolyline(e, h);
        return;
    }
    // NormalEllipse gives a positive sweep and a ratio in (0, 1], which may turn the axis by 90
    // degrees.
    const TDXF_Ellipse n = NormalEllipse(e);
    EntityHead("ELLIPSE", h, n.spc, LayerName(n.lay), owner, "AcDbEllipse");
    EntityStyle(n.typ, n.col, n.wid);
    Point(10, n.x, n.y);
    double ax = 0, ay = 0;
    // Group 11 is the end of the major axis as an offset from the centre, built from r and the
    // angle ka.
    RotPtDeg(ax, ay, n.r, 0, 0, 0, n.ka);
    Point(11, ax, ay);
    Fixed({{210, "0.0"}, {220, "0.0"}, {230, "1.0"}});
    w_.Real(40, n.he);
    // DXF takes the ellipse parameters in radians, while NormalEllipse works in degrees.
    w_.Real(41, n.sa * kDeg);
    w_.Real(42, (n.sa + n.da) * kDeg);
}

// R12 has no ellipses: a polyline through 72 points of the curve. Its vertices and end marker
// carry handles like every other entity of a file with handles, or readers drop them.
void TDxfFileWriter::EllipseAsPolyline(const TDXF_Ellipse& e, int h) {
    const QByteArray& layer = LayerName(e.lay);
    w_.Keyword(0, "POLYLINE");
    w_.Handle(5, quint64(h++));
    if (e.spc == 1) w_.Int(67, 1);
    w_.Encoded(8, layer);
    EntityLtype(e.typ);
    EntityColor(e.col);
    // Group 66 = 1 says that vertices follow; the polyline's own point is written as the origin.
    w_.Int(66, 1);
    Point(10, 0, 0);
    const bool full = std::fabs(e.da) <= 1e-14;
    // A whole ellipse becomes a closed polyline of 72 points 5 degrees apart.
    if (full) w_.Int(70, 1);
    const int n = full ? 72 : 73;
    for (int i = 0; i < n; ++i) {
        // An arc takes 73 points so that both ends are included: sa = 0, da = 90 steps by 1.25
        // degrees up to 90.
        const double t = full ? i * 5.0 : e.sa + i * e.da / 72;
        double x = 0, y = 0;
        EllipsePt(e.x, e.y, e.r, e.he, e.ka * kDeg, t * kDeg, x, y);
        w_.Keyword(0, "VERTEX");
        // Each vertex and the end marker take the next handle, 72 or 73 plus two in all, as
        // HandlesOf counts them.
        w_.Handle(5, quint64(h++));
        if (e.spc == 1) w_.Int(67, 1);
        w_.Encoded(8, layer);
        Point(10, x, y);
    }
    w_.Keyword(0, "SEQEND");
    w_.Handle(5, quint64(h++));
    if (e.spc == 1) w_.Int(67, 1);
    w_.Encoded(8, layer);
}

void TDxfFileWriter::WriteEntity(const TDXF_Ten& e, int h, int owner) {
    // Points drawn as blocks become INSERT records, and a point whose block is not referred to is
    // skipped.
    const int block = pointBlocks_.Of(e);
    if (block != TDxfPointBlocks::kNotABlock) {
        if (!Refers(block)) return;
        EntityHead("INSERT", h, e.spc, LayerName(e.lay), owner, "AcDbBlockReference");
        w_.Encoded(2, blockNames_[size_t(block)]);
        EntityLtype(1);
        EntityColor(e.col);
        EntityWidth(e.wid);
        Point(10, e.x, e.y);
        // The single scale ba goes to both axes and is left out when it is near 0 or 1.
        if (std::fabs(e.ba) > 1e-14 && std::fabs(e.ba - 1) > 1e-14) {
            w_.Real(41, e.ba);
            w_.Real(42, e.ba);
        }
        if (std::fabs(e.a) > 1e-10) w_.Real(50, e.a);
        return;
    }
    // tentyp 0 writes plain POINT records; any other value writes a circle of radius tenrad times
    // ba.
    if (m_.tentyp == 0) {
        EntityHead("POINT", h, e.spc, LayerName(e.lay), owner, "AcDbPoint");
        EntityColor(e.col);
        Point(10, e.x, e.y);
        return;
    }
    EntityHead("CIRCLE", h, e.spc, LayerName(e.lay), owner, "AcDbCircle");
    EntityLtype(1);
    EntityColor(e.col);
    EntityWidth(e.wid);
    Point(10, e.x, e.y);
    w_.Real(40, m_.tenrad * e.ba);
}

void TDxfFileWriter::Solid(int h, int spc, int lay, int col, int owner, const double (&p)[8]) {
    EntityHead("SOLID", h, spc, LayerName(lay), owner, "AcDbTrace");
    EntityColor(col);
    for (int i = 0; i < 4; ++i)
        Point(10 + i, p[2 * i], p[2 * i + 1]);
}

void TDxfFileWriter::WriteEntity(const TDXF_Solid3& e, int h, int owner) {
    // The third corner is repeated as the fourth, which gives a triangle.
    Solid(h, e.spc, e.lay, e.col, owner, {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x3, e.y3});
}

// DXF takes a solid's corners in the order 1, 2, 4, 3.
void TDxfFileWriter::WriteEntity(const TDXF_Solid4& e, int h, int owner) {
    // Corners 1, 2, 3 and 4 go to groups 10, 11, 13 and 12.
    Solid(h, e.spc, e.lay, e.col, owner, {e.x1, e.y1, e.x2, e.y2, e.x4, e.y4, e.x3, e.y3});
}

void TDxfFileWriter::WriteEntity(const TDXF_Moji& e, int h, int owner) {
    if (IsBlankStr(e.st)) return;
    EntityHead("TEXT", h, e.spc, LayerName(e.lay), owner, "AcDbText");
    EntityColor(e.col);
    Point(10, e.x1, e.y1);
    w_.Real(40, e.h);
    w_.Text(1, e.st);
    w_.Real(50, e.a);
    // Group 41 is width over height: w = 2.5 and h = 5 give 0.5.
    w_.Real(41, e.w / e.h);
    // Slanted text gets an oblique angle of 28 degrees.
    if (e.syat) w_.Keyword(51, "28.0");
    if (!styleNames_.empty()) w_.Encoded(7, styleNames_[size_t(StyleOf(e))]);
    // Vertical text is written with justification 3 and other text with 5; both use alignment
    // point 11.
    w_.Int(72, e.tate ? 3 : 5);
    Point(11, e.x2, e.y2);
    // The second AcDbText marker comes after the alignment point.
    if (!r12_) w_.Keyword(100, "AcDbText");
}

void TDxfFileWriter::WriteEntity(const TDXF_Image& e, int h, int owner) {
    const int file = WrittenImageFile(e);
    if (file < 0) return;
    // Written without EntityHead: WrittenImageFile rules out R12, so the owner and subclass are
    // always written.
    w_.Keyword(0, "IMAGE");
    w_.Handle(5, quint64(h));
    w_.Handle(330, quint64(owner ? owner : blockRecords_ + e.spc + 1));
    w_.Keyword(100, "AcDbEntity");
    if (e.spc == 1) w_.Int(67, 1);
    w_.Encoded(8, LayerName(e.lay));
    w_.Int9(92, 0);
    w_.Keyword(100, "AcDbRasterImage");
    w_.Int9(90, 0);
    Point(10, e.x, e.y);
    // sx = 100 over ix = 200 pixels makes a pixel 0.5 wide; groups 11 and 12 are that pixel's
    // edges, turned by a and by a + 90 degrees.
    const double px = e.sx / e.ix, py = e.sy / e.iy; // one pixel in the drawing
    Point(11, px * std::cos(e.a * kDeg), px * std::sin(e.a * kDeg));
    Point(12, py * std::cos((e.a + 90) * kDeg), py * std::sin((e.a + 90) * kDeg));
    w_.Real(13, e.ix);
    w_.Real(23, e.iy);
    // Points at the handle that fileHandles_ holds for the image's file.
    w_.Handle(340, quint64(fileHandles_[size_t(file)]));
    Fixed({{70, "7"}, {280, "0"}, {281, "50"}, {282, "50"}, {283, "0"}});
    // Refers to h + 1, the handle after the image's own.
    w_.Handle(360, quint64(h + 1));
    w_.Int(71, 1);
    w_.Int9(91, 2);
    // The clip rectangle runs from the pixel edge at -0.5 to ix - 0.5 and iy - 0.5, which covers
    // the whole image.
    Fixed({{14, "-0.5"}, {24, "-0.5"}});
    w_.Real(14, e.ix - 0.5);
    w_.Real(24, e.iy - 0.5);
}

void TDxfFileWriter::WriteEntity(const TDXF_PLine& e, int h, int owner) {
    // The polyline keeps handle p, and each vertex and the SEQEND take ++h. A polyline of n
    // vertices therefore uses n + 2 handles, as HandlesOf counts, and outside R12 they are all
    // owned by p.
    const int p = h;
    const QByteArray& layer = LayerName(e.lay);
    EntityHead("POLYLINE", p, e.spc, layer, owner, "AcDb2dPolyline");
    w_.Int(66, 1);
    EntityStyle(e.typ, e.col, e.wid);
    Point(10, 0, 0);
    if (e.clf) w_.Int(70, 1);
    if (e.wd1 > 1e-12) w_.Real(40, e.wd1);
    if (e.wd2 > 1e-12) w_.Real(41, e.wd2);
    const auto subHead = [&](std::string_view type) {
        w_.Keyword(0, type);
        w_.Handle(5, quint64(++h));
        if (!r12_) {
            w_.Handle(330, quint64(p));
            w_.Keyword(100, "AcDbEntity");
        }
        if (e.spc == 1) w_.Int(67, 1);
        w_.Encoded(8, layer);
    };
    for (const TDXF_PLinePoint& v : std::as_const(e.v)) {
        subHead("VERTEX");
        if (!r12_) {
            w_.Keyword(100, "AcDbVertex");
            w_.Keyword(100, "AcDb2dVertex");
        }
        Point(10, v.x, v.y);
        // The bulge is the tangent of a quarter of the vertex angle in radians: a = pi, a half
        // circle, gives 1.
        if (std::fabs(v.a) > 1e-12) w_.Real(42, std::tan(v.a / 4));
    }
    subHead("SEQEND");
}

void TDxfFileWriter::WriteEntity(const TDXF_ViewPort& e, int h, int owner) {
    // Model-space viewports are not written; all others go on the fixed layer VP.
    if (e.spc == 0) return;
    static const QByteArray kLayer("VP");
    EntityHead("VIEWPORT", h, e.spc, kLayer, owner, "AcDbViewport");
    Point(10, e.cx, e.cy);
    w_.Real(40, e.w);
    w_.Real(41, e.h);
    // The same id goes to both group 68 and group 69.
    w_.Int(68, e.id);
    w_.Int(69, e.id);
    if (!r12_) {
        w_.Real(12, e.vx);
        w_.Real(22, e.vy);
        Fixed({{13, "0.0"},
               {23, "0.0"},
               {14, "1.0"},
               {24, "1.0"},
               {15, "0.0"},
               {25, "0.0"},
               {16, "0.0"},
               {26, "0.0"},
               {36, "1.0"},
               {17, "0.0"},
               {27, "0.0"},
               {37, "0.0"},
               {42, "50.0"},
               {43, "0.0"},
               {44, "0.0"}});
        // The view height; the view centre went to 12 and 22 above, and the groups around it are
        // fixed values.
        w_.Real(45, e.vh);
        Fixed({{50, "0.0"}, {51, "0.0"}, {72, "100"}});
        w_.Int9(90, 33120);
        Fixed({{1, ""},
               {71, "1"},
               {74, "0"},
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
        return;
    }
    // R12 keeps a paper-space viewport's view in the extended data of the application ACAD.
    Fixed({{1001, "ACAD"},
           {1000, "MVIEW"},
           {1002, "{"},
           {1070, "16"},
           {1010, "0.0"},
           {1020, "0.0"},
           {1030, "0.0"},
           {1010, "0.0"},
           {1020, "0.0"},
           {1030, "1.0"},
           {1040, "0.0"}});
    // The view height, then the view centre's x and y, sit among the fixed values in this order.
    for (double v : {e.vh, e.vx, e.vy})
        w_.Real(1040, v);
    Fixed({{1040, "50.0"}, {1040, "0.0"}, {1040, "0.0"}, {1070, "16"},  {1070, "100"},
           {1070, "0"},    {1070, "3"},   {1070, "0"},   {1070, "0"},   {1070, "0"},
           {1070, "0"},    {1040, "0.0"}, {1040, "0.0"}, {1040, "0.0"}, {1040, "1.0"},
           {1040, "1.0"},  {1040, "0.0"}, {1040, "0.0"}, {1070, "0"},   {1002, "{"},
           {1002, "}"},    {1002, "}"}});
}

namespace {

// The subclass of a dimension by the low three bits of its type; empty for none.
std::string_view DimSubclass(int stp) {
    // Only the low three bits pick the kind: stp = 35 gives 3, diametric. Kinds 0 and 1 fall to
    // aligned, and 7 writes no subclass.
    switch (stp & 7) {
    case 2:
        return "AcDb2LineAngularDimension";
    case 3:
        return "AcDbDiametricDimension";
    case 4:
        return "AcDbRadialDimension";
    case 5:
        return "AcDb3PointAngularDimension";
    case 6:
        return "AcDbOrdinateDimension";
    case 7:
        return {};
    default:
        return "AcDbAlignedDimension";
    }
}

} // namespace

void TDxfFileWriter::WriteEntity(const TDXF_Dimension& e, int h, int owner) {
    // A dimension whose block is not referred to is left out, though EntityBatch still counts its
    // handle.
    if (!Refers(e.bln)) return;
    EntityHead("DIMENSION", h, e.spc, LayerName(e.lay), owner, "AcDbDimension");
    w_.Encoded(2, blockNames_[size_t(e.bln)]);
    EntityStyle(e.typ, e.col, e.wid);
    Point(10, e.x0, e.y0);
    Point(11, e.x1, e.y1);
    w_.Int(70, e.stp);
    w_.Int(71, e.bas);
    w_.Text(1, e.str);
    // Only R12 gets the horizontal angle 52, and only when it is not negative.
    if (r12_ && e.hang > -1e-10) w_.Real(52, e.hang);
    // The text angle and the style belong to the common part of a dimension: readers take
    // them from there, not from the part of the dimension's kind.
    w_.Real(53, e.sang);
    // R12 writes the style name in upper case.
    if (!IsBlankStr(e.sst)) w_.Text(3, r12_ ? UpperStr(e.sst) : e.sst);
    const std::string_view subclass = DimSubclass(e.stp);
    if (!r12_ && !subclass.empty()) w_.Keyword(100, subclass);
    const struct {
        bool on;
        double x, y;
    } points[] = {
        {e.fl3, e.x3, e.y3}, {e.fl4, e.x4, e.y4}, {e.fl5, e.x5, e.y5}, {e.fl6, e.x6, e.y6}};
    // Points 13 to 16 are written only when their flags fl3 to fl6 are set.
    for (int i = 0; i < 4; ++i)
        if (points[i].on) Point(13 + i, points[i].x, points[i].y);
    // A negative leader length is left out.
    if (e.hlen > -1e-10) w_.Real(40, e.hlen);
    // Kind 0 is a rotated dimension: its angle 50 and a second subclass marker follow the aligned
    // part.
    if ((e.stp & 7) == 0) {
        w_.Real(50, e.ang);
        if (!r12_) w_.Keyword(100, "AcDbRotatedDimension");
    }
}

void TDxfFileWriter::WriteEntity(const TDXF_Block& e, int h, int owner) {
    if (!Refers(e.bln)) return;
    EntityHead("INSERT", h, e.spc, LayerName(e.lay), owner, "AcDbBlockReference");
    w_.Encoded(2, blockNames_[size_t(e.bln)]);
    EntityStyle(e.typ, e.col, e.wid);
    Point(10, e.x, e.y);
    // Scales of 1 and degenerate ones are left out, so readers use 1.
    if (WrittenScale(e.bx)) w_.Real(41, e.bx);
    if (WrittenScale(e.by)) w_.Real(42, e.by);
    // A rotation of about zero is left out.
    if (std::fabs(e.a) > 1e-14) w_.Real(50, e.a);
}
