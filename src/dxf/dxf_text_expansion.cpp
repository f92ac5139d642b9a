// Adding a text with the expansion that mexp switches on: a text variable becomes its value
// (the first kind), a text with fitting marks or control codes becomes several plain texts and
// lines (the second kind). The model and the block definitions share one expansion.

#include "dxf/dxf_model.h"

#include "common/string_utils.h"
#include "common/text_box.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The arguments of one text as AddMojiA takes them.
struct MojiArgs {
    int sp, ly, co, tp, bs, fl;
    double px1, py1, px2, py2, pw, ph, pd, pa;
    QString pf, ps;
};

// addText(const MojiArgs&) and addLine(sp, ly, col, x1, y1, x2, y2) write to the model or to
// one block definition.
template <class AddText, class AddLine>
bool AddExpanded(TDXFmodel& m, MojiArgs a, const AddText& addText, const AddLine& addLine) {
    a.pw = TDXFmodel::KeepSize(a.pw);
    a.ph = TDXFmodel::KeepSize(a.ph);
    if (m.mexp.flag1 && m.CheckMojiExp1(a.ps)) {
        // The end point moves to fit the value; a fitting dot inside it ends the text, though
        // the length it was measured with stays.
        QString v = m.GetMojiExp1(a.ly, a.ps);
        const double len = a.fl & 1 ? FixMojiWidth(a.pw, a.pd, v) : HanMojiWidth(a.pw, a.pd, v);
        const int dot = PosIdx(QStringLiteral("･"), v);
        if (dot > 0) v.truncate(dot);
        const double rad = a.pa * std::numbers::pi / 180;
        a.px2 = a.px1 + len * std::cos(rad);
        a.py2 = a.py1 + len * std::sin(rad);
        a.ps = v;
        return addText(a);
    }
    if (m.mexp.flag2 && m.CheckMojiExp2(a.ps)) {
        const QString running = m.GetMojiExp2Str(a.fl, a.ps);
        if (!running.isEmpty()) {
            const double pitch = m.GetMojiExp2Len(a.fl, a.pw, a.pd, a.ps) / running.size();
            m.GetMojiExp2exp(a.co, a.fl, a.px1, a.py1, pitch, a.ph, a.pa, a.ps);
            for (const TDXF_Line& l : m.mexp.eLine)
                addLine(a.sp, a.ly, l.col, l.x1, l.y1, l.x2, l.y2);
            for (const TDXF_Moji& e : m.mexp.eMoji)
                addText(MojiArgs{a.sp, a.ly, e.col, a.tp, a.bs, e.tate + 2 * e.syat, e.x1, e.y1,
                                 e.x2, e.y2, e.w, e.h, 0, e.a, a.pf, e.st});
            m.mexp.eLine.clear();
            m.mexp.eMoji.clear();
            return true;
        }
    }
    return addText(a);
}

} // namespace

bool TDXFmodel::AddMoji(int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1,
                        double px2, double py2, double pw, double ph, double pd, double pa,
                        const QString& pf, const QString& ps) {
    return AddExpanded(
        *this, {sp, ly, co, tp, bs, fl, px1, py1, px2, py2, pw, ph, pd, pa, pf, ps},
        [this](const MojiArgs& a) {
            return AddMojiA(a.sp, a.ly, a.co, a.tp, a.bs, a.fl, a.px1, a.py1, a.px2, a.py2, a.pw,
                            a.ph, a.pd, a.pa, a.pf, a.ps);
        },
        [this](int sp, int ly, int col, double x1, double y1, double x2, double y2) {
            return AddLine(sp, ly, col, 0, 0, x1, y1, x2, y2);
        });
}

bool TDXFmodel::AddBlockMoji(int bn, int sp, int ly, int co, int tp, int bs, int fl, double px1,
                             double py1, double px2, double py2, double pw, double ph, double pd,
                             double pa, const QString& pf, const QString& ps) {
    if (bn < 0 || bn >= deBlockDef.size()) return false;
    return AddExpanded(
        *this, {sp, ly, co, tp, bs, fl, px1, py1, px2, py2, pw, ph, pd, pa, pf, ps},
        [this, bn](const MojiArgs& a) {
            return AddBlockMojiA(bn, a.sp, a.ly, a.co, a.tp, a.bs, a.fl, a.px1, a.py1, a.px2, a.py2,
                                 a.pw, a.ph, a.pd, a.pa, a.pf, a.ps);
        },
        [this, bn](int sp, int ly, int col, double x1, double y1, double x2, double y2) {
            return AddBlockLine(bn, sp, ly, col, 0, 0, x1, y1, x2, y2);
        });
}
