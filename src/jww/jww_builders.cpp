/*
 * Implements the builders that add records to a drawing or figure and to its block definitions,
 * for both header types. Each builder packs its seven attribute arguments into one TJwwBuildAttr,
 * has a jww_record_builders.h function make the record, and hands it with its target to JwwAppend.
 * The target is the document's own lists with kJwwDrawingStep or, for the Blk forms, the
 * definition at index bdn with kJwwDefinitionStep. AddEntPre reserves room in every list, and
 * TrimToCounts and AddBlkDefPost cut lists back to their counts. AddBlkDef adds a definition with
 * a fresh number and a name no other definition uses.
 */
#include "jww/jww_family_data.h"
#include "jww/jww_record_builders.h"

#include "jww/jws_header.h"
#include "jww/jww_header.h"

#include <algorithm>
#include <new>
#include <optional>

// The builders of drawings and figures. Every AddEnt… and its AddBlk… twin make the same record
// (jww_record_builders.h) and differ only in the list it goes to.

namespace {

// The definitions that really exist: EntBlockDefN clamped to 0..size, so a stale or negative count
// never indexes past the list; EntBlockDefN 5 with 3 stored gives 3.
template <class H>
int DefinitionCount(const TJwwFamilyData<H>& d) {
    return std::clamp(d.EntBlockDefN, 0, int(d.EntBlockDef.size()));
}

template <class H>
bool IsDefinition(const TJwwFamilyData<H>& d, int bdn) {
    // bdn counts only when it names a stored definition: with three stored, -1 and 3 both fail.
    return bdn >= 0 && bdn < DefinitionCount(d);
}

template <class H>
std::optional<TJwwBuildTarget> Drawing(TJwwFamilyData<H>& d) {
    // The document's own lists; this target is always present.
    return TJwwBuildTarget{EntitiesOf(d), kJwwDrawingStep};
}

template <class H>
std::optional<TJwwBuildTarget> Definition(TJwwFamilyData<H>& d, int bdn) {
    // A bad index gives no target, so JwwAppend receives std::nullopt instead of a list.
    if (!IsDefinition(d, bdn)) return std::nullopt;
    return TJwwBuildTarget{EntitiesOf(d.EntBlockDef[bdn]), kJwwDefinitionStep};
}

template <class H>
bool AddMoji(TJwwFamilyData<H>& d, const std::optional<TJwwBuildTarget>& to, const TJwwBuildAttr& a,
             const TJwwBuildTextAt& t) {
    // The one-point text is first turned by JwwMojiBaseLine, using EntMoj and the attribute, into
    // the form JwwMojiRecord takes.
    return JwwAppend(to, JwwMojiRecord(d.EntMoj, a, JwwMojiBaseLine(d.EntMoj, a, t)));
}

template <class H>
bool AddBlock(TJwwFamilyData<H>& d, const std::optional<TJwwBuildTarget>& to,
              const TJwwBuildAttr& a, int bn, double px, double py, double pbx, double pby,
              double pa) {
    // bn must name a stored definition; otherwise nothing is appended and false comes back.
    if (!IsDefinition(d, bn)) return false;
    // The record carries bn, the definition's index, cast to Cardinal as its number.
    return JwwAppend(to, JwwBlockRecord(a, Cardinal(bn), px, py, pbx, pby, pa));
}

template <class H>
bool AddSunpo(TJwwFamilyData<H>& d, const std::optional<TJwwBuildTarget>& to,
              const TJwwBuildAttr& a, double px1, double py1, double px2, double py2,
              const TJwwBuildAttr& ta, const TJwwBuildText& t,
              const TJwwBuildSunpoParts* parts = nullptr) {
    // parts is null for the forms that give no end marks or extension lines.
    return JwwAppend(to, JwwSunpoRecord(d.EntMoj, a, px1, py1, px2, py2, ta, t, parts));
}

template <class H>
bool AddSunpo(TJwwFamilyData<H>& d, const std::optional<TJwwBuildTarget>& to,
              const TJwwBuildAttr& a, double px1, double py1, double px2, double py2,
              const TJwwBuildAttr& ta, const TJwwBuildTextAt& t,
              const TJwwBuildSunpoParts* parts = nullptr) {
    // The one-point text is converted with the text attribute ta, not with the line's attribute a.
    return AddSunpo(d, to, a, px1, py1, px2, py2, ta, JwwMojiBaseLine(d.EntMoj, ta, t), parts);
}

// The parts of the form with computed extension lines.
TJwwBuildSunpoParts ComputedParts(TJwwBuildSunpoParts parts, double px1, double py1, double px2,
                                  double py2, double d1, double d2) {
    // The first two parts come in with zero coordinates; JwwSunpoExtensions fills them from the
    // measured points and the values d1 and d2.
    JwwSunpoExtensions(parts, px1, py1, px2, py2, d1, d2);
    return parts;
}

} // namespace

