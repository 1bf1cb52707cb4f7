// The menu commands of ScreenEditor: lock, retrieve, arrangement, group, delete, stacking and
// the clipboard. Each is one undo step.
#include "ScreenEditor.h"

#include "ControlKind.h"

#include <algorithm>

namespace ovra {

namespace {

// Walks the document in list order, so the ids come back in that order; no match gives an empty
// vector.
std::vector<ControlId> idsWhere(const ScreenSetDocument& document,
                                const std::function<bool(const ControlRecord&)>& wanted) {
    std::vector<ControlId> ids;
    for (std::size_t i = 0; i < document.size(); ++i) {
        if (wanted(document.at(i)))
            ids.push_back(document.idAt(i));
    }
    return ids;
}

} // namespace

int ScreenEditor::unlockVisibleControls(const QString& name) {
    // The count returned is the number of visible locked controls found, and none found gives 0.
    const std::vector<ControlId> locked = idsWhere(document, [this](const ControlRecord& record) {
        return isVisibleOnCurrentScreen(record) && record.locked;
    });
    // All the found records change together as one undo step under name.
    document.changeControls(name, locked, [](std::vector<ControlRecord>& values) {
        for (ControlRecord& value : values)
            value.locked = false;
    });
    return int(locked.size());
}

// Asked after every edit, for the menu: the shown lists keep the count.
bool ScreenEditor::hasLockedVisibleControl() const {
    // The shown lists are refreshed first, so that lockedShown counts the current state.
    findShownControls();
    return lockedShown > 0;
}

int ScreenEditor::lockSelection(const QString& name) {
    int count = 0;
    // The count is taken inside the change, so only controls that were not yet locked are counted;
    // a selection that is all locked gives 0.
    changeSelection(name, [&count](std::vector<ControlRecord>& values) {
        for (ControlRecord& value : values) {
            if (!value.locked) {
                value.locked = true;
                ++count;
            }
        }
    });
    // The selection is cleared only if something got locked. Example: three selected with one
    // already locked gives 2 and an empty selection.
    if (count > 0)
        clearSelection();
    return count;
}

int ScreenEditor::retrieveOffScreenControls(const QString& name) {
    const std::vector<ControlId> away = idsWhere(document, [this](const ControlRecord& record) {
        return isVisibleOnCurrentScreen(record) && Arrangement::isOffScreen(record.rect);
    });
    document.changeControls(name, away, [](std::vector<ControlRecord>& values) {
        // n is pre-incremented, so the first control gets 1 and the second 2, and each retrieved
        // control gets its own index.
        qint64 n = 0;
        for (ControlRecord& value : values)
            value.rect = Arrangement::retrieved(value.rect, ++n);
    });
    return int(away.size());
}

// The last selected control, when it is not the only member; none gives all zeros.
bool ScreenEditor::arrange(const QString& name, Arrange arrangement) {
    const ControlId marked = selection().marked();
    // A single selected control, or no marked one, gives an all-zero reference.
    const Rect reference = marked && selection().size() > 1 ? recordOf(marked).rect : Rect{};
    return changeSelection(name, [&](std::vector<ControlRecord>& values) {
        Arrangement::Rects rects;
        rects.reserve(values.size());
        for (const ControlRecord& value : values)
            rects.push_back(value.rect);
        // The rectangles are indexed by position in values. Hidden members take part in the
        // arrangement, but they keep their own rectangle.
        const Arrangement::Rects placed = arrangement(rects, reference);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (isShown(values[i]))
                values[i].rect = placed[i];
        }
    });
}

bool ScreenEditor::setGroup(const QString& name, qint32 group) {
    return changeSelection(name, [group](std::vector<ControlRecord>& values) {
        for (ControlRecord& value : values)
            value.droGroup = group;
    });
}

bool ScreenEditor::deleteSelection(const QString& name) {
    // The ids are copied before clearSelection empties the selection, so the removal still knows
    // them.
    const std::vector<ControlId> doomed = selection().members();
    clearSelection();
    return document.removeControls(name, doomed);
}

bool ScreenEditor::bitmapsToTop(const QString& name) {
    std::vector<ControlId> order;
    order.reserve(document.size());
    // Two passes in list order: shown bitmap pictures first, then everything else, each group
    // keeping its own order. Example: [label A, bitmap B, button C, bitmap D] becomes [B, D, A,
    // C]. Hidden bitmaps go with the rest.
    for (const bool bitmaps : {true, false}) {
        for (std::size_t i = 0; i < document.size(); ++i) {
            const ControlRecord& record = document.at(i);
            if ((record.kind == ControlKind::BitmapPicture && isShown(record)) == bitmaps)
                order.push_back(document.idAt(i));
        }
    }
    return document.reorderControls(name, order);
}

