/*
 * Builds the search dock and runs each search against whatever drawing the context functions
 * return at that moment. Search compiles the pattern and asks FindTexts for the indices of
 * matching items. It keeps those indices in hits_ and lists one row per hit in the same order, so
 * a row number is an index into hits_. Choosing a row looks the item up again through HitAt and
 * passes it to the context's show function.
 */
#include "app/search_panel.h"

#include "common/numbers.h"
#include "render/text_search.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSearchPanel::TSearchPanel(QWidget* parent, TContext context)
    : QDockWidget(tr("文字検索"), parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("SearchPanel"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    PatternEdit = new QLineEdit(body);
    PatternEdit->setPlaceholderText(tr("検索する文字"));
    PatternEdit->setClearButtonEnabled(true);
    auto* findButton = new QPushButton(tr("検索"), body);
    row->addWidget(PatternEdit, 1);
    row->addWidget(findButton);
    layout->addLayout(row);
    RegexBox = new QCheckBox(tr("正規表現"), body);
    layout->addWidget(RegexBox);
    Summary = new QLabel(body);
    Summary->setWordWrap(true);
    layout->addWidget(Summary);
    HitList = new QListWidget(body);
    layout->addWidget(HitList, 1);
    setWidget(body);

    connect(PatternEdit, &QLineEdit::returnPressed, this, &TSearchPanel::Search);
    connect(findButton, &QPushButton::clicked, this, &TSearchPanel::Search);
    connect(HitList, &QListWidget::currentRowChanged, this, &TSearchPanel::ShowRow);
}

void TSearchPanel::Open() {
    show();
    raise();
    PatternEdit->setFocus();
    PatternEdit->selectAll();
}

void TSearchPanel::Clear() {
    hits_.clear();
    HitList->clear();
    Summary->clear();
}

void TSearchPanel::Search() {
    // The old hits go first, so a pattern that fails to compile leaves an empty list with only the
    // reason shown.
    Clear();
    QString why;
    const std::optional<TTextPattern> pattern =
        TTextPattern::Make(PatternEdit->text(), RegexBox->isChecked(), why);
    if (!pattern) {
        Summary->setText(tr("検索できません：%1").arg(why));
        return;
    }
    const std::vector<TDrawingItem>& items = context_.items();
    const TLayerTable& layers = context_.layers();
    hits_ = FindTexts(items, *pattern);
    for (const std::size_t i : hits_) {
        const TDrawingItem& item = items[i];
        // layer is one number across all groups: the quotient gives the group and the remainder
        // the layer within it, and both are shown in upper-case hexadecimal.
        const int g = item.layer / kLayersPerGroup, l = item.layer % kLayersPerGroup;
        QString where = QStringLiteral("[%1-%2] %3")
                            .arg(QString::number(g, 16).toUpper(), QString::number(l, 16).toUpper(),
                                 layers.groups[g].name);
        if (const QString& layer = layers.groups[g].layers[l].name; !layer.isEmpty())
            where += QStringLiteral("／") + layer;
        QString text = item.displayed;
        // When the stored text differs from the displayed one, the stored text is added in
        // brackets, since a hit may be on either.
        if (item.stored != item.displayed) text += QStringLiteral("（%1）").arg(item.stored);
        HitList->addItem(QStringLiteral("%1\n    %2　X:%3，Y:%4")
                             .arg(text, where, FltStr(RoundPlaces(item.x1, 4, 2)),
                                  FltStr(RoundPlaces(item.y1, 4, 2))));
    }
    // %n takes the count, so the translation can choose its plural form.
    Summary->setText(hits_.empty() ? tr("見つかりません")
                                   : tr("%n 件", nullptr, int(hits_.size())));
}

const TDrawingItem* TSearchPanel::HitAt(int row) const {
    if (row < 0 || row >= int(hits_.size())) return nullptr;
    const std::vector<TDrawingItem>& items = context_.items();
    // hits_ holds indices taken at search time; if the items have shrunk since, a stale index
    // gives nullptr instead of reading past the end.
    return hits_[row] < items.size() ? &items[hits_[row]] : nullptr;
}

void TSearchPanel::ShowRow(int row) {
    if (const TDrawingItem* item = HitAt(row)) context_.show(*item);
}