template <class H>
bool TJwwFamilyData<H>::AddEntPre() {
    // The drawing's lists and each definition's are reserved with their own step; the result is
    // false when any reservation failed.
    bool ok = JwwReserve(EntitiesOf(*this), kJwwDrawingStep);
    for (int i = 0; i < DefinitionCount(*this); ++i)
        ok = JwwReserve(EntitiesOf(EntBlockDef[i]), kJwwDefinitionStep) && ok;
    return ok;
}

template <class H>
bool TJwwFamilyData<H>::TrimToCounts() {
    bool ok = JwwTrimToCounts(EntitiesOf(*this));
    // The same order as in AddEntPre, so every stored definition is trimmed even after one fails.
    for (int i = 0; i < DefinitionCount(*this); ++i)
        ok = JwwTrimToCounts(EntitiesOf(EntBlockDef[i])) && ok;
    return ok;
}

template <class H>
bool TJwwFamilyData<H>::AddBlkDef(int cn, int lg, int ly, int co, int tp, int wd, int fl, int bf,
                                  const QString& ps) {
    // n is the clamped count, so the new definition goes right after the last stored one.
    const int n = DefinitionCount(*this);
    Cardinal number = 0;
    // The new number is one above the highest in use, not the count: numbers 3 and 7 give 8; with
    // no definitions it stays 0.
    for (int i = 0; i < n; ++i)
        number = std::max(number, EntBlockDef[i].nNumber + 1);
    // JwwBlockDefName builds the name from ps and bf, and GetBlkName makes it unique among the
    // definitions before the list grows.
    const QString name = GetBlkName(JwwBlockDefName(ps, bf));
    // An allocation failure returns false before EntBlockDefN and Enthd.n2 change.
    try {
        EntBlockDef.resize(n + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    EntBlockDef[n] = JwwBlockDefRecord({cn, lg, ly, co, tp, wd, fl}, number, name);
    // EntBlockDefN now equals the list size, even if it was out of step with it before.
    EntBlockDefN = n + 1;
    // n2 counts block definitions in the header; a negative stored count starts again from 0, so
    // -3 becomes 1.
    Enthd.n2 = std::max(Enthd.n2, 0) + 1;
    return true;
}

template <class H>
void TJwwFamilyData<H>::AddBlkDefPost(int bdn) {
    // Trims only the lists of the definition just filled; an invalid bdn does nothing.
    if (IsDefinition(*this, bdn)) JwwTrimToCounts(EntitiesOf(EntBlockDef[bdn]));
}

// ---- into the drawing ----

template <class H>
bool TJwwFamilyData<H>::AddEntLine(int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                   double px1, double py1, double px2, double py2) {
    // Drawing always yields a target, so the result depends only on the record and JwwAppend.
    return JwwAppend(Drawing(*this),
                     JwwLineRecord({cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2));
}

template <class H>
bool TJwwFamilyData<H>::AddEntArc(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px,
                                  double py, double pr, double ph, double psa, double pda,
                                  double pka) {
    return JwwAppend(Drawing(*this),
                     JwwArcRecord({cn, lg, ly, co, tp, wd, fl}, px, py, pr, ph, psa, pda, pka));
}

template <class H>
bool TJwwFamilyData<H>::AddEntTen(int cn, int lg, int ly, int co, int tp, int wd, int fl, double px,
                                  double py, double pa, double pb) {
    return JwwAppend(Drawing(*this), JwwTenRecord({cn, lg, ly, co, tp, wd, fl}, px, py, pa, pb));
}

template <class H>
bool TJwwFamilyData<H>::AddEntMoji(int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms,
                                   double px1, double py1, double px2, double py2, double pw,
                                   double ph, double pd, double pa, const QString& pf,
                                   const QString& ps) {
    // The two-point text form passes both points straight to the record; no base line is derived
    // here.
    return JwwAppend(Drawing(*this),
                     JwwMojiRecord(EntMoj, {cn, lg, ly, co, tp, wd, fl},
                                   {ms, px1, py1, px2, py2, pw, ph, pd, pa, pf, ps}));
}

template <class H>
bool TJwwFamilyData<H>::AddEntMoji(int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms,
                                   double px, double py, double pw, double ph, double pd, double pa,
                                   const QString& pf, const QString& ps) {
    // The one-point form; AddMoji derives the rest before the record is made.
    return AddMoji(*this, Drawing(*this), {cn, lg, ly, co, tp, wd, fl},
                   {ms, px, py, pw, ph, pd, pa, pf, ps});
}

template <class H>
bool TJwwFamilyData<H>::AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                                    double px1, double py1, double px2, double py2, double px3,
                                    double py3, double px4, double py4) {
    return JwwAppend(Drawing(*this), JwwSolidRecord({cn, lg, ly, co, tp, wd, fl}, fc, px1, py1, px2,
                                                    py2, px3, py3, px4, py4));
}

template <class H>
bool TJwwFamilyData<H>::AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                                    double px1, double py1, double px2, double py2, double px3,
                                    double py3) {
    // A three-corner solid repeats its first corner as the fourth, closing the triangle.
    return AddEntSolid(cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2, px3, py3, px1, py1);
}

template <class H>
bool TJwwFamilyData<H>::AddEntSolid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                                    double px1, double py1, double px2, double py2) {
    // A two-corner solid repeats the second corner as the third and fourth.
    return AddEntSolid(cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2, px2, py2, px2, py2);
}

