// Fitting marks and control codes for DXF readers, which know neither: such a text is laid out
// here at a uniform character pitch and written as plain texts (one per run of one style and
// colour, one per raised, lowered or overlaid character) and lines (underline, strike-out).

#include "dxf/dxf_model.h"

#include "common/numbers.h"
#include "common/string_utils.h"

#include <QPointF>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr QChar kFitDot = u'･';   // half-width: the text is stretched by half a cell
constexpr QChar kFitDots = u'・'; // full-width, repeatable: by a whole cell each
// The letters after "^" that change the style, the colour or whether codes are read.
constexpr QStringView kCodeSetLetters = u"!/_-$#\\&%*";

bool IsHalf(QChar c) {
    return IsHankaku(QString(c));
}

bool IsDigit1To9(QChar c) {
    return c >= u'1' && c <= u'9';
}

// The spacing after a character: half of it after a half-width one, except in vertical text.
double GapAfter(QChar c, bool vertical, double pd) {
    return vertical || !IsHalf(c) ? pd : pd / 2;
}

// A text without its trailing fitting marks and final "^N", with what they stood for.
struct Trimmed {
    QString s;
    double fit = 0;     // the length the fitting marks add
    double squeeze = 0; // the extent of the N half-width cells a final "^N" takes away
};

Trimmed Trim(QString s, bool vertical, double pw, double pd) {
    Trimmed t;
    if (s.size() > 1 && s.back() == kFitDot) {
        s.chop(1);
        t.fit = GapAfter(s.back(), vertical, pd) + pw / 2;
    }
    while (s.size() > 1 && s.back() == kFitDots) {
        s.chop(1);
        t.fit += GapAfter(s.back(), vertical, pd) + pw;
    }
    if (s.size() > 2 && s[s.size() - 2] == u'^' && IsDigit1To9(s.back())) {
        const int n = s.back().digitValue();
        s.chop(2);
        t.squeeze = GapAfter(s.back(), vertical, pd) + (n - 1) * pd / 2 + n * pw / 2;
    }
    t.s = s;
    return t;
}

QString TrimmedText(const QString& s) {
    return Trim(s, false, 0, 0).s;
}

// One step of the walk over a trimmed text.
struct Step {
    enum Kind {
        Code,    // a pair of the code set ("^$" takes its pen digit)
        Enable,  // "^^" while codes are off
        Raised,  // "^u", "^d", "^c" and the character they raise, lower or centre
        Overlay, // "^o", "^b", "^B", "^n" and the character set over the previous one
        Small,   // "^w" and the one or two small characters set over the previous one
        Plain,   // a character of the running text
    };
    Kind kind = Plain;
    QChar letter;      // the character after "^"; for Plain the character itself
    QStringView taken; // the characters taken after the pair, empty at the end of the text
};

// Walks a trimmed text as all three operations do, in their common case order. The codes are
// read until "^*" and again after "^^".
class CodeWalk {
public:
    explicit CodeWalk(QStringView s) : s_(s) {}

    bool AtEnd() const { return i_ >= s_.size(); }
    bool AtStart() const { return i_ == 0; }

    // overlays says whether "^o", "^b", "^B", "^n" and "^w" may set characters over the
    // previous one now; when they may not, their "^" is a plain character.
    Step Next(bool overlays) {
        if (s_[i_] != u'^' || i_ + 1 >= s_.size()) return PlainStep();
        const QChar l = s_[i_ + 1];
        if (codes_ && kCodeSetLetters.contains(l)) {
            if (l == u'*') codes_ = false;
            return PairStep(Step::Code, l == u'$' ? 1 : 0);
        }
        if (!codes_) {
            if (l != u'^') return PlainStep();
            codes_ = true;
            return PairStep(Step::Enable, 0);
        }
        if (QStringView(u"udc").contains(l)) return PairStep(Step::Raised, 1);
        if (overlays && QStringView(u"obBn").contains(l)) return PairStep(Step::Overlay, 1);
        if (overlays && l == u'w') return PairStep(Step::Small, TwoHalfWidthFollow() ? 2 : 1);
        return PlainStep();
    }

private:
    Step PlainStep() { return {Step::Plain, s_[i_++], {}}; }

    // The pair at i and up to `after` characters after it.
    Step PairStep(Step::Kind kind, qsizetype after) {
        const QChar letter = s_[i_ + 1];
        const QStringView taken = s_.mid(i_ + 2, after);
        i_ += 2 + taken.size();
        return {kind, letter, taken};
    }

    bool TwoHalfWidthFollow() const {
        return i_ + 3 < s_.size() && IsHalf(s_[i_ + 2]) && IsHalf(s_[i_ + 3]);
    }

