#pragma once

#include "dxf/dxf_names.h"
#include "dxf/dxf_records.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>

// One DXF drawing in memory, built in full before anything is written: the tables (line types,
// layers, text styles), the entities of model space, paper space and the layouts in the order
// they were added, the block definitions, the viewports and the image files to copy. Each
// export owns its own model.
//
// Adders return false and leave the model as it was when they add nothing (no memory, an
// invalid block index, too few polyline points). Whenever an adder stores a colour, line type
// or width equal to that of the entity's layer, it stores 0 (as the layer) instead; texts and
// solids reduce only the colour, points the colour and the width.
class TDXFmodel {
public:
    TDXFmodel();

    // A text size or style height within what a DXF reader can scale.
    static double KeepSize(double v);

    // Back to the state of a new model, except that the layer groups are left empty.
    void DataInit();

    // --- Options
    void SetDXFVer(int v, int sp);
    void SetAppName(const QString& s) { AppNam = s; }
    // The extents and the paper; the two parts alone below.
    void SetPap(double Mix, double Miy, double Max, double May, double pax, double pay);
    void SetExtents(double Mix, double Miy, double Max, double May);
    void SetPaper(double pax, double pay);
    void SetScale(double scl) { pscale = scl; }
    void SetMojiExpInfo(bool fl1, bool fl2, const QString& fname, const QString& mem1,
                        const QString& mem2, TDateTime fdate, TDateTime ndate, int dtime,
                        double pscl, const std::array<double, 16>& lgscale,
                        const std::array<int, 9>& cl);
    void SetLayerNameType(int n) { laynametyp = n; }
    void SetTenTransType(int n, double r);
    void SetMojiStyle(int n) { mojistyle = n; }

    // --- Tables
    // Names are made unique without regard to case; line-type names lose the characters DXF
    // forbids. The result is the new entry's index, -1 when memory ran out.
    int AddLtype(const QString& na, const QString& ex, int pn, const QList<double>& pa);
    int AddLayer(const QString& na, int co, int lt, int wd, bool dp, bool pr);
    int AddStyle(const QString& na, const QString& f1, const QString& f2, double h, double w,
                 double a, double hl, bool fl);
    // The layer name for absolute layer l (group * 16 + layer) by the naming rule.
    QString DefautLayerName(int l, const QString& lg, const QString& ly) const;
    // s made acceptable as a layer name of the chosen version; "lg-ly" in hexadecimal when
    // nothing is left of it.
    QString AdjustLayerName(int lg, int ly, const QString& s) const;
    // Lists an image file once (case ignored) with a target in dstpath that neither exists nor
    // is already the target of another entry.
    void AddFList(const QString& srcfile, const QString& dstpath, double pix, double piy,
                  double psx, double psy, int phnd);
    int GetFList(const QString& srcfile) const;

    // --- Block definitions
    // The name loses the characters DXF forbids, is "NONAME" when nothing visible is left and
    // is made unique. The result is the definition's index, -1 when memory ran out.
    int AddBlockDef(const QString& na, int id);
    int GetBlockIdx(const QString& s) const;
    int GetBlockIdx(int id) const;

    // --- Entities of the model
    bool AddLine(int sp, int ly, int co, int tp, int wd, double px1, double py1, double px2,
                 double py2);
    // ph the flatness, ps the start, pd the sweep, pk the tilt: a circle, circular arc or
    // ellipse as the flatness and sweep say.
    bool AddArc(int sp, int ly, int co, int tp, int wd, double px, double py, double pr, double ph,
                double ps, double pd, double pk);
    bool AddTen(int sp, int ly, int co, int wd, int cd, double px, double py, double pa, double pb);
    bool AddSolid3(int sp, int ly, int co, double px1, double py1, double px2, double py2,
                   double px3, double py3);
    // A three-point solid when the third and fourth points coincide.
    bool AddSolid4(int sp, int ly, int co, double px1, double py1, double px2, double py2,
                   double px3, double py3, double px4, double py4);
    // fl: bit 0 vertical, bit 1 oblique (ignored for vertical texts).
    bool AddMojiA(int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1,
                  double px2, double py2, double pw, double ph, double pd, double pa,
                  const QString& pf, const QString& ps);
    // AddMojiA after the text expansion that mexp switches on: a text that is one variable
    // gets its value (flag1); a text with fitting marks or control codes is laid out at a
    // uniform pitch as several texts and lines (flag2). pw and ph are kept within the text
    // size bounds first.
    bool AddMoji(int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1, double px2,
                 double py2, double pw, double ph, double pd, double pa, const QString& pf,
                 const QString& ps);

