#pragma once

// The corner grid's helpers that both its files use, its filing and its search. They are declared
// inline: the library is built position-independent, where GCC inlines no function that another
// library could stand in for. For CornerGrid's own files only.

#include "CornerGrid.h"

#include <algorithm>
#include <bit>

namespace ovra::CornerGridParts {

// Sides kept in 16 bits lie from -1 to this from the extent's corner, those beyond held at the
// nearer end: a query's sides lie strictly between, so a side held compares with them as it was.
constexpr qint64 narrowLimit = 32767;

inline qint16 narrowed(qint64 side) {
    return qint16(std::clamp<qint64>(side, -1, narrowLimit));
}

inline std::size_t coverersIn(const CornerGrid::Coverers& list) {
    if (list.opaque.empty())
        return list.entries.size();
    return std::size_t(std::count_if(list.opaque.begin(), list.opaque.end(),
                                     [](quint8 opaque) { return opaque != 0; }));
}

} // namespace ovra::CornerGridParts

namespace ovra {

// The corners within the extent that `rect` covers, if any.
inline bool CornerGrid::clipped(const Rect& rect, Span& into) const {
    into.left = std::max<qint64>(rect.left, layout.minX);
    into.top = std::max<qint64>(rect.top, layout.minY);
    into.right = std::min<qint64>(qint64(rect.right) - layout.narrowest, layout.maxX);
    into.bottom = std::min<qint64>(qint64(rect.bottom) - layout.lowest, layout.maxY);
    return into.left <= into.right && into.top <= into.bottom;
}

// The finest level whose cells are no smaller than the span, where it meets at most four: the
// doublings its width and height need beyond the finest cells.
inline std::size_t CornerGrid::levelFor(const Span& span) const {
    const int wider = std::bit_width(quint64(span.right - span.left)) - layout.baseShiftX;
    const int higher = std::bit_width(quint64(span.bottom - span.top)) - layout.baseShiftY;
    return std::size_t(std::clamp(std::max(wider, higher), 0, int(levels.size()) - 1));
}

} // namespace ovra
