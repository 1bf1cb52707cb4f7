/*
 * Files rectangles in a hash of square cells on several levels and finds those lying wholly inside
 * a given rectangle. Each rectangle goes into the one cell holding its top-left corner, on the
 * level whose cells are the smallest power of two no smaller than its longer side. A cell's items
 * form a doubly linked list through their slots, with the head kept in heads, and removed slots
 * form a free list that add reuses. Per-level and total counts let a query choose between visiting
 * cells and scanning every item.
 */
#include "StackingGrid.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace ovra {

int StackingGrid::levelOf(const Rect& rect) {
    const quint64 size = quint64(std::max(rect.width(), rect.height()));
    // bit_width(size - 1) is the exponent of the smallest power of two not below size, and every
    // size up to the finest cell gets level 0. If the finest cells are 16 wide, a side of 16 is
    // level 0 and a side of 17 is level 1.
    return std::max(int(std::bit_width(size - 1)), finestShift) - finestShift;
}

// Columns and rows of cells at least 16 wide fit 28 bits and a sign, beside the level.
quint64 StackingGrid::cellKey(int level, qint64 column, qint64 row) {
    constexpr quint64 mask = (quint64(1) << 29) - 1;
    // The level starts at bit 58, the column takes bits 29 to 57 and the row the low 29 bits;
    // negative columns and rows keep their two's complement bits under the mask.
    return (quint64(level) << 58) | ((quint64(column) & mask) << 29) | (quint64(row) & mask);
}

quint64 StackingGrid::cellOf(const Placed& item) {
    const int shift = item.level + finestShift;
    // The right shift rounds down, so a corner at -1 falls in cell -1, not cell 0.
    return cellKey(item.level, qint64(item.rect.left) >> shift, qint64(item.rect.top) >> shift);
}

StackingGrid::Slot StackingGrid::add(Id id, const Rect& rect, bool opaque) {
    Slot slot = freeSlots;
    if (slot == none) {
        slot = Slot(placed.size());
        placed.emplace_back();
    } else {
        freeSlots = placed[slot].next;
    }
    // The reference is taken only after emplace_back, because the vector's growth could move the
    // items.
    Placed& item = placed[slot];
    item = Placed{rect, id, none, none, quint8(levelOf(rect)), opaque};
    const quint64 key = cellOf(item);
    if (const auto head = heads.find(key); head != heads.end()) {
        // The new item becomes the cell's head, and the old head now points back to it.
        item.next = std::exchange(*head, slot);
        placed[item.next].prev = slot;
    } else {
        heads.insert(key, slot);
    }
    ++perLevel[item.level];
    ++filed;
    return slot;
}

void StackingGrid::remove(Slot slot) {
    Placed& item = placed[slot];
    if (item.prev != none) {
        placed[item.prev].next = item.next;
    } else {
        // Only a head needs the key, which is recomputed from the rectangle stored at add. When
        // the cell's last item leaves, its key is taken out of heads.
        const quint64 key = cellOf(item);
        if (item.next == none)
            heads.remove(key);
        else
            heads[key] = item.next;
    }
    if (item.next != none)
        placed[item.next].prev = item.prev;
    --perLevel[item.level];
    --filed;
    // An empty rectangle marks the slot as free for the full scan in insideOf, and next now links
    // it into the free list.
    item.rect = Rect{};
    item.prev = none;
    item.next = std::exchange(freeSlots, slot);
}

void StackingGrid::insideOf(const Rect& rect, std::unordered_set<Id>& into) const {
    const auto take = [&](const Placed& item) {
        if (containsWholly(rect, item.rect))
            into.insert(item.id);
    };
    // Only controls no larger than the rectangle fit in it. A level whose cells under it
    // outnumber the screen's controls is cheaper read in one pass over them all.
    std::array<bool, levels> scanned{};
    bool anyScanned = false;
    // An item lying wholly inside has no longer side than the rectangle, so its level is at most
    // the rectangle's. Its top-left corner also lies inside, so its cell is among those under the
    // rectangle.
    for (int level = 0; level <= std::min(levelOf(rect), levels - 1); ++level) {
        if (perLevel[std::size_t(level)] == 0)
            continue;
        const int shift = level + finestShift;
        const qint64 firstColumn = qint64(rect.left) >> shift;
        const qint64 lastColumn = (qint64(rect.right) - 1) >> shift;
        const qint64 firstRow = qint64(rect.top) >> shift;
        const qint64 lastRow = (qint64(rect.bottom) - 1) >> shift;
        // Example: with 16-wide cells, a 1000 by 1000 query spans about 63 by 63 cells, more than
        // 200 filed items, so that level is read in the scan below instead.
        if ((lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) > filed) {
            scanned[std::size_t(level)] = anyScanned = true;
            continue;
        }
        for (qint64 row = firstRow; row <= lastRow; ++row) {
            for (qint64 column = firstColumn; column <= lastColumn; ++column)
                forEachInCell(cellKey(level, column, row), take);
        }
    }
    if (!anyScanned)
        return;
    for (const Placed& item : placed) {
        // Free slots are skipped by their empty rectangles. Because into is a set, an item reached
        // twice is still counted once.
        if (!item.rect.isEmpty() && scanned[item.level])
            take(item);
    }
}

void StackingGrid::squeeze() {
    // placed keeps its free slots; only the capacity beyond them is released.
    placed.shrink_to_fit();
    heads.squeeze();
}

} // namespace ovra
