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
    // Lists an image file once (case ignored) with a target in the folder dstpath (relative to
    // the current folder) that neither exists nor is already the target of another entry: a
    // picture already there keeps its file and the copy gets a numbered name.
    void AddFList(const QString& srcfile, const QString& dstpath, double pix, double piy,
                  double psx, double psy);
    int GetFList(const QString& srcfile) const;

    // --- Block definitions
    // The name loses the characters DXF forbids, is "NONAME" when nothing visible is left and
    // is made unique. The result is the definition's index, -1 when memory ran out.
    int AddBlockDef(const QString& na, int id);
    int GetBlockIdx(const QString& s) const;
    int GetBlockIdx(int id) const;

    // --- Entities. Each adder puts its entity where o says: the model's own entities in o.sp,
    // or block definition o.block (false, adding nothing, for an index that is not one).
    bool AddLine(TDxfOwner o, int ly, int co, int tp, int wd, double px1, double py1, double px2,
                 double py2);
    // ph the flatness, ps the start, pd the sweep, pk the tilt: a circle, circular arc or
    // ellipse as the flatness and sweep say.
    bool AddArc(TDxfOwner o, int ly, int co, int tp, int wd, double px, double py, double pr,
                double ph, double ps, double pd, double pk);
    bool AddTen(TDxfOwner o, int ly, int co, int wd, int cd, double px, double py, double pa,
                double pb);
    bool AddSolid3(TDxfOwner o, int ly, int co, double px1, double py1, double px2, double py2,
                   double px3, double py3);
    // A three-point solid when the third and fourth points coincide.
    bool AddSolid4(TDxfOwner o, int ly, int co, double px1, double py1, double px2, double py2,
                   double px3, double py3, double px4, double py4);
    // fl: bit 0 vertical, bit 1 oblique (ignored for vertical texts).
    bool AddMojiA(TDxfOwner o, int ly, int co, int tp, int bs, int fl, double px1, double py1,
                  double px2, double py2, double pw, double ph, double pd, double pa,
                  const QString& pf, const QString& ps);
    // AddMojiA after the text expansion that mexp switches on: a text that is one variable
    // gets its value (flag1); a text with fitting marks or control codes is laid out at a
    // uniform pitch as several texts and lines (flag2). pw and ph are kept within the text
    // size bounds first.
    bool AddMoji(TDxfOwner o, int ly, int co, int tp, int bs, int fl, double px1, double py1,
                 double px2, double py2, double pw, double ph, double pd, double pa,
                 const QString& pf, const QString& ps);
    bool AddImage(TDxfOwner o, int ly, double px, double py, double pix, double piy, double psx,
                  double psy, double pa, const QString& pf);
    // The first |n| points of pv; false when pv holds fewer.
    bool AddPLine(TDxfOwner o, int ly, int co, int tp, int wd, double w1, double w2, bool cf, int n,
                  const QList<TDXF_PLinePoint>& pv);
    // The dimension as d describes it, in the owner's space; its picture is block d.bln.
    bool AddDim(TDxfOwner o, TDXF_Dimension d);
    // A reference to block definition n.
    bool AddBlock(TDxfOwner o, int ly, int co, int tp, int wd, int n, double px, double py,
                  double pa, double pbx, double pby);
    // Viewports belong to the paper of layout sp, never to a block.
    bool AddVPort(int sp, double psc, double pdx, double pdy, double px, double py, double pw,
                  double ph, double pvx, double pvy, double pvh);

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
    // Audits the model (AuditDxf: repairs what readers could not take, refuses what cannot be
    // repaired), then writes it as the DXF file dst with the listed image files copied beside
    // it, all of it or nothing: the pictures are copied first, never replacing a file there, and
    // dst is put in place only once they are; on failure the copies made are removed and an
    // existing dst is left as it was. src is the drawing, whose file times go into the header.
    // False, with error telling why when given, when the audit refuses the model, when the file
    // could not be written, or when an image file could not be copied.
    bool SaveDXF(const QString& src, const QString& dst, QString* error = nullptr);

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
    TDXF_Entities de;
    QList<TDXF_BlockDef> deBlockDef;
    QList<TDXF_FileNameList> deFList;
    QList<TDXF_LGroup> deLgp;                 // 16 layer groups
    QList<TJwZumenWakuWork> zw_h, zw_v, zw_w; // frame lines and drawing frames

private:
    // The list an owner's entities go to, null for a block index that is not one.
    TDXF_Entities* EntitiesOf(TDxfOwner o);
    // The record with the attributes equal to its layer's reduced to 0.
    template <class T>
    void ReduceToLayer(T& e) const;
    template <class T>
    bool Append(TDXF_Entities& to, T e);
    // Appends e to the owner's entities in the owner's space.
    template <class T>
    bool AddTo(TDxfOwner o, T e);
    void ClearViewports();

    TDxfNameTable ltypeNames_, layerNames_, styleNames_, blockNames_;
    QHash<int, int> blockIds_;        // IDno -> first definition
    QHash<QString, int> fileSources_; // case-folded src -> entry
    QSet<QString> fileTargets_;       // case-folded dst of every entry
};
