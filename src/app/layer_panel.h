#pragma once

#include "render/layer_table.h"

#include <QDockWidget>

#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The dockable layer panel: the 16 groups and their 16 layers with the names and the states the
// file gives them, each with a check box for whether it is shown. A click on a box changes what
// is drawn at once (through changed); "show all" shows every group and layer, "back to the
// file's states" shows what the file shows.
class TLayerPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit TLayerPanel(QWidget* parent);

    // The layers of a newly opened drawing, shown as the file shows them.
    void SetTable(const TLayerTable& table);
    const TLayerTable& Table() const { return table_; }
    const TLayerVisibility& Visibility() const { return shown_; }
    void SetVisibility(const TLayerVisibility& shown);

    // The item of a group, or of a layer of it.
    QTreeWidgetItem* GroupItem(int group) const;
    QTreeWidgetItem* LayerItem(int group, int layer) const;

    // Told of every change of the visibility.
    std::function<void(const TLayerVisibility&)> changed;

    QTreeWidget* Tree = nullptr;
    QPushButton* ShowAllButton = nullptr;
    QPushButton* FileStatesButton = nullptr;

private:
    void Fill();
    void ItemChanged(QTreeWidgetItem* item);
    QString StateText(TLayerState state, bool write) const;

    TLayerTable table_;
    TLayerVisibility shown_ = TLayerVisibility::AllShown();
    bool filling_ = false;
};
