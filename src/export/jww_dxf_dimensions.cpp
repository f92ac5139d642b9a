// Jw_cad often keeps a dimension as loose parts tied by one group number: a dimension line (or
// arc), extension lines, end marks and a value text. DXF readers understand such a group only
// as a DIMENSION, whose picture is an anonymous block "*D" + n holding the parts. Groups are
// recognised by their geometry and their value text; what is not recognised stays as it was.

#include "common/geometry.h"
#include "common/image_text.h"
#include "common/numbers.h"
#include "dxf/dxf_tables.h"
#include "export/jww_dxf_exporter.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = 180 / kPi;

// Text flags of a value text: a dimension text (0x4010) and what it measures.
constexpr int kMeasureMask = 0x5710;
constexpr int kRadiusText = 0x4110, kDiameterText = 0x4210, kAngleText = 0x4410;
// A linear value is a dimension text that measures no radius, diameter or angle.
constexpr int kLinearMask = 0x4710, kLinearText = 0x4010;

// The dimension style of every rebuilt dimension: one of the two the DIMSTYLE table
// holds, so that no reader falls back to a "Standard" style the file lacks.
const QString kDimStyle = QStringLiteral("ISO-25");

// The entity at drawing-order position pos when it is of kind T.
template <class T>
const T* PartAs(const TJwwConstEntityList& l, int pos) {
    if (pos < 0 || pos >= l.OrderSize()) return nullptr;
    const TEntJwwNo no = (*l.order)[pos];
    const auto& kind = l.Kind<T>();
    if (no.EntType != JwwEntityType<T>() || no.EntNo < 0 || no.EntNo >= kind.Size()) return nullptr;
    return &(*kind.a)[no.EntNo];
}

// A line's direction without its sense, in [0, pi).
double Direction(double x1, double y1, double x2, double y2) {
    const double a = VecAngle(x2 - x1, y2 - y1);
    return a >= kPi ? a - kPi : a;
}

double Direction(const TEntJwwLine& e) {
    return Direction(e.start_x, e.start_y, e.end_x, e.end_y);
}

// A record with no part found yet.
template <class R>
R Cleared() {
    R r;
    r.ide1 = r.ide2 = r.ida1 = r.ida2 = r.ida3 = r.ida4 = r.idm = -1;
    if constexpr (requires { r.idl; }) r.idl = -1;
    if constexpr (requires { r.idc; }) r.idc = -1;
    if constexpr (requires { r.idh1; }) r.idh1 = r.idh2 = -1;
    return r;
}

// The dimension line, its continuations beyond either end and the value text of a group whose
// measure is a straight line (diameter, radius, linear). A plain dimension entity gives line
// and text at once; else the first line and the first text. False when an SXF-mode dimension
// entity is among the parts (it forms a dimension of its own) or line or text is missing.
template <class R>
bool FindLineAndText(const TJwwConstEntityList& l, const QVector<int>& parts, R& r) {
    r = Cleared<R>();
    double d = 0;
    const auto setLine = [&](int p, const TEntJwwLine& e) {
        r.idl = p;
        r.x1 = e.start_x;
        r.y1 = e.start_y;
        r.x2 = e.end_x;
        r.y2 = e.end_y;
        d = Direction(e);
    };
    for (int p : parts) {
        const TEntJwwSunpo* s = PartAs<TEntJwwSunpo>(l, p);
        if (!s) continue;
        if (s->bSxfMode != 0) return false;
        if (r.idl >= 0) continue;
        setLine(p, s->Sen);
        r.idm = p;
        r.mj = s->Moji;
    }
    for (int p : parts) {
        if (p == r.idl || p == r.idm) continue;
        if (const TEntJwwLine* e = PartAs<TEntJwwLine>(l, p)) {
            if (r.idl < 0) {
                setLine(p, *e);
            } else if (SameVal(Direction(*e), d)) {
                if (SamePt(e->start_x, e->start_y, r.x1, r.y1)) {
                    r.x3 = e->end_x, r.y3 = e->end_y, r.ide1 = p;
                } else if (SamePt(e->end_x, e->end_y, r.x1, r.y1)) {
                    r.x3 = e->start_x, r.y3 = e->start_y, r.ide1 = p;
                } else if (SamePt(e->start_x, e->start_y, r.x2, r.y2)) {
                    r.x4 = e->end_x, r.y4 = e->end_y, r.ide2 = p;
                } else if (SamePt(e->end_x, e->end_y, r.x2, r.y2)) {
                    r.x4 = e->start_x, r.y4 = e->start_y, r.ide2 = p;
                }
            }
        } else if (const TEntJwwMoji* t = PartAs<TEntJwwMoji>(l, p); t && r.idm < 0) {
            r.idm = p;
            r.mj = *t;
        }
    }
    return r.idl >= 0 && r.idm >= 0;
}

