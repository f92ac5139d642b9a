#pragma once

#include "render/drawing_items.h"

#include <QRegularExpression>
#include <QString>

#include <optional>
#include <vector>

// Finding texts in a drawing as they are displayed (after their text variables) or as they are
// stored, in the drawing itself and inside its blocks: for the window's search and for
// "rurozu-cli find".

// What a text must contain: a plain string, ignoring case, or a regular expression.
class TTextPattern {
public:
    // A pattern, or nullopt with error saying what is wrong with a regular expression. An empty
    // pattern is refused too: it would match every text.
    static std::optional<TTextPattern> Make(const QString& pattern, bool regex, QString& error);

    bool Matches(const QString& text) const;

private:
    QString plain_;
    std::optional<QRegularExpression> regex_;
};

// The indices of the text items that match, in the order of items.
std::vector<std::size_t> FindTexts(const std::vector<TDrawingItem>& items,
                                   const TTextPattern& pattern);
