#pragma once

#include "ControlEdit.h"

#include <QtGlobal>

#include <unordered_set>
#include <vector>

namespace ovra {

// The selected controls by id, in the order they were selected, and the reference mark that
// alignment follows. The mark sits on the last member or on none: removing a member drops it.
class Selection {
public:
    const std::vector<ControlId>& members() const { return ordered; }
    bool empty() const { return ordered.empty(); }
    std::size_t size() const { return ordered.size(); }
    bool contains(ControlId id) const { return lookup.contains(id); }
    // The member carrying the reference mark; 0 for none.
    ControlId marked() const { return markOnLast && !ordered.empty() ? ordered.back() : 0; }

    // Appends a member, which takes the reference mark.
    void add(ControlId id);
    bool remove(ControlId id);
    // Forgets controls that are gone; the mark goes with its member.
    void removeAll(const std::vector<ControlId>& ids);
    void clear();
    void dropMark();
    // Counts the changes, so that a watcher can tell whether a batch of them changed anything.
    quint64 revision() const { return changes; }

private:
    std::vector<ControlId> ordered;
    // Membership without a search, for large selections.
    std::unordered_set<ControlId> lookup;
    bool markOnLast = false;
    quint64 changes = 0;
};

} // namespace ovra