template <class H>
bool TJwwFamilyData<H>::AddEntSolidA(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                                     double px, double py, double pr, double ph, double pka) {
    // The form without angles passes zeros for psa and pda and true as the last argument, so
    // JwwSolidARecord can tell it from the form below.
    return JwwAppend(Drawing(*this), JwwSolidARecord({cn, lg, ly, co, tp, wd, fl}, fc,
                                                     {px, py, pr, ph, pka, 0, 0}, true));
}

template <class H>
bool TJwwFamilyData<H>::AddEntSolidA(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                                     double px, double py, double pr, double ph, double pka,
                                     double psa, double pda) {
    // With angles the last argument is false and psa and pda pass through.
    return JwwAppend(Drawing(*this), JwwSolidARecord({cn, lg, ly, co, tp, wd, fl}, fc,
                                                     {px, py, pr, ph, pka, psa, pda}, false));
}

template <class H>
bool TJwwFamilyData<H>::AddEntSolidC(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                                     double px, double py, double pr, double ph, double pka,
                                     double psa, double pda) {
    // The same bundle of arc values as the A form, without the form flag.
    return JwwAppend(Drawing(*this), JwwSolidCRecord({cn, lg, ly, co, tp, wd, fl}, fc,
                                                     {px, py, pr, ph, pka, psa, pda}));
}

template <class H>
bool TJwwFamilyData<H>::AddEntSolidD(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc,
                                     double px, double py, double pr, double pri, double ph,
                                     double pka, double psa, double pda) {
    // pri goes beside the bundle, which keeps the same order as in the A and C forms.
    return JwwAppend(Drawing(*this), JwwSolidDRecord({cn, lg, ly, co, tp, wd, fl}, fc, pri,
                                                     {px, py, pr, ph, pka, psa, pda}));
}

template <class H>
bool TJwwFamilyData<H>::AddEntBlock(int cn, int lg, int ly, int co, int tp, int wd, int fl, int bn,
                                    double px, double py, double pbx, double pby, double pa) {
    // The check that bn names a stored definition happens in AddBlock.
    return AddBlock(*this, Drawing(*this), {cn, lg, ly, co, tp, wd, fl}, bn, px, py, pbx, pby, pa);
}

// ---- into a definition ----