    QStringView s_;
    qsizetype i_ = 0;
    bool codes_ = true;
};

// The placement of one kind of character set over the previous one: how far back from the
// pen it starts, in pitches, and its size, in pitches and heights.
struct OverlayShape {
    QChar letter;
    double back;
    double size;
};

constexpr OverlayShape kOverlays[] = {
    {u'o', 0.75, 0.5}, // small, raised by a quarter of the height
    {u'b', 0.6, 1},
    {u'B', 0.8, 1},
    {u'n', 1, 1},
};

// The layout of one text into mexp's lists: runs of the running text, characters set apart
// from it, underline and strike-out lines.
class ExpLayout {
public:
    ExpLayout(TDXF_Moji_Exp_Info& out, int co, int fl, double px1, double py1, double pw, double ph,
              double pa)
        : out_(out), fl_(fl), vertical_(fl & 1), pw_(pw), ph_(ph), pa_(pa), p_(px1, py1), v_(p_),
          c_(co), f_(fl) {
        const double rad = pa * std::numbers::pi / 180;
        t_ = {std::cos(rad), std::sin(rad)};
        n_ = {std::cos(rad + std::numbers::pi / 2), std::sin(rad + std::numbers::pi / 2)};
    }

    void Run(QStringView s) {
        CodeWalk walk(s);
        while (!walk.AtEnd()) {
            const bool overlays = !walk.AtStart();
            const Step step = walk.Next(overlays);
            switch (step.kind) {
            case Step::Code:
                ApplyCode(step);
                break;
            case Step::Enable:
                break;
            case Step::Raised:
                SetRaised(step);
                break;
            case Step::Overlay:
                SetOverlay(step);
                break;
            case Step::Small:
                SetSmall(step);
                break;
            case Step::Plain:
                run_ += step.letter;
                p_ += pw_ * t_;
                break;
            }
        }
        CloseUnderline();
        CloseStrikeOut();
        if (!run_.isEmpty() && !Same(v_, p_)) AddText(v_, p_, pw_, ph_, run_);
    }

private:
    static bool Same(QPointF a, QPointF b) { return SamePt(a.x(), a.y(), b.x(), b.y()); }

    void AddText(QPointF from, QPointF to, double w, double h, QStringView st) {
        TDXF_Moji e;
        e.col = c_;
        e.tate = f_ & 1;
        e.syat = f_ & 2;
        e.x1 = from.x();
        e.y1 = from.y();
        e.x2 = to.x();
        e.y2 = to.y();
        e.w = w;
        e.h = h;
        e.a = pa_;
        e.st = st.toString();
        out_.eMoji.append(e);
    }

    void AddLine(QPointF from, QPointF to) {
        TDXF_Line e;
        e.col = c_;
        e.x1 = from.x();
        e.y1 = from.y();
        e.x2 = to.x();
        e.y2 = to.y();
        out_.eLine.append(e);
    }

    // Writes the running text collected so far, ending a tenth of a pitch before the pen; the
    // next run starts a tenth of a pitch after it.
    void Flush() {
        if (run_.isEmpty() || Same(v_, p_)) return;
        AddText(v_, p_ - 0.1 * pw_ * t_, pw_, ph_, run_);
        run_.clear();
        v_ = p_ + 0.1 * pw_ * t_;
    }

    // The underline runs a tenth of the height below the base line.
    void CloseUnderline() {
        if (underline_ && !Same(u_, p_)) AddLine(u_ - 0.1 * ph_ * n_, p_ - 0.1 * ph_ * n_);
    }

    void CloseStrikeOut() {
        if (strikeOut_ && !Same(s_, p_)) AddLine(s_ + 0.5 * ph_ * n_, p_ + 0.5 * ph_ * n_);
    }

    void ApplyCode(const Step& step) {
        switch (step.letter.unicode()) {
        case u'/':
            if (f_ & 3) break; // vertical or already oblique
            Flush();
            f_ += 2;
            break;
        case u'_':
            if (!underline_) u_ = p_;
            underline_ = true;
            break;
        case u'-':
            if (!strikeOut_) s_ = p_;
            strikeOut_ = true;
            break;
        case u'#':
            CloseUnderline();
            CloseStrikeOut();
            Flush();
            f_ = fl_;
            underline_ = strikeOut_ = false;
            break;
        case u'$':
            ChangeColour(step.taken);
            break;
        default: // "*" is the walk's; "!", "\", "&" and "%" leave nothing in a DXF text
            break;
        }
    }

    // A pen digit ends the lines and the run in the old colour; anything else is dropped.
    void ChangeColour(QStringView digit) {
        const int pen = StrToIntZ(digit.toString());
        if (pen < 1 || pen > int(out_.col.size())) return;
        CloseUnderline();
        if (underline_) u_ = p_;
        CloseStrikeOut();
        if (strikeOut_) s_ = p_;
        Flush();
        c_ = out_.col[size_t(pen - 1)];
    }

