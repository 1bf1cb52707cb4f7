#pragma once

#include <QRectF>

#include <cstdint>
#include <functional>
#include <vector>

class QGraphicsItem;

namespace ovra {

class PreviewHandle;

// The previews of one surface: where each lies and in what order they draw, for the scene to
// find those a repaint of an area meets. The previews are not items of Qt's scene: Qt indexed
// every moved item again and then walked all items of the scene after each change, which cost
// a drag step on a full screen more than its own work. A move here is one write.
//
// Previews draw by their stacking value, the lower first, and in the order they came where
// the values are equal, as items of a scene do.
class PreviewIndex {
public:
    using Slot = std::uint32_t;
    // A preview met by a search, with its rectangle in design pixels.
    struct Shown {
        QGraphicsItem* item;
        PreviewHandle* preview;
        QRectF rect;
    };

    Slot add(QGraphicsItem& item, PreviewHandle& preview, const QRectF& rect, qreal z,
             bool visible);
    void remove(Slot slot);
    void move(Slot slot, const QRectF& rect);
    void setZ(Slot slot, qreal z);
    void setVisible(Slot slot, bool visible);
    // The visible previews whose rectangles overlap `area`, the first drawn first.
    void collect(const QRectF& area, std::vector<Shown>& into);
    std::size_t size() const { return entries.size() - freeSlots.size(); }

    // How an area where previews changed is repainted: the scene that shows them says.
    void setRepaint(std::function<void(const QRectF&)> repaint) {
        repaintArea = std::move(repaint);
    }
    void repaint(const QRectF& area) const {
        if (repaintArea)
            repaintArea(area);
    }

private:
    struct Entry {
        QRectF rect;
        qreal z = 0;
        quint64 arrival = 0;
        QGraphicsItem* item = nullptr; // none for a free slot
        PreviewHandle* preview = nullptr;
        std::uint32_t rank = 0; // its place in `order` while that is current
        bool visible = true;
    };
    static constexpr Slot noSlot = UINT32_MAX;

    bool drawsAfterLast(const Entry& entry) const;
    void append(Slot slot);
    void vacate(const Entry& entry);
    QRectF searchedRect(const Entry& entry) const { return entry.visible ? entry.rect : QRectF(); }
    void closeUpVacantPlaces();
    void reorder();

    std::vector<Entry> entries;
    std::vector<Slot> freeSlots;
    // The slots in drawing order, with the rectangle the search sees of each beside it (empty
    // for a hidden preview, or a place its preview left), so that a search reads both in turn.
    // A raise moves a preview to the end and leaves its old place vacant; a change that does
    // not put a preview last makes the order stale, and the next search sorts it again.
    std::vector<Slot> order;
    std::vector<QRectF> searched;
    bool orderStale = false;
    std::size_t vacant = 0;
    qreal lastZ = 0;
    quint64 lastArrival = 0;
    quint64 arrivals = 0;
    std::function<void(const QRectF&)> repaintArea;
};

} // namespace ovra
