/*
 * Maps elements of a block definition into drawing coordinates. BlkPt is the one affine map,
 * divided by sc, and BlkLine, BlkTen and BlkMoji build on it. BlkMojiBox recentres a mapped text
 * line to its string's width. BlkSunpoText measures a mapped dimension line and formats the length
 * by its flag bits.
 */
#include "common/block_transform.h"

#include "common/geometry.h"
#include "common/numbers.h"
#include "common/string_utils.h"
#include "common/text_box.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;

// The same null-vector bound as VecAngle's: below it a line has no direction.
bool IsPoint(double x1, double y1, double x2, double y2) {
    return std::fabs(x2 - x1) < 1e-14 && std::fabs(y2 - y1) < 1e-14;
}

} // namespace

bool IsBlockIdentity(double b1, double b2, double b3, double b4) {
    // Uses <=, so an entry exactly 1e-14 away from the identity still counts as the identity.
    return std::fabs(b1 - 1) <= 1e-14 && std::fabs(b2) <= 1e-14 && std::fabs(b3) <= 1e-14 &&
           std::fabs(b4 - 1) <= 1e-14;
}

namespace {

// RoundPlaces modes from the dimension flags: only 0x100 cuts, only 0x200 rounds up, both or
// neither round half up.
int SunpoRoundMode(int flags) {
    // Example: flags 0x100 gives 0, 0x200 gives 1, 0x300 or 0 gives 2.
    const bool cut = flags & 0x100, up = flags & 0x200;
    if (cut && !up) return 0;
    if (up && !cut) return 1;
    return 2;
}

// Trailing zeros of a number with decimals go; the decimal separator (or "-") stops it.
QString DropTrailingZeros(QString s) {
    // With '.' as the decimal point, "12.50" becomes "12.5" and "3.00" becomes "3.", while "100"
    // keeps its zeros.
    if (!s.contains(QLocale().decimalPoint())) return s;
    while (s.endsWith(u'0'))
        s.chop(1);
    return s;
}

QString SunpoNumber(double value, int flags, int places) {
    // Bit 0x40 formats with the given places, dropping trailing zeros unless 0x80 is also set. Bit
    // 0x80 alone uses FixStr. With neither bit, FltStr ignores places.
    if (flags & 0x40) {
        const QString s = NumStr(value, places);
        return flags & 0x80 ? s : DropTrailingZeros(s);
    }
    if (flags & 0x80) return FixStr(value, places);
    return FltStr(value);
}

} // namespace

void BlkPt(double x, double y, double sc, double bx, double by, double b1, double b2, double b3,
           double b4, double& ox, double& oy) {
    // Example: x=2, y=3, identity matrix, bx=10, by=20, sc=2 gives (6, 11.5).
    ox = (bx + b1 * x + b2 * y) / sc;
    oy = (by + b3 * x + b4 * y) / sc;
}

void BlkLine(double x1, double y1, double x2, double y2, double sc, double bx, double by, double b1,
             double b2, double b3, double b4, double& ox1, double& oy1, double& ox2, double& oy2) {
    BlkPt(x1, y1, sc, bx, by, b1, b2, b3, b4, ox1, oy1);
    BlkPt(x2, y2, sc, bx, by, b1, b2, b3, b4, ox2, oy2);
}

TBlkTenResult BlkTen(double x, double y, double ang, double bai, int sty, int code, double sc,
                     double bx, double by, double b1, double b2, double b3, double b4) {
    TBlkTenResult r;
    BlkPt(x, y, sc, bx, by, b1, b2, b3, b4, r.x, r.y);
    // Only style 100 carries a marker. Other points keep code 0, scale 1 and angle 0.
    if (sty != 100) return r;
    double ax, ay;
    // The marker's turn is the direction the matrix gives a unit-free step along x. A negative b1
    // adds a half turn.
    BlkPt(x + 10, y, sc, bx, by, b1, b2, b3, b4, ax, ay);
    r.code = code;
    r.scale = bai;
    r.angle = ang + VecAngle(ax - r.x, ay - r.y) + (b1 < 0 ? kPi : 0);
    return r;
}

