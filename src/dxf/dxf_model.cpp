/*
 * Builds one DXF drawing in memory and writes it out. The table adders and AddBlockDef pass each
 * name through a case-blind name table, and they record the name only after the entry is stored,
 * so a failed add changes nothing. Every entity adder goes through AddTo, then EntitiesOf, then
 * Append, which reduces attributes to the layer's and keeps the kind-and-index list No in step
 * with the per-kind lists. Viewports come from SetLgp or SetLayout after the layer-group scales
 * are set; SetVPortMinMax then widens their boxes before SetVPortArea places them. SaveDXF audits,
 * writes to a save file, copies the pictures and commits only when everything succeeded.
 */
#include "dxf/dxf_model.h"

#include "dxf/dxf_audit.h"
#include "dxf/dxf_file_writer.h"

#include "common/file_utils.h"
#include "common/geometry.h"
#include "common/string_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>

namespace {

// The number of layer groups; the constructor and SetLgp size deLgp to this, and SetLgp walks this
// many groups.
constexpr int kLayerGroups = 16;

bool NearZero(double v, double tol) {
    return std::fabs(v) <= tol;
}

// A sweep of none or of a full turn.
bool FullSweep(double pd) {
    // Both tests are absolute to 1e-14: pd = -360 gives |360| - 360 = 0 and counts as full, while
    // 359.9 does not.
    return NearZero(pd, 1e-14) || NearZero(std::fabs(pd) - 360, 1e-14);
}

QChar HexDigit(int n) {
    // Masking with 15 keeps the index inside the 16 digits: 26 & 15 = 10 gives 'A'.
    return QChar(u"0123456789ABCDEF"[n & 15]);
}

// The name of a block or line type: cleaned, and "NONAME" when nothing visible is left.
QString TableName(const QString& na) {
    const QString clean = CleanDxfName(na);
    // Only a name of nothing but spaces becomes NONAME; a name with visible characters keeps the
    // cleaned form, inner spaces included.
    return DelSpaces(clean).isEmpty() ? QStringLiteral("NONAME") : clean;
}

// Appends one entry to a table; false when memory ran out.
template <class T>
bool AppendEntry(QList<T>& list, T e) {
    // Only std::bad_alloc is turned into false; any other exception goes on to the caller.
    try {
        list.append(std::move(e));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

TDXFmodel::TDXFmodel() {
    DataInit();
    // DataInit empties deLgp, so the 16 groups must be made after it and not before.
    deLgp.resize(kLayerGroups);
}

double TDXFmodel::KeepSize(double v) {
    // Sign dropped, then clamped to [1e-10, 1e10]: -3 gives 3, 0 gives 1e-10, 1e12 gives 1e10.
    return std::min(std::max(std::fabs(v), 1e-10), 1e10);
}

void TDXFmodel::DataInit() {
    Ver = 0;
    Spa = 0;
    Ltn = 2;
    MinWx = 0;
    MinWy = 0;
    MaxWx = 10;
    MaxWy = 10;
    papx = 297;
    papy = 210;
    pscale = 1.0;
    laynametyp = 0;
    tentyp = 0;
    tenidx = -1;
    tenrad = 0.5;
    ltps.clear();
    lays.clear();
    msts.clear();
    // Resets every entity list of the model, the order list No and the viewports included.
    de = {};
    deBlockDef.clear();
    deFList.clear();
    deLgp.clear();
    InitZwhv(true);
    // The name tables are emptied with their lists, because the indices they hold would otherwise
    // point into the new, shorter lists.
    ltypeNames_.Clear();
    layerNames_.Clear();
    styleNames_.Clear();
    blockNames_.Clear();
    blockIds_.clear();
    fileSources_.clear();
    fileTargets_.clear();
}

void TDXFmodel::SetDXFVer(int v, int sp) {
    Ver = v;
    Spa = sp;
}

void TDXFmodel::SetPap(double Mix, double Miy, double Max, double May, double pax, double pay) {
    SetExtents(Mix, Miy, Max, May);
    SetPaper(pax, pay);
}

void TDXFmodel::SetExtents(double Mix, double Miy, double Max, double May) {
    MinWx = Mix;
    MinWy = Miy;
    MaxWx = Max;
    MaxWy = May;
}

void TDXFmodel::SetPaper(double pax, double pay) {
    papx = pax;
    papy = pay;
}

void TDXFmodel::SetMojiExpInfo(bool fl1, bool fl2, const QString& fname, const QString& mem1,
                               const QString& mem2, TDateTime fdate, TDateTime ndate, int dtime,
                               double pscl, const std::array<double, 16>& lgscale,
                               const std::array<int, 9>& cl) {
    mexp.flag1 = fl1;
    mexp.flag2 = fl2;
    mexp.filename = fname;
    mexp.memo1 = mem1;
    mexp.memo2 = mem2;
    mexp.filedate = fdate;
    mexp.nowdate = ndate;
    mexp.drawtime = dtime;
    mexp.prtscale = pscl;
    mexp.scale = lgscale;
    mexp.col = cl;
    mexp.eLine.clear();
    mexp.eMoji.clear();
}

void TDXFmodel::SetTenTransType(int n, double r) {
    tentyp = n;
    tenrad = r;
}

// --- Tables

int TDXFmodel::AddLtype(const QString& na, const QString& ex, int pn, const QList<double>& pa) {
    TDXF_Ltype t;
    t.nam = ltypeNames_.Unique(TableName(na));
    t.exp = ex;
    // The count is clamped to what pa holds: pn = 5 with three values takes 3, and a negative pn
    // takes none. pl then sums the absolute lengths, so {0.5, -0.25} gives 0.75.
    t.n = int(std::clamp<qsizetype>(pn, 0, pa.size()));
    t.pt = pa.first(t.n);
    for (double v : t.pt)
        t.pl += std::fabs(v);
    // The name is copied before t is moved into the list, because it is needed for the name table
    // after the move.
    const QString nam = t.nam;
    if (!AppendEntry(ltps, std::move(t))) return -1;
    ltypeNames_.Insert(nam, int(ltps.size()) - 1);
    return int(ltps.size()) - 1;
}

int TDXFmodel::AddLayer(const QString& na, int co, int lt, int wd, bool dp, bool pr) {
    // Unlike line types and blocks, a layer name is not cleaned or replaced by NONAME; it is only
    // made unique.
    const TDXF_Layer l{layerNames_.Unique(na), co, lt, wd, dp, pr};
    if (!AppendEntry(lays, l)) return -1;
    layerNames_.Insert(l.nam, int(lays.size()) - 1);
    return int(lays.size()) - 1;
}

int TDXFmodel::AddStyle(const QString& na, const QString& f1, const QString& f2, double h, double w,
                        double a, double hl, bool fl) {
    const TDXF_Style s{styleNames_.Unique(na), fl, KeepSize(h), KeepSize(w), a, hl, f1, f2};
    if (!AppendEntry(msts, s)) return -1;
    styleNames_.Insert(s.nam, int(msts.size()) - 1);
    return int(msts.size()) - 1;
}

QString TDXFmodel::DefautLayerName(int l, const QString& lg, const QString& ly) const {
    // Rule 1 returns ly untouched. Rule 2 joins the space-free group and layer names, e.g. lg "A",
    // ly "" and l = 26 give "A-A". Any other rule numbers from 1, so l = 0 gives "1".
    switch (laynametyp) {
    case 1:
        return ly;
    case 2: {
        const QString g = DelSpaces(lg);
        const QString y = DelSpaces(ly);
        if (!g.isEmpty() && y.isEmpty()) return g + u'-' + HexDigit(l);
        if (!g.isEmpty()) return g + u'-' + y;
        return y;
    }
    default:
        return QString::number(l + 1);
    }
}

QString TDXFmodel::AdjustLayerName(int lg, int ly, const QString& s) const {
    // Every ASCII punctuation mark but "$", "-" and "_", and their full-width forms.
    static const QString kForbidden2000 =
        QStringLiteral("!\"#%&'()*+,./:;<=>?@[\\]^`{|}~") +
        QStringLiteral("！”＃＄％＆’（）＊＋，．／：；＜＝＞？＠［￥］＾｀｛｜｝～");
    static const QString kAllowedR12 =
        QStringLiteral("$-_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") +
        QStringLiteral(
            "＄－＿０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ") +
        QStringLiteral("ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ");
    QString out;
    for (QChar c : DelSpaces(s)) {
        // Spaces are already gone. R12 keeps only the listed characters; later versions keep
        // everything but the listed punctuation.
        const bool keep = Ver == 0 ? kAllowedR12.contains(c) : !kForbidden2000.contains(c);
        if (keep) out += c;
    }
    // Separators alone ("-" between a group and a layer name that were both dropped) name
    // nothing: such layers would only be told apart by numbered suffixes.
    const bool named = std::any_of(out.begin(), out.end(), [](QChar c) {
        return c != u'-' && c != u'_' && c != u'－' && c != u'＿';
    });
    // Example: lg = 10 and ly = 3 give "A-3". An empty result also lands here, because any_of is
    // false on no characters.
    if (!named) return QString(HexDigit(lg)) + u'-' + HexDigit(ly);
    return out;
}

void TDXFmodel::AddFList(const QString& srcfile, const QString& dstpath, double pix, double piy,
                         double psx, double psy) {
    // A source already listed, compared case-folded, is ignored along with its new sizes.
    if (GetFList(srcfile) >= 0) return;
    const QString ext = ExtOf(srcfile);
    const QString name = NameOf(srcfile);
    const QString stem = name.left(name.size() - ext.size());
    // A DXF file named without a folder has none: its pictures go to the current one, which is
    // where a picture already there must be looked for.
    const QString dir =
        AddDelim(QDir(dstpath.isEmpty() ? QStringLiteral(".") : dstpath).absolutePath());
    // Two sources of the same name from different folders must not share a target.
    const auto taken = [&](const QString& f) {
        return fileTargets_.contains(f.toCaseFolded()) || QFileInfo::exists(f);
    };
    QString dst = dir + stem + ext;
    // A taken target is retried as the stem with _1, _2 and so on before the extension, until
    // neither an entry nor a file on disk holds it.
    for (int i = 1; taken(dst); ++i)
        dst = dir + stem + u'_' + QString::number(i) + ext;
    // When the entry cannot be stored, neither map is touched, so the file stays unlisted.
    if (!AppendEntry(deFList, TDXF_FileNameList{srcfile, dst, pix, piy, psx, psy})) return;
    fileSources_.insert(srcfile.toCaseFolded(), int(deFList.size()) - 1);
    fileTargets_.insert(dst.toCaseFolded());
}

int TDXFmodel::GetFList(const QString& srcfile) const {
    return fileSources_.value(srcfile.toCaseFolded(), -1);
}

// --- Block definitions

int TDXFmodel::AddBlockDef(const QString& na, int id) {
    TDXF_BlockDef d;
    d.nam = blockNames_.Unique(TableName(na));
    d.IDno = id;
    const QString nam = d.nam;
    if (!AppendEntry(deBlockDef, std::move(d))) return -1;
    const int k = int(deBlockDef.size()) - 1;
    blockNames_.Insert(nam, k);
    // Blocks of the export's own (points, dimensions) have no id: a reference in the drawing
    // must never reach them.
    if (id >= 0 && !blockIds_.contains(id)) blockIds_.insert(id, k);
    return k;
}

int TDXFmodel::GetBlockIdx(const QString& s) const {
    return blockNames_.Find(s);
}

int TDXFmodel::GetBlockIdx(int id) const {
    return blockIds_.value(id, -1);
}

TDXF_Entities* TDXFmodel::EntitiesOf(TDxfOwner o) {
    if (!o.inBlock) return &de;
    // Block indices outside the list give null, which AddTo turns into false.
    return o.block >= 0 && o.block < deBlockDef.size() ? &deBlockDef[o.block].dm : nullptr;
}

// --- Entities

template <class T>
void TDXFmodel::ReduceToLayer(T& e) const {
    // A layer index that names no layer leaves the attributes as given.
    if (e.lay < 0 || e.lay >= lays.size()) return;
    const TDXF_Layer& l = lays[e.lay];
    if (e.col == l.col) e.col = 0;
    // The requires tests are decided at compile time per record type, and a text's typ is never
    // reduced.
    if constexpr (requires { e.typ; } && !std::is_same_v<T, TDXF_Moji>)
        if (e.typ == l.ltp) e.typ = 0;
    if constexpr (requires { e.wid; })
        if (e.wid == l.wid) e.wid = 0;
}

template <class T>
bool TDXFmodel::Append(TDXF_Entities& to, T e) {
    if constexpr (requires { e.col; }) ReduceToLayer(e);
    // TDXF_Kind<T>::array is a member pointer that picks the list for this kind of record out of
    // the entity set.
    QList<T>& list = to.*TDXF_Kind<T>::array;
    // No is extended first; if the record itself cannot be stored, that last No entry is removed
    // again so No never points past a list.
    if (!AppendEntry(to.No, TDXF_EntNo{TDXF_Kind<T>::tp, int(list.size())})) return false;
    if (AppendEntry(list, std::move(e))) return true;
    to.No.removeLast();
    return false;
}

template <class T>
bool TDXFmodel::AddTo(TDxfOwner o, T e) {
    TDXF_Entities* to = EntitiesOf(o);
    if (!to) return false;
    e.spc = o.sp;
    return Append(*to, std::move(e));
}

bool TDXFmodel::AddLine(TDxfOwner o, int ly, int co, int tp, int wd, double px1, double py1,
                        double px2, double py2) {
    return AddTo(o, TDXF_Line{0, ly, co, tp, wd, px1, py1, px2, py2});
}

bool TDXFmodel::AddArc(TDxfOwner o, int ly, int co, int tp, int wd, double px, double py, double pr,
                       double ph, double ps, double pd, double pk) {
    // A flatness within 1e-14 of 1 is circular. ph = 1 with pd = 360 gives a circle; with ps = 30,
    // pk = 15 and pd = 90 it gives an arc starting at NormDeg(45). An ellipse keeps start and tilt
    // apart and stores a full sweep as 0.
    if (NearZero(ph - 1, 1e-14)) {
        if (FullSweep(pd)) return AddTo(o, TDXF_Circle{0, ly, co, tp, wd, px, py, pr});
        return AddTo(o, TDXF_Arc{0, ly, co, tp, wd, px, py, pr, NormDeg(ps + pk), pd});
    }
    const double da = FullSweep(pd) ? 0 : pd;
    return AddTo(o, TDXF_Ellipse{0, ly, co, tp, wd, px, py, pr, ph, ps, da, pk});
}

bool TDXFmodel::AddTen(TDxfOwner o, int ly, int co, int wd, int cd, double px, double py, double pa,
                       double pb) {
    return AddTo(o, TDXF_Ten{0, ly, co, wd, cd, px, py, pa, pb});
}

bool TDXFmodel::AddSolid3(TDxfOwner o, int ly, int co, double px1, double py1, double px2,
                          double py2, double px3, double py3) {
    return AddTo(o, TDXF_Solid3{0, ly, co, px1, py1, px2, py2, px3, py3});
}

bool TDXFmodel::AddSolid4(TDxfOwner o, int ly, int co, double px1, double py1, double px2,
                          double py2, double px3, double py3, double px4, double py4) {
    // When the fourth point coincides with the third within 1e-12 on both axes, a three-point
    // solid is stored instead.
    if (NearZero(px4 - px3, 1e-12) && NearZero(py4 - py3, 1e-12))
        return AddSolid3(o, ly, co, px1, py1, px2, py2, px3, py3);
    return AddTo(o, TDXF_Solid4{0, ly, co, px1, py1, px2, py2, px3, py3, px4, py4});
}

bool TDXFmodel::AddMojiA(TDxfOwner o, int ly, int co, int tp, int bs, int fl, double px1,
                         double py1, double px2, double py2, double pw, double ph, double pd,
                         double pa, const QString& pf, const QString& ps) {
    // Example: fl = 3 gives a vertical text that is not oblique; fl = 2 gives an oblique
    // horizontal one.
    const bool tate = fl & 1;
    return AddTo(o, TDXF_Moji{0, ly, co, tp, bs, tate, !tate && (fl & 2), px1, py1, px2, py2,
                              KeepSize(pw), KeepSize(ph), pd, pa, pf, ps});
}

bool TDXFmodel::AddImage(TDxfOwner o, int ly, double px, double py, double pix, double piy,
                         double psx, double psy, double pa, const QString& pf) {
    return AddTo(o, TDXF_Image{0, ly, px, py, pix, piy, psx, psy, pa, pf});
}

bool TDXFmodel::AddPLine(TDxfOwner o, int ly, int co, int tp, int wd, double w1, double w2, bool cf,
                         int n, const QList<TDXF_PLinePoint>& pv) {
    // The absolute value is taken in 64 bits so that INT_MIN does not overflow; n = -4 takes four
    // points and stores a count of 4.
    const qsizetype vn = std::abs(qint64(n));
    if (vn > pv.size()) return false;
    return AddTo(o, TDXF_PLine{0, ly, co, tp, wd, w1, w2, cf, int(vn), pv.first(vn)});
}

bool TDXFmodel::AddDim(TDxfOwner o, TDXF_Dimension d) {
    return AddTo(o, std::move(d));
}

bool TDXFmodel::AddBlock(TDxfOwner o, int ly, int co, int tp, int wd, int n, double px, double py,
                         double pa, double pbx, double pby) {
    return AddTo(o, TDXF_Block{0, ly, co, tp, wd, n, px, py, pa, pbx, pby});
}

bool TDXFmodel::AddVPort(int sp, double psc, double pdx, double pdy, double px, double py,
                         double pw, double ph, double pvx, double pvy, double pvh) {
    TDXF_ViewPort v;
    // Ids count every viewport stored so far from 1, across all layouts.
    v.id = int(de.Vport.size()) + 1;
    v.cx = px;
    v.cy = py;
    v.w = pw;
    v.h = ph;
    v.vx = pvx;
    v.vy = pvy;
    v.vh = pvh;
    v.sc = psc;
    v.dx = pdx;
    v.dy = pdy;
    return AddTo(sp, v);
}

// --- Layer groups, viewports and layouts

void TDXFmodel::ClearViewports() {
    de.Vport.clear();
    // The viewport entries of No are dropped as well, since they would index into the emptied
    // Vport list.
    de.No.removeIf([](const TDXF_EntNo& e) { return e.tp == TDXF_Kind<TDXF_ViewPort>::tp; });
}

void TDXFmodel::SetLgp(int base, int nmax) {
    ClearViewports();
    if (deLgp.size() < kLayerGroups) deLgp.resize(kLayerGroups);
    if (Spa == 0) {
        // A base outside the groups falls back to scale 1.
        const double sc = base >= 0 && base < kLayerGroups ? deLgp[base].sc : 1.0;
        for (TDXF_LGroup& g : deLgp)
            g = {0, sc, 0, 0};
        return;
    }
    if (Spa == 2) {
        SetLayout(nmax);
        return;
    }
    // Space mode 1: first a paper viewport covering the whole sheet. Then each non-base group
    // whose scale no earlier group shares gets the next number and the next x offset; groups with
    // an equal scale reuse that viewport. Example with papx 297, base 0 and scales 2, 2, 0.5 for
    // groups 1 to 3: group 1 gets {1, 2, 0, 0} and pdx becomes 1188; group 2 copies it; group 3
    // gets {2, 0.5, 1188, 0}.
    AddVPort(1, 1, 0, 0, 0, 0, papx, papy, papx / 2, papy / 2, papy);
    int next = 1;
    double pdx = 0;
    for (int i = 0; i < kLayerGroups; ++i) {
        TDXF_LGroup& g = deLgp[i];
        if (i == base) {
            g = {0, 1, 0, 0};
            continue;
        }
        int same = -1;
        for (int j = 0; j < i && same < 0; ++j)
            if (j != base && NearZero(deLgp[j].sc - g.sc, 1e-12)) same = j;
        if (same >= 0) {
            g = {deLgp[same].n, g.sc, deLgp[same].dx, deLgp[same].dy};
            continue;
        }
        g = {next++, g.sc, pdx, 0};
        AddVPort(1, g.sc, pdx, 0, 0, 0, 0, 0, 0, 0, 0);
        pdx += papx * g.sc * 2;
    }
}

void TDXFmodel::SetVPortMinMax(int i, double x, double y) {
    if (i < 0 || i >= de.Vport.size()) return;
    TDXF_ViewPort& v = de.Vport[i];
    // The first point of a viewport sets its box to that point; later points only widen it.
    if (!v.mf) {
        v.x1 = v.x2 = x;
        v.y1 = v.y2 = y;
        v.mf = true;
        return;
    }
    v.x1 = std::min(v.x1, x);
    v.y1 = std::min(v.y1, y);
    v.x2 = std::max(v.x2, x);
    v.y2 = std::max(v.y2, y);
}

void TDXFmodel::SetVPortArea() {
    // Viewport 0, the paper viewport, is skipped. Example: x from 10 to 30 becomes 5 to 35, so cx
    // = 20 and w = 30, and with sc 2 and dx 100, vx = 40 * 2 / 2 + 100 = 140.
    for (qsizetype i = 1; i < de.Vport.size(); ++i) {
        TDXF_ViewPort& v = de.Vport[i];
        v.x1 -= 5;
        v.y1 -= 5;
        v.x2 += 5;
        v.y2 += 5;
        v.cx = (v.x1 + v.x2) / 2;
        v.cy = (v.y1 + v.y2) / 2;
        v.w = v.x2 - v.x1;
        v.h = v.y2 - v.y1;
        v.vx = (v.x1 + v.x2) * v.sc / 2 + v.dx;
        v.vy = (v.y1 + v.y2) * v.sc / 2 + v.dy;
        v.vh = v.h * v.sc;
    }
}

void TDXFmodel::SetLayout(int nmax) {
    // At least two layouts are written, even with fewer frames.
    Ltn = std::max(int(zw_w.size()), 2);
    const double psc = nmax >= 0 && nmax < deLgp.size() ? deLgp[nmax].sc : 1.0;
    for (qsizetype k = 1; k <= zw_w.size(); ++k) {
        const TJwZumenWakuWork& f = zw_w[k - 1];
        const double w = std::fabs(f.x2 - f.x1);
        const double h = std::fabs(f.y2 - f.y1);
        AddVPort(int(k), 1, 0, 0, 0, 0, papx, papy, papx / 2, papy / 2, papy);
        // The view is centred on the frame shifted by half the paper, then scaled: x1 = 0, x2 =
        // 420, papx 297 and psc 1 give vx = 210 + 148.5 = 358.5.
        AddVPort(int(k), psc, 0, 0, w / 2, h / 2, w, h, ((f.x1 + f.x2) / 2 + papx / 2) * psc,
                 ((f.y1 + f.y2) / 2 + papy / 2) * psc, h * psc);
    }
}

// --- Writing

bool TDXFmodel::SaveDXF(const QString& src, const QString& dst, QString* error) {
    // A refusal by the audit stops the save before any file is opened.
    QString why = AuditDxf(*this).refusal;
    if (!why.isEmpty()) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(dst, why);
        return false;
    }
    // QSaveFile puts dst in place only on commit; cancelWriting leaves an existing dst as it was.
    QSaveFile file(dst);
    TDxfFileWriter writer(*this, src);
    // Unbuffered: the writer hands over chunks of a megabyte, which need no second copy.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writer.Write(file)) {
        why = QStringLiteral("Cannot write %1: %2")
                  .arg(dst, writer.Error().isEmpty() ? file.errorString() : writer.Error());
        file.cancelWriting();
        if (error) *error = why;
        return false;
    }
    // The pictures come before the drawing that points at them, so that a drawing in place has
    // all of them. Only the file name of a target counts: the copies go beside the DXF file and
    // nowhere else. R12 files hold no images, so they need no copies.
    QStringList copied;
    const QString folder = QFileInfo(dst).absolutePath() + u'/';
    // For R12 the loop runs over an empty list, so no picture is copied.
    for (const TDXF_FileNameList& f : Ver == 0 ? QList<TDXF_FileNameList>() : deFList) {
        const QString target = folder + NameOf(f.dst);
        QString copyError = QStringLiteral("no file name");
        // CopyFileNoClobber fills copyError on failure; the preset text is the one reported when
        // the target has no file name.
        if (!NameOf(f.dst).isEmpty() && CopyFileNoClobber(f.src, target, copyError)) {
            copied << target;
            continue;
        }
        why = QStringLiteral("Cannot copy the image %1 to %2: %3").arg(f.src, target, copyError);
        // The first failed copy ends the loop, and later pictures are not tried.
        break;
    }
    // The drawing is committed only when every copy succeeded.
    if (why.isEmpty() && !file.commit())
        why = QStringLiteral("Cannot write %1: %2").arg(dst, file.errorString());
    if (why.isEmpty()) return true;
    file.cancelWriting();
    // On any failure, each picture copied by this call is removed again.
    for (const QString& c : copied)
        QFile::remove(c);
    if (error) *error = why;
    return false;
}