void ScreenEditor::selectAll() {
    // Cleared and refilled inside one change; locked controls are left out.
    state.changeSelection([this](Selection& selection) {
        selection.clear();
        for (const OnScreen& control : currentScreenControls()) {
            if (!document.at(control.position).locked)
                selection.add(document.idAt(control.position));
        }
    });
}

void ScreenEditor::selectNext(bool forward) {
    std::vector<ControlId> candidates;
    for (const OnScreen& control : currentScreenControls()) {
        if (!document.at(control.position).locked)
            candidates.push_back(document.idAt(control.position));
    }
    // With no unlocked control on the screen, the selection stays as it was.
    if (candidates.empty())
        return;
    // When the last member is not among the candidates, or nothing is selected, forward starts at
    // the first candidate and backward at the last.
    const ControlId last = selection().empty() ? 0 : selection().members().back();
    const auto at = std::find(candidates.begin(), candidates.end(), last);
    std::size_t next = forward ? 0 : candidates.size() - 1;
    if (at != candidates.end()) {
        const std::size_t here = std::size_t(at - candidates.begin());
        // Wraps at both ends: with 4 candidates, forward from index 3 gives 0, and backward from 0
        // gives (0+4-1)%4 = 3.
        next = forward ? (here + 1) % candidates.size()
                       : (here + candidates.size() - 1) % candidates.size();
    }
    // The batch lives until return, covering both the clear and the new selection.
    const EditingState::Batch oneAnnouncement(state);
    clearSelection();
    selectControl(candidates[next]);
}

namespace {
// The ids in stacking order with the selected ones moved to one end.
std::vector<ControlId> orderWithSelection(const ScreenSetDocument& document,
                                          const Selection& selection, bool toFront) {
    std::vector<ControlId> selected;
    std::vector<ControlId> others;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const ControlId id = document.idAt(i);
        (selection.contains(id) ? selected : others).push_back(id);
    }
    // Front puts the selected ids after the others, and back puts them before. Example: [A,B,C]
    // with B selected gives [A,C,B] to the front and [B,A,C] to the back.
    std::vector<ControlId>& first = toFront ? others : selected;
    const std::vector<ControlId>& second = toFront ? selected : others;
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
} // namespace

bool ScreenEditor::bringToFront(const QString& name) {
    // With nothing selected, false is returned and the document is not touched.
    return !selection().empty() &&
           document.reorderControls(name, orderWithSelection(document, selection(), true));
}

bool ScreenEditor::sendToBack(const QString& name) {
    return !selection().empty() &&
           document.reorderControls(name, orderWithSelection(document, selection(), false));
}

void ScreenEditor::copySelection() {
    std::vector<ControlRecord> copies;
    for (const ControlId member : selection().members()) {
        // Each copy is a fresh record given the member's properties and its rectangle, one per
        // member in selection order. An empty selection leaves an empty clipboard.
        ControlRecord copy;
        copy.copyPropertiesFrom(recordOf(member));
        copy.rect = recordOf(member).rect;
        copies.push_back(std::move(copy));
    }
    state.setClipboard(std::move(copies));
}

bool ScreenEditor::cutSelection(const QString& name) {
    // The copy must come first, because deleting clears the selection.
    copySelection();
    return deleteSelection(name);
}

// Kinds without a preview are dropped; the clipboard keeps the shifted copies for the next
// paste.
bool ScreenEditor::paste(const QString& name, bool offset) {
    const EditingState::Batch oneAnnouncement(state);
    clearSelection();
    std::vector<std::pair<ControlId, ControlRecord>> pasted;
    // Paste works on a copy of the clipboard and stores it back shifted, so repeated offset pastes
    // step by (20,10), then (40,20) from the original place.
    std::vector<ControlRecord> copies = clipboard();
    for (ControlRecord& value : copies) {
        if (offset)
            value.rect = value.rect.translated(20, 10);
        // The screen number is set even on records of an unknown kind; they are skipped for the
        // paste but stay in the clipboard.
        value.screenNumber = currentScreen();
        if (!kinds.isKnown(value.kind))
            continue;
        // Kind defaults go on a second copy, so the clipboard keeps the copied values without
        // them.
        ControlRecord placed = value;
        applyKindDefaults(placed);
        pasted.emplace_back(document.newId(), std::move(placed));
    }
    state.setClipboard(std::move(copies));
    // The ids are collected before pasted is moved into the document.
    std::vector<ControlId> ids;
    for (const auto& [id, value] : pasted)
        ids.push_back(id);
    // On failure the selection stays cleared and nothing is selected.
    if (!document.appendControls(name, std::move(pasted)))
        return false;
    for (const ControlId id : ids)
        addToSelection(id);
    return true;
}

} // namespace ovra
