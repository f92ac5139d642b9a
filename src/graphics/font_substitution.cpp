#include "graphics/font_substitution.h"

#include <QFontDatabase>
#include <QHash>

#include <mutex>

namespace {

constexpr const char16_t* kIpaGothic = u"IPAGothic";
constexpr const char16_t* kIpaPGothic = u"IPAPGothic";
constexpr const char16_t* kIpaMincho = u"IPAMincho";
constexpr const char16_t* kIpaPMincho = u"IPAPMincho";

struct Substitute {
    const char16_t* windowsName;
    const char16_t* family;
};

// Fixed-pitch faces go to the fixed-pitch IPA faces, proportional ones ("P", "UI", the newer
// system fonts) to the proportional ones. Names are compared in the form of Normalized, so
// each face is listed once in its Japanese and once in its English spelling.
constexpr Substitute kSubstitutes[] = {
    {u"ＭＳ ゴシック", kIpaGothic},
    {u"MS Gothic", kIpaGothic},
    {u"ＭＳ Ｐゴシック", kIpaPGothic},
    {u"MS PGothic", kIpaPGothic},
    {u"ＭＳ UI Gothic", kIpaPGothic},
    {u"ＭＳ 明朝", kIpaMincho},
    {u"MS Mincho", kIpaMincho},
    {u"ＭＳ Ｐ明朝", kIpaPMincho},
    {u"MS PMincho", kIpaPMincho},
    {u"メイリオ", kIpaPGothic},
    {u"Meiryo", kIpaPGothic},
    {u"Meiryo UI", kIpaPGothic},
    {u"游ゴシック", kIpaPGothic},
    {u"游ゴシック体", kIpaPGothic},
    {u"Yu Gothic", kIpaPGothic},
    {u"Yu Gothic UI", kIpaPGothic},
    {u"游明朝", kIpaPMincho},
    {u"游明朝体", kIpaPMincho},
    {u"Yu Mincho", kIpaPMincho},
    // The HG fonts that come with Office: "P" proportional, "S" proportional kana.
    {u"HGゴシックM", kIpaGothic},
    {u"HGゴシックE", kIpaGothic},
    {u"HGPゴシックM", kIpaPGothic},
    {u"HGPゴシックE", kIpaPGothic},
    {u"HGSゴシックM", kIpaPGothic},
    {u"HGSゴシックE", kIpaPGothic},
    {u"HG丸ｺﾞｼｯｸM-PRO", kIpaGothic},
    {u"HG創英角ｺﾞｼｯｸUB", kIpaGothic},
    {u"HGP創英角ｺﾞｼｯｸUB", kIpaPGothic},
    {u"HGS創英角ｺﾞｼｯｸUB", kIpaPGothic},
    {u"HG明朝B", kIpaMincho},
    {u"HG明朝E", kIpaMincho},
    {u"HGP明朝B", kIpaPMincho},
    {u"HGP明朝E", kIpaPMincho},
    {u"HGS明朝B", kIpaPMincho},
    {u"HGS明朝E", kIpaPMincho},
    {u"HG正楷書体-PRO", kIpaMincho},
    {u"HG教科書体", kIpaMincho},
    {u"HG行書体", kIpaMincho},
};

// The spelling differences drawings carry: full-width or ASCII letters, half-width or
// full-width katakana, spaces of either width or none, letter case.
QString Normalized(const QString& name) {
    QString s = name.normalized(QString::NormalizationForm_KC).toCaseFolded();
    s.removeIf([](QChar c) { return c.isSpace(); });
    return s;
}

QString Resolve(const QString& name) {
    const QString key = Normalized(name);
    for (const Substitute& sub : kSubstitutes)
        if (Normalized(QString::fromUtf16(sub.windowsName)) == key)
            return QString::fromUtf16(sub.family);
    if (!name.isEmpty() && QFontDatabase::hasFamily(name)) return name;
    return QString::fromUtf16(kIpaGothic);
}

} // namespace

QString SubstituteFontFamily(const QString& drawingName) {
    // The bands of a render look fonts up at the same time.
    static std::mutex mutex;
    static QHash<QString, QString> resolved;
    const std::lock_guard lock(mutex);
    const auto it = resolved.constFind(drawingName);
    if (it != resolved.constEnd()) return *it;
    return *resolved.insert(drawingName, Resolve(drawingName));
}
