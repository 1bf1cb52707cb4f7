#include "ScreenSetDocument.h"

#include "ControlEditCommand.h"
#include "ScreenColoursCommand.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

namespace ovra {

ScreenSetDocument::ScreenSetDocument(QObject* parent) : QObject(parent) {}

ScreenSetDocument::~ScreenSetDocument() {
    // Commands refer to the document: they go before the controls do.
    stack.clear();
}

ControlId ScreenSetDocument::idAt(std::size_t index) const {
    return idOf(*list[index]);
}

ControlId ScreenSetDocument::idOf(const ControlRecord& record) const {
    if (const auto found = ids.constFind(&record); found != ids.cend())
        return *found;
    ids.insert(&record, nextId);
    records.insert(nextId, const_cast<ControlRecord*>(&record));
    return nextId++;
}

const ControlRecord* ScreenSetDocument::find(ControlId id) const {
    return records.value(id, nullptr);
}

bool ScreenSetDocument::changeControls(const QString& name, const std::vector<ControlId>& ids,
                                       const ValueChange& change, quint64 mergeBurst) {
    std::vector<ControlRecord> values;
    std::vector<ControlId> present;
    values.reserve(ids.size());
    present.reserve(ids.size());
    for (const ControlId id : ids) {
        if (const ControlRecord* record = find(id)) {
            values.push_back(*record);
            present.push_back(id);
        }
    }
    change(values);
    ControlEdit edit;
    for (std::size_t i = 0; i < present.size(); ++i) {
        const ControlRecord& now = *find(present[i]);
        if (!(now == values[i]))
            ControlFields::diff(present[i], now, values[i], edit.changes);
    }
    if (edit.isEmpty())
        return false;
    push(name, std::move(edit), mergeBurst);
    return true;
}

bool ScreenSetDocument::appendControls(const QString& name,
                                       std::vector<std::pair<ControlId, ControlRecord>> values) {
    if (values.empty())
        return false;
    ControlEdit edit;
    int index = int(list.size());
    for (auto& [id, value] : values)
        edit.inserted.push_back({index++, id, std::move(value)});
    push(name, std::move(edit));
    return true;
}

// The list is searched for the records themselves: asking every control of a large set for its
// id would look each one up in the map of all ids.
bool ScreenSetDocument::removeControls(const QString& name, const std::vector<ControlId>& ids) {
    std::unordered_map<const ControlRecord*, ControlId> doomed;
    for (const ControlId id : ids) {
        if (const ControlRecord* record = find(id))
            doomed.emplace(record, id);
    }
    if (doomed.empty())
        return false;
    ControlEdit edit;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (const auto found = doomed.find(list[i].get()); found != doomed.end())
            edit.removed.push_back({int(i), found->second, *list[i]});
    }
    if (edit.isEmpty())
        return false;
    push(name, std::move(edit));
    return true;
}

bool ScreenSetDocument::reorderControls(const QString& name, const std::vector<ControlId>& order) {
    ControlEdit edit;
    edit.orderBefore.reserve(list.size());
    for (const auto& record : list)
        edit.orderBefore.push_back(idOf(*record));
    if (edit.orderBefore == order)
        return false;
    edit.orderAfter = order;
    push(name, std::move(edit));
    return true;
}

void ScreenSetDocument::push(const QString& name, ControlEdit edit, quint64 mergeBurst) {
    stack.push(new ControlEditCommand(*this, name, std::move(edit), mergeBurst));
}

void ScreenSetDocument::forgetIds() {
    ids.clear();
    records.clear();
}

bool ScreenSetDocument::changeColours(const QString& name, const ScreenColours& colours) {
    if (colours == screenColours)
        return false;
    stack.push(new ScreenColoursCommand(*this, name, screenColours, colours));
    return true;
}

void ScreenSetDocument::applyColours(const ScreenColours& colours) {
    screenColours = colours;
    emit coloursChanged();
    emit edited();
}

