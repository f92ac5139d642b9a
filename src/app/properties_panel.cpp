/*
 * Shows one drawing item's properties as name and value rows in a read-only, two-column table
 * inside a dock panel. Rows builds the pairs from the item and the layer table without touching
 * the widget. ShowItem replaces the table's contents with those rows, and Clear empties it.
 */
#include "app/properties_panel.h"

#include "common/numbers.h"

#include <QHeaderView>
#include <QTableWidget>

#include <cmath>
#include <numbers>

namespace {

QString Number(double v) {
    return FltStr(RoundPlaces(v, 4, 2));
}

QString Point(double x, double y) {
    return QStringLiteral("(%1, %2)").arg(Number(x), Number(y));
}

QString Degrees(double radians) {
    return FltStr(RoundPlaces(radians * 180 / std::numbers::pi, 4, 2)) + QStringLiteral("°");
}

} // namespace

TPropertiesPanel::TPropertiesPanel(QWidget* parent) : QDockWidget(tr("属性"), parent) {
    setObjectName(QStringLiteral("PropertiesPanel"));
    Table = new QTableWidget(0, 2, this);
    Table->setHorizontalHeaderLabels({tr("項目"), tr("値")});
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWidget(Table);
}

QVector<QPair<QString, QString>> TPropertiesPanel::Rows(const TDrawingItem& item,
                                                        const TLayerTable& layers) {
    // Looked up by int(item.kind), so the entries must stay in the order of TItemKind's values.
    static const char* const kKinds[] = {
        QT_TR_NOOP("線"),   QT_TR_NOOP("円・円弧"), QT_TR_NOOP("点"),
        QT_TR_NOOP("文字"), QT_TR_NOOP("寸法"),     QT_TR_NOOP("ソリッド"),
    };
    // item.layer holds group times kLayersPerGroup plus the layer within the group. Both parts are
    // shown in upper-case hexadecimal, so group 10 reads [A].
    const int g = item.layer / kLayersPerGroup, l = item.layer % kLayersPerGroup;
    const TLayerGroupEntry& group = layers.groups[g];
    QVector<QPair<QString, QString>> rows;
    rows.append({tr("種類"), tr(kKinds[int(item.kind)])});
    rows.append({tr("レイヤグループ"),
                 QStringLiteral("[%1] %2").arg(QString::number(g, 16).toUpper(), group.name)});
    rows.append({tr("レイヤ"), QStringLiteral("(%1) %2").arg(QString::number(l, 16).toUpper(),
                                                             group.layers[l].name)});
    rows.append({tr("線色"), QString::number(item.pen)});
    // Points and text items get no line type row.
    if (item.kind != TItemKind::Point && !item.hasText)
        rows.append({tr("線種"), QString::number(item.lineType)});
    switch (item.kind) {
    case TItemKind::Arc:
        rows.append({tr("中心"), Point(item.x1, item.y1)});
        rows.append({tr("半径"), Number(item.radius)});
        // A whole circle has no start or sweep rows; the start shown is the item's start plus its
        // tilt.
        if (!item.whole) {
            rows.append({tr("開始角"), Degrees(item.start + item.tilt)});
            rows.append({tr("円弧角"), Degrees(item.sweep)});
        }
        // A flatness within 1e-9 of 1 counts as round and gets no row.
        if (std::fabs(item.flatness - 1) > 1e-9) rows.append({tr("扁平率"), Number(item.flatness)});
        break;
    case TItemKind::Point:
        rows.append({tr("座標"), Point(item.x1, item.y1)});
        break;
    case TItemKind::Solid:
        // All four vertices go into one cell, one bracketed pair after another with nothing
        // between them.
        rows.append({tr("頂点"), Point(item.x1, item.y1) + Point(item.x2, item.y2) +
                                     Point(item.x3, item.y3) + Point(item.x4, item.y4)});
        break;
    // Every other kind, such as lines, texts and dimensions, shows a start point and an end point.
    default:
        rows.append({tr("始点"), Point(item.x1, item.y1)});
        rows.append({tr("終点"), Point(item.x2, item.y2)});
        break;
    }
    if (item.hasText) {
        rows.append({tr("文字"), item.stored});
        // The displayed text gets its own row only when it differs from the stored text.
        if (item.displayed != item.stored) rows.append({tr("表示"), item.displayed});
        rows.append({tr("文字高さ"), Number(item.height)});
    }
    if (!item.blockName.isEmpty()) rows.append({tr("ブロック名"), item.blockName});
    return rows;
}

void TPropertiesPanel::ShowItem(const TDrawingItem& item, const TLayerTable& layers) {
    const QVector<QPair<QString, QString>> rows = Rows(item, layers);
    // setRowCount drops any rows beyond the new count. setItem then replaces each cell, and the
    // table takes ownership of the new items.
    Table->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        Table->setItem(r, 0, new QTableWidgetItem(rows[r].first));
        Table->setItem(r, 1, new QTableWidgetItem(rows[r].second));
    }
    Table->resizeColumnToContents(0);
}

void TPropertiesPanel::Clear() {
    // A row count of zero removes every row and its items.
    Table->setRowCount(0);
}
