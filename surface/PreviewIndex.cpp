#include "PreviewIndex.h"

#include <algorithm>

namespace ovra {

PreviewIndex::Slot PreviewIndex::add(QGraphicsItem& item, PreviewHandle& preview,
                                     const QRectF& rect, qreal z, bool visible) {
    Slot slot;
    if (freeSlots.empty()) {
        slot = Slot(entries.size());
        entries.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    Entry& entry = entries[slot];
    entry = Entry{rect, z, ++arrivals, &item, &preview, 0, visible};
    if (!orderStale && drawsAfterLast(entry))
        append(slot);
    else
        orderStale = true;
    return slot;
}

void PreviewIndex::remove(Slot slot) {
    Entry& entry = entries[slot];
    if (!orderStale)
        vacate(entry);
    entry = Entry();
    freeSlots.push_back(slot);
}

void PreviewIndex::move(Slot slot, const QRectF& rect) {
    Entry& entry = entries[slot];
    entry.rect = rect;
    if (!orderStale)
        searched[entry.rank] = searchedRect(entry);
}

void PreviewIndex::setZ(Slot slot, qreal z) {
    Entry& entry = entries[slot];
    entry.z = z;
    if (orderStale)
        return;
    vacate(entry);
    if (drawsAfterLast(entry))
        append(slot);
    else
        orderStale = true;
}

void PreviewIndex::setVisible(Slot slot, bool visible) {
    Entry& entry = entries[slot];
    entry.visible = visible;
    if (!orderStale)
        searched[entry.rank] = searchedRect(entry);
}

void PreviewIndex::collect(const QRectF& area, std::vector<Shown>& into) {
    into.clear();
    if (orderStale)
        reorder();
    else if (vacant > 64 && vacant >= size())
        closeUpVacantPlaces();
    // QRectF::intersects, inline: a search tests every preview of the screen. Empty rectangles
    // meet nothing, as there.
    const qreal left = area.left();
    const qreal right = area.right();
    const qreal top = area.top();
    const qreal bottom = area.bottom();
    if (!(left < right && top < bottom))
        return;
    for (std::size_t rank = 0; rank < searched.size(); ++rank) {
        const QRectF& rect = searched[rank];
        if (rect.left() < right && left < rect.right() && rect.top() < bottom &&
            top < rect.bottom() && rect.width() > 0 && rect.height() > 0) {
            const Entry& entry = entries[order[rank]];
            into.push_back({entry.item, entry.preview, entry.rect});
        }
    }
}

// Only the last entry appended can be last in drawing order: later arrivals draw later among
// equal values.
bool PreviewIndex::drawsAfterLast(const Entry& entry) const {
    return order.empty() || entry.z > lastZ || (entry.z == lastZ && entry.arrival > lastArrival);
}

void PreviewIndex::append(Slot slot) {
    Entry& entry = entries[slot];
    entry.rank = std::uint32_t(order.size());
    order.push_back(slot);
    searched.push_back(searchedRect(entry));
    lastZ = entry.z;
    lastArrival = entry.arrival;
}

void PreviewIndex::vacate(const Entry& entry) {
    order[entry.rank] = noSlot;
    searched[entry.rank] = QRectF();
    ++vacant;
}

// The order holds: the places left by raised and removed previews go, the rest keep theirs.
void PreviewIndex::closeUpVacantPlaces() {
    std::size_t kept = 0;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        if (order[rank] == noSlot)
            continue;
        order[kept] = order[rank];
        searched[kept] = searched[rank];
        entries[order[kept]].rank = std::uint32_t(kept);
        ++kept;
    }
    order.resize(kept);
    searched.resize(kept);
    vacant = 0;
}

void PreviewIndex::reorder() {
    order.clear();
    for (Slot slot = 0; slot < Slot(entries.size()); ++slot) {
        if (entries[slot].item)
            order.push_back(slot);
    }
    std::sort(order.begin(), order.end(), [this](Slot a, Slot b) {
        const Entry& first = entries[a];
        const Entry& second = entries[b];
        return first.z != second.z ? first.z < second.z : first.arrival < second.arrival;
    });
    searched.clear();
    searched.reserve(order.size());
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        Entry& entry = entries[order[rank]];
        entry.rank = std::uint32_t(rank);
        searched.push_back(searchedRect(entry));
    }
    if (!order.empty()) {
        lastZ = entries[order.back()].z;
        lastArrival = entries[order.back()].arrival;
    }
    vacant = 0;
    orderStale = false;
}

} // namespace ovra
