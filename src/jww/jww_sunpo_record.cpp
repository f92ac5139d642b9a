/*
 * Builds dimension records for a drawing from build-time attributes, text and optional parts.
 * JwwSunpoRecord fills the attribute, the dimension line and the value text, then gives the
 * extension lines and the four marks the dimension's attribute as defaults. A part is written over
 * its default only when its ex is non-zero, and bSxfMode records whether any part was given.
 * JwwSunpoExtensions sets only the coordinates of the two extension lines, so it runs on the parts
 * before they are handed to JwwSunpoRecord.
 */
#include "jww/jww_build_flags.h"
#include "jww/jww_record_builders.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kTemporary = 0x08; // bit 8 of a mark's fl

// The first three fields come from a; the pen colour, type and width come from the caller, so each
// part can keep its own pen.
TEntJwwAttr PartAttr(const TJwwBuildAttr& a, int co, int tp, int wd) {
    return JwwAttr({a.cn, a.lg, a.ly, co, tp, wd, 0});
}

void FillLine(TEntJwwLine& e, const TJwwBuildAttr& a, const TJwwBuildSunpoLine& p) {
    if (p.ex == 0) return;
    e.att = PartAttr(a, p.co, p.tp, p.wd);
    CheckPenColorStyle(e.att);
    e.att.sFlg = SunpoLineFlags(p.fl);
    e.start_x = p.x1;
    e.start_y = p.y1;
    e.end_x = p.x2;
    e.end_y = p.y2;
}

void FillMark(TEntJwwTen& e, const TJwwBuildAttr& a, const TJwwBuildSunpoMark& p, double x,
              double y, double angle, bool temporary) {
    if (p.ex == 0) return;
    // A marker code gives style 100, which stores the marker tail. CheckPenColorStyle would reset
    // 100 to 1, so only the colour is checked here.
    e.att = PartAttr(a, p.co, p.tp != 0 ? 100 : 1, p.wd);
    CheckPenColor(e.att);
    e.att.sFlg = SunpoMarkFlags(p.fl);
    e.start_x = x;
    e.start_y = y;
    e.nCode = Cardinal(p.tp);
    e.dBairitsu = p.pb;
    e.bKariten = temporary ? 1 : 0;
    e.radKaitenKaku = angle;
}

// The direction of an end mark: away from the other end for ex 1, towards it otherwise.
double MarkAngle(int ex, double x, double y, double otherX, double otherY) {
    // Example: at (0,0) with the other end at (10,0), away is pi. For ex 1 the result stays pi;
    // otherwise it is 2pi, pointing towards the other end.
    const double away = std::atan2(y - otherY, x - otherX);
    return ex == 1 ? away : away + std::numbers::pi;
}

void FillParts(TEntJwwSunpo& e, const TJwwBuildAttr& a, const TJwwBuildSunpoParts& p) {
    const bool any = p.ho1.ex || p.ho2.ex || p.te1.ex || p.te2.ex || p.kt1.ex || p.kt2.ex;
    e.bSxfMode = any ? 1 : 0;
    FillLine(e.Ho1, a, p.ho1);
    FillLine(e.Ho2, a, p.ho2);
    // The marks read Sen, so Sen must be filled before FillParts runs.
    const double x1 = e.Sen.start_x, y1 = e.Sen.start_y, x2 = e.Sen.end_x, y2 = e.Sen.end_y;
    FillMark(e.Te1, a, p.te1, x1, y1, MarkAngle(p.te1.ex, x1, y1, x2, y2), p.te1.fl & kTemporary);
    FillMark(e.Te2, a, p.te2, x2, y2, MarkAngle(p.te2.ex, x2, y2, x1, y1), p.te2.fl & kTemporary);
    // Measured points keep their own position and a zero angle, and are always flagged temporary.
    FillMark(e.Kt1, a, p.kt1, p.kt1.x, p.kt1.y, 0, true);
    FillMark(e.Kt2, a, p.kt2, p.kt2.x, p.kt2.y, 0, true);
}

// From d1 past (fromX, fromY) to d2 beyond (toX, toY), along the line through both.
void Extension(TJwwBuildSunpoLine& ho, double fromX, double fromY, double toX, double toY,
               double d1, double d2) {
    // Example: from (0,0) to (0,10) with d1 2 and d2 3 gives c pi/2 and length 10, so the line
    // runs from (0,2) to (0,13).
    const double c = std::atan2(toY - fromY, toX - fromX);
    const double length = std::hypot(toX - fromX, toY - fromY);
    ho.x1 = fromX + d1 * std::cos(c);
    ho.y1 = fromY + d1 * std::sin(c);
    ho.x2 = fromX + (length + d2) * std::cos(c);
    ho.y2 = fromY + (length + d2) * std::sin(c);
}

} // namespace

TEntJwwSunpo JwwSunpoRecord(const QVector<TEntJwwMojiType>& types, const TJwwBuildAttr& a,
                            double px1, double py1, double px2, double py2, const TJwwBuildAttr& ta,
                            const TJwwBuildText& t, const TJwwBuildSunpoParts* parts) {
    TEntJwwSunpo e;
    e.att = PartAttr(a, a.co, a.tp, a.wd);
    CheckPenColorStyle(e.att);
    e.att.sFlg = 0x2000;
    e.Sen.att = e.att;
    e.Sen.att.sFlg = SunpoLineFlags(a.fl);
    e.Sen.start_x = px1;
    e.Sen.start_y = py1;
    e.Sen.end_x = px2;
    e.Sen.end_y = py2;
    e.Moji = JwwMojiRecord(types, ta, t);
    e.Moji.att.sFlg = SunpoTextFlags(ta.fl);
    e.Ho1.att = e.Ho2.att = e.att;
    e.Te1.att = e.Te2.att = e.Kt1.att = e.Kt2.att = e.att;
    // Style 0 leaves a mark's default without a marker tail until FillMark sets one.
    e.Te1.att.nPenStyle = e.Te2.att.nPenStyle = e.Kt1.att.nPenStyle = e.Kt2.att.nPenStyle = 0;
    if (parts) FillParts(e, a, *parts);
    return e;
}

void JwwSunpoExtensions(TJwwBuildSunpoParts& parts, double px1, double py1, double px2, double py2,
                        double d1, double d2) {
    // Each extension line runs from its measured point towards its own end of the dimension line.
    Extension(parts.ho1, parts.kt1.x, parts.kt1.y, px1, py1, d1, d2);
    Extension(parts.ho2, parts.kt2.x, parts.kt2.y, px2, py2, d1, d2);
}
