/*
 * Turns the builders' plain parameters into packed records. Each builder starts from JwwAttr, runs
 * the pen checks on the attribute, fills the record's coordinates with angles converted from
 * degrees to radians, and maps the builder flags into sFlg. Text builders first resolve the text
 * type against the document's table. The three arc-shaped solids share ArcSolid and differ only in
 * style, angles and shape value. The last two functions resize an entity list's arrays and report
 * a failed allocation as false.
 */
#include "jww/jww_record_builders.h"
#include "jww/jww_build_flags.h"

#include "common/string_utils.h"
#include "common/text_box.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Bit 8 of fl makes a whole circle, or a temporary point.
constexpr int kWholeOrTemporary = 0x08;
// Bit 4 of a text's fl measures it vertically.
constexpr int kVertical = 0x04;

// Example: 90 degrees gives pi/2.
double Rad(double deg) {
    return deg / 180 * std::numbers::pi;
}

// A layer or layer group outside 0..15 becomes 0, so 16 gives 0.
int LayerPart(int v) {
    return v >= 0 && v <= 15 ? v : 0;
}

} // namespace

TEntJwwAttr JwwAttr(const TJwwBuildAttr& a) {
    TEntJwwAttr att;
    att.lGroup = Cardinal(a.cn);
    att.nPenStyle = std::uint8_t(a.tp >= 0 && a.tp <= 0xFF ? a.tp : 0);
    att.nPenColor = std::uint16_t(a.co >= 0 && a.co <= 0xFFFF ? a.co : 0);
    att.nPenWidth = std::uint16_t(a.wd);
    att.nLayer = std::uint16_t(LayerPart(a.ly));
    att.nGLayer = std::uint16_t(LayerPart(a.lg));
    return att;
}

namespace {

// A marker code outside -7..11 is no marker.
int MarkerCode(int tp) {
    // Example: 12 and -8 both give 0, meaning no marker.
    return tp >= -7 && tp <= 11 ? tp : 0;
}

// A text's type, pen and sizes after the lookup of its type.
struct TextType {
    int ms, co;
    double pw, ph, pd;
};

// The text type's sizes and pen replace the given ones for types the document holds; any other
// type is free size and keeps only its flags above 10000.
TextType ResolveTextType(const QVector<TEntJwwMojiType>& types, int ms, int co, double pw,
                         double ph, double pd) {
    // A negative ms becomes 0, and the type is its last four decimal digits. With 3 types, ms
    // 10003 takes type 3's pen and sizes and keeps 10003; ms 10012 becomes 10000 and keeps the
    // given values; ms 5 becomes 0.
    ms = std::max(ms, 0);
    const int type = ms % 10000;
    if (type >= 1 && type <= 10 && type <= types.size()) {
        const TEntJwwMojiType& t = types[type - 1];
        return {ms, t.anMojiCol, t.adMojiX, t.adMojiY, t.adMojiD};
    }
    return {ms / 10000 * 10000, co, pw, ph, pd};
}

// Base-point codes outside 1..9 fall back to 1.
int TextBasePoint(int tp) {
    return tp >= 1 && tp <= 9 ? tp : 1;
}

Cardinal SolidColor(const TEntJwwAttr& att, int fc) {
    // The fill colour is kept only for pen colour 10 and a value within 24 bits; anything else is
    // 0.
    return att.nPenColor == 10 && fc >= 0 && fc <= 0xFFFFFF ? Cardinal(fc) : 0;
}

// The common part of the arc-shaped solids; angles in radians already.
TEntJwwSolid ArcSolid(const TJwwBuildAttr& a, int fc, int style, const TJwwBuildArcSolid& s,
                      double start, double swept, double shape) {
    // The solid's point slots carry the arc: end_x is the radius, end_y the flatness, DPoint2_x
    // the tilt, DPoint2_y the start, DPoint3_x the swept angle and DPoint3_y the shape. The colour
    // is taken after the pen check, so it sees the checked pen.
    TEntJwwSolid e;
    e.att = JwwAttr(a);
    e.att.nPenStyle = std::uint8_t(style);
    CheckPenColor(e.att);
    e.start_x = s.px;
    e.start_y = s.py;
    e.end_x = s.pr;
    e.end_y = s.ph;
    e.DPoint2_x = Rad(s.pka);
    e.DPoint2_y = start;
    e.DPoint3_x = swept;
    e.DPoint3_y = shape;
    e.Color = SolidColor(e.att, fc);
    e.att.sFlg = SolidFlags(a.fl);
    return e;
}

} // namespace

