#pragma once

#include <QtGlobal>

namespace ovra {

// What a palette button asks the surface to place with the next click.
struct PlacementRequest {
    int placementKind; // the palette's own numbering, 1 to 10
    qint32 kind;       // the record kind placed
    int width;
    int height;
    bool withBorder; // the window border placement gives some kinds
};

} // namespace ovra