    // --- Text expansion. fl is a text's flag word (bit 0 vertical, bit 1 oblique); pitches,
    // widths and heights are drawing lengths, pa an angle in degrees.
    // s is a text variable whose value replaces it.
    bool CheckMojiExp1(const QString& s) const;
    // The value of s for a text on layer ly, read from mexp; s itself when no code applies.
    QString GetMojiExp1(int ly, const QString& s) const;
    // Field n (from 1) of f split at single spaces.
    QString GetStrNSpace(const QString& f, int n) const;
    // s has fitting marks or control codes to lay out.
    bool CheckMojiExp2(const QString& s) const;
    // The characters of s that stay in the running text.
    QString GetMojiExp2Str(int fl, const QString& s) const;
    // The length of the text line of s with character width pw and spacing pd.
    double GetMojiExp2Len(int fl, double pw, double pd, const QString& s) const;
    // Lays s out from (px1, py1) at pitch pw, height ph and angle pa in colour co into
    // mexp.eLine and mexp.eMoji, which it empties first.
    void GetMojiExp2exp(int co, int fl, double px1, double py1, double pw, double ph, double pa,
                        const QString& s);

    bool AddImage(int sp, int ly, double px, double py, double pix, double piy, double psx,
                  double psy, double pa, const QString& pf);
    // The first |n| points of pv; false when pv holds fewer.
    bool AddPLine(int sp, int ly, int co, int tp, int wd, double w1, double w2, bool cf, int n,
                  const QList<TDXF_PLinePoint>& pv);
    bool AddVPort(int sp, double psc, double pdx, double pdy, double px, double py, double pw,
                  double ph, double pvx, double pvy, double pvh);
    bool AddDim(int sp, int ly, int co, int tp, int wd, int n, int st, int ba, bool f3, bool f4,
                bool f5, bool f6, double px0, double py0, double px1, double py1, double px3,
                double py3, double px4, double py4, double px5, double py5, double px6, double py6,
                double pl, double pa, double pha, double psa, const QString& pd, const QString& ps);
    bool AddBlock(int sp, int ly, int co, int tp, int wd, int n, double px, double py, double pa,
                  double pbx, double pby);

    // --- Entities of block definition bn (false for an invalid index)
    bool AddBlockLine(int bn, int sp, int ly, int co, int tp, int wd, double px1, double py1,
                      double px2, double py2);
    bool AddBlockArc(int bn, int sp, int ly, int co, int tp, int wd, double px, double py,
                     double pr, double ph, double ps, double pd, double pk);
    bool AddBlockTen(int bn, int sp, int ly, int co, int wd, int cd, double px, double py,
                     double pa, double pb);
    bool AddBlockSolid3(int bn, int sp, int ly, int co, double px1, double py1, double px2,
                        double py2, double px3, double py3);
    bool AddBlockSolid4(int bn, int sp, int ly, int co, double px1, double py1, double px2,
                        double py2, double px3, double py3, double px4, double py4);
    bool AddBlockMojiA(int bn, int sp, int ly, int co, int tp, int bs, int fl, double px1,
                       double py1, double px2, double py2, double pw, double ph, double pd,
                       double pa, const QString& pf, const QString& ps);
    bool AddBlockMoji(int bn, int sp, int ly, int co, int tp, int bs, int fl, double px1,
                      double py1, double px2, double py2, double pw, double ph, double pd,
                      double pa, const QString& pf, const QString& ps);
    bool AddBlockImage(int bn, int sp, int ly, double px, double py, double pix, double piy,
                       double psx, double psy, double pa, const QString& pf);
    bool AddBlockPLine(int bn, int sp, int ly, int co, int tp, int wd, double w1, double w2,
                       bool cf, int n, const QList<TDXF_PLinePoint>& pv);
    bool AddBlockDim(int bn, int sp, int ly, int co, int tp, int wd, int n, int st, int ba, bool f3,
                     bool f4, bool f5, bool f6, double px0, double py0, double px1, double py1,
                     double px3, double py3, double px4, double py4, double px5, double py5,
                     double px6, double py6, double pl, double pa, double pha, double psa,
                     const QString& pd, const QString& ps);
    bool AddBlockBlock(int bn, int sp, int ly, int co, int tp, int wd, int n, double px, double py,
                       double pa, double pbx, double pby);

    // --- Layer groups, viewports and layouts
    // Empties the viewports and gives every layer group its viewport by the space mode (the
    // groups' scales must be in deLgp already).
    void SetLgp(int base, int nmax);
    // Widens the model-space box of viewport i (an index into de.Vport) by the point.
    void SetVPortMinMax(int i, double x, double y);
    // Places every viewport but the first on its box, with a margin of 5.
    void SetVPortArea();
    // One layout per drawing frame of zw_w, each with a paper viewport and a view.
    void SetLayout(int nmax);

    // --- Writing
    // Writes the model as the DXF file dst, all of it or nothing: a failed write leaves an
    // existing dst as it was. Then copies the listed image files beside dst, never replacing a
    // file there. src is the drawing, whose file times go into the header. False, with
    // SaveError() telling why, when the file could not be written, when the model holds a
    // number that is not finite, or when an image file could not be copied.
    bool SaveDXF(const QString& src, const QString& dst);
    const QString& SaveError() const { return saveError_; }

