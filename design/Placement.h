#pragma once

#include <QtGlobal>

#include <optional>

namespace ovra {

// What a palette button places.
struct PlacementRow {
    int commandId;
    int placementKind;
    int factoryCode;
    int width;
    int height;
    bool withBorder;
};

namespace Placement {
std::optional<PlacementRow> rowForCommand(int commandId);
std::optional<PlacementRow> rowForPlacementKind(int placementKind);
// The factory code that re-creates a stored record's preview; 0 for kinds without one.
int factoryCodeForKind(qint32 kind);
// The record kind a factory code produces; 0 for codes that create nothing.
qint32 kindForFactoryCode(int factoryCode);
} // namespace Placement

} // namespace ovra
