#pragma once

#include "render/drawing_items.h"
#include "render/layer_table.h"

#include <QDockWidget>
#include <QPair>
#include <QString>
#include <QVector>

class QTableWidget;

// The dockable properties of the entity last clicked: its kind, layer and group with their
// names, pen, line type, coordinates, text and the block it is drawn in.
class TPropertiesPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit TPropertiesPanel(QWidget* parent);

    // The rows shown for an item: (property, value).
    static QVector<QPair<QString, QString>> Rows(const TDrawingItem& item,
                                                 const TLayerTable& layers);
    void ShowItem(const TDrawingItem& item, const TLayerTable& layers);
    void Clear();

    QTableWidget* Table = nullptr;
};