void ScreenSetDocument::replaceAll(ControlList controls, const ScreenColours& colours) {
    stack.clear();
    forgetIds();
    list = std::move(controls);
    ++listRevision;
    screenColours = colours;
    emit controlsReset();
    emit coloursChanged();
    emit edited();
}

ControlList ScreenSetDocument::takeAll() {
    stack.clear();
    forgetIds();
    ControlList taken = std::move(list);
    list.clear();
    ++listRevision;
    emit controlsReset();
    emit edited();
    return taken;
}

void ScreenSetDocument::removeForEdit(const std::vector<ControlEdit::Placed>& gone) {
    if (gone.empty())
        return;
    std::vector<ControlId> leaving;
    std::unordered_set<const ControlRecord*> doomed;
    for (const ControlEdit::Placed& placed : gone) {
        if (const ControlRecord* record = find(placed.id)) {
            leaving.push_back(placed.id);
            doomed.insert(record);
        }
    }
    emit controlsRemoving(leaving);
    for (const ControlId id : leaving) {
        ids.remove(records.value(id));
        records.remove(id);
    }
    std::erase_if(list, [&](const auto& record) { return doomed.contains(record.get()); });
    ++listRevision;
}

// In ascending order of their places, so each lands where it was. One merge of the old list
// with the arrivals: inserting them one by one would move the rest of the list for each.
void ScreenSetDocument::insertForEdit(const std::vector<ControlEdit::Placed>& come) {
    if (come.empty())
        return;
    std::vector<ControlId> arrived;
    arrived.reserve(come.size());
    ControlList merged;
    merged.reserve(list.size() + come.size());
    auto old = list.begin();
    for (const ControlEdit::Placed& placed : come) {
        // Ones placed past the end land at the end, as an insertion there would.
        const std::size_t index = placed.index < 0 ? merged.max_size() : std::size_t(placed.index);
        while (old != list.end() && merged.size() < index)
            merged.push_back(std::move(*old++));
        auto record = makeRecord(placed.value);
        ids[record.get()] = placed.id;
        records[placed.id] = record.get();
        merged.push_back(std::move(record));
        nextId = std::max(nextId, placed.id + 1);
        arrived.push_back(placed.id);
    }
    std::move(old, list.end(), std::back_inserter(merged));
    list = std::move(merged);
    ++listRevision;
    emit controlsInserted(arrived);
}

std::vector<ControlId>
ScreenSetDocument::changeForEdit(const std::vector<ControlFields::Change>& changes, bool forward) {
    std::vector<ControlId> touched;
    std::unordered_set<ControlId> seen;
    for (const ControlFields::Change& change : changes) {
        ControlRecord* record = records.value(change.control, nullptr);
        if (!record)
            continue;
        ControlFields::set(*record, change.field, forward ? change.after : change.before);
        if (seen.insert(change.control).second)
            touched.push_back(change.control);
    }
    return touched;
}

void ScreenSetDocument::orderForEdit(const std::vector<ControlId>& order) {
    ControlList reordered;
    reordered.reserve(list.size());
    std::unordered_map<ControlId, RecordPtr*> holders;
    for (auto& record : list)
        holders.emplace(idOf(*record), &record);
    for (const ControlId id : order) {
        if (const auto found = holders.find(id); found != holders.end() && *found->second)
            reordered.push_back(std::move(*found->second));
    }
    for (auto& record : list) {
        if (record) // anything the order did not name keeps its place at the end
            reordered.push_back(std::move(record));
    }
    list = std::move(reordered);
    ++listRevision;
}

void ScreenSetDocument::apply(const ControlEdit& edit, bool forward) {
    removeForEdit(forward ? edit.removed : edit.inserted);
    insertForEdit(forward ? edit.inserted : edit.removed);
    const std::vector<ControlId> changed = changeForEdit(edit.changes, forward);
    if (!changed.empty())
        emit controlsChanged(changed);
    const std::vector<ControlId>& order = forward ? edit.orderAfter : edit.orderBefore;
    if (!order.empty()) {
        orderForEdit(order);
        emit controlsReordered();
    }
    emit edited();
}

} // namespace ovra
