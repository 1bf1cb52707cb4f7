#pragma once

#include "Rect.h"

namespace ovra {

// The design grid: its spacing, whether it is drawn and whether drags and placement land on it.
struct GridSettings {
    int spacing = 10;
    bool shown = false;
    bool snaps = false;
    // Drags line up with the edges and centres of other controls and of the screen.
    bool guides = false;
};

namespace GridSnap {

// The multiple of `spacing` nearest to `value`.
qint64 nearest(qint64 value, int spacing);
// A group moved by the drag, its top-left corner on the grid.
Rect moved(const Rect& start, qint64 dx, qint64 dy, int spacing);
// A resized rectangle whose moved edges are on the grid, where that keeps it at least one
// pixel wide and high.
Rect resizedEdges(const Rect& start, const Rect& resized, int spacing);

} // namespace GridSnap

} // namespace ovra
