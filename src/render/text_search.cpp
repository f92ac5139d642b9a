/*
 * Checks a search pattern once, as a case-insensitive plain string or a compiled regular
 * expression, then scans drawing items with it. FindTexts tries each text item's displayed string,
 * then its stored one.
 */
#include "render/text_search.h"

std::optional<TTextPattern> TTextPattern::Make(const QString& pattern, bool regex, QString& error) {
    if (pattern.isEmpty()) {
        error = QStringLiteral("the pattern is empty");
        return std::nullopt;
    }
    TTextPattern p;
    if (!regex) {
        p.plain_ = pattern;
        return p;
    }
    QRegularExpression re(pattern, QRegularExpression::UseUnicodePropertiesOption);
    if (!re.isValid()) {
        error = QStringLiteral("invalid regular expression at offset %1: %2")
                    .arg(re.patternErrorOffset())
                    .arg(re.errorString());
        return std::nullopt;
    }
    // Compiles the expression now instead of at its first match, so the many Matches calls of one
    // search reuse it.
    re.optimize();
    p.regex_ = std::move(re);
    return p;
}

// A hostile expression that exhausts the matcher's limits gives no match rather than an
// error: QRegularExpression stops it within its bounds.
bool TTextPattern::Matches(const QString& text) const {
    // A set regex_ decides alone; plain_ is searched only for a plain pattern.
    if (regex_) return regex_->match(text).hasMatch();
    return text.contains(plain_, Qt::CaseInsensitive);
}

std::vector<std::size_t> FindTexts(const std::vector<TDrawingItem>& items,
                                   const TTextPattern& pattern) {
    std::vector<std::size_t> hits;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TDrawingItem& item = items[i];
        if (!item.hasText) continue;
        // The stored string is tried only when it differs, and each index is pushed at most once.
        if (pattern.Matches(item.displayed) ||
            (item.stored != item.displayed && pattern.Matches(item.stored)))
            hits.push_back(i);
    }
    return hits;
}
