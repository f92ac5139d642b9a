#include "common/text_box.h"

#include "common/cp932.h"
#include "common/geometry.h"
#include "common/string_utils.h"

namespace {

// Where a base-point code sits in its box, as fractions of width and height: the codes run
// left to right (0, 1/2, 1) and bottom to top (0, 1/2, 1); any other code is the bottom left.
void BaseFraction(int code, double& fx, double& fy) {
    if (code < 0 || code > 8) code = 0;
    fx = (code % 3) * 0.5;
    fy = (code / 3) * 0.5;
}

// Length in UTF-16 units of the character at i: 2 for a surrogate pair, else 1.
qsizetype CharUnits(const QString& s, qsizetype i) {
    return s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

void MojiOrigin(int code, double x, double y, double w, double h, double deg, double& ox,
                double& oy) {
    double fx, fy;
    BaseFraction(code, fx, fy);
    RotPtDeg(ox, oy, x - fx * w, y - fy * h, x, y, deg);
}

void MojiBaseConv(int fromCode, int toCode, double x, double y, double w, double h, double deg,
                  double& ox, double& oy) {
    if (fromCode == toCode) {
        ox = x;
        oy = y;
        return;
    }
    double x0, y0, fx, fy, dx, dy;
    MojiOrigin(fromCode, x, y, w, h, deg, x0, y0);
    BaseFraction(toCode, fx, fy);
    RotPtDeg(dx, dy, fx * w, fy * h, 0, 0, deg);
    ox = x0 + dx;
    oy = y0 + dy;
}

double SjisMojiWidth(const QString& s, double w, double sp) {
    const QByteArray bytes = Cp932::Encode(s);
    double len = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const bool wide = Cp932::IsLeadByte(bytes[i]) && i + 1 < bytes.size();
        i += wide ? 2 : 1;
        const double scale = wide ? 1.0 : 0.5;
        len += w * scale;
        if (i < bytes.size()) len += sp * scale;
    }
    return len;
}

double HanMojiWidth(double w, double sp, const QString& s) {
    double len = 0;
    bool prevHalf = false;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype n = CharUnits(s, i);
        const bool half = n == 1 && IsHankaku(QString(s[i]));
        if (i > 0) len += prevHalf ? sp / 2 : sp;
        if (s[i].unicode() >= 0x20) len += half ? w / 2 : w;
        prevHalf = half;
        i += n;
    }
    return len;
}

double FixMojiWidth(double w, double sp, const QString& s) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); i += CharUnits(s, i))
        ++n;
    return n * w + (n - 1) * sp;
}
