#include "render/text_draw.h"

#include "graphics/tgraph2.h"

#include "common/byte_fields.h"
#include "common/geometry.h"
#include "common/string_utils.h"
#include "common/text_box.h"
#include "graphics/clip.h"
#include "render/text_variables.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;
// Texts and character boxes of at most this many pixels become nothing or a dot.
constexpr double kDotPixels = 2;
// Texts taller or wider than this many pixels are not drawn at all.
constexpr double kMaxPixels = 3000;
// Jw_cad turns a vertical font at most this many times for the "@" marks of its name.
constexpr int kMaxVerticalTurns = 4;
// Bold, italic, underline and strike-out: the style bits of a text and of the canvas font.
constexpr int kStyleBits = 1 | 2 | 4 | 8;

// How full-width characters stand in a column of vertical writing: all upright except these.
// Brackets and lines, turned with the column.
constexpr std::u16string_view kSideways = u"【＜≪〈《（｛〔［「『｜―－‐＝＿￣』」］〕｝）》〉≫＞】";
// Turned with the column and mirrored.
constexpr std::u16string_view kTransposed = u"。、ー～≠≒";
// Upright but moved away from the column's edge.
constexpr std::u16string_view kRaised = u"．，°′″’”´゛゜";
constexpr double kRaisedLift = 1.8;

bool InSet(std::u16string_view set, QChar c) {
    return set.find(c.unicode()) != std::u16string_view::npos;
}

// UTF-16 units of the character at i: a surrogate pair is one character.
qsizetype CharUnits(QStringView s, qsizetype i) {
    return i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate() ? 2 : 1;
}

bool IsHalfWidth(QStringView c) {
    return c.size() == 1 && IsHankaku(QString::fromRawData(c.data(), 1));
}

QString AllButLastChar(const QString& s) {
    const qsizetype n = s.size();
    const bool pair = n >= 2 && s[n - 1].isLowSurrogate() && s[n - 2].isHighSurrogate();
    return s.left(n - (pair ? 2 : 1));
}

// The size checks shared by a whole text and by one run: 2 nothing worth more than a dot
// (empty, blank, at most 2 pixels), 1 too large (or not a size at all), 0 go on.
int SizeCheck(const TViewState& v, const QString& s, double h, double w, double sp) {
    if (DelSpaces(s).isEmpty()) return 2;
    const double ViewScale = v.ViewScale;
    const double hp = std::fabs(h) * ViewScale;
    if (hp <= kDotPixels || std::fabs(SjisMojiWidth(s, w, sp)) * ViewScale <= kDotPixels) return 2;
    // Written so that a NaN size counts as too large instead of going on to the layout.
    if (!(hp <= kMaxPixels && std::fabs(w) * ViewScale <= kMaxPixels)) return 1;
    return 0;
}

// What one scan of a text finds at its end: the fitting marks and the total gap.
struct FittingMarks {
    double gaps = 0;          // the gap after every character but the last
    bool trailingDot = false; // a final "･"
    int dots = 0;             // final "・", carets and their digits not counted
    int compression = 0;      // N of a final "^N"
};

FittingMarks ScanFittingMarks(const QString& s, double sp) {
    FittingMarks m;
    bool afterCaret = false;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype n = CharUnits(s, i);
        const QChar c = s[i];
        const bool last = i + n >= s.size();
        if (!last) m.gaps += IsHalfWidth(QStringView(s).mid(i, n)) ? sp / 2 : sp;
        i += n;
        if (c == u'･' && last) {
            m.trailingDot = true;
            afterCaret = false;
        } else if (c == u'・') {
            ++m.dots;
            afterCaret = false;
        } else if (c == u'^') {
            m.compression = 0;
            afterCaret = true;
        } else if (afterCaret && c >= u'1' && c <= u'9') {
            m.compression = c.unicode() - u'0';
            afterCaret = false;
        } else {
            m.dots = 0;
            m.compression = 0;
            afterCaret = false;
        }
    }
    return m;
}