// Whether a part may belong to a group: block references never do, and neither do texts that
// show nothing or stand for a picture.
template <class T>
bool Groupable(const T& e) {
    if constexpr (std::is_same_v<T, TEntJwwBlock>)
        return false;
    else if constexpr (std::is_same_v<T, TEntJwwMoji>)
        return !SamePt(e.start_x, e.start_y, e.end_x, e.end_y) && !IsBmText(e.str);
    else
        return true;
}

int MeasureFlags(const TEntJwwMoji& mj, int mask) {
    const int flags = mj.att.sFlg;
    return flags & mask;
}

// The ends of line e, the one nearer (px, py) first.
void NearerFirst(const TEntJwwLine& e, double px, double py, double& nx, double& ny, double& fx,
                 double& fy) {
    nx = e.start_x, ny = e.start_y, fx = e.end_x, fy = e.end_y;
    if (Dist2P(fx, fy, px, py) < Dist2P(nx, ny, px, py)) {
        std::swap(nx, fx);
        std::swap(ny, fy);
    }
}

// Jw_cad numbers the text base points from the bottom row up, DXF's attachment points from the
// top row down.
int AttachmentOf(int base) {
    static constexpr int kAttachment[] = {0, 7, 8, 9, 4, 5, 6, 1, 2, 3};
    return base >= 0 && base <= 9 ? kAttachment[base] : base;
}

} // namespace

// --- The work list

TJwwConstEntityList TJwwDxfExport::ContainerOf(int key) const {
    return key < 0 ? d_.entities : EntitiesOf(d_.defs[key]);
}

int TJwwDxfExport::DxfGroupFind(int no) const {
    return gaFirst_.value(no, -1);
}

// A group belongs to the container it was first met in; its parts elsewhere stay loose.
void TJwwDxfExport::DxfGroupAdd(int no, int bn, int part) {
    if (no != 0) {
        const int i = DxfGroupFind(no);
        if (i >= 0) {
            if (ga[i].bn == bn) ga[i].id.append(part);
            return;
        }
    }
    if (!gaFirst_.contains(no)) gaFirst_.insert(no, int(ga.size()));
    TGroupAttrField g;
    g.no = no;
    g.bn = bn;
    g.dn = -1;
    g.id = {part};
    ga.append(g);
}

bool TJwwDxfExport::Taken(int key, int part) const {
    const size_t c = size_t(key + 1);
    return c < taken_.size() && part >= 0 && size_t(part) < taken_[c].size() && taken_[c][part];
}

