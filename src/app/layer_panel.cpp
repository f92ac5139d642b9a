/*
 * Builds the panel's tree once, with a group item for each group and a child for each of its
 * layers, each tagged with its group and layer number; after that Fill only rewrites texts, check
 * boxes and enabled states from table_ and shown_. A changed box becomes a new visibility in
 * ItemChanged, and SetVisibility stores it, refills the tree and reports it through changed; both
 * buttons feed SetVisibility the same way. filling_ keeps Fill's own check-box writes from coming
 * back as user changes.
 */
#include "app/layer_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kNameColumn = 0, kStateColumn = 1;
// Where an item keeps its group and layer (-1 for a group's own item).
constexpr int kGroupRole = Qt::UserRole, kLayerRole = Qt::UserRole + 1;

// The first hex digit in upper case: 10 gives 'A' and 15 gives 'F'; for 0 to 15 that digit is the
// whole number.
QChar Hex(int n) {
    return QString::number(n, 16).toUpper().at(0);
}

Qt::CheckState Check(bool shown) {
    return shown ? Qt::Checked : Qt::Unchecked;
}

} // namespace

TLayerPanel::TLayerPanel(QWidget* parent) : QDockWidget(tr("レイヤ"), parent) {
    setObjectName(QStringLiteral("LayerPanel"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    Tree = new QTreeWidget(body);
    Tree->setColumnCount(2);
    Tree->setHeaderLabels({tr("グループ／レイヤ"), tr("ファイルの状態")});
    Tree->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    Tree->header()->setSectionResizeMode(kStateColumn, QHeaderView::ResizeToContents);
    Tree->header()->setStretchLastSection(false);
    layout->addWidget(Tree);
    auto* buttons = new QHBoxLayout;
    ShowAllButton = new QPushButton(tr("全て表示"), body);
    FileStatesButton = new QPushButton(tr("ファイルの状態に戻す"), body);
    buttons->addWidget(ShowAllButton);
    buttons->addWidget(FileStatesButton);
    layout->addLayout(buttons);
    setWidget(body);

    // Items are only created here; GroupItem and LayerItem find them by position, so the tree's
    // order must match the group and layer numbers.
    for (int g = 0; g < kLayerGroups; ++g) {
        auto* group = new QTreeWidgetItem(Tree);
        group->setData(kNameColumn, kGroupRole, g);
        group->setData(kNameColumn, kLayerRole, -1);
        group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        for (int l = 0; l < kLayersPerGroup; ++l) {
            auto* layer = new QTreeWidgetItem(group);
            layer->setData(kNameColumn, kGroupRole, g);
            layer->setData(kNameColumn, kLayerRole, l);
            layer->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        }
    }
    // Fills from the default table and the initial all-shown visibility before any drawing is set.
    Fill();

    connect(Tree, &QTreeWidget::itemChanged, this, &TLayerPanel::ItemChanged);
    connect(ShowAllButton, &QPushButton::clicked, this,
            [this] { SetVisibility(TLayerVisibility::AllShown()); });
    // Reads table_ at the moment of the click, so it restores the states of the drawing open then.
    connect(FileStatesButton, &QPushButton::clicked, this,
            [this] { SetVisibility(TLayerVisibility::FromFile(table_)); });
}

void TLayerPanel::SetTable(const TLayerTable& table) {
    table_ = table;
    // A new drawing resets the visibility to what its file shows, without calling changed.
    shown_ = TLayerVisibility::FromFile(table_);
    Fill();
    // The group the drawing was last written in is the one its user works with.
    Tree->collapseAll();
    // A negative writeGroup is clamped to group 0, so one group is always expanded.
    Tree->expandItem(GroupItem(std::max(table_.writeGroup, 0)));
}

void TLayerPanel::SetVisibility(const TLayerVisibility& shown) {
    shown_ = shown;
    Fill();
    if (changed) changed(shown_);
}

QTreeWidgetItem* TLayerPanel::GroupItem(int group) const {
    return Tree->topLevelItem(group);
}

QTreeWidgetItem* TLayerPanel::LayerItem(int group, int layer) const {
    return GroupItem(group)->child(layer);
}

// The write target comes before its state: the group or layer written to shows as writing,
// whatever its state.
QString TLayerPanel::StateText(TLayerState state, bool write) const {
    if (write) return tr("書込");
    switch (state) {
    case TLayerState::Hidden:
        return tr("非表示");
    case TLayerState::DisplayOnly:
        return tr("表示のみ");
    case TLayerState::Editable:
        break;
    }
    return tr("編集可");
}

// Names as the drawing's program shows them: "[2] 平面図" for a group, "(A) 寸法" for a layer.
void TLayerPanel::Fill() {
    // Set while writing, because setCheckState emits itemChanged, which ItemChanged ignores during
    // the fill.
    filling_ = true;
    for (int g = 0; g < kLayerGroups; ++g) {
        const TLayerGroupEntry& entry = table_.groups[g];
        QTreeWidgetItem* group = GroupItem(g);
        group->setText(kNameColumn, QStringLiteral("[%1] %2").arg(Hex(g)).arg(entry.name));
        group->setText(kStateColumn, StateText(entry.state, g == table_.writeGroup));
        group->setCheckState(kNameColumn, Check(shown_.groupShown[g]));
        for (int l = 0; l < kLayersPerGroup; ++l) {
            QTreeWidgetItem* layer = LayerItem(g, l);
            layer->setText(kNameColumn,
                           QStringLiteral("(%1) %2").arg(Hex(l)).arg(entry.layers[l].name));
            layer->setText(
                kStateColumn,
                StateText(entry.layers[l].state, g == table_.writeGroup && l == entry.writeLayer));
            // Layer visibility is one flat array: with 16 layers a group, group 2 layer 10 is
            // index 2 * 16 + 10 = 42.
            layer->setCheckState(kNameColumn, Check(shown_.layerShown[g * kLayersPerGroup + l]));
            // A layer of a hidden group stays hidden whatever its own box says.
            layer->setDisabled(!shown_.groupShown[g]);
        }
    }
    filling_ = false;
}

void TLayerPanel::ItemChanged(QTreeWidgetItem* item) {
    // Skips the signals Fill causes, which would otherwise call changed once for each box and
    // refill the tree from inside its own fill.
    if (filling_) return;
    const int g = item->data(kNameColumn, kGroupRole).toInt();
    const int l = item->data(kNameColumn, kLayerRole).toInt();
    const bool shown = item->checkState(kNameColumn) == Qt::Checked;
    TLayerVisibility next = shown_;
    // A layer of -1 marks a group's own item, as the constructor tags it.
    if (l < 0)
        next.groupShown[g] = shown;
    else
        next.layerShown[g * kLayersPerGroup + l] = shown;
    // Going through SetVisibility refills the tree, which also enables or disables the group's
    // layers, and reports the change.
    SetVisibility(next);
}
