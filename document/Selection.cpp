#include "Selection.h"

#include <algorithm>

namespace ovra {

void Selection::add(ControlId id) {
    if (!lookup.insert(id).second)
        return;
    ordered.push_back(id);
    markOnLast = true;
}

bool Selection::remove(ControlId id) {
    if (lookup.erase(id) == 0)
        return false;
    ordered.erase(std::find(ordered.begin(), ordered.end(), id));
    markOnLast = false;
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
}

void Selection::clear() {
    ordered.clear();
    lookup.clear();
    markOnLast = false;
}

} // namespace ovra