void TJwwDxfExport::DxfDimPrep() {
    const int defs = std::min(d_.defN, int(d_.defs.size()));
    taken_.assign(size_t(defs) + 1, {});
    const auto enroll = [&](int bn) {
        const TJwwConstEntityList list = ContainerOf(bn);
        for (int i = 0; i < list.OrderSize(); ++i) {
            VisitInOrder(list, i, [&](const auto& e) {
                // An SXF-mode dimension entity is a dimension of its own, whatever its group.
                if constexpr (std::is_same_v<std::decay_t<decltype(e)>, TEntJwwSunpo>)
                    if (e.bSxfMode != 0) return DxfGroupAdd(0, bn, i);
                const int no = int(Cardinal(e.att.lGroup));
                if (no != 0 && Groupable(e)) DxfGroupAdd(no, bn, i);
            });
        }
    };
    // A figure's definitions get their model blocks only after this step, so their groups
    // are never rebuilt.
    if (!d_.figure)
        for (int j = 0; j < defs; ++j)
            if (d_.defs[j].ref_flag) enroll(j);
    enroll(-1);

    int n = 0;
    for (int i = 0; i < ga.size(); ++i)
        if (ga[i].no == 0 || DxfDimKind(i) != 0) ga[i].dn = n++;

    for (const TGroupAttrField& g : std::as_const(ga)) {
        if (g.dn < 0) continue;
        const int b = m_.AddBlockDef(QStringLiteral("*D%1").arg(g.dn), -1);
        if (b < 0) continue; // the parts stay in the main pass
        const TJwwConstEntityList list = ContainerOf(g.bn);
        const double ox = g.bn < 0 ? s_.DxfPaperW / 2 : 0, oy = g.bn < 0 ? s_.DxfPaperH / 2 : 0;
        std::vector<bool>& taken = taken_[size_t(g.bn + 1)];
        taken.resize(size_t(list.OrderSize()));
        for (int part : g.id) {
            VisitInOrder(list, part, [&](const auto& e) {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, TEntJwwLine>)
                    DxfLine(e, b, ox, oy);
                else if constexpr (std::is_same_v<T, TEntJwwEnko>)
                    DxfEnko(e, b, ox, oy);
                else if constexpr (std::is_same_v<T, TEntJwwTen>)
                    DxfTen(e, b, ox, oy);
                else if constexpr (std::is_same_v<T, TEntJwwMoji>)
                    DxfMoji(e, b, ox, oy);
                else if constexpr (std::is_same_v<T, TEntJwwSunpo>)
                    DxfSunpo(e, b, ox, oy);
                else if constexpr (std::is_same_v<T, TEntJwwSolid>)
                    DxfSolid(e, b, ox, oy);
            });
            taken[size_t(part)] = true;
        }
    }
}

void TJwwDxfExport::DxfSunpo(const TEntJwwSunpo& e, int b, double ox, double oy) {
    DxfLine(e.Sen, b, ox, oy);
    if (e.bSxfMode != 0) {
        DxfLine(e.Ho1, b, ox, oy);
        DxfLine(e.Ho2, b, ox, oy);
        DxfTen(e.Te1, b, ox, oy);
        DxfTen(e.Te2, b, ox, oy);
    }
    DxfMoji(e.Moji, b, ox, oy);
}

// --- Recognisers. The diameter test comes before the radius test: a text flagged diameter
// names a diameter whatever letters it holds.

int TJwwDxfExport::DxfDimKind(int i) {
    if (DxfDimDia(i)) return 1;
    if (DxfDimRad(i)) return 2;
    if (DxfDimAng(i)) return 3;
    if (DxfDimLin(i)) return 4;
    return 0;
}

bool TJwwDxfExport::DxfDimDia(int i) {
    if (!FindLineAndText(ContainerOf(ga[i].bn), ga[i].id, dd)) return false;
    return dd.mj.str.contains(u'φ') || MeasureFlags(dd.mj, kMeasureMask) == kDiameterText;
}

bool TJwwDxfExport::DxfDimRad(int i) {
    if (!FindLineAndText(ContainerOf(ga[i].bn), ga[i].id, dd)) return false;
    const QString& s = dd.mj.str;
    if (!s.contains(u'R') && !s.contains(u'Ｒ') && MeasureFlags(dd.mj, kMeasureMask) != kRadiusText)
        return false;
    // The end with a continuation is the one on the circle.
    if (dd.ide1 >= 0 && dd.ide2 < 0) {
        std::swap(dd.x1, dd.x2);
        std::swap(dd.y1, dd.y2);
        std::swap(dd.ide1, dd.ide2);
        std::swap(dd.x3, dd.x4);
        std::swap(dd.y3, dd.y4);
    }
    return true;
}