TBlkMojiResult BlkMoji(double x1, double y1, double x2, double y2, double sx, double sy, double sp,
                       int kind, double sc, double bx, double by, double b1, double b2, double b3,
                       double b4) {
    TBlkMojiResult r;
    BlkLine(x1, y1, x2, y2, sc, bx, by, b1, b2, b3, b4, r.x1, r.y1, r.x2, r.y2);
    // With no turn, mirror or stretch, the sizes are only divided by sc and the kind is kept
    // whole.
    if (IsBlockIdentity(b1, b2, b3, b4)) {
        r.sx = sx / sc;
        r.sy = sy / sc;
        r.sp = sp / sc;
        r.kind = kind;
    } else {
        // The sizes are measured along the transformed base line and across it. The block
        // transform already divides by sc, so the distances are not divided again (that keeps
        // a near-identity matrix at the identity case's sx / sc).
        const double t = VecAngle(x2 - x1, y2 - y1);
        const double c = std::cos(t), s = std::sin(t);
        const double cu = std::cos(t + kPi / 2), su = std::sin(t + kPi / 2);
        double wx, wy, gx, gy, hx, hy;
        BlkPt(x1 + sx * c, y1 + sx * s, sc, bx, by, b1, b2, b3, b4, wx, wy);
        BlkPt(x1 + sp * c, y1 + sp * s, sc, bx, by, b1, b2, b3, b4, gx, gy);
        BlkPt(x1 + sy * cu, y1 + sy * su, sc, bx, by, b1, b2, b3, b4, hx, hy);
        r.sx = Dist2P(r.x1, r.y1, wx, wy);
        r.sp = Dist2P(r.x1, r.y1, gx, gy);
        // A base line that is a single point has no direction to measure across; the height
        // point's own distance is then the height.
        r.sy = IsPoint(r.x1, r.y1, r.x2, r.y2) ? Dist2P(r.x1, r.y1, hx, hy)
                                               : DistPtLine(r.x1, r.y1, r.x2, r.y2, hx, hy);
        // A mirroring matrix (b1 and b4 of opposite sign) swaps the end points. The sizes were
        // already measured from the first mapped point before the swap.
        if (b1 * b4 < 0) {
            std::swap(r.x1, r.x2);
            std::swap(r.y1, r.y2);
        }
        // Only the thousands of kind survive a real transform: 2345 becomes 2000.
        r.kind = kind / 1000 * 1000;
    }
    // Width and height are rounded half up to 4 places and floored at 1e-4, so neither is ever 0.
    // The gap may round to 0.
    r.rsx = std::max(RoundPlaces(r.sx, 4, 2), 1e-4);
    r.rsy = std::max(RoundPlaces(r.sy, 4, 2), 1e-4);
    r.rsp = RoundPlaces(r.sp, 4, 2);
    return r;
}

TBlkMojiResult BlkMojiBox(double x1, double y1, double x2, double y2, double sx, double sy,
                          double sp, int kind, double sc, double bx, double by, double b1,
                          double b2, double b3, double b4, const QString& s) {
    TBlkMojiResult r = BlkMoji(x1, y1, x2, y2, sx, sy, sp, kind, sc, bx, by, b1, b2, b3, b4);
    // The midpoint and direction of the mapped base line are kept, and its length becomes the
    // string's width at the rounded size and gap.
    const double mx = (r.x1 + r.x2) / 2, my = (r.y1 + r.y2) / 2;
    const double phi = VecAngle(r.x2 - r.x1, r.y2 - r.y1);
    const double half = SjisMojiWidth(s, r.rsx, r.rsp) / 2;
    r.x1 = mx + half * std::cos(phi + kPi);
    r.y1 = my + half * std::sin(phi + kPi);
    r.x2 = mx + half * std::cos(phi);
    r.y2 = my + half * std::sin(phi);
    return r;
}

QString BlkSunpoText(double x1, double y1, double x2, double y2, int flags, int flags2, double mag,
                     double sc, double bx, double by, double b1, double b2, double b3, double b4) {
    double tx1, ty1, tx2, ty2;
    BlkLine(x1, y1, x2, y2, sc, bx, by, b1, b2, b3, b4, tx1, ty1, tx2, ty2);
    // A magnification of 0 or below counts as 1.
    double t = Dist2P(tx1, ty1, tx2, ty2) * (mag > 0 ? mag : 1.0);
    if (flags & 0x10) t /= 1000; // metres
    // The places are the fourth hex digit of flags, taken mod 10: 0x2000 gives 2.
    const int places = static_cast<int>(static_cast<unsigned>(flags) / 4096 % 10);
    QString text = SunpoNumber(RoundPlaces(t, places, SunpoRoundMode(flags)), flags, places);

    // If both flags2 bits are set, R wins. The sign goes in front with 0x400, otherwise at the end
    // with 0x800, and is left out with neither.
    const QString sign = (flags2 & 0x100)   ? QStringLiteral("R")
                         : (flags2 & 0x200) ? QStringLiteral("\u03C6") // φ
                                            : QString();
    if (!sign.isEmpty()) {
        if (flags & 0x400)
            text = sign + text;
        else if (flags & 0x800)
            text += sign;
    }
    // The text is converted to full width before the unit is appended, so the unit stays as
    // written.
    if (flags & 0x08) text = HanToZen(text);
    if (flags & 0x20) text += (flags & 0x10) ? QStringLiteral("\uFF4D") : QStringLiteral("mm");
    return text;
}