template <class H>
bool TJwwFamilyData<H>::AddBlkLine(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                   double px1, double py1, double px2, double py2) {
    // An invalid bdn gives no target; see Definition.
    return JwwAppend(Definition(*this, bdn),
                     JwwLineRecord({cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2));
}

template <class H>
bool TJwwFamilyData<H>::AddBlkArc(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                  double px, double py, double pr, double ph, double psa,
                                  double pda, double pka) {
    return JwwAppend(Definition(*this, bdn),
                     JwwArcRecord({cn, lg, ly, co, tp, wd, fl}, px, py, pr, ph, psa, pda, pka));
}

template <class H>
bool TJwwFamilyData<H>::AddBlkTen(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                  double px, double py, double pa, double pb) {
    return JwwAppend(Definition(*this, bdn),
                     JwwTenRecord({cn, lg, ly, co, tp, wd, fl}, px, py, pa, pb));
}

template <class H>
bool TJwwFamilyData<H>::AddBlkMoji(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                   int ms, double px1, double py1, double px2, double py2,
                                   double pw, double ph, double pd, double pa, const QString& pf,
                                   const QString& ps) {
    return JwwAppend(Definition(*this, bdn),
                     JwwMojiRecord(EntMoj, {cn, lg, ly, co, tp, wd, fl},
                                   {ms, px1, py1, px2, py2, pw, ph, pd, pa, pf, ps}));
}

template <class H>
bool TJwwFamilyData<H>::AddBlkMoji(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                   int ms, double px, double py, double pw, double ph, double pd,
                                   double pa, const QString& pf, const QString& ps) {
    return AddMoji(*this, Definition(*this, bdn), {cn, lg, ly, co, tp, wd, fl},
                   {ms, px, py, pw, ph, pd, pa, pf, ps});
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                    int fc, double px1, double py1, double px2, double py2,
                                    double px3, double py3, double px4, double py4) {
    // As AddEntSolid, but into definition bdn.
    return JwwAppend(Definition(*this, bdn), JwwSolidRecord({cn, lg, ly, co, tp, wd, fl}, fc, px1,
                                                            py1, px2, py2, px3, py3, px4, py4));
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                    int fc, double px1, double py1, double px2, double py2,
                                    double px3, double py3) {
    // The same corner repetition as the drawing's three-corner form.
    return AddBlkSolid(bdn, cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2, px3, py3, px1, py1);
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSolid(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                    int fc, double px1, double py1, double px2, double py2) {
    // The same corner repetition as the drawing's two-corner form.
    return AddBlkSolid(bdn, cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2, px2, py2, px2, py2);
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSolidA(int bdn, int cn, int lg, int ly, int co, int tp, int wd,
                                     int fl, int fc, double px, double py, double pr, double ph,
                                     double pka) {
    // As in AddEntSolidA: zeros for the angles and true for the form without them.
    return JwwAppend(Definition(*this, bdn), JwwSolidARecord({cn, lg, ly, co, tp, wd, fl}, fc,
                                                             {px, py, pr, ph, pka, 0, 0}, true));
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSolidA(int bdn, int cn, int lg, int ly, int co, int tp, int wd,
                                     int fl, int fc, double px, double py, double pr, double ph,
                                     double pka, double psa, double pda) {
    return JwwAppend(
        Definition(*this, bdn),
        JwwSolidARecord({cn, lg, ly, co, tp, wd, fl}, fc, {px, py, pr, ph, pka, psa, pda}, false));
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSolidC(int bdn, int cn, int lg, int ly, int co, int tp, int wd,
                                     int fl, int fc, double px, double py, double pr, double ph,
                                     double pka, double psa, double pda) {
    return JwwAppend(Definition(*this, bdn), JwwSolidCRecord({cn, lg, ly, co, tp, wd, fl}, fc,
                                                             {px, py, pr, ph, pka, psa, pda}));
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSolidD(int bdn, int cn, int lg, int ly, int co, int tp, int wd,
                                     int fl, int fc, double px, double py, double pr, double pri,
                                     double ph, double pka, double psa, double pda) {
    return JwwAppend(Definition(*this, bdn), JwwSolidDRecord({cn, lg, ly, co, tp, wd, fl}, fc, pri,
                                                             {px, py, pr, ph, pka, psa, pda}));
}

template <class H>
bool TJwwFamilyData<H>::AddBlkBlock(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                    int bn, double px, double py, double pbx, double pby,
                                    double pa) {
    // A nested reference is checked against the stored definitions as well; a definition may hold
    // a reference to itself, and MakeBlockTree skips such a cycle when it expands.
    return AddBlock(*this, Definition(*this, bdn), {cn, lg, ly, co, tp, wd, fl}, bn, px, py, pbx,
                    pby, pa);
}

// ---- dimensions ----

template <class H>
bool TJwwFamilyData<H>::AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                    double px1, double py1, double px2, double py2, int co2,
                                    int tp2, int wd2, int fl2, int ms, double px3, double py3,
                                    double px4, double py4, double pw, double ph, double pd,
                                    double pa, const QString& pf, const QString& ps) {
    // The text attribute takes the line's cn, lg and ly but its own co2, tp2, wd2 and fl2.
    return AddSunpo(*this, Drawing(*this), {cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2,
                    {cn, lg, ly, co2, tp2, wd2, fl2},
                    {ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps});
}

template <class H>
bool TJwwFamilyData<H>::AddEntSunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                    double px1, double py1, double px2, double py2, int co2,
                                    int tp2, int wd2, int fl2, int ms, double px, double py,
                                    double pw, double ph, double pd, double pa, const QString& pf,
                                    const QString& ps) {
    // The same as the form above, with the text given by one point.
    return AddSunpo(*this, Drawing(*this), {cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2,
                    {cn, lg, ly, co2, tp2, wd2, fl2}, {ms, px, py, pw, ph, pd, pa, pf, ps});
}

template <class H>
bool TJwwFamilyData<H>::AddEntSunpo(
    int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2,
    double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3, double px4,
    double py4, double pw, double ph, double pd, double pa, const QString& pf, const QString& ps,
    int ex3, int co3, int tp3, int wd3, int fl3, double px5, double py5, double px6, double py6,
    int ex4, int co4, int tp4, int wd4, int fl4, double px7, double py7, double px8, double py8,
    int ex5, int co5, int tp5, int wd5, int fl5, double pb5, int ex6, int co6, int tp6, int wd6,
    int fl6, double pb6, int ex7, int co7, int tp7, int wd7, int fl7, double px9, double py9,
    double pb7, int ex8, int co8, int tp8, int wd8, int fl8, double px10, double py10, double pb8) {
    // The six parts in order: two with two points each (ex3, ex4), two with one value each (ex5,
    // ex6, zeros in the point slots), and two with a point and a value (ex7, ex8).
    const TJwwBuildSunpoParts parts{{ex3, co3, tp3, wd3, fl3, px5, py5, px6, py6},
                                    {ex4, co4, tp4, wd4, fl4, px7, py7, px8, py8},
                                    {ex5, co5, tp5, wd5, fl5, 0, 0, pb5},
                                    {ex6, co6, tp6, wd6, fl6, 0, 0, pb6},
                                    {ex7, co7, tp7, wd7, fl7, px9, py9, pb7},
                                    {ex8, co8, tp8, wd8, fl8, px10, py10, pb8}};
    return AddSunpo(*this, Drawing(*this), {cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2,
                    {cn, lg, ly, co2, tp2, wd2, fl2},
                    {ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps}, &parts);
}

template <class H>
bool TJwwFamilyData<H>::AddEntSunpo(
    int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2,
    double py2, int co2, int tp2, int wd2, int fl2, int ms, double px, double py, double pw,
    double ph, double pd, double pa, const QString& pf, const QString& ps, int ex3, int co3,
    int tp3, int wd3, int fl3, double px5, double py5, double px6, double py6, int ex4, int co4,
    int tp4, int wd4, int fl4, double px7, double py7, double px8, double py8, int ex5, int co5,
    int tp5, int wd5, int fl5, double pb5, int ex6, int co6, int tp6, int wd6, int fl6, double pb6,
    int ex7, int co7, int tp7, int wd7, int fl7, double px9, double py9, double pb7, int ex8,
    int co8, int tp8, int wd8, int fl8, double px10, double py10, double pb8) {
    // The same six parts as the two-point form; only the text is given by one point.
    const TJwwBuildSunpoParts parts{{ex3, co3, tp3, wd3, fl3, px5, py5, px6, py6},
                                    {ex4, co4, tp4, wd4, fl4, px7, py7, px8, py8},
                                    {ex5, co5, tp5, wd5, fl5, 0, 0, pb5},
                                    {ex6, co6, tp6, wd6, fl6, 0, 0, pb6},
                                    {ex7, co7, tp7, wd7, fl7, px9, py9, pb7},
                                    {ex8, co8, tp8, wd8, fl8, px10, py10, pb8}};
    return AddSunpo(*this, Drawing(*this), {cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2,
                    {cn, lg, ly, co2, tp2, wd2, fl2}, {ms, px, py, pw, ph, pd, pa, pf, ps}, &parts);
}

template <class H>
bool TJwwFamilyData<H>::AddEntSunpo(
    int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1, double px2,
    double py2, int co2, int tp2, int wd2, int fl2, int ms, double px, double py, double pw,
    double ph, double pd, double pa, const QString& pf, const QString& ps, int ex3, int co3,
    int tp3, int wd3, int fl3, double d1, double d2, int ex4, int co4, int tp4, int wd4, int fl4,
    int ex5, int co5, int tp5, int wd5, int fl5, double pb5, int ex6, int co6, int tp6, int wd6,
    int fl6, double pb6, int ex7, int co7, int tp7, int wd7, int fl7, double px9, double py9,
    double pb7, int ex8, int co8, int tp8, int wd8, int fl8, double px10, double py10, double pb8) {
    // Here the first two parts carry no points of their own: ComputedParts fills them from px1,
    // py1, px2, py2 and d1, d2.
    const TJwwBuildSunpoParts parts = ComputedParts({{ex3, co3, tp3, wd3, fl3, 0, 0, 0, 0},
                                                     {ex4, co4, tp4, wd4, fl4, 0, 0, 0, 0},
                                                     {ex5, co5, tp5, wd5, fl5, 0, 0, pb5},
                                                     {ex6, co6, tp6, wd6, fl6, 0, 0, pb6},
                                                     {ex7, co7, tp7, wd7, fl7, px9, py9, pb7},
                                                     {ex8, co8, tp8, wd8, fl8, px10, py10, pb8}},
                                                    px1, py1, px2, py2, d1, d2);
    return AddSunpo(*this, Drawing(*this), {cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2,
                    {cn, lg, ly, co2, tp2, wd2, fl2}, {ms, px, py, pw, ph, pd, pa, pf, ps}, &parts);
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                    double px1, double py1, double px2, double py2, int co2,
                                    int tp2, int wd2, int fl2, int ms, double px3, double py3,
                                    double px4, double py4, double pw, double ph, double pd,
                                    double pa, const QString& pf, const QString& ps) {
    // The same as the drawing form, into definition bdn; the text attribute again shares cn, lg
    // and ly with the line.
    return AddSunpo(*this, Definition(*this, bdn), {cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2,
                    {cn, lg, ly, co2, tp2, wd2, fl2},
                    {ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps});
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                    double px1, double py1, double px2, double py2, int co2,
                                    int tp2, int wd2, int fl2, int ms, double px, double py,
                                    double pw, double ph, double pd, double pa, const QString& pf,
                                    const QString& ps) {
    return AddSunpo(*this, Definition(*this, bdn), {cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2,
                    {cn, lg, ly, co2, tp2, wd2, fl2}, {ms, px, py, pw, ph, pd, pa, pf, ps});
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSunpo(
    int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1,
    double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px3, double py3,
    double px4, double py4, double pw, double ph, double pd, double pa, const QString& pf,
    const QString& ps, int ex3, int co3, int tp3, int wd3, int fl3, double px5, double py5,
    double px6, double py6, int ex4, int co4, int tp4, int wd4, int fl4, double px7, double py7,
    double px8, double py8, int ex5, int co5, int tp5, int wd5, int fl5, double pb5, int ex6,
    int co6, int tp6, int wd6, int fl6, double pb6, int ex7, int co7, int tp7, int wd7, int fl7,
    double px9, double py9, double pb7, int ex8, int co8, int tp8, int wd8, int fl8, double px10,
    double py10, double pb8) {
    // The same six parts as the drawing's explicit form.
    const TJwwBuildSunpoParts parts{{ex3, co3, tp3, wd3, fl3, px5, py5, px6, py6},
                                    {ex4, co4, tp4, wd4, fl4, px7, py7, px8, py8},
                                    {ex5, co5, tp5, wd5, fl5, 0, 0, pb5},
                                    {ex6, co6, tp6, wd6, fl6, 0, 0, pb6},
                                    {ex7, co7, tp7, wd7, fl7, px9, py9, pb7},
                                    {ex8, co8, tp8, wd8, fl8, px10, py10, pb8}};
    return AddSunpo(*this, Definition(*this, bdn), {cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2,
                    {cn, lg, ly, co2, tp2, wd2, fl2},
                    {ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps}, &parts);
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSunpo(
    int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl, double px1, double py1,
    double px2, double py2, int co2, int tp2, int wd2, int fl2, int ms, double px, double py,
    double pw, double ph, double pd, double pa, const QString& pf, const QString& ps, int ex3,
    int co3, int tp3, int wd3, int fl3, double px5, double py5, double px6, double py6, int ex4,
    int co4, int tp4, int wd4, int fl4, double px7, double py7, double px8, double py8, int ex5,
    int co5, int tp5, int wd5, int fl5, double pb5, int ex6, int co6, int tp6, int wd6, int fl6,
    double pb6, int ex7, int co7, int tp7, int wd7, int fl7, double px9, double py9, double pb7,
    int ex8, int co8, int tp8, int wd8, int fl8, double px10, double py10, double pb8) {
    const TJwwBuildSunpoParts parts{{ex3, co3, tp3, wd3, fl3, px5, py5, px6, py6},
                                    {ex4, co4, tp4, wd4, fl4, px7, py7, px8, py8},
                                    {ex5, co5, tp5, wd5, fl5, 0, 0, pb5},
                                    {ex6, co6, tp6, wd6, fl6, 0, 0, pb6},
                                    {ex7, co7, tp7, wd7, fl7, px9, py9, pb7},
                                    {ex8, co8, tp8, wd8, fl8, px10, py10, pb8}};
    return AddSunpo(*this, Definition(*this, bdn), {cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2,
                    {cn, lg, ly, co2, tp2, wd2, fl2}, {ms, px, py, pw, ph, pd, pa, pf, ps}, &parts);
}

template <class H>
bool TJwwFamilyData<H>::AddBlkSunpo(int bdn, int cn, int lg, int ly, int co, int tp, int wd, int fl,
                                    double px1, double py1, double px2, double py2, int co2,
                                    int tp2, int wd2, int fl2, int ms, double px, double py,
                                    double pw, double ph, double pd, double pa, const QString& pf,
                                    const QString& ps, int ex3, int co3, int tp3, int wd3, int fl3,
                                    double d1, double d2, int ex4, int co4, int tp4, int wd4,
                                    int fl4, int ex5, int co5, int tp5, int wd5, int fl5,
                                    double pb5, int ex6, int co6, int tp6, int wd6, int fl6,
                                    double pb6, int ex7, int co7, int tp7, int wd7, int fl7,
                                    double px9, double py9, double pb7, int ex8, int co8, int tp8,
                                    int wd8, int fl8, double px10, double py10, double pb8) {
    // The extension lines are computed as in the drawing's form with d1 and d2.
    const TJwwBuildSunpoParts parts = ComputedParts({{ex3, co3, tp3, wd3, fl3, 0, 0, 0, 0},
                                                     {ex4, co4, tp4, wd4, fl4, 0, 0, 0, 0},
                                                     {ex5, co5, tp5, wd5, fl5, 0, 0, pb5},
                                                     {ex6, co6, tp6, wd6, fl6, 0, 0, pb6},
                                                     {ex7, co7, tp7, wd7, fl7, px9, py9, pb7},
                                                     {ex8, co8, tp8, wd8, fl8, px10, py10, pb8}},
                                                    px1, py1, px2, py2, d1, d2);
    return AddSunpo(*this, Definition(*this, bdn), {cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2,
                    {cn, lg, ly, co2, tp2, wd2, fl2}, {ms, px, py, pw, ph, pd, pa, pf, ps}, &parts);
}

// Drawings and figures share them; the members defined elsewhere are instantiated there.
template class TJwwFamilyData<TEntJwwHeader>;
// The members defined in this file are compiled here for both header types, so code that uses them
// needs only their declarations.
template class TJwwFamilyData<TEntJwsHeader>;
