#pragma once

#include "common/basic_types.h"
#include "common/drawing_info.h"

#include <QList>
#include <QString>

#include <array>

// The records of the DXF model. An export fills them from a Jw_cad document and the DXF writer
// turns them into group codes; nothing here knows either format's bytes.
//
// Attributes every drawn entity carries:
//   spc  0 model space, 1 paper space (the first layout), n >= 2 layout n
//   lay  index into the layer table
//   col  AutoCAD Color Index 1..255; 0 as the layer, -1 by block
//   typ  1-based position in the line-type table; 0 as the layer, -1 by block
//   wid  line weight in hundredths of a millimetre; 0 as the layer, -1 by block
// Angles are in degrees unless a field says otherwise. The Jw_cad words kept in the names:
// Ten point, Moji text, Sld solid, Elli ellipse, Imag image, PLin polyline, Dim dimension,
// Zumen waku drawing frame.

struct TDXF_Ltype {
    QString nam;
    QString exp;      // description
    int n = 0;        // number of pattern elements
    QList<double> pt; // dash lengths: positive drawn, negative gap, 0 a dot
    double pl = 0;    // sum of the absolute pattern values
};

struct TDXF_Layer {
    QString nam;
    int col = 0;
    int ltp = 0; // line-type position
    int wid = 0;
    bool dsp = true; // visible
    bool prn = true; // plotted
};

struct TDXF_Style {
    QString nam;
    bool fla = false; // vertical
    double mh = 0;    // fixed height
    double mw = 0;    // width factor
    double ang = 0;   // oblique angle
    double mhl = 0;   // last height used
    QString fo1;      // primary font file
    QString fo2;      // big-font file
};

// One entry of the drawing order: the kind code and the index within that kind's array.
struct TDXF_EntNo {
    int tp = 0;
    int no = 0;
};