bool TJwwDxfExport::DxfDimAng(int i) {
    const TJwwConstEntityList l = ContainerOf(ga[i].bn);
    const QVector<int>& parts = ga[i].id;
    dc = Cleared<TGroupAttrDimCrv>();
    for (int p : parts) {
        if (const TEntJwwEnko* e = PartAs<TEntJwwEnko>(l, p)) {
            if (!SameVal(e->dHenpeiRitsu, 1)) continue;
            double s = NormDeg((e->radKaishiKaku + e->radKatamukiKaku) * kDeg);
            double en = NormDeg(s + e->radEnkoKaku * kDeg);
            if (e->radEnkoKaku < 0) std::swap(s, en);
            if (dc.idc < 0) {
                dc.idc = p;
                dc.x = e->start_x;
                dc.y = e->start_y;
                dc.r = e->dHankei;
                dc.sa = s;
                dc.ea = en;
                EllipsePt(dc.x, dc.y, dc.r, 1, 0, s / kDeg, dc.x1, dc.y1);
                EllipsePt(dc.x, dc.y, dc.r, 1, 0, en / kDeg, dc.x2, dc.y2);
            } else if (SameVal(dc.sa, en) && SameVal(dc.ea, s)) {
                continue; // the rest of the circle continues neither end
            } else if (SameVal(dc.sa, en)) {
                dc.ae1 = s;
                dc.ide1 = p;
            } else if (SameVal(dc.ea, s)) {
                dc.ae2 = en;
                dc.ide2 = p;
            }
        } else if (const TEntJwwMoji* t = PartAs<TEntJwwMoji>(l, p); t && dc.idm < 0) {
            dc.idm = p;
            dc.mj = *t;
        }
    }
    if (dc.idc < 0 || dc.idm < 0) return false;
    const QString& s = dc.mj.str;
    if (!s.contains(u'ﾟ') && !s.contains(u'°') && MeasureFlags(dc.mj, kMeasureMask) != kAngleText)
        return false;

    const auto towards = [&](const TEntJwwLine& e, double deg) {
        return SameVal(VecAngle(e.start_x - dc.x, e.start_y - dc.y) * kDeg, deg) &&
               SameVal(VecAngle(e.end_x - dc.x, e.end_y - dc.y) * kDeg, deg);
    };
    for (int p : parts) {
        if (p == dc.idc || p == dc.ide1 || p == dc.ide2 || p == dc.idm) continue;
        const TEntJwwLine* e = PartAs<TEntJwwLine>(l, p);
        if (!e) continue;
        if (dc.idh1 < 0 && towards(*e, dc.sa)) {
            dc.idh1 = p;
            NearerFirst(*e, dc.x, dc.y, dc.h1x1, dc.h1y1, dc.h1x2, dc.h1y2);
        } else if (dc.idh2 < 0 && towards(*e, dc.ea)) {
            dc.idh2 = p;
            NearerFirst(*e, dc.x, dc.y, dc.h2x1, dc.h2y1, dc.h2x2, dc.h2y2);
        }
    }
    return true;
}

