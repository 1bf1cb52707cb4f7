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

ControlId ScreenSetDocument::idOf(const ControlRecord& record) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &record)
            return listIds[i];
    }
    return 0;
}

const ControlRecord* ScreenSetDocument::find(ControlId id) const {
    return records.value(id);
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
    edit.orderBefore = listIds;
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
    listIds.clear();
    records.restartAt(nextId);
}

// Every control of a list read afresh, in its order.
void ScreenSetDocument::giveIds() {
    listIds.reserve(list.size());
    records.reserveUpTo(nextId + ControlId(list.size()));
    for (const RecordPtr& record : list) {
        listIds.push_back(nextId);
        records.set(nextId++, record.get());
    }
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
    giveIds();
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
    std::unordered_set<ControlId> doomed;
    for (const ControlEdit::Placed& placed : gone) {
        if (find(placed.id) && doomed.insert(placed.id).second)
            leaving.push_back(placed.id);
    }
    emit controlsRemoving(leaving);
    for (const ControlId id : leaving)
        records.erase(id);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (doomed.contains(listIds[i]))
            continue;
        list[kept] = std::move(list[i]);
        listIds[kept++] = listIds[i];
    }
    list.erase(list.begin() + std::ptrdiff_t(kept), list.end());
    listIds.resize(kept);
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
    std::vector<ControlId> mergedIds;
    merged.reserve(list.size() + come.size());
    mergedIds.reserve(list.size() + come.size());
    std::size_t old = 0;
    for (const ControlEdit::Placed& placed : come) {
        // Ones placed past the end land at the end, as an insertion there would.
        const std::size_t index = placed.index < 0 ? merged.max_size() : std::size_t(placed.index);
        for (; old < list.size() && merged.size() < index; ++old) {
            merged.push_back(std::move(list[old]));
            mergedIds.push_back(listIds[old]);
        }
        auto record = makeRecord(placed.value);
        records.set(placed.id, record.get());
        merged.push_back(std::move(record));
        mergedIds.push_back(placed.id);
        nextId = std::max(nextId, placed.id + 1);
        arrived.push_back(placed.id);
    }
    for (; old < list.size(); ++old) {
        merged.push_back(std::move(list[old]));
        mergedIds.push_back(listIds[old]);
    }
    list = std::move(merged);
    listIds = std::move(mergedIds);
    ++listRevision;
    emit controlsInserted(arrived);
}

namespace {

// An edit's changes mostly come control by control; one made field by field names a control
// again further on.
void keepFirstOfEach(std::vector<ControlId>& ids) {
    std::vector<ControlId> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
        return;
    std::unordered_set<ControlId> seen;
    std::erase_if(ids, [&](ControlId id) { return !seen.insert(id).second; });
}

} // namespace

std::vector<ControlId>
ScreenSetDocument::changeForEdit(const std::vector<ControlFields::Change>& changes, bool forward,
                                 ControlFields::FieldSet& fields) {
    std::vector<ControlId> touched;
    for (const ControlFields::Change& change : changes) {
        ControlRecord* record = records.value(change.control);
        if (!record)
            continue;
        ControlFields::set(*record, change.field, forward ? change.after : change.before);
        fields |= ControlFields::only(change.field);
        if (touched.empty() || touched.back() != change.control)
            touched.push_back(change.control);
    }
    keepFirstOfEach(touched);
    return touched;
}

void ScreenSetDocument::orderForEdit(const std::vector<ControlId>& order) {
    ControlList reordered;
    std::vector<ControlId> reorderedIds;
    reordered.reserve(list.size());
    reorderedIds.reserve(list.size());
    const auto take = [&](std::size_t at) {
        reordered.push_back(std::move(list[at]));
        reorderedIds.push_back(listIds[at]);
    };
    constexpr std::size_t nowhere = std::size_t(-1);
    ControlIdTable<std::size_t> positions(nowhere);
    if (!listIds.empty())
        positions.restartAt(*std::min_element(listIds.begin(), listIds.end()));
    for (std::size_t i = 0; i < list.size(); ++i)
        positions.set(listIds[i], i);
    for (const ControlId id : order) {
        if (const std::size_t at = positions.value(id); at != nowhere && list[at])
            take(at);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]) // anything the order did not name keeps its place at the end
            take(i);
    }
    list = std::move(reordered);
    listIds = std::move(reorderedIds);
    ++listRevision;
}

void ScreenSetDocument::apply(const ControlEdit& edit, bool forward) {
    removeForEdit(forward ? edit.removed : edit.inserted);
    insertForEdit(forward ? edit.inserted : edit.removed);
    ControlFields::FieldSet fields = 0;
    const std::vector<ControlId> changed = changeForEdit(edit.changes, forward, fields);
    if (!changed.empty())
        emit controlsChanged(changed, fields);
    const std::vector<ControlId>& order = forward ? edit.orderAfter : edit.orderBefore;
    if (!order.empty()) {
        orderForEdit(order);
        emit controlsReordered();
    }
    emit edited();
}

} // namespace ovra