TEntJwwLine JwwLineRecord(const TJwwBuildAttr& a, double px1, double py1, double px2, double py2) {
    TEntJwwLine e;
    e.att = JwwAttr(a);
    CheckPenColorStyle(e.att);
    e.start_x = px1;
    e.start_y = py1;
    e.end_x = px2;
    e.end_y = py2;
    e.att.sFlg = LineFlags(a.fl);
    return e;
}

TEntJwwEnko JwwArcRecord(const TJwwBuildAttr& a, double px, double py, double pr, double ph,
                         double psa, double pda, double pka) {
    // Flag 0x08 makes a whole circle: start 0, sweep 360 degrees (2 pi) and bZenEnFlg 1, whatever
    // psa and pda are.
    const bool whole = a.fl & kWholeOrTemporary;
    TEntJwwEnko e;
    e.att = JwwAttr(a);
    CheckPenColorStyle(e.att);
    e.start_x = px;
    e.start_y = py;
    e.dHankei = pr;
    e.radKaishiKaku = whole ? 0 : Rad(psa);
    e.radEnkoKaku = Rad(whole ? 360 : pda);
    e.radKatamukiKaku = Rad(pka);
    e.dHenpeiRitsu = ph;
    e.bZenEnFlg = whole ? 1 : 0;
    e.att.sFlg = ArcPointFlags(a.fl);
    return e;
}

TEntJwwTen JwwTenRecord(const TJwwBuildAttr& a, double px, double py, double pa, double pb) {
    const bool temporary = a.fl & kWholeOrTemporary;
    // A temporary point gets code 0. A nonzero marker code sets pen style 100, which makes the
    // writer store the whole point record; otherwise the style is 1.
    const int code = temporary ? 0 : MarkerCode(a.tp);
    TEntJwwTen e;
    e.att = JwwAttr(a);
    e.att.nPenStyle = code != 0 ? 100 : 1;
    CheckPenColor(e.att);
    e.start_x = px;
    e.start_y = py;
    e.bKariten = temporary ? 1 : 0;
    e.nCode = Cardinal(code);
    e.radKaitenKaku = Rad(pa);
    // A scale below 1e-10, including 0 and any negative value, becomes 1.
    e.dBairitsu = pb < 1e-10 ? 1.0 : pb;
    e.att.sFlg = ArcPointFlags(a.fl);
    return e;
}

TEntJwwMoji JwwMojiRecord(const QVector<TEntJwwMojiType>& types, const TJwwBuildAttr& a,
                          const TJwwBuildText& t) {
    // The text's pen comes from its type, and tp becomes the base-point code that JwwAttr stores
    // as the pen style.
    const TextType r = ResolveTextType(types, t.ms, a.co, t.pw, t.ph, t.pd);
    TJwwBuildAttr resolved = a;
    resolved.co = r.co;
    resolved.tp = TextBasePoint(a.tp);
    TEntJwwMoji e;
    e.att = JwwAttr(resolved);
    CheckPenColor(e.att);
    e.start_x = t.x1;
    e.start_y = t.y1;
    e.end_x = t.x2;
    e.end_y = t.y2;
    e.nMojiShu = Cardinal(r.ms);
    e.dSizeX = r.pw;
    e.dSizeY = r.ph;
    e.dKankaku = r.pd;
    e.degKakudo = t.pa;
    e.strFontName = t.pf;
    e.str = t.ps;
    e.att.sFlg = TextFlags(a.fl);
    return e;
}

TJwwBuildText JwwMojiBaseLine(const QVector<TEntJwwMojiType>& types, const TJwwBuildAttr& a,
                              const TJwwBuildTextAt& t) {
    const TextType r = ResolveTextType(types, t.ms, a.co, t.pw, t.ph, t.pd);
    // Vertical texts measure their length from the height and gap, and their height is the width.
    const bool vertical = a.fl & kVertical;
    const double length =
        vertical ? FixMojiWidth(r.ph, r.pd, t.ps) : HanMojiWidth(r.pw, r.pd, t.ps);
    const double height = vertical ? r.pw : r.ph;
    const int code = TextBasePoint(a.tp) - 1;
    constexpr int kLowerRight = 2;
    // The line keeps the given ms and sizes unresolved; only its end points are computed.
    TJwwBuildText line{t.ms, 0, 0, 0, 0, t.pw, t.ph, t.pd, t.pa, t.pf, t.ps};
    MojiOrigin(code, t.px, t.py, length, height, t.pa, line.x1, line.y1);
    // The end point is the same text's base point converted from code to kLowerRight (code 2).
    MojiBaseConv(code, kLowerRight, t.px, t.py, length, height, t.pa, line.x2, line.y2);
    return line;
}

