#pragma once

#include "Rect.h"

namespace ovra {

// Rect::contains, inlined and without branches, for the live check's searches for covers and
// for what lies inside a control: on crowded screens about half the rectangles fail each
// comparison, so short-circuiting mispredicts.
inline bool containsWholly(const Rect& outer, const Rect& inner) {
    return (inner.left >= outer.left) & (inner.top >= outer.top) & (inner.right <= outer.right) &
           (inner.bottom <= outer.bottom);
}

} // namespace ovra
