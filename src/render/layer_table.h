#pragma once

#include <QString>

#include <array>
#include <vector>

class TgraAttribute;
class TJwDocument;

// The 16 layer groups and their 16 layers as the drawing's file names them and sets their
// states, for the layer panel and for hiding layers by hand. The file's states are kept apart
// from what the user shows, so that "back to the file's states" is always possible.

constexpr int kLayerGroups = 16;
constexpr int kLayersPerGroup = 16;
constexpr int kLayerCount = kLayerGroups * kLayersPerGroup;

// A layer's or a group's state as the file sets it.
enum class TLayerState { Hidden, DisplayOnly, Editable };

struct TLayerEntry {
    QString name;
    TLayerState state = TLayerState::Editable;
};

struct TLayerGroupEntry {
    QString name;
    TLayerState state = TLayerState::Editable;
    int writeLayer = -1; // the layer new entities went to, -1 when the file names none
    std::array<TLayerEntry, kLayersPerGroup> layers;
};

struct TLayerTable {
    std::array<TLayerGroupEntry, kLayerGroups> groups;
    int writeGroup = -1; // the group new entities went to, -1 when the file names none
};

// The layer table of an open document; kinds without layer tables (symbols) have every layer
// editable and unnamed, figures their group names only.
TLayerTable LayerTableOf(const TJwDocument& doc);

// Which groups and layers are shown; a layer is drawn only when it and its group are shown.
struct TLayerVisibility {
    std::array<bool, kLayerGroups> groupShown{};
    std::array<bool, kLayerCount> layerShown{};

    // As the file shows them: what it hides is hidden.
    static TLayerVisibility FromFile(const TLayerTable& table);
    // Everything shown.
    static TLayerVisibility AllShown();
    bool Drawn(int layer) const;
};

// Gives every layer of att the state the draw loops read: hidden (3) when it is not drawn,
// grey (2) when the file marks it or its group display-only, normal (1) otherwise. With the
// visibility FromFile this is the state the document itself hands over.
void ApplyLayerVisibility(const TLayerTable& table, const TLayerVisibility& shown,
                          TgraAttribute& att);

// Hides the layers (group * 16 + layer) in att, whatever their state.
void HideLayers(TgraAttribute& att, const std::vector<int>& layers);