bool TJwwDxfExport::DxfDimLin(int i) {
    const TJwwConstEntityList l = ContainerOf(ga[i].bn);
    const QVector<int>& parts = ga[i].id;
    if (!FindLineAndText(l, parts, dl)) return false;
    if (MeasureFlags(dl.mj, kLinearMask) != kLinearText) return false;

    // An extension line leaves the dimension line at 45° to 135°, a little tolerance included.
    constexpr double kSteepest = kPi / 4 - 1e-10, kFlattest = 3 * kPi / 4 + 1e-10;
    const double d = Direction(dl.x1, dl.y1, dl.x2, dl.y2);
    const auto crosses = [&](const TEntJwwLine& e, double px, double py) {
        double f = Direction(e) - d;
        if (f < 0) f += kPi;
        double off = 0;
        return OnSegment(e.start_x, e.start_y, e.end_x, e.end_y, px, py, off) && SameVal(off, 0) &&
               f > kSteepest && f < kFlattest;
    };
    for (int p : parts) {
        if (p == dl.idl || p == dl.ide1 || p == dl.ide2 || p == dl.idm) continue;
        const TEntJwwLine* e = PartAs<TEntJwwLine>(l, p);
        if (!e) continue;
        if (dl.idh1 < 0 && crosses(*e, dl.x1, dl.y1)) {
            dl.idh1 = p;
            dl.h1x1 = e->start_x, dl.h1y1 = e->start_y, dl.h1x2 = e->end_x, dl.h1y2 = e->end_y;
        } else if (dl.idh2 < 0 && crosses(*e, dl.x2, dl.y2)) {
            dl.idh2 = p;
            dl.h2x1 = e->start_x, dl.h2y1 = e->start_y, dl.h2x2 = e->end_x, dl.h2y2 = e->end_y;
        }
    }
    return true;
}

// --- Output

void TJwwDxfExport::DxfDims(int key, int bk, double ox, double oy) {
    for (int i = 0; i < ga.size(); ++i) {
        if (ga[i].bn != key || ga[i].dn < 0) continue;
        const int kind = ga[i].no == 0 ? 0 : DxfDimKind(i);
        if (ga[i].no == 0 || kind != 0) DxfDim(kind, i, bk, ox, oy);
    }
}

