#pragma once

#include <unordered_set>
#include <vector>

namespace ovra {

class ControlRecord;

// The selected controls in the order they were selected, and the reference mark that
// alignment follows. The mark sits on the last member or on none: removing a member drops it.
class Selection {
public:
    const std::vector<ControlRecord*>& members() const { return ordered; }
    bool empty() const { return ordered.empty(); }
    std::size_t size() const { return ordered.size(); }
    bool contains(const ControlRecord* record) const { return lookup.contains(record); }
    // The member carrying the reference mark, if any.
    ControlRecord* marked() const {
        return markOnLast && !ordered.empty() ? ordered.back() : nullptr;
    }

    // Appends a member, which takes the reference mark.
    void add(ControlRecord* record);
    bool remove(ControlRecord* record);
    void clear();
    void dropMark() { markOnLast = false; }

private:
    std::vector<ControlRecord*> ordered;
    // Membership without a search, for large selections.
    std::unordered_set<const ControlRecord*> lookup;
    bool markOnLast = false;
};

} // namespace ovra
