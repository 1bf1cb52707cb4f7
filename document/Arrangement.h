#pragma once

#include "Rect.h"

#include <vector>

namespace ovra::Arrangement {

// Rectangles in selection order in, their new places out. `reference` is the marked
// control's rectangle; an empty one (top equal to bottom) leaves everything where it is.
using Rects = std::vector<Rect>;

Rects alignLeft(const Rects& rects, const Rect& reference);
Rects alignRight(const Rects& rects, const Rect& reference);
Rects alignTop(const Rects& rects, const Rect& reference);
Rects alignBottom(const Rects& rects, const Rect& reference);
Rects matchHeight(const Rects& rects, const Rect& reference);
Rects matchWidth(const Rects& rects, const Rect& reference);
// Even spacing of left edges (bottom edges) between the smallest and the largest, for three
// or more; the reference plays no part.
Rects spreadHorizontally(const Rects& rects, const Rect& reference);
Rects spreadVertically(const Rects& rects, const Rect& reference);

// Where the n-th control brought back from beyond a 1024 x 800 screen goes: a cascade from
// (30, 30) in steps of 10, keeping its size.
bool isOffScreen(const Rect& rect);
Rect retrieved(const Rect& rect, qint64 n);

} // namespace ovra::Arrangement
