/*
 * Indexes numbered rectangles once for repeated overlap queries. Each non-empty rectangle covering
 * at most 64 cells of 64 pixels is filed once per cell in a vector sorted by cell key; larger ones
 * go to a list every query tests. A query tests that list, then each of its cells, so an entry
 * spanning several queried cells comes back once per cell.
 */
#include "OverlapGrid.h"

#include <algorithm>

namespace ovra {

namespace {

bool shareArea(const Rect& a, const Rect& b) {
    return !a.isEmpty() && !b.isEmpty() && qMax(a.left, b.left) < qMin(a.right, b.right) &&
           qMax(a.top, b.top) < qMin(a.bottom, b.bottom);
}

// Rounds toward minus infinity, so cells don't straddle zero: with size 64, -1 and -64 give -1,
// -65 gives -2, 63 gives 0.
qint64 cellOf(qint32 coordinate, qint64 size) {
    const qint64 value = coordinate;
    return value >= 0 ? value / size : -((-value + size - 1) / size);
}

} // namespace

OverlapGrid::Cells OverlapGrid::cellsOf(const Rect& rect) {
    // Right and bottom are exclusive: the last pixel is one before them.
    return {cellOf(rect.left, cellSize), cellOf(rect.top, cellSize),
            cellOf(clampToInt32(qint64(rect.right) - 1), cellSize),
            cellOf(clampToInt32(qint64(rect.bottom) - 1), cellSize)};
}

// Column in the high half, row in the low; the row goes through quint32 so a negative row's sign
// bits stay out of the column half.
quint64 OverlapGrid::keyOf(qint64 column, qint64 row) {
    return (quint64(quint32(qint32(column))) << 32) | quint32(qint32(row));
}

OverlapGrid::OverlapGrid(std::span<const Entry> entries) {
    for (const Entry& entry : entries) {
        if (entry.second.isEmpty())
            continue;
        const Cells cells = cellsOf(entry.second);
        // From 0, a rectangle 512 pixels square covers 8 by 8 = 64 cells and is filed; 513 pixels
        // square covers 9 by 9 = 81 and goes to large.
        if (cells.count() > mostCellsFiled) {
            large.push_back(entry);
            continue;
        }
        for (qint64 row = cells.top; row <= cells.bottom; ++row) {
            for (qint64 column = cells.left; column <= cells.right; ++column)
                filed.push_back({keyOf(column, row), entry});
        }
    }
    std::sort(filed.begin(), filed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

void OverlapGrid::take(const Entry& entry, const Rect& rect, qsizetype limit,
                       std::vector<qsizetype>& into) const {
    if (qsizetype(into.size()) < limit && shareArea(entry.second, rect))
        into.push_back(entry.first);
}

void OverlapGrid::overlapping(const Rect& rect, qsizetype limit,
                              std::vector<qsizetype>& into) const {
    if (rect.isEmpty())
        return;
    const std::size_t start = into.size();
    // The limit counts only what this query adds, not what into already held.
    limit += qsizetype(start);
    for (const Entry& entry : large)
        take(entry, rect, limit, into);
    Cells cells = cellsOf(rect);
    // A huge query looks at a bounded square of cells from its top left: the cost of one query
    // stays bounded on hostile rectangles, at the price of missing far parts of them.
    cells.right = qMin(cells.right, cells.left + mostCellsFiled - 1);
    cells.bottom = qMin(cells.bottom, cells.top + mostCellsFiled - 1);
    const auto byKey = [](const auto& filedEntry, quint64 key) { return filedEntry.first < key; };
    for (qint64 row = cells.top; row <= cells.bottom && qsizetype(into.size()) < limit; ++row) {
        for (qint64 column = cells.left; column <= cells.right; ++column) {
            const quint64 key = keyOf(column, row);
            for (auto at = std::lower_bound(filed.begin(), filed.end(), key, byKey);
                 at != filed.end() && at->first == key; ++at)
                take(at->second, rect, limit, into);
        }
    }
}

} // namespace ovra