TEntJwwSolid JwwSolidRecord(const TJwwBuildAttr& a, int fc, double px1, double py1, double px2,
                            double py2, double px3, double py3, double px4, double py4) {
    TEntJwwSolid e;
    e.att = JwwAttr(a);
    // Pen styles above 100 keep their style and have only the colour checked.
    if (e.att.nPenStyle > 100)
        CheckPenColor(e.att);
    else
        CheckPenColorStyle(e.att);
    e.start_x = px1;
    e.start_y = py1;
    e.end_x = px2;
    e.end_y = py2;
    e.DPoint2_x = px3;
    e.DPoint2_y = py3;
    e.DPoint3_x = px4;
    e.DPoint3_y = py4;
    e.Color = SolidColor(e.att, fc);
    e.att.sFlg = SolidFlags(a.fl);
    return e;
}

TEntJwwSolid JwwSolidARecord(const TJwwBuildAttr& a, int fc, const TJwwBuildArcSolid& s,
                             bool whole) {
    constexpr int kStyle = 111;
    // A whole solid spans 0 to 2 pi with shape 100; a part uses the given angles with shape 0.
    if (whole) return ArcSolid(a, fc, kStyle, s, 0, 2 * std::numbers::pi, 100);
    return ArcSolid(a, fc, kStyle, s, Rad(s.psa), Rad(s.pda), 0);
}

TEntJwwSolid JwwSolidCRecord(const TJwwBuildAttr& a, int fc, const TJwwBuildArcSolid& s) {
    constexpr int kStyle = 101;
    // tp 1..3 selects shape 0, 5 or -1 with the given angles (tp 2 gives 5); any other tp gives a
    // whole solid with shape 100.
    constexpr double kShapes[] = {0, 5, -1}; // by tp 1..3
    if (a.tp >= 1 && a.tp <= 3)
        return ArcSolid(a, fc, kStyle, s, Rad(s.psa), Rad(s.pda), kShapes[a.tp - 1]);
    return ArcSolid(a, fc, kStyle, s, 0, 2 * std::numbers::pi, 100);
}

TEntJwwSolid JwwSolidDRecord(const TJwwBuildAttr& a, int fc, double pri,
                             const TJwwBuildArcSolid& s) {
    // tp 2 selects style 106, and any other tp 105; pri goes into the shape slot.
    return ArcSolid(a, fc, a.tp == 2 ? 106 : 105, s, Rad(s.psa), Rad(s.pda), pri);
}

TEntJwwBlock JwwBlockRecord(const TJwwBuildAttr& a, Cardinal bn, double px, double py, double pbx,
                            double pby, double pa) {
    // Scales whose magnitude is below 1e-10 become 1, while negative scales are kept.
    const auto scale = [](double s) { return std::fabs(s) < 1e-10 ? 1.0 : s; };
    TEntJwwBlock e;
    e.att = JwwAttr(a);
    CheckPenColorStyle(e.att);
    e.DPKijunTen_x = px;
    e.DPKijunTen_y = py;
    e.dBairitsuX = scale(pbx);
    e.dBairitsuY = scale(pby);
    e.radKaitenKaku = Rad(pa);
    e.nNumber = bn;
    e.att.sFlg = SolidFlags(a.fl);
    // Flag 0x10 sets bit 0x40 of the pen style after the check, so the check cannot clear it.
    if (a.fl & 0x10) e.att.nPenStyle |= 0x40;
    return e;
}

TEntJwwBlockDef JwwBlockDefRecord(const TJwwBuildAttr& a, Cardinal number, const QString& name) {
    TEntJwwBlockDef d;
    d.att = JwwAttr(a);
    CheckPenColorStyle(d.att);
    d.nNumber = number;
    d.strName = name;
    d.att.sFlg = SolidFlags(a.fl);
    return d;
}

QString JwwBlockDefName(const QString& ps, int bf) {
    // The test ignores case through UpperStr. Example: ("door", 7) gives "door@@SfigorgFlag@@4".
    if (UpperStr(ps).contains(QLatin1String("@@SFIG"))) return ps;
    return ps + QLatin1String("@@SfigorgFlag@@") + QString::number(bf >= 1 && bf <= 4 ? bf : 4);
}

bool JwwTrimToCounts(const TJwwEntityList& list) {
    // Each array is resized to its count and squeezed to release spare capacity. On bad_alloc the
    // result is false, and arrays handled before the failure stay trimmed.
    try {
        ForEachKind(list, [](const auto& kind) {
            kind.a->resize(kind.Size());
            kind.a->squeeze();
        });
        list.order->resize(list.OrderSize());
        list.order->squeeze();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool JwwReserve(const TJwwEntityList& list, int margin) {
    try {
        // Negative counts count as 0; a count of 3 with margin 10 gives an array of 13.
        ForEachKind(list,
                    [margin](const auto& kind) { kind.a->resize(std::max(*kind.n, 0) + margin); });
        list.order->resize(std::max(*list.orderCount, 0) + margin);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
