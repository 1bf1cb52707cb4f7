// Undo and redo of ControlSet: stable ids, edits recorded as differences, and applying them.
#include "ControlEditCommand.h"
#include "ControlSet.h"
#include "PreviewProvider.h"

#include <unordered_map>

namespace ovra {

// try_emplace offers nextId. Only a record seen for the first time is entered into both maps and
// advances nextId, so repeated calls return the same id. The maps are mutable so that const
// methods can hand out ids.
ControlId ControlSet::idOf(const ControlRecord& record) const {
    const auto [found, added] = ids.try_emplace(&record, nextId);
    if (added) {
        // The reverse map stores non-const pointers so that findControl can return records that
        // callers may change.
        records[nextId] = const_cast<ControlRecord*>(&record);
        ++nextId;
    }
    return found->second;
}

ControlRecord* ControlSet::findControl(ControlId id) const {
    const auto found = records.find(id);
    return found == records.end() ? nullptr : found->second;
}

ControlSet::Snapshot ControlSet::snapshot() const {
    Snapshot values;
    values.reserve(controlList.size());
    for (const auto& record : controlList)
        values.emplace_back(idOf(*record), *record);
    return values;
}

// For example, with before [A, B, C] and now [B, D, A]: D is inserted at index 1 and C is removed
// at index 2. The survivors in old order are [A, B] and in new order [B, A]; they differ, so both
// full orders are recorded. A and B are also diffed field by field.
ControlEdit ControlSet::editSince(const Snapshot& before) const {
    ControlEdit edit;
    std::unordered_map<ControlId, std::size_t> placeBefore;
    placeBefore.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        placeBefore.emplace(before[i].first, i);
    std::unordered_map<ControlId, std::size_t> placeAfter;
    placeAfter.reserve(controlList.size());
    std::vector<ControlId> commonBefore;
    std::vector<ControlId> commonAfter;
    for (std::size_t i = 0; i < controlList.size(); ++i) {
        const ControlRecord& now = *controlList[i];
        const ControlId id = idOf(now);
        placeAfter.emplace(id, i);
        const auto found = placeBefore.find(id);
        if (found == placeBefore.end()) {
            // The index is the control's place in the current list, which is where insertForEdit
            // puts it back.
            edit.inserted.push_back({int(i), id, now});
            continue;
        }
        commonAfter.push_back(id);
        const ControlRecord& old = before[found->second].second;
        // The whole-record comparison is a shortcut: only records that differ are walked field by
        // field, and their changes are appended to edit.changes.
        if (!(old == now))
            ControlFields::diff(id, old, now, edit.changes);
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!placeAfter.contains(before[i].first))
            edit.removed.push_back({int(i), before[i].first, before[i].second});
        else
            commonBefore.push_back(before[i].first);
    }
    // Order is recorded only when the surviving controls changed their relative order. Inserts or
    // removals alone leave both order lists empty.
    if (commonBefore != commonAfter) {
        for (const auto& [id, value] : before)
            edit.orderBefore.push_back(id);
        for (const auto& record : controlList)
            edit.orderAfter.push_back(idOf(*record));
    }
    return edit;
}

ControlSet::Snapshot ControlSet::snapshotOf(const std::vector<ControlRecord*>& members) const {
    Snapshot values;
    values.reserve(members.size());
    for (const ControlRecord* record : members)
        values.emplace_back(idOf(*record), *record);
    return values;
}

// Looks each snapshot id up again. Controls destroyed since the snapshot are skipped, and inserts,
// removals and order changes are never recorded.
ControlEdit ControlSet::changesSince(const Snapshot& members) const {
    ControlEdit edit;
    for (const auto& [id, old] : members) {
        const ControlRecord* now = findControl(id);
        if (now && !(old == *now))
            ControlFields::diff(id, old, *now, edit.changes);
    }
    return edit;
}

bool ControlSet::recordEdit(const QString& name, const Snapshot& before, bool nudge, Scope scope) {
    ControlEdit edit = scope == Scope::WholeSet ? editSince(before) : changesSince(before);
    if (edit.isEmpty())
        return false;
    // A nudge step is tagged with the current burst number, which endNudgeBurst advances; other
    // steps get 0. QUndoStack::push takes ownership of the command.
    undoStack.push(new ControlEditCommand(*this, name, std::move(edit), nudge ? nudgeBurst : 0));
    return true;
}

