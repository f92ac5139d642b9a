// Text variables for DXF readers, which know nothing of them: a text whose whole string is a
// code such as "%F" or "=d" is written with the code's value. The values are read from mexp, so
// that every text of one export shows the same file, dates and scales.

#include "dxf/dxf_model.h"

#include "common/date_time.h"
#include "common/date_variables.h"
#include "common/file_utils.h"
#include "common/numbers.h"
#include "common/string_utils.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

// The folder codes see at most this many folder names of the path: the ones nearest the file.
constexpr qsizetype kMaxFolders = 32;
// "&j" and its kin repeat a fitting dot; a count from a damaged file must not fill the memory.
constexpr int kMaxFittingDots = 256;

// The layer indexes of the model before the first drawing layer (group 0, layer 0).
constexpr int kDefaultLayers = 4;
constexpr int kLayersPerGroup = 16;

// A candidate code: the whole text, its first character, and the rests after one and after two
// characters. Only made for texts of two characters or more.
struct Code {
    QStringView s;
    QChar c0;
    QStringView r1, r2;
};

Code CodeOf(const QString& s) {
    const QStringView v(s);
    return {v, v.front(), v.mid(1), v.mid(2)};
}

// The suffixes of the date and time codes that the export recognises after any prefix.
constexpr std::u16string_view kDateSuffixes[] = {
    u"y", u"Y", u"m", u"ma", u"d", u"w", u"W", u"wa",  u"h",     u"H",       u"M",
    u"S", u"n", u"N", u"j",  u"J", u"E", u"G", u"GＧ", u"GＧＥ", u"GＧＥＥ",
};
constexpr std::u16string_view kMemoCodes[] = {u"%mm", u"%m1", u"%m2"};
constexpr std::u16string_view kScaleCodes[] = {u"%SS", u"%ss", u"%SP", u"%sp"};
constexpr std::u16string_view kDrawTimeCodes[] = {u"&T", u"%T", u"=T", u"_T", u"$T"};
constexpr std::u16string_view kFileNameCodes[] = {u"$F", u"&F", u"%F", u"%f", u"$f", u"&f"};
// The date codes whose value of one character gets a trailing space in the export.
constexpr std::u16string_view kTrailingSpaceCodes[] = {u"$y", u"$m", u"$d", u"$H", u"$M", u"$S"};

template <size_t N>
bool IsOneOf(QStringView s, const std::u16string_view (&list)[N]) {
    return std::any_of(std::begin(list), std::end(list),
                       [s](std::u16string_view code) { return s == QStringView(code); });
}

// A rest between lo and hi as whole strings: "12" lies between "1" and "9", "9a" does not.
bool Between(QStringView r, QStringView lo, QStringView hi) {
    return r >= lo && r <= hi;
}

bool IsDigitRest(QStringView r) {
    return Between(r, u"1", u"9");
}

bool IsHexLetterRest(QStringView r) {
    return Between(r, u"a", u"f");
}

// "s1" to "s9": a field of the file name.
bool IsFieldRest(QStringView r) {
    return r.size() == 2 && r[0] == u's' && r[1] >= u'1' && r[1] <= u'9';
}

bool IsCodePrefix(QChar c) {
    return QStringView(u"&%=_$").contains(c);
}

bool IsNowPrefix(QChar c) {
    return c == u'&' || c == u'%' || c == u'$';
}

bool IsFilePrefix(QChar c) {
    return c == u'_' || c == u'=';
}

bool IsDateSuffix(QStringView r) {
    return IsOneOf(r, kDateSuffixes);
}

// r read as a hexadecimal number; 0 when it is not one or does not fit.
int HexValue(QStringView r) {
    long long v = 0;
    for (QChar c : r) {
        const int d = QStringView(u"0123456789abcdef").indexOf(c.toLower());
        if (d < 0) return 0;
        v = v * 16 + d;
        if (v > INT_MAX) return 0;
    }
    return int(v);
}

// What a value is computed from: the export's sources and the text's layer.
struct Source {
    const TDXF_Moji_Exp_Info& m;
    int ly;
};

QDateTime TimeOf(const Source& src, QChar prefix) {
    return DateTimeToQt(IsFilePrefix(prefix) ? src.m.filedate : src.m.nowdate);
}

QString NameWithoutExt(const QString& path) {
    return SwapExt(NameOf(path), QString());
}

// --- Values, one function per row of kValues

QString UserVariable(const Source& src, const Code& c) {
    QString v = c.s.mid(2).toString();
    for (const TRefVarEntry& var : src.m.refVars) {
        if (var.name == c.s) {
            v = var.value;
            break;
        }
    }
    return v.isEmpty() ? QStringLiteral("＿") : v;
}