    // --- Drawing frames (one layout per frame in space mode 2)
    // Frame lines collect in zw_h and zw_v, no 0 while free; frames in zw_w, x1 <= x2, y1 <= y2.
    // Empties the frame lines, and the frames too when f.
    void InitZwhv(bool f);
    void Zw_AddH(double x1, double y1, double x2, double y2);
    void Zw_AddV(double x1, double y1, double x2, double y2);
    // Frame n over both x values and both y values (note the order).
    void Zw_AddW(int n, double xa, double xb, double ya, double yb);
    // Every closed rectangle of free frame lines (ends meeting within 1e-8) becomes a frame
    // numbered 0, its four lines taking the new number of frames as no. Each horizontal line in
    // turn starts the search, and the first rectangle found in list order wins.
    void Zw_SearchBox();
    // Orders the frames by number; R12 keeps only the first frame.
    void Zw_SortN();
    // The index of the first frame that takes the shape, -1 when none does. A point must lie
    // strictly inside; a line, an arc (degrees; a sweep of 0 or 360 the whole curve) or the
    // outline of a quadrilateral must have a piece inside.
    int Zw_ClipTen(double px, double py) const;
    int Zw_ClipLine(double px1, double py1, double px2, double py2) const;
    int Zw_ClipArc(double px, double py, double pr, double ph, double ps, double pd,
                   double pk) const;
    int Zw_ClipSquare(double px1, double py1, double px2, double py2, double px3, double py3,
                      double px4, double py4) const;

    // --- Polyline joining
    // Candidates collect by group key n in dpw1; Pw_Sort joins those of each group that share
    // layer, colour, line type and width end to end (ends meeting within 1e-8) into dpw2. A
    // chain whose ends meet becomes a closed polyline.
    void Pw_Init();
    // The index in dpw1 of the group with key n, -1 when there is none.
    int Pw_GetIdx(int n) const;
    // tp 1 a line, 2 a circular arc from (px1, py1) to (px2, py2) with the included angle pa in
    // radians, counter-clockwise positive, kept below a turn; no is the caller's entity index.
    void Pw_AddEnt(int n, int no, int tp, int la, int co, int lt, int wd, double px1, double py1,
                   double px2, double py2, double pa);
    // dpw2 := the polylines of all groups, in group order, each starting with the first
    // candidate not yet joined; the candidates are marked used (etp 0).
    void Pw_Sort();

    // --- Kept for the writer
    int DXFHnd = 1; // next entity handle
    int hn_blk = 0; // handle of the block-record table
    QString srcName;

    int Ver = 0; // 0 R12, 1 2000, any other 2007
    int Spa = 0; // 0 model space only, 1 one viewport per layer-group scale, 2 layouts
    int Ltn = 2; // paper-space layouts to write, at least 2
    QString AppNam;
    double MinWx = 0, MinWy = 0, MaxWx = 10, MaxWy = 10; // extents in DXF coordinates
    double papx = 297, papy = 210;                       // paper in millimetres
    double pscale = 1.0;                                 // the drawing scale
    double tenrad = 0.5;                                 // radius of the point block
    int laynametyp = 0;                                  // layer naming rule 0, 1 or 2
    int tentyp = 0;                                      // how points are exported
    int tenidx = -1;                                     // the point block, -1 when none
    int mojistyle = 0;                                   // text style mode

    // Fill the tables through the adders, which keep the names unique.
    QList<TDXF_Ltype> ltps;
    QList<TDXF_Layer> lays;
    QList<TDXF_Style> msts;
    TDXF_Moji_Exp_Info mexp;
    QList<TDXF_PolyWorkMain> dpw1; // polyline joining: candidates by group key
    QList<TDXF_PolyWorkSub> dpw2;  // polyline joining: joined polylines
    TDXF_Entities de;
    QList<TDXF_BlockDef> deBlockDef;
    QList<TDXF_FileNameList> deFList;
    QList<TDXF_LGroup> deLgp;                 // 16 layer groups
    QList<TJwZumenWakuWork> zw_h, zw_v, zw_w; // frame lines and drawing frames

private:
    TDXF_Entities* BlockEntities(int bn);
    // The record with the attributes equal to its layer's reduced to 0.
    template <class T>
    void ReduceToLayer(T& e) const;
    template <class T>
    bool Append(TDXF_Entities& to, T e);
    bool ArcTo(TDXF_Entities& to, int sp, int ly, int co, int tp, int wd, double px, double py,
               double pr, double ph, double ps, double pd, double pk);
    bool Solid4To(TDXF_Entities& to, int sp, int ly, int co, double px1, double py1, double px2,
                  double py2, double px3, double py3, double px4, double py4);
    bool PLineTo(TDXF_Entities& to, int sp, int ly, int co, int tp, int wd, double w1, double w2,
                 bool cf, int n, const QList<TDXF_PLinePoint>& pv);
    void ClearViewports();

    TDxfNameTable ltypeNames_, layerNames_, styleNames_, blockNames_;
    QHash<int, int> blockIds_;        // IDno -> first definition
    QHash<QString, int> fileSources_; // case-folded src -> entry
    QSet<QString> fileTargets_;       // case-folded dst of every entry
    QString saveError_;
    QHash<int, qsizetype> pwGroups_; // polyline group key -> index in dpw1
};
