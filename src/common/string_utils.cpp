/*
 * String helpers for the Japanese text of drawings: index-based substrings that give empty results
 * instead of failing, widths in display columns (half-width 1, others 2), half-width to full-width
 * conversion, removal of controls and spaces, and splitting on both "/" and "\". HanToZen tries a
 * two-character voiced pair first and otherwise maps single characters through the ASCII and kana
 * tables.
 */
#include "common/string_utils.h"

#include <QLocale>

#include <iterator>
#include <string_view>

namespace {

// Half-width kana followed by its voicing mark, pair by pair, and the voiced kana they become.
constexpr char16_t kVoicedHalf[] = u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
constexpr char16_t kVoicedFull[] = u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
// Each voiced entry takes two half-width characters, so apart from their terminators the half
// table is twice the full table's length.
static_assert(std::size(kVoicedHalf) - 1 == 2 * (std::size(kVoicedFull) - 1));

// U+0021..U+007E, then the space.
constexpr char16_t kAsciiHalf[] =
    uR"(!"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~ )";
constexpr char16_t kAsciiFull[] =
    u"！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
    u"＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    u"｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～　";
// Position p in one table maps to position p in the other, so the lengths must match.
static_assert(std::size(kAsciiHalf) == std::size(kAsciiFull));

constexpr char16_t kKanaHalf[] = u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
constexpr char16_t kKanaFull[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    u"マミムメモヤユヨラリルレロワン゛°";
static_assert(std::size(kKanaHalf) == std::size(kKanaFull));

struct CharMap {
    std::u16string_view from;
    std::u16string_view to;
};
// Searched in order; the first table holding the character wins.
constexpr CharMap kSingleMaps[] = {{kAsciiHalf, kAsciiFull}, {kKanaHalf, kKanaFull}};

// Printable ASCII and the half-width katakana block take one display column; everything else
// counts as two in SubStrCol.
bool IsHankakuChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x20 && u <= 0x7E) || (u >= 0xFF61 && u <= 0xFF9F);
}

bool IsCtrl(QChar c) {
    return c.unicode() < 0x20;
}

bool IsDelim(QChar c) {
    return c == u'/' || c == u'\\';
}

bool InRange(const QString& s, int i) {
    return i >= 0 && i < s.size();
}

// The voiced kana for the pair at s[i], s[i + 1]; only whole pairs of the table match.
QChar VoicedKana(const QString& s, qsizetype i) {
    if (i + 1 >= s.size()) return {};
    const char16_t pair[] = {s[i].unicode(), s[i + 1].unicode()};
    const std::u16string_view table(kVoicedHalf);
    for (size_t p = 0; p + 1 < table.size(); p += 2)
        if (table.substr(p, 2) == std::u16string_view(pair, 2)) return QChar(kVoicedFull[p / 2]);
    return {};
}

QChar ZenOf(QChar c) {
    for (const CharMap& map : kSingleMaps) {
        const size_t p = map.from.find(c.unicode());
        if (p != std::u16string_view::npos) return QChar(map.to[p]);
    }
    return c;
}

} // namespace

QString CharAt(const QString& s, int i) {
    return InRange(s, i) ? QString(s[i]) : QString();
}

QString UpperStr(const QString& s) {
    return QLocale().toUpper(s);
}

QString LowerStr(const QString& s) {
    return QLocale().toLower(s);
}

int PosIdx(const QString& sub, const QString& s) {
    return static_cast<int>(s.indexOf(sub));
}

QString SubFrom(const QString& s, int i) {
    return SubStr(s, i, static_cast<int>(s.size()));
}

QString SubStr(const QString& s, int i, int n) {
    if (!InRange(s, i) || n <= 0) return {};
    return s.mid(i, n);
}

QString RightChars(const QString& s, int n) {
    return n <= 0 ? QString() : s.right(n);
}

QString SubStrCol(const QString& s, int col, int cols) {
    QString out;
    int column = 1;
    int taken = 0;
    for (QChar c : s) {
        // Columns are 1-based, and a character is taken when it starts at or after col. The width
        // test runs before adding, so a wide character can end one column past cols: "aあb" with
        // col 1 and cols 2 gives "aあ".
        const int width = IsHankakuChar(c) ? 1 : 2;
        if (column >= col) {
            if (taken >= cols) break;
            out += c;
            taken += width;
        }
        column += width;
    }
    return out;
}

QString RepeatStr(const QString& s, int n) {
    return n <= 0 ? QString() : s.repeated(n);
}

int SurrogateAt(const QString& s, int i) {
    if (!InRange(s, i)) return -1;
    if (s[i].isHighSurrogate()) return 1;
    if (s[i].isLowSurrogate()) return 2;
    return 0;
}

bool IsHankaku(const QString& c) {
    return !c.isEmpty() && IsHankakuChar(c[0]);
}

QString HanToZen(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar voiced = VoicedKana(s, i);
        if (!voiced.isNull()) {
            out += voiced;
            // Skips the voicing mark consumed with the pair.
            ++i;
            continue;
        }
        out += ZenOf(s[i]);
    }
    return out;
}

QString DelSpaces(const QString& s) {
    QString out = DelCtrl(s);
    out.remove(u' ');
    out.remove(u'\u3000');
    return out;
}

bool IsBlankStr(QStringView s) {
    for (QChar c : s)
        if (!IsCtrl(c) && c != u' ' && c != u'\u3000') return false;
    return true;
}

QString DelBreaks(const QString& s) {
    if (s.isEmpty()) return {};
    QString out = s;
    // Removes the literal two-character markers ^m and backslash-n before control characters; a
    // non-empty text left with nothing becomes one space, while an empty input stays empty.
    out.remove(QStringLiteral("^m"));
    out.remove(QStringLiteral("\\n"));
    out = DelCtrl(out);
    return out.isEmpty() ? QStringLiteral(" ") : out;
}

QString DelCtrl(const QString& s) {
    QString out = s;
    out.removeIf(IsCtrl);
    return out;
}

int SplitDelim(const QString& s, QStringList& parts) {
    parts.clear();
    QString part;
    for (QChar c : s) {
        if (!IsDelim(c)) {
            part += c;
            continue;
        }
        // Empty parts are dropped: "a//b\" gives a, b and count 2.
        if (!part.isEmpty()) parts.append(part);
        part.clear();
    }
    if (!part.isEmpty()) parts.append(part);
    return static_cast<int>(parts.size());
}

int SplitDelim2(const QString& s, QStringList& parts, int last) {
    parts.clear();
    if (last < 0) return -1;
    parts.resize(last + 1);
    int k = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!IsDelim(s[i])) {
            parts[k] += s[i];
            continue;
        }
        // A doubled identical delimiter counts as one, and a third starts another part. Once k
        // reaches last, each further delimiter clears the last slot, so it keeps only the text
        // after the final delimiter: "a\b\c" with last 1 gives a, c and result 1.
        if (i + 1 < s.size() && s[i + 1] == s[i]) ++i;
        if (k < last)
            ++k;
        else
            parts[last].clear();
    }
    return k;
}