// The folder d levels above the file; the farthest folder kept when there are fewer, and
// nothing for d = 0.
QString Folder(const Source& src, const Code& c) {
    QStringList names;
    SplitDelim(DirOf(src.m.filename), names);
    if (names.size() > kMaxFolders) names.remove(0, names.size() - kMaxFolders);
    const qsizetype i = names.size() - StrToIntZ(c.r2.toString());
    return names.value(std::max<qsizetype>(i, 0));
}

// Field n (from 1) of f split at single spaces. An empty field gives the rest of f from the
// space that ends it; a field that no space ends gives the last field.
QString SpaceField(const QString& f, int n) {
    qsizetype ended = 0; // fields ended by a space so far
    qsizetype start = 0;
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f[i] != u' ') continue;
        if (++ended == n) return i > start ? f.mid(start, i - start) : f.mid(i);
        start = i + 1;
    }
    return f.mid(start);
}

QString NameField(const Source& src, const Code& c) {
    return SpaceField(NameWithoutExt(src.m.filename), c.r2[1].digitValue());
}

// The leading display columns of the file name with its extension.
QString NameColumns(const Source& src, const Code& c) {
    return SubStrCol(NameOf(src.m.filename), 1, HexValue(c.r2));
}

QString FittingDots(const Source&, const Code& c) {
    return RepeatStr(QStringLiteral("･"), std::min(StrToIntZ(c.r2.toString()), kMaxFittingDots));
}

// The editing time rounded to the minute, as "h : m".
QString DrawTime(const Source& src, const Code&) {
    const long long t = src.m.drawtime + 30LL;
    return IntStr(t / 3600) + QStringLiteral(" : ") + IntStr(t / 60 % 60);
}

// "%mm" joins the two parts with a full-width space; an empty value leaves the code as typed.
QString Memo(const Source& src, const Code& c) {
    const QString& m1 = src.m.memo1;
    const QString& m2 = src.m.memo2;
    QString v;
    if (c.s == u"%m1")
        v = m1;
    else if (c.s == u"%m2")
        v = m2;
    else
        v = m1.isEmpty() || m2.isEmpty() ? m1 + m2 : m1 + u'　' + m2;
    return v.isEmpty() ? c.s.toString() : v;
}

// The scale of the text's layer group: v the reduction ("1/v", big) or the enlargement ("v/1"),
// rounded half up to three decimals. The default layers, a layer beyond the groups and a
// damaged scale count as 1/1.
struct GroupScale {
    double v = 1;
    bool big = true;
};

GroupScale ScaleOf(const Source& src) {
    if (src.ly < kDefaultLayers) return {};
    const int g = (src.ly - kDefaultLayers) / kLayersPerGroup;
    if (g >= int(src.m.scale.size())) return {};
    const double s = src.m.scale[size_t(g)];
    if (!IsFiniteVal(s) || s <= 0) return {};
    if (s >= 0.9999999999) return {RoundPlaces(s, 3, 2), true};
    const double inverse = 1 / s;
    if (!IsFiniteVal(inverse)) return {};
    return {RoundPlaces(inverse, 3, 2), false};
}

// "%SP" and "%sp" divide a reduction by the print scale and multiply an enlargement by it; big
// follows the group scale alone.
QString Scale(const Source& src, const Code& c) {
    GroupScale g = ScaleOf(src);
    if (c.s[2] == u'P' || c.s[2] == u'p') {
        const double p = src.m.prtscale;
        const double print = IsFiniteVal(p) && p > 0 ? p : 1;
        g.v = g.big ? g.v / print : g.v * print;
    }
    const QString v = FltStr(g.v);
    if (c.s[1].isLower()) return v;
    return g.big ? QStringLiteral("1/") + v : v + QStringLiteral("/1");
}

// The hour on the 12-hour clock from 1 to 12: "$h" with a trailing space, "&h" and "_h" with a
// leading one, "%h" and "=h" with a leading zero.
QString Hour12(const Source& src, const Code& c) {
    const QDateTime t = TimeOf(src, c.c0);
    if (!t.isValid()) return {};
    const int h = t.time().hour() % 12;
    const QString v = QString::number(h == 0 ? 12 : h);
    if (v.size() != 1) return v;
    if (c.c0 == u'$') return v + u' ';
    return (c.c0 == u'&' || c.c0 == u'_' ? u' ' : u'0') + v;
}

