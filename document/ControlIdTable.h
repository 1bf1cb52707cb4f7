#pragma once

#include "ControlEdit.h"

#include <cstddef>
#include <vector>

namespace ovra {

// A value for each control, in a table by control id: the document hands ids out from 1 upward,
// so a table costs one value a control where a hash map costs an entry of several words. A
// control not set reads as the table's absent value.
template <typename T> class ControlIdTable {
public:
    explicit ControlIdTable(T absent = T()) : absent(absent) {}

    T value(ControlId control) const {
        return control >= first && control - first < values.size() ? values[control - first]
                                                                   : absent;
    }
    bool contains(ControlId control) const { return value(control) != absent; }
    void set(ControlId control, T value) {
        if (control < first) {
            if (value == absent)
                return;
            values.insert(values.begin(), std::size_t(first - control), absent);
            first = control;
        }
        const std::size_t at = control - first;
        if (at >= values.size()) {
            if (value == absent)
                return;
            // Ids grow one at a time: an eighth more at a time keeps that cheap without
            // doubling a large table for the first control placed after a load.
            if (at >= values.capacity())
                values.reserve(at + at / 8 + 16);
            values.resize(at + 1, absent);
        }
        values[at] = value;
    }
    void erase(ControlId control) { set(control, absent); }
    // Room for every id up to `last` at once, for a caller about to set them all.
    void reserveUpTo(ControlId last) {
        if (last >= first)
            values.reserve(std::size_t(last - first) + 1);
    }
    void clear() { values.clear(); }
    // Empty, and kept from `id` on: the ids before are those of controls gone for good, though
    // one set later still finds its place.
    void restartAt(ControlId id) {
        values.clear();
        values.shrink_to_fit();
        first = id;
    }

private:
    T absent;
    ControlId first = 0;
    std::vector<T> values;
};

} // namespace ovra
