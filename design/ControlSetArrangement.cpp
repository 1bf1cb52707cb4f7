// The arrangement commands of ControlSet: align, match, spread, group, delete, bitmaps to top.
#include "ControlSet.h"

#include "ControlKind.h"

#include <algorithm>

#include <unordered_set>

namespace ovra {

namespace {

// The last selected control, when it is not the only member; none gives all zeros.
Rect referenceRect(const Selection& selection) {
    const ControlRecord* marked = selection.marked();
    return marked && selection.size() > 1 ? marked->rect : Rect{};
}

// Reshapes each member against the reference and sends the result through setControlRect, so the
// preview moves with the control. The members are walked from last to first. The reference control
// is a member too, and each reshape leaves it unchanged when applied to itself.
template <typename Reshape> void arrangeToReference(ControlSet& set, Reshape reshape) {
    const Selection& selection = set.selection;
    const Rect reference = referenceRect(selection);
    // Only the height is tested. The empty Rect that referenceRect returns for zero or one
    // selected control ends the command here. So does a marked control of zero height.
    if (reference.top == reference.bottom)
        return;
    const auto& members = selection.members();
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        set.setControlRect(**it, reshape((*it)->rect, reference));
}

// Members ordered by an edge, ascending; on equal edges the later member comes first.
template <typename Edge>
std::vector<ControlRecord*> orderedBy(const std::vector<ControlRecord*>& selection, Edge edge) {
    // The copy is reversed and then stable-sorted, so on equal edges the later member comes first.
    // For example, with members A, B, C at lefts 10, 10, 5, the reversed copy is C, B, A and the
    // sorted order is C(5), B(10), A(10).
    std::vector<ControlRecord*> order(selection.rbegin(), selection.rend());
    std::stable_sort(
        order.begin(), order.end(),
        [&](const ControlRecord* a, const ControlRecord* b) { return edge(*a) < edge(*b); });
    return order;
}

// Even spacing of one edge between its smallest and largest value; the division truncates, so
// the last control may end short of the largest edge.
template <typename Edge, typename Place> void spread(ControlSet& set, Edge edge, Place place) {
    const std::vector<ControlRecord*>& selection = set.selection.members();
    const qint64 n = qint64(selection.size());
    // With only two members both ends are fixed, so there is nothing to place between them.
    if (n < 3)
        return;
    // The seeds bound the range: smallest never exceeds 99999 and largest never drops below 0,
    // whatever the edges are.
    qint64 smallest = 99999;
    qint64 largest = 0;
    for (const ControlRecord* member : selection) {
        smallest = std::min<qint64>(smallest, edge(*member));
        largest = std::max<qint64>(largest, edge(*member));
    }
    // For example, edges 0, 10 and 25 with n = 3 give spacing (25 - 0) / 2 = 12. The controls land
    // at 0, 12 and 24, so the last one ends short of 25.
    const qint64 spacing = (largest - smallest) / (n - 1);
    const std::vector<ControlRecord*> order = orderedBy(selection, edge);
    // The first control in edge order stays put. Each later one is placed one spacing further than
    // the previous position.
    qint64 position = edge(*order.front());
    for (std::size_t k = 1; k < order.size(); ++k) {
        position += spacing;
        set.setControlRect(*order[k], place(order[k]->rect, position));
    }
}

} // namespace

void ControlSet::alignLeft() {
    arrangeToReference(*this, [](const Rect& r, const Rect& ref) {
        return Rect::fromSize(ref.left, r.top, r.width(), r.height());
    });
}

void ControlSet::alignRight() {
    arrangeToReference(*this, [](const Rect& r, const Rect& ref) {
        // Keeps the width by putting the left edge at the reference's right edge minus the width,
        // widened to 64 bits and clamped back to 32.
        return Rect{clampToInt32(qint64(ref.right) - r.width()), r.top, ref.right, r.bottom};
    });
}

void ControlSet::alignTop() {
    arrangeToReference(*this, [](const Rect& r, const Rect& ref) {
        return Rect::fromSize(r.left, ref.top, r.width(), r.height());
    });
}

void ControlSet::alignBottom() {
    arrangeToReference(*this, [](const Rect& r, const Rect& ref) {
        return Rect{r.left, clampToInt32(qint64(ref.bottom) - r.height()), r.right, ref.bottom};
    });
}

void ControlSet::matchHeight() {
    arrangeToReference(*this, [](const Rect& r, const Rect& ref) {
        // Keeps the bottom edge and moves the top so that the height equals the reference's
        // height.
        return Rect{r.left, clampToInt32(qint64(r.bottom) - ref.height()), r.right, r.bottom};
    });
}

void ControlSet::matchWidth() {
    arrangeToReference(*this, [](const Rect& r, const Rect& ref) {
        // Keeps the left edge and changes the right so that the width equals the reference's
        // width.
        return Rect::fromSize(r.left, r.top, ref.width(), r.height());
    });
}

void ControlSet::spreadHorizontally() {
    spread(
        *this, [](const ControlRecord& r) { return r.rect.left; },
        [](const Rect& r, qint64 left) {
            return Rect::fromSize(clampToInt32(left), r.top, r.width(), r.height());
        });
}

void ControlSet::spreadVertically() {
    // Spreads by bottom edge. place keeps each control's height by deriving the top from the new
    // bottom.
    spread(
        *this, [](const ControlRecord& r) { return r.rect.bottom; },
        [](const Rect& r, qint64 bottom) {
            return Rect{r.left, clampToInt32(bottom - r.height()), r.right, clampToInt32(bottom)};
        });
}

// Writes the field only; previews and the undo stack are not touched here.
void ControlSet::setGroup(qint32 group) {
    for (ControlRecord* member : selection.members())
        member->droGroup = group;
}

void ControlSet::deleteSelection() {
    // The pointers are copied before clearSelection, which empties the member list they come from.
    const std::unordered_set<const ControlRecord*> doomed(selection.members().begin(),
                                                          selection.members().end());
    clearSelection();
    eraseControls(doomed);
}

void ControlSet::bitmapsToTop() {
    // Visible bitmap pictures move to the front of the list and keep their relative order; hidden
    // ones stay with the rest.
    std::stable_partition(controlList.begin(), controlList.end(), [this](const auto& record) {
        const PreviewHandle* preview = previewOf(*record);
        return record->kind == ControlKind::BitmapPicture && preview && preview->isVisible();
    });
    // Raising runs back to front, so the front of the list, where the bitmaps now are, is raised
    // last and ends above the others. Only controls of the current screen are raised.
    for (auto it = controlList.rbegin(); it != controlList.rend(); ++it) {
        PreviewHandle* preview = previewOf(**it);
        if (isEditableOnCurrentScreen(**it) && preview)
            preview->raiseToTop();
    }
}

} // namespace ovra
