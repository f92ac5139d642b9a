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
    int ly, co, tp, bs, fl;
    double px1, py1, px2, py2, pw, ph, pd, pa;
    QString pf, ps;
};

} // namespace

bool TDXFmodel::AddMoji(TDxfOwner o, int ly, int co, int tp, int bs, int fl, double px1, double py1,
                        double px2, double py2, double pw, double ph, double pd, double pa,
                        const QString& pf, const QString& ps) {
    if (!EntitiesOf(o)) return false;
    MojiArgs a{ly, co, tp, bs, fl, px1, py1, px2, py2, KeepSize(pw), KeepSize(ph), pd, pa, pf, ps};
    const auto addText = [&](const MojiArgs& t) {
        return AddMojiA(o, t.ly, t.co, t.tp, t.bs, t.fl, t.px1, t.py1, t.px2, t.py2, t.pw, t.ph,
                        t.pd, t.pa, t.pf, t.ps);
    };
    if (mexp.flag1 && CheckMojiExp1(a.ps)) {
        // The end point moves to fit the value; a fitting dot inside it ends the text, though
        // the length it was measured with stays.
        QString v = GetMojiExp1(a.ly, a.ps);
        const double len = a.fl & 1 ? FixMojiWidth(a.pw, a.pd, v) : HanMojiWidth(a.pw, a.pd, v);
        const int dot = PosIdx(QStringLiteral("･"), v);
        if (dot > 0) v.truncate(dot);
        const double rad = a.pa * std::numbers::pi / 180;
        a.px2 = a.px1 + len * std::cos(rad);
        a.py2 = a.py1 + len * std::sin(rad);
        a.ps = v;
        return addText(a);
    }
    if (mexp.flag2 && CheckMojiExp2(a.ps)) {
        const QString running = GetMojiExp2Str(a.fl, a.ps);
        if (!running.isEmpty()) {
            const double pitch = GetMojiExp2Len(a.fl, a.pw, a.pd, a.ps) / running.size();
            GetMojiExp2exp(a.co, a.fl, a.px1, a.py1, pitch, a.ph, a.pa, a.ps);
            for (const TDXF_Line& l : mexp.eLine)
                AddLine(o, a.ly, l.col, 0, 0, l.x1, l.y1, l.x2, l.y2);
            for (const TDXF_Moji& e : mexp.eMoji)
                addText(MojiArgs{a.ly, e.col, a.tp, a.bs, e.tate + 2 * e.syat, e.x1, e.y1, e.x2,
                                 e.y2, e.w, e.h, 0, e.a, a.pf, e.st});
            mexp.eLine.clear();
            mexp.eMoji.clear();
            return true;
        }
    }
    return addText(a);
}
