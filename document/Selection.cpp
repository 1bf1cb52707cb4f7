#include "Selection.h"

#include <algorithm>

namespace ovra {

void Selection::add(ControlId id) {
    if (!lookup.insert(id).second)
        return;
    ordered.push_back(id);
    markOnLast = true;
    ++changes;
}

bool Selection::remove(ControlId id) {
    if (lookup.erase(id) == 0)
        return false;
    ordered.erase(std::find(ordered.begin(), ordered.end(), id));
    markOnLast = false;
    ++changes;
    return true;
}

void Selection::removeAll(const std::vector<ControlId>& ids) {
    const ControlId mark = marked();
    bool removed = false;
    for (const ControlId id : ids)
        removed = lookup.erase(id) > 0 || removed;
    if (!removed)
        return;
    std::erase_if(ordered, [this](ControlId id) { return !lookup.contains(id); });
    markOnLast = mark != 0 && lookup.contains(mark);
    ++changes;
}

void Selection::clear() {
    if (ordered.empty() && !markOnLast)
        return;
    ordered.clear();
    lookup.clear();
    markOnLast = false;
    ++changes;
}

void Selection::dropMark() {
    if (!markOnLast)
        return;
    markOnLast = false;
    ++changes;
}

} // namespace ovra