    // A half-size character: raised ("u"), lowered ("d") or centred ("c") in a cell of its
    // own, or, in vertical text, beside the previous character without moving the pen.
    void SetRaised(const Step& step) {
        if (step.taken.isEmpty()) return;
        const QChar l = step.letter;
        QPointF q;
        if (vertical_) {
            q = p_ - pw_ * t_ + ph_ * n_;
            if (l == u'c') q += 0.25 * pw_ * t_;
            if (l == u'd') q += 0.5 * pw_ * t_;
        } else {
            q = p_ + 0.25 * pw_ * t_;
            if (l == u'c') q += 0.25 * ph_ * n_;
            if (l == u'u') q += 0.5 * ph_ * n_;
        }
        AddText(q, q + 0.5 * pw_ * t_, 0.5 * pw_, 0.5 * ph_, step.taken);
        if (vertical_) return;
        run_ += u' ';
        p_ += pw_ * t_;
    }

    void SetOverlay(const Step& step) {
        if (step.taken.isEmpty()) return;
        for (const OverlayShape& o : kOverlays) {
            if (o.letter != step.letter) continue;
            QPointF q = p_ - o.back * pw_ * t_;
            if (o.letter == u'o' && !vertical_) q += 0.25 * ph_ * n_;
            const double w = o.size * pw_;
            AddText(q, q + w * t_, w, o.size * ph_, step.taken);
        }
    }

    // One or two small characters set over the previous one.
    void SetSmall(const Step& step) {
        if (step.taken.isEmpty()) return;
        const qsizetype n = step.taken.size();
        QPointF q = p_ - (n == 2 ? 0.9 : 0.7) * pw_ * t_;
        if (!vertical_) q += 0.3 * ph_ * n_;
        AddText(q, q + n * 0.4 * pw_ * t_, 0.4 * pw_, 0.4 * ph_, step.taken);
    }

    TDXF_Moji_Exp_Info& out_;
    const int fl_;
    const bool vertical_;
    const double pw_, ph_, pa_;
    QPointF t_, n_; // along the text line, towards the top of the characters

    QPointF p_;   // the pen: where the next character of the running text begins
    QString run_; // the running text collected since the last flush
    QPointF v_;   // where it starts
    int c_;       // colour of new entries
    int f_;       // flag word of new texts
    bool underline_ = false, strikeOut_ = false;
    QPointF u_, s_; // where they started
};

} // namespace

bool TDXFmodel::CheckMojiExp2(const QString& s) const {
    if (s.size() < 3) return false;
    if (s.back() == kFitDots || s.back() == kFitDot) return true;
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != u'^') continue;
        const QChar l = s[i + 1];
        if (QStringView(u"!/_-#\\&%*^udcowbBn").contains(l) || IsDigit1To9(l)) return true;
        if (l == u'$' && i + 2 < s.size() && IsDigit1To9(s[i + 2])) return true;
    }
    return false;
}

QString TDXFmodel::GetMojiExp2Str(int, const QString& s) const {
    const QString trimmed = TrimmedText(s);
    QString out;
    CodeWalk walk(trimmed);
    while (!walk.AtEnd()) {
        const Step step = walk.Next(!out.isEmpty());
        if (step.kind == Step::Plain) out += step.letter;
    }
    return out;
}

double TDXFmodel::GetMojiExp2Len(int fl, double pw, double pd, const QString& s) const {
    const bool vertical = fl & 1;
    const Trimmed t = Trim(s, vertical, pw, pd);
    double len = 0;
    std::optional<QChar> last; // the last character kept in the running text
    CodeWalk walk(t.s);
    while (!walk.AtEnd()) {
        const Step step = walk.Next(last && len > 0);
        if (step.kind == Step::Raised && !vertical) {
            len += (last ? GapAfter(*last, vertical, pd) : 0) + pw / 2;
        } else if (step.kind == Step::Plain) {
            if (last) len += GapAfter(*last, vertical, pd);
            last = step.letter;
            len += IsHalf(step.letter) && !vertical ? pw / 2 : pw;
        }
    }
    if (t.squeeze > 1e-14) len = len - t.squeeze > pw ? len - t.squeeze : pw;
    return len + t.fit;
}

void TDXFmodel::GetMojiExp2exp(int co, int fl, double px1, double py1, double pw, double ph,
                               double pa, const QString& s) {
    mexp.eLine.clear();
    mexp.eMoji.clear();
    ExpLayout(mexp, co, fl, px1, py1, pw, ph, pa).Run(TrimmedText(s));
}
