#pragma once

#include "render/drawing_items.h"
#include "render/layer_table.h"

#include <QDockWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The dockable search: texts of the open drawing that contain what is typed, as displayed or as
// stored, also inside blocks; the hits are listed with their layer, and choosing one shows it.
class TSearchPanel : public QDockWidget {
    Q_OBJECT

public:
    struct TContext {
        // The open drawing's items and layer table, taken when a search runs.
        std::function<const std::vector<TDrawingItem>&()> items;
        std::function<const TLayerTable&()> layers;
        // Shows the chosen text.
        std::function<void(const TDrawingItem&)> show;
    };

    TSearchPanel(QWidget* parent, TContext context);

    // Shown and raised, ready for a pattern to be typed.
    void Open();
    // Searches for what the pattern box holds and lists the hits.
    void Search();
    // Forgets the hits, as a new drawing opens.
    void Clear();
    // The item a row of the list stands for.
    const TDrawingItem* HitAt(int row) const;

    QLineEdit* PatternEdit = nullptr;
    QCheckBox* RegexBox = nullptr;
    QListWidget* HitList = nullptr;
    QLabel* Summary = nullptr;

private:
    void ShowRow(int row);

    TContext context_;
    std::vector<std::size_t> hits_;
};
