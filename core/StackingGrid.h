#pragma once

#include "Containment.h"
#include "Rect.h"

#include <QHash>
#include <QtGlobal>

#include <array>
#include <limits>
#include <unordered_set>
#include <vector>

namespace ovra {

// The controls of one screen as the live stacking check follows them: what covers a rectangle
// and what lies inside one are found near it, and a control comes and goes in constant time, so
// an edit costs what it reaches, not what the screen holds.
//
// Each control is filed once, by its top-left corner, in the grid whose square cells are the
// smallest power of two no smaller than its width and height. Whatever contains a point then has
// its corner in the point's cell or in the three before it in that grid, and only the grids of
// controls at least as large need looking at. A cell's controls form a list through their slots.
class StackingGrid {
public:
    using Id = quint32;
    using Slot = quint32;

    // A non-empty rectangle; the slot stays the control's until it is removed.
    Slot add(Id id, const Rect& rect, bool opaque);
    void remove(Slot slot);
    bool isEmpty() const { return filed == 0; }
    const Rect& rectOf(Slot slot) const { return placed[slot].rect; }

    // The controls lying wholly inside `rect`.
    void insideOf(const Rect& rect, std::unordered_set<Id>& into) const;

    // The first opaque control drawn after `after` that covers `rect`, if it comes before `best`.
    // Positions in the drawing order come from the caller, who keeps them by id: a new order
    // then leaves the grid as it is.
    struct Cover {
        qsizetype position = std::numeric_limits<qsizetype>::max();
        Id id = 0;
        bool found() const { return position != std::numeric_limits<qsizetype>::max(); }
    };
    template <typename PositionOf>
    void firstCover(const Rect& rect, qsizetype after, Cover& best,
                    const PositionOf& positionOf) const {
        const auto take = [&](const Placed& item) {
            if (!item.opaque || !containsWholly(item.rect, rect))
                return;
            const qsizetype position = positionOf(item.id);
            if (position > after && position < best.position)
                best = Cover{position, item.id};
        };
        // A cover is at least as large as the rectangle; its corner lies in the cell of the
        // rectangle's corner or in one of the three before it.
        for (int level = levelOf(rect); level < levels; ++level) {
            if (perLevel[std::size_t(level)] == 0)
                continue;
            const int shift = level + finestShift;
            const qint64 column = qint64(rect.left) >> shift;
            const qint64 row = qint64(rect.top) >> shift;
            for (const qint64 dy : {0, -1}) {
                for (const qint64 dx : {0, -1})
                    forEachInCell(cellKey(level, column + dx, row + dy), take);
            }
        }
    }

    // Gives back the room a whole set's worth of additions left unused.
    void squeeze();

private:
    static constexpr Slot none = std::numeric_limits<Slot>::max();
    static constexpr int finestShift = 4;
    static constexpr int levels = 33 - finestShift; // up to cells of 2^32, the widest rectangle

    struct Placed {
        Rect rect; // empty while the slot is free
        Id id = 0;
        Slot next = none; // in the cell's list, or in the free list
        Slot prev = none;
        quint8 level = 0;
        bool opaque = false;
    };

    static int levelOf(const Rect& rect);
    static quint64 cellKey(int level, qint64 column, qint64 row);
    static quint64 cellOf(const Placed& item);
    template <typename Visit> void forEachInCell(quint64 key, const Visit& visit) const {
        const auto head = heads.constFind(key);
        if (head == heads.constEnd())
            return;
        for (Slot slot = *head; slot != none; slot = placed[slot].next)
            visit(placed[slot]);
    }

    std::vector<Placed> placed;
    QHash<quint64, Slot> heads;
    std::array<quint32, levels> perLevel{};
    Slot freeSlots = none;
    qsizetype filed = 0;
};

} // namespace ovra
