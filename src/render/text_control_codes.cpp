#include "render/text_draw.h"

#include "graphics/tgraph2.h"

#include "common/byte_fields.h"
#include "common/string_utils.h"
#include "graphics/gra_attribute.h"

#include <cmath>
#include <numbers>
#include <string_view>

namespace {

constexpr double kPi = std::numbers::pi;

// The letters after "^" that set a style bit: bold 1, italic 2, underline 4, strike-out 8.
constexpr std::u16string_view kStyleLetters = u"!/_-";
// The letters after "^" that set the mode of the next character: 1 for "u" up to 8 for "w".
constexpr std::u16string_view kModeLetters = u"udonbBcw";
constexpr int kSmallPairMode = 8;

// Where a character drawn apart from the run goes and how large it is. Overlays go back over
// the previous character by a part that depends on its kind plus back * w and leave the pen
// where it was; the others move the pen on by half a cell.
struct Placement {
    double up;     // across the base line, times |h|
    double back;   // along it, backwards, times w (overlays only)
    double height; // times h
    double width;  // times w
    double gap;    // times sp
    bool overlay;
};

// Rows for the modes 1..8 ("u" raised, "d" lowered, "o" small over, "n" over, "b" over
// shifted, "B" shifted further, "c" small centred, "w" two small ones over).
constexpr Placement kFullWidth[] = {
    {0.5, 0, 0.5, 0.5, 1, false},  {0, 0, 0.5, 0.5, 1, false}, {0.25, 0.25, 0.5, 0.5, 1, true},
    {0, 0.5, 1, 1, 1, true},       {0, 0.25, 1, 1, 1, true},   {0, 0.3, 1, 1, 1, true},
    {0.25, 0, 0.5, 0.5, 1, false},
};
// A half-width glyph drawn with width w fills w / 2, as in a run. The back part of "w" counts
// per character taken.
constexpr Placement kHalfWidth[] = {
    {0.5, 0, 0.5, 1, 1, false},  {0, 0, 0.5, 1, 1, false},         {0.25, 0.125, 0.5, 0.5, 1, true},
    {0, 0.25, 1, 1, 1, true},    {0, 0.125, 1, 1, 1, true},        {0, 0.15, 1, 1, 1, true},
    {0.25, 0, 0.5, 1, 1, false}, {0.25, 0.125, 0.5, 0.5, 0, true},
};

// Texts are drawn with a pen of no width: a one-pixel stroke.
constexpr double kTextStrokePixels = 1;

qsizetype CharUnits(QStringView s, qsizetype i) {
    return i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate() ? 2 : 1;
}

bool IsHalfWidth(QStringView c) {
    return c.size() == 1 && IsHankaku(QString::fromRawData(c.data(), 1));
}

// The walk of one text line: plain characters collect in a run drawn by GLAText2 in the style
// in force; codes flush the run, change the style or colour of what follows, or draw the next
// character apart.
class CodeLayout {
public:
    CodeLayout(TGraph2& g, double x1, double y1, double ang, double h, double w, double sp,
               int Ftyp, const QString& f)
        : g(g), px(x1), py(y1), ang(ang), tx(std::cos(ang)), ty(std::sin(ang)),
          ux(std::cos(ang + kPi / 2)), uy(std::sin(ang + kPi / 2)), h(h), w(w), sp(sp), ftyp(Ftyp),
          f(f), cur(Ftyp), nxt(Ftyp) {}

    int Walk(QStringView s) {
        for (qsizetype i = 0; i < s.size();) {
            if (s[i] != u'^') {
                Character(s, i);
                continue;
            }
            if (i + 1 == s.size()) {
                run += u'^';
                break;
            }
            if (!Code(s, i)) break;
        }
        if (!run.isEmpty()) DrawRun();
        return drawn ? 0 : 1;
    }

private:
    // The plain character at i, into the run or drawn apart by the pending mode; advances i
    // past what it took.
    void Character(QStringView s, qsizetype& i) {
        const QStringView c = s.mid(i, CharUnits(s, i));
        i += c.size();
        const int m = mode;
        mode = 0;
        if (!IsHalfWidth(c)) {
            if (m == 0)
                run += c;
            else if (m == kSmallPairMode)
                Literal(u"w", c);
            else
                DrawApart(c.toString(), kFullWidth[m - 1], 1);
            prevKind = 2;
            return;
        }
        if (m == 0) {
            run += c;
        } else {
            QString text = c.toString();
            if (m == kSmallPairMode && i < s.size() && IsHalfWidth(s.mid(i, 1))) text += s[i++];
            DrawApart(text, kHalfWidth[m - 1], static_cast<int>(text.size()));
        }
        prevKind = 1;
    }