struct TDXF_Line {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TDXF_Circle {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    double x = 0, y = 0, r = 0;
};

struct TDXF_Arc {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    double x = 0, y = 0, r = 0;
    double sa = 0; // start, in [0, 360)
    double da = 0; // sweep
};

struct TDXF_Ellipse {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    double x = 0, y = 0;
    double r = 0;  // major radius
    double he = 0; // minor / major
    double sa = 0; // start
    double da = 0; // sweep, 0 for a full ellipse
    double ka = 0; // tilt of the major axis
};

struct TDXF_Ten {
    int spc = 0, lay = 0, col = 0, wid = 0;
    int cod = 0; // marker code
    double x = 0, y = 0;
    double a = 0;  // angle
    double ba = 0; // scale
};

struct TDXF_Solid3 {
    int spc = 0, lay = 0, col = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct TDXF_Solid4 {
    int spc = 0, lay = 0, col = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

struct TDXF_Moji {
    int spc = 0, lay = 0, col = 0;
    int typ = 0;                           // text style index
    int bas = 0;                           // alignment code
    bool tate = false;                     // vertical
    bool syat = false;                     // oblique, never together with tate
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // start and end of the text line
    double w = 0, h = 0;                   // character width and height
    double d = 0;                          // character spacing
    double a = 0;                          // angle
    QString fo;                            // font name
    QString st;                            // the text
};

struct TDXF_Image {
    int spc = 0, lay = 0;
    double x = 0, y = 0;   // insertion point
    double ix = 0, iy = 0; // size in pixels
    double sx = 0, sy = 0; // size in the drawing
    double a = 0;          // angle
    QString fna;           // file name
};

struct TDXF_PLinePoint {
    double x = 0, y = 0;
    double a = 0; // included angle in radians of the segment starting here (0 straight)
};

struct TDXF_PLine {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    double wd1 = 0, wd2 = 0; // start and end width
    bool clf = false;        // closed
    int vn = 0;
    QList<TDXF_PLinePoint> v;
};

struct TDXF_ViewPort {
    int spc = 0;                           // layout
    int id = 0;                            // position in the viewport list, from 1
    double cx = 0, cy = 0;                 // centre on the paper
    double w = 0, h = 0;                   // size on the paper
    double vx = 0, vy = 0;                 // view centre in model space
    double vh = 0;                         // view height in model space
    double sc = 0;                         // scale
    double dx = 0, dy = 0;                 // model-space offset
    bool mf = false;                       // the box below is set
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // model-space box of the entities shown
};

struct TDXF_Dimension {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    int bln = 0; // block definition holding the geometry
    int stp = 0, bas = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool fl3 = false;
    double x3 = 0, y3 = 0;
    bool fl4 = false;
    double x4 = 0, y4 = 0;
    bool fl5 = false;
    double x5 = 0, y5 = 0;
    bool fl6 = false;
    double x6 = 0, y6 = 0;
    double hlen = 0, ang = 0, hang = 0, sang = 0;
    QString sst, str;
};

struct TDXF_Block {
    int spc = 0, lay = 0, col = 0, typ = 0, wid = 0;
    int bln = 0;           // block definition
    double x = 0, y = 0;   // insertion point
    double a = 0;          // rotation
    double bx = 0, by = 0; // scale factors
};

// The entities of the model or of one block definition, by kind, with their drawing order;
// the writer walks No, so entities are written in the order they were added. Counts are the
// lists' sizes. Block definitions never hold viewports.
struct TDXF_Entities {
    QList<TDXF_EntNo> No;
    QList<TDXF_Line> Line;
    QList<TDXF_Circle> Circ;
    QList<TDXF_Arc> Arc;
    QList<TDXF_Ellipse> Elli;
    QList<TDXF_Ten> Ten;
    QList<TDXF_Solid3> Sld3;
    QList<TDXF_Solid4> Sld4;
    QList<TDXF_Moji> Moji;
    QList<TDXF_Image> Imag;
    QList<TDXF_PLine> PLin;
    QList<TDXF_Dimension> Dim;
    QList<TDXF_ViewPort> Vport;
    QList<TDXF_Block> Block;
};

// Where an added entity goes: the model's own entities, which the writer puts in model space,
// paper space or a layout by their space, or a block definition, whose entities are drawn
// wherever the block is inserted. Either way the entity keeps the space (an entity in a block
// may be marked as paper space too). A space alone names the model's own entities.
struct TDxfOwner {
    int sp = 0; // 0 model space, 1 paper space, n >= 2 layout n
    bool inBlock = false;
    int block = -1; // the block definition when inBlock
    TDxfOwner(int space = 0) : sp(space) {}
    static TDxfOwner Block(int bn, int space = 0) {
        TDxfOwner o(space);
        o.inBlock = true;
        o.block = bn;
        return o;
    }
};

// Each record type's kind code (TDXF_EntNo::tp) and list.
template <class T>
struct TDXF_Kind;
#define RUROZU_DXF_KIND(Record, code, list)                                                        \
    template <>                                                                                    \
    struct TDXF_Kind<Record> {                                                                     \
        static constexpr int tp = code;                                                            \
        static constexpr QList<Record> TDXF_Entities::*array = &TDXF_Entities::list;               \
    };
RUROZU_DXF_KIND(TDXF_Line, 1, Line)
RUROZU_DXF_KIND(TDXF_Circle, 2, Circ)
RUROZU_DXF_KIND(TDXF_Arc, 3, Arc)
RUROZU_DXF_KIND(TDXF_Ellipse, 4, Elli)
RUROZU_DXF_KIND(TDXF_Ten, 5, Ten)
RUROZU_DXF_KIND(TDXF_Solid3, 6, Sld3)
RUROZU_DXF_KIND(TDXF_Solid4, 7, Sld4)
RUROZU_DXF_KIND(TDXF_Moji, 8, Moji)
RUROZU_DXF_KIND(TDXF_Image, 9, Imag)
RUROZU_DXF_KIND(TDXF_PLine, 10, PLin)
RUROZU_DXF_KIND(TDXF_Dimension, 11, Dim)
RUROZU_DXF_KIND(TDXF_ViewPort, 98, Vport)
RUROZU_DXF_KIND(TDXF_Block, 99, Block)
#undef RUROZU_DXF_KIND

struct TDXF_BlockDef {
    QString nam;
    int IDno = -1; // the caller's identifier, -1 when none
    TDXF_Entities dm;
};

// An image file to copy beside the DXF file.
struct TDXF_FileNameList {
    QString src; // the source image file
    QString dst; // the file to create beside the DXF file
    double ix = 0, iy = 0, sx = 0, sy = 0;
};

// Per layer group: its viewport, scale and model-space offset.
struct TDXF_LGroup {
    int n = 0; // viewport, 0 for the base group
    double sc = 0, dx = 0, dy = 0;
};

// Input and output of the expansion of texts that hold text variables.
struct TDXF_Moji_Exp_Info {
    bool flag1 = false, flag2 = false;
    QString filename;
    TDateTime filedate = 0;
    QString memo1, memo2;
    std::array<double, 16> scale{}; // layer-group scales
    double prtscale = 0;
    TDateTime nowdate = 0;
    int drawtime = 0;
    std::array<int, 9> col{}; // colour numbers of pens 1 to 9
    TRefVars refVars;         // the user text variables
    QList<TDXF_Line> eLine;   // lines an expansion produced
    QList<TDXF_Moji> eMoji;   // texts an expansion produced
};

// A horizontal or vertical frame line (no: 0 while free, then the frame that used it) or a
// drawing frame (no: its number; x1 <= x2, y1 <= y2).
struct TJwZumenWakuWork {
    int no = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