void ControlSet::removeForEdit(const std::vector<ControlEdit::Placed>& gone) {
    std::unordered_set<const ControlRecord*> doomed;
    for (const ControlEdit::Placed& placed : gone) {
        // Ids that no longer name a record are skipped.
        if (const ControlRecord* record = findControl(placed.id))
            doomed.insert(record);
    }
    eraseControls(doomed);
}

// In ascending order of their places, so each lands where it was.
void ControlSet::insertForEdit(const std::vector<ControlEdit::Placed>& come) {
    for (const ControlEdit::Placed& placed : come) {
        auto record = std::make_unique<ControlRecord>(placed.value);
        ControlRecord* added = record.get();
        // The index is clamped to the list size, so a place past the end appends the control.
        const std::size_t index = std::min(std::size_t(placed.index), controlList.size());
        controlList.insert(controlList.begin() + std::ptrdiff_t(index), std::move(record));
        // The control gets its old id back in both maps. nextId is raised past it so fresh ids
        // cannot collide; for example, restoring id 7 while nextId is 5 makes nextId 8.
        ids[added] = placed.id;
        records[placed.id] = added;
        nextId = std::max(nextId, placed.id + 1);
        // Without a provider, or for kinds that have no preview, the restored control stays
        // without one.
        if (previewProvider)
            createStoredPreview(*previewProvider, *added);
    }
}

// All field changes are applied first. Each touched control's preview is then refreshed once, so
// three changes to one control cause one move and one invalidate.
void ControlSet::changeForEdit(const std::vector<ControlFields::Change>& changes, bool forward) {
    std::unordered_set<ControlRecord*> touched;
    for (const ControlFields::Change& change : changes) {
        ControlRecord* record = findControl(change.control);
        if (!record)
            continue;
        ControlFields::set(*record, change.field, forward ? change.after : change.before);
        touched.insert(record);
    }
    for (ControlRecord* record : touched) {
        PreviewHandle* preview = previewOf(*record);
        if (!preview)
            continue;
        preview->moveTo(record->rect);
        if (previewProvider)
            previewProvider->applyStoredProperties(*record, *preview);
        preview->invalidate();
    }
}

void ControlSet::orderForEdit(const std::vector<ControlId>& order) {
    ControlList reordered;
    reordered.reserve(controlList.size());
    // holders points into the old list's slots. Moving a record out leaves its slot null, so an id
    // named twice is taken only once, and the second loop collects only what is left.
    std::unordered_map<ControlId, std::unique_ptr<ControlRecord>*> holders;
    for (auto& record : controlList)
        holders.emplace(idOf(*record), &record);
    for (const ControlId id : order) {
        if (const auto found = holders.find(id); found != holders.end() && *found->second)
            reordered.push_back(std::move(*found->second));
    }
    for (auto& record : controlList) {
        if (record) // anything the order did not name keeps its place at the end
            reordered.push_back(std::move(record));
    }
    controlList = std::move(reordered);
}

// Later controls draw over earlier ones, as in the file.
void ControlSet::restackPreviews() {
    for (const auto& record : controlList) {
        if (PreviewHandle* preview = previewOf(*record))
            preview->raiseToTop();
    }
}

void ControlSet::applyEdit(const ControlEdit& edit, bool forward) {
    // The selection is cleared first because the removal below may destroy selected records.
    clearSelection();
    moveLatch = false;
    // Going backward swaps the roles of inserted and removed. Removal runs before insertion so
    // that the stored indices are reapplied against the list as it was on that side. Field changes
    // run after insertion so that restored ids resolve.
    removeForEdit(forward ? edit.removed : edit.inserted);
    insertForEdit(forward ? edit.inserted : edit.removed);
    changeForEdit(edit.changes, forward);
    const std::vector<ControlId>& order = forward ? edit.orderAfter : edit.orderBefore;
    if (!order.empty())
        orderForEdit(order);
    // Restacking is needed only when the list's membership or order changed.
    if (!order.empty() || !edit.inserted.empty() || !edit.removed.empty())
        restackPreviews();
    applyPageVisibility();
    if (editApplied)
        editApplied();
}

} // namespace ovra
