#pragma once

#include "common/extents_box.h"

#include <QString>

#include <optional>

// The drawing of 1,000,000 entities the benchmarks open: lines of every line type, arcs,
// circles and ellipses, points with and without markers and solids, spread over 800 x 450 mm
// of two layer groups, built by the drawing's own builders from a fixed seed and written once
// per process into a private folder that goes at exit. Empty when it could not be written.
inline constexpr int kMillionEntities = 1'000'000;
const QString& MillionDrawingPath();

// Reads the drawing as `rurozu-cli info` does (FileIn with BindImageExr, then the extents) and
// frees it again: its extents, none when it did not open.
std::optional<TExtentsBox> ReadMillionDrawingAndExtents();