// Takes the fitting marks off s and changes w and sp so that the rest keeps the text's length:
// a trailing "･" and trailing "・" give their width to the gaps, a final "^N" squeezes the text
// as if N half-width cells were taken out.
void FitMarks(QString& s, double& w, double& sp) {
    const FittingMarks m = ScanFittingMarks(s, sp);
    double gaps = m.gaps;
    if (m.trailingDot) {
        s.chop(1);
        const int u = SjisLen(AllButLastChar(s));
        if (u >= 1) {
            sp = (w * 0.5 + gaps) / u * 2;
            gaps += w * 0.5;
        }
    }
    if (m.dots >= 1) {
        s.chop(m.dots);
        const int u = SjisLen(AllButLastChar(s));
        if (u >= 1) sp = (m.dots * w + gaps) / u * 2;
    }
    if (m.compression >= 1) {
        s.chop(2);
        const int u = SjisLen(s);
        if (u - m.compression >= 2) {
            const double factor = static_cast<double>(u - m.compression) / u;
            w *= factor;
            sp *= factor;
        }
    }
}

// Strips the "@" marks of vertical writing off a font name, turning the upright angle va by a
// quarter for each mark Jw_cad reads. Qt has no "@" faces, so the family keeps none at all.
bool TakeVerticalMarks(QString& family, double& va) {
    qsizetype marks = 0;
    while (marks < family.size() && family[marks] == u'@')
        ++marks;
    const qsizetype turns = std::min<qsizetype>(marks, kMaxVerticalTurns);
    for (qsizetype i = 0; i < turns; ++i) {
        va += kPi / 2;
        if (va >= 2 * kPi) va -= 2 * kPi;
    }
    family.remove(0, marks);
    return marks > 0;
}

// Whether a character box of a run may have a corner in the view, tested once for the whole run
// so that texts away from a zoomed-in view cost no per-character work. The cells lie along the
// base line between the lowest and highest pen positions, and no corner of a box is farther from
// its pen position than the cell's offset (a raised character's included) and the box's own half
// diagonal: |w| / 2 + 0.9 |h| and |w| / 2 + |h| / 2.
bool RunMayShow(const TViewState& v, double xx, double yy, double ang, double h, double w,
                double sp, const QString& s) {
    double pos = 0, lo = 0, hi = 0;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype n = CharUnits(s, i);
        pos += IsHalfWidth(QStringView(s).mid(i, n)) ? (w + sp) / 2 : w + sp;
        lo = std::min(lo, pos);
        hi = std::max(hi, pos);
        i += n;
    }
    const double reach = std::fabs(w) + (kRaisedLift / 2 + 0.5) * std::fabs(h);
    const double c = std::cos(ang), sn = std::sin(ang);
    const double x1 = xx + std::min(lo * c, hi * c) - reach,
                 x2 = xx + std::max(lo * c, hi * c) + reach;
    const double y1 = yy + std::min(lo * sn, hi * sn) - reach,
                 y2 = yy + std::max(lo * sn, hi * sn) + reach;
    // Written so that a NaN anywhere leaves the decision to the character boxes.
    return !(x2 < v.ViewX1 || x1 > v.ViewX2 || y2 < v.ViewY1 || y1 > v.ViewY2);
}

// One character's cell in a run: the offset of its centre from the cell's lower left corner
// (along and across the base line), its box height (negative for a mirrored glyph) and rotation.
struct Cell {
    double dx, dy, bh, ra;
};

Cell CharCell(QChar c, bool half, bool vertical, double h, double w, double ang, double va) {
    Cell cell{half ? std::fabs(w) / 4 : std::fabs(w) / 2, std::fabs(h) / 2, h, ang};
    if (!vertical || half) return cell;
    if (InSet(kSideways, c)) return cell;
    if (InSet(kTransposed, c)) {
        cell.bh = -h;
        return cell;
    }
    if (InSet(kRaised, c)) cell.dy *= kRaisedLift;
    cell.ra = va;
    return cell;
}

// The top-left corner of a box of width W and height h relative to its reference point, by
// alignment code, before rotation: fractions of W and of h.
struct Alignment {
    double fw, fh;
};
constexpr Alignment kAlignments[] = {
    {0, 1},   {-0.5, 1},   {-1, 1},   // bottom left, centre, right
    {0, 0.5}, {-0.5, 0.5}, {-1, 0.5}, // middle
    {0, 0},   {-0.5, 0},   {-1, 0},   // top
};

int MirroredAlignment(int Fm) {
    if (Fm >= 0 && Fm <= 2) return Fm + 6;
    if (Fm >= 6 && Fm <= 8) return Fm - 6;
    return Fm;
}

bool InView(const TViewState& v, double x, double y) {
    return ClipCode(x, y, v.ViewX1, v.ViewY1, v.ViewX2, v.ViewY2) == 0;
}

