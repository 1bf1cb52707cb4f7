#pragma once

#include "Rect.h"

#include <QtGlobal>

#include <span>
#include <utility>
#include <vector>

namespace ovra {

// Finds the rectangles that overlap a given one without testing every rectangle: each is
// filed in the square cells it covers. Rectangles too large for a few cells, as hostile files
// hold, are kept apart and tested on every query; a query returns at most a given number of
// rectangles, so that a crowded screen cannot make it cost more than that.
class OverlapGrid {
public:
    // An entry's number, which queries give back, and its rectangle.
    using Entry = std::pair<qsizetype, Rect>;

    explicit OverlapGrid(std::span<const Entry> entries);

    // The numbers of up to `limit` entries whose rectangles share area with `rect`; an entry
    // can appear more than once.
    void overlapping(const Rect& rect, qsizetype limit, std::vector<qsizetype>& into) const;

private:
    struct Cells {
        qint64 left;
        qint64 top;
        qint64 right; // inclusive
        qint64 bottom;
        qint64 count() const { return (right - left + 1) * (bottom - top + 1); }
    };
    static Cells cellsOf(const Rect& rect);
    static quint64 keyOf(qint64 column, qint64 row);
    void take(const Entry& entry, const Rect& rect, qsizetype limit,
              std::vector<qsizetype>& into) const;

    static constexpr qint64 cellSize = 64;
    static constexpr qint64 mostCellsFiled = 64;

    std::vector<std::pair<quint64, Entry>> filed; // sorted by cell
    std::vector<Entry> large;
};

} // namespace ovra