// Only the seven Japanese weekday names have an English one; any other leaves the code.
QString WeekdayInEnglish(const Source& src, const Code& c) {
    const QDateTime t = TimeOf(src, c.c0);
    if (!t.isValid()) return {};
    const QString english = EnglishWeekdayOf(ShortWeekdayName(t.date()));
    return english.isEmpty() ? c.s.toString() : english;
}

QString FileName(const Source& src, const Code& c) {
    if (c.r1 == u"F") return src.m.filename;
    if (c.c0 == u'%') return NameOf(src.m.filename);
    return NameWithoutExt(src.m.filename);
}

QString DateValue(const Source& src, const Code& c) {
    QString v = DateVariableValue(c.s, TimeOf(src, c.c0));
    if (v.size() == 1 && IsOneOf(c.s, kTrailingSpaceCodes)) v += u' ';
    return v;
}

// --- The rows

bool IsUserVariable(const Code& c) {
    return c.s.startsWith(u"%%");
}

bool IsFolderCode(const Code& c) {
    return IsNowPrefix(c.c0) && c.s[1] == u'F' && IsDigitRest(c.r2);
}

bool IsNameFieldCode(const Code& c) {
    return c.s.startsWith(u"&f") && IsFieldRest(c.r2);
}

bool IsNameColumnsCode(const Code& c) {
    return c.s.startsWith(u"%f") && (IsDigitRest(c.r2) || IsHexLetterRest(c.r2));
}

bool IsFittingDotsCode(const Code& c) {
    return IsNowPrefix(c.c0) && (c.s[1] == u'j' || c.s[1] == u'J') && IsDigitRest(c.r2);
}

bool IsDrawTimeCode(const Code& c) {
    return IsOneOf(c.s, kDrawTimeCodes);
}

bool IsMemoCode(const Code& c) {
    return IsOneOf(c.s, kMemoCodes);
}

bool IsScaleCode(const Code& c) {
    return IsOneOf(c.s, kScaleCodes);
}

bool IsHourCode(const Code& c) {
    return c.r1 == u"h";
}

bool IsWeekdayInEnglishCode(const Code& c) {
    return c.r1 == u"wa";
}

bool IsFileNameCode(const Code& c) {
    return IsOneOf(c.s, kFileNameCodes);
}

bool IsDateCode(const Code& c) {
    return DateVariableClock(c.s).has_value();
}

struct ValueRow {
    bool (*matches)(const Code&);
    QString (*value)(const Source&, const Code&);
};

// Tried from top to bottom; the codes the export reads otherwise than the screen come first.
constexpr ValueRow kValues[] = {
    {IsUserVariable, UserVariable},
    {IsFolderCode, Folder},
    {IsNameFieldCode, NameField},
    {IsNameColumnsCode, NameColumns},
    {IsFittingDotsCode, FittingDots},
    {IsDrawTimeCode, DrawTime},
    {IsMemoCode, Memo},
    {IsScaleCode, Scale},
    {IsHourCode, Hour12},
    {IsWeekdayInEnglishCode, WeekdayInEnglish},
    {IsFileNameCode, FileName},
    {IsDateCode, DateValue},
};

} // namespace

bool TDXFmodel::CheckMojiExp1(const QString& s) const {
    if (s.size() < 2 || !IsCodePrefix(s.front())) return false;
    const Code c = CodeOf(s);
    const QStringView p2 = c.s.left(2);
    return p2 == u"%%" ||
           ((p2 == u"&F" || p2 == u"%F" || p2 == u"$F") && (c.r2.isEmpty() || IsDigitRest(c.r2))) ||
           (p2 == u"&f" && (c.r2.isEmpty() || IsFieldRest(c.r2))) ||
           (p2 == u"%f" && (c.r2.isEmpty() || IsDigitRest(c.r2) || IsHexLetterRest(c.r2))) ||
           (IsFilePrefix(c.c0) && (c.r1 == u"F" || c.r1 == u"f" || IsDateSuffix(c.r1))) ||
           IsMemoCode(c) || IsScaleCode(c) || IsDrawTimeCode(c) ||
           (IsNowPrefix(c.c0) && IsDateSuffix(c.r1)) || IsFittingDotsCode(c);
}

QString TDXFmodel::GetMojiExp1(int ly, const QString& s) const {
    if (s.size() < 2 || !IsCodePrefix(s.front())) return s;
    const Code c = CodeOf(s);
    for (const ValueRow& row : kValues)
        if (row.matches(c)) return row.value({mexp, ly}, c);
    return s;
}

QString TDXFmodel::GetStrNSpace(const QString& f, int n) const {
    return SpaceField(f, n);
}
