#pragma once

#include "Rect.h"

class QPainter;

namespace ovra::PadlockMark {

// A small padlock inside the top-right corner of a locked control, the same size in view
// pixels at any zoom; `pixel` is one view pixel in scene units.
void draw(QPainter& painter, const Rect& rect, qreal pixel);

} // namespace ovra::PadlockMark
