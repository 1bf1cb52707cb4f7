#pragma once

#include "PlacementSpec.h"

#include <QtGlobal>

#include <optional>
#include <span>

namespace ovra {

// What a palette button places, and the button itself.
struct PlacementRow {
    int commandId;
    int placementKind;
    int factoryCode;
    int width;
    int height;
    bool withBorder;
    const char* paletteCaption; // UTF-8
    int paletteY;               // dialog units from the palette's top
};

namespace Placement {
// The ten kinds a palette places, one row each.
std::span<const PlacementRow> rows();
std::optional<PlacementRow> rowForCommand(int commandId);
std::optional<PlacementRow> rowForPlacementKind(int placementKind);
// The factory code that re-creates a stored record's preview; 0 for kinds without one.
int factoryCodeForKind(qint32 kind);
// The record kind a factory code produces; 0 for codes that create nothing.
qint32 kindForFactoryCode(int factoryCode);
// What the surface needs to place the row's kind.
PlacementSpec specOf(const PlacementRow& row);
} // namespace Placement

} // namespace ovra