void TJwwDxfExport::DxfDim(int kind, int i, int bk, double ox, double oy) {
    const TGroupAttrField& g = ga[i];
    const TJwwConstEntityList l = ContainerOf(g.bn);
    if (kind == 0) {
        const TEntJwwSunpo* s = PartAs<TEntJwwSunpo>(l, g.id.value(0, -1));
        if (!s) return;
        dl = Cleared<TGroupAttrDimLin>();
        dl.idl = dl.idm = dl.idh1 = dl.idh2 = g.id[0];
        dl.x1 = s->Sen.start_x, dl.y1 = s->Sen.start_y, dl.x2 = s->Sen.end_x, dl.y2 = s->Sen.end_y;
        NearerFirst(s->Ho1, s->Kt1.start_x, s->Kt1.start_y, dl.h1x1, dl.h1y1, dl.h1x2, dl.h1y2);
        NearerFirst(s->Ho2, s->Kt2.start_x, s->Kt2.start_y, dl.h2x1, dl.h2y1, dl.h2x2, dl.h2y2);
        dl.mj = s->Moji;
    }

    // Definition points in drawing coordinates; a point that is not set is not written.
    struct DefPoint {
        double x = 0, y = 0;
        bool on = false;
    };
    DefPoint p0, p1, p3, p4, p5;
    double hlen = -1, ang = 0, sang = 0;
    double fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0; // the measure, which a frame must take
    const TEntJwwMoji* text = nullptr;
    int measure = -1;
    if (kind == 0 || kind == 4) {
        p0 = {dl.x2, dl.y2, true};
        p1 = {(dl.x1 + dl.x2) / 2, (dl.y1 + dl.y2) / 2, true};
        // Without an extension line the dimension line's end is its own foot.
        p3 = dl.idh1 >= 0 ? DefPoint{dl.h1x1, dl.h1y1, true} : DefPoint{dl.x1, dl.y1, true};
        p4 = dl.idh2 >= 0 ? DefPoint{dl.h2x1, dl.h2y1, true} : DefPoint{dl.x2, dl.y2, true};
        ang = Round12(VecAngle(dl.x1 - dl.x2, dl.y1 - dl.y2) * kDeg);
        if (SameVal(ang, 180) || SameVal(ang, 360)) ang = 0;
        sang = Round12(VecAngle(dl.mj.end_x - dl.mj.start_x, dl.mj.end_y - dl.mj.start_y) * kDeg);
        fx1 = dl.x1, fy1 = dl.y1, fx2 = dl.x2, fy2 = dl.y2;
        text = &dl.mj;
        measure = dl.idl;
    } else if (kind == 1 || kind == 2) {
        p0 = {dd.x1, dd.y1, true};
        p1 = {(dd.x1 + dd.x2) / 2, (dd.y1 + dd.y2) / 2, true};
        p5 = {dd.x2, dd.y2, true};
        hlen = 0;
        fx1 = dd.x1, fy1 = dd.y1, fx2 = dd.x2, fy2 = dd.y2;
        text = &dd.mj;
        measure = dd.idl;
    } else {
        double span = dc.ea - dc.sa;
        if (span < 0) span += 360;
        double mx = 0, my = 0;
        EllipsePt(dc.x, dc.y, dc.r, 1, 0, (dc.sa + span / 2) / kDeg, mx, my);
        p0 = p1 = {mx, my, true};
        p3 = dc.idh1 >= 0 ? DefPoint{dc.h1x1, dc.h1y1, true} : DefPoint{dc.x1, dc.y1, true};
        p4 = dc.idh2 >= 0 ? DefPoint{dc.h2x1, dc.h2y1, true} : DefPoint{dc.x2, dc.y2, true};
        p5 = {dc.x, dc.y, true};
        fx1 = dc.x1, fy1 = dc.y1, fx2 = dc.x2, fy2 = dc.y2;
        text = &dc.mj;
        measure = dc.idc;
    }

    // The layer of the measuring part; the pen of its line.
    TEntJwwAttr layer{}, pen{};
    if (const TEntJwwSunpo* s = PartAs<TEntJwwSunpo>(l, measure)) {
        layer = s->att;
        pen = s->Sen.att;
    } else if (const TEntJwwLine* e = PartAs<TEntJwwLine>(l, measure)) {
        layer = pen = e->att;
    } else if (const TEntJwwEnko* a = PartAs<TEntJwwEnko>(l, measure)) {
        layer = pen = a->att;
    }

    const TPlacement p = Place(
        GroupOf(layer), bk, ox, oy,
        [&](auto add) {
            for (const DefPoint* q : {&p0, &p1, &p3, &p4, &p5})
                if (q->on) add(q->x + ox, q->y + oy);
        },
        [&] { return m_.Zw_ClipLine(fx1, fy1, fx2, fy2); });
    const auto X = [&](const DefPoint& q) { return q.on ? p.X(q.x + ox) : 0.0; };
    const auto Y = [&](const DefPoint& q) { return q.on ? p.Y(q.y + oy) : 0.0; };

    const bool aux = pen.nPenStyle == 9 || pen.nPenColor == 9;
    const int ly = LayerOf(layer, aux), co = ColorOf(pen.nPenColor),
              tp = JwwLtypePos(pen.nPenStyle), wd = LineWeightOf(pen.nPenWidth);
    static constexpr int kDxfType[] = {0, 3, 4, 5, 0}; // by kind
    const int stp = kDxfType[kind] + 160;              // block of this dimension only, text placed
    const int bas = AttachmentOf(text->att.nPenStyle);
    const int n = m_.GetBlockIdx(QStringLiteral("*D%1").arg(g.dn));
    m_.AddDim(p.Owner(), {.lay = ly,
                          .col = co,
                          .typ = tp,
                          .wid = wd,
                          .bln = n,
                          .stp = stp,
                          .bas = bas,
                          .x0 = X(p0),
                          .y0 = Y(p0),
                          .x1 = X(p1),
                          .y1 = Y(p1),
                          .fl3 = p3.on,
                          .x3 = X(p3),
                          .y3 = Y(p3),
                          .fl4 = p4.on,
                          .x4 = X(p4),
                          .y4 = Y(p4),
                          .fl5 = p5.on,
                          .x5 = X(p5),
                          .y5 = Y(p5),
                          .hlen = hlen,
                          .ang = ang,
                          .hang = -1.0,
                          .sang = sang,
                          .sst = kDimStyle,
                          .str = text->str});
}