    // The code "^" c2 at i; advances i past it and returns false when the walk ends.
    bool Code(QStringView s, qsizetype& i) {
        const QStringView c2 = s.mid(i + 1, CharUnits(s, i + 1));
        i += 1 + c2.size();
        if (!enabled) {
            if (c2 == u"^") {
                Flush();
                enabled = true;
            } else {
                Literal(c2);
            }
            return true;
        }
        const size_t style = kStyleLetters.find(c2[0].unicode());
        const size_t modeIndex = kModeLetters.find(c2[0].unicode());
        if (c2.size() == 1 && style != std::u16string_view::npos) {
            nxt |= 1 << style;
        } else if (c2 == u"#") {
            nxt = ftyp;
        } else if (c2 == u"$") {
            if (i == s.size()) {
                run += u"^$";
                return false;
            }
            const QStringView d = s.mid(i, CharUnits(s, i));
            i += d.size();
            if (d.size() == 1 && d[0] >= u'1' && d[0] <= u'9') {
                pc = d[0].unicode() - u'0';
            } else {
                Literal(u"$", d);
                return true;
            }
        } else if (c2 == u"*") {
            enabled = false;
        } else if (c2.size() == 1 && modeIndex != std::u16string_view::npos && i < s.size() &&
                   s[i] != u'^') {
            mode = static_cast<int>(modeIndex) + 1;
        } else {
            Literal(c2);
            return true;
        }
        Flush();
        return true;
    }

    // "^" and what followed it, as they stand.
    void Literal(QStringView c2, QStringView more = {}) {
        run += u'^';
        run += c2;
        run += more;
        prevKind = 1;
    }

    void Flush() {
        if (!run.isEmpty()) DrawRun();
        cur = nxt;
        if (pc == -1) return;
        if (g.GraAtt) {
            const Cardinal col = g.GraAtt->GetAttrColcol(pc);
            g.C->SetFill(col);
            g.C->SetStroke(Canvas::Stroke{col, kTextStrokePixels, Canvas::Dash::Solid});
        }
        pc = -1;
    }

    void DrawRun() {
        Draw(px, py, h, w, sp, run);
        Move(SjisLen(run) * (w + sp) / 2);
        run.clear();
    }

    // count is the number of characters taken (the pair of "^w").
    void DrawApart(const QString& text, const Placement& p, int count) {
        const double back =
            p.overlay ? prevKind * sp / 2 + prevKind * w / 4 + count * p.back * w : 0;
        const double up = p.up * std::fabs(h);
        Draw(px - back * tx + up * ux, py - back * ty + up * uy, h * p.height, w * p.width,
             sp * p.gap, text);
        if (!p.overlay) Move((w + sp) / 2);
    }

    void Draw(double x, double y, double hh, double ww, double gap, const QString& text) {
        if (GLAText2(g, x, y, ang, hh, ww, gap, cur, f, text) == 0) drawn = true;
    }

    void Move(double d) {
        px += d * tx;
        py += d * ty;
    }

    TGraph2& g;
    double px, py;      // the pen: lower left corner of the next cell
    double ang, tx, ty; // along the base line
    double ux, uy;      // across it
    double h, w, sp;
    int ftyp;
    const QString& f;
    QString run;
    int cur, nxt;        // style of the run being collected, style after the next flush
    int pc = -1;         // pen of a pending colour change
    int mode = 0;        // for the next character: 1..8 by kModeLetters
    int prevKind = 0;    // previous character: 1 half-width (or a code as typed), 2 full-width
    bool enabled = true; // whether "^" starts a code
    bool drawn = false;
};

} // namespace

int GLATextCodes(TGraph2& g, double x1, double y1, double ang, double h, double w, double sp,
                 int Ftyp, const QString& f, const QString& s) {
    return CodeLayout(g, x1, y1, ang, h, w, sp, Ftyp, f).Walk(s);
}