// Whether a corner of the box with top-left corner (px, py), width W along a and height h
// downwards from it lies in the view.
bool BoxCornerInView(const TViewState& v, double px, double py, double W, double h, double a) {
    const double ax = W * std::cos(a), ay = W * std::sin(a);
    const double dx = h * std::cos(a - kPi / 2), dy = h * std::sin(a - kPi / 2);
    return InView(v, px, py) || InView(v, px + ax, py + ay) || InView(v, px + dx, py + dy) ||
           InView(v, px + ax + dx, py + ay + dy);
}

// Stretches the glyph, whose line box starts at s, to the cell width, mirrors it inside its box
// when asked and turns it by a (counter-clockwise in drawing coordinates, so -a on the screen).
QTransform GlyphTransform(QPointF s, double xScale, bool mirrored, double hp, double a) {
    QTransform m = QTransform::fromTranslate(-s.x(), -s.y());
    m *= QTransform::fromScale(xScale, mirrored ? -1 : 1);
    if (mirrored) m *= QTransform::fromTranslate(0, hp);
    m *= QTransform().rotateRadians(-a);
    m *= QTransform::fromTranslate(s.x(), s.y());
    return m;
}

} // namespace

int GLAText3(TGraph2& g, const TTextVarSources& vars, double x1, double y1, double x2, double y2,
             double h, double w, double sp, int Ftyp, const QString& f, const QString& s) {
    const int size = SizeCheck(g.View, s, h, w, sp);
    if (size != 0) return size;
    double ang = VecAngle(x2 - x1, y2 - y1);
    if (w < 0) {
        w = -w;
        sp = -sp;
        ang += kPi;
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    QString text = s;
    FitMarks(text, w, sp);
    const bool variable = TextVariable(text, vars);
    if (variable || !text.contains(u'^')) return GLAText2(g, x1, y1, ang, h, w, sp, Ftyp, f, text);
    return GLATextCodes(g, x1, y1, ang, h, w, sp, Ftyp, f, text);
}

int GLAText2(TGraph2& g, double xx, double yy, double ang, double h, double w, double sp, int Ftyp,
             const QString& f, const QString& s) {
    const int size = SizeCheck(g.View, s, h, w, sp);
    if (size != 0) return size;
    if (!RunMayShow(g.View, xx, yy, ang, h, w, sp, s)) return 1;
    QString family = f;
    double va = ang;
    const bool vertical = TakeVerticalMarks(family, va);
    g.Font.family = family;
    g.Font.pixelSize = std::fabs(h) * g.View.ViewScale;
    g.Font.style = Ftyp & kStyleBits;

    const double cosA = std::cos(ang), sinA = std::sin(ang);
    bool drawn = false;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype n = CharUnits(s, i);
        const QString c = s.mid(i, n);
        const bool half = IsHalfWidth(c);
        const Cell cell = CharCell(c[0], half, vertical, h, w, ang, va);
        double cx, cy;
        RotPt(cx, cy, xx + cell.dx, yy + cell.dy, xx, yy, ang);
        if (GLAText1(g, cx, cy, cell.bh, w, cell.ra, 4, c) == 0) drawn = true;
        const double step = half ? (w + sp) / 2 : w + sp;
        xx += step * cosA;
        yy += step * sinA;
        i += n;
    }
    return drawn ? 0 : 1;
}

int GLAText1(TGraph2& g, double x, double y, double h, double w, double a, int Fm,
             const QString& s) {
    if (s.isEmpty() || s == u" " || s == u"\u3000") return 2;
    const bool mirrored = h < 0;
    if (mirrored) {
        h = -h;
        Fm = MirroredAlignment(Fm);
    }
    const double W = IsHankaku(s) ? std::fabs(w) / 2 : std::fabs(w);
    const Alignment& al = kAlignments[Fm >= 0 && Fm <= 8 ? Fm : 0];
    const double ox = al.fw * W, oy = al.fh * h;
    const double px = x + RotX(ox, oy, 0, 0, a), py = y + RotY(ox, oy, 0, 0, a);
    if (!BoxCornerInView(g.View, px, py, W, h, a)) return 1;

    double sx, sy;
    g.GLTransPt(px, py, sx, sy);
    const double wp = W * g.View.ViewScale, hp = h * g.View.ViewScale;
    if (!(wp > kDotPixels && hp > kDotPixels)) {
        g.GTen(sx, sy);
        return 2;
    }
    g.Font.pixelSize = hp;
    const QPointF S(sx, sy);
    g.C->FillText(s, g.Font, S, GlyphTransform(S, std::fabs(w / h), mirrored, hp, a));
    return 0;
}
