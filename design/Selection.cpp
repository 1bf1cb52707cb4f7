/*
 * ordered and lookup always change together, and the set turns away duplicates. The mark moves to
 * each newly added member and is dropped on any removal.
 */
#include "Selection.h"

#include <algorithm>

namespace ovra {

void Selection::add(ControlRecord* record) {
    if (!lookup.insert(record).second)
        return;
    ordered.push_back(record);
    markOnLast = true;
}

bool Selection::remove(ControlRecord* record) {
    if (lookup.erase(record) == 0)
        return false;
    ordered.erase(std::find(ordered.begin(), ordered.end(), record));
    markOnLast = false;
    return true;
}

void Selection::clear() {
    ordered.clear();
    lookup.clear();
    markOnLast = false;
}

} // namespace ovra
