/*
 * Stores one byte code per control id in a table: 0 means no mark, and any other value is one plus
 * the severity. The table grows only when a mark lands past its end, and marked counts the
 * non-zero codes, kept current by set. keep reads through find and then writes through set.
 */
#include "WorstSeverities.h"

#include <algorithm>
#include <stdexcept>

namespace ovra {

WorstSeverities::WorstSeverities(
    std::initializer_list<std::pair<ControlId, FindingSeverity>> marks) {
    for (const auto& [control, severity] : marks)
        keep(control, severity);
}

// Error < Warning < Note: the smaller is the worse.
void WorstSeverities::keep(ControlId control, FindingSeverity severity) {
    const std::optional<FindingSeverity> now = find(control);
    // A Warning after an Error leaves the Error, and an Error after a Warning replaces it.
    if (!now || int(severity) < int(*now))
        set(control, severity);
}

void WorstSeverities::set(ControlId control, std::optional<FindingSeverity> severity) {
    const std::uint8_t code = severity ? codeOf(*severity) : none;
    // Taking the mark away from an id past the table changes nothing and does not grow the table.
    if (control >= table.size()) {
        if (code == none)
            return;
        table.resize(std::size_t(control) + 1, none);
    }
    std::uint8_t& kept = table[control];
    // marked rises only when none becomes a mark and falls only when a mark becomes none;
    // replacing one severity with another leaves it unchanged.
    marked += std::size_t(kept == none && code != none);
    marked -= std::size_t(kept != none && code == none);
    kept = code;
}

std::optional<FindingSeverity> WorstSeverities::find(ControlId control) const {
    const std::uint8_t code = codeAt(control);
    return code == none ? std::nullopt : std::optional(severityOf(code));
}

FindingSeverity WorstSeverities::at(ControlId control) const {
    const std::uint8_t code = codeAt(control);
    if (code == none)
        throw std::out_of_range("the control has no mark");
    return severityOf(code);
}

void WorstSeverities::clear() {
    table.clear();
    marked = 0;
}

std::vector<ControlId> WorstSeverities::differences(const WorstSeverities& other) const {
    std::vector<ControlId> changed;
    const std::size_t length = std::max(table.size(), other.table.size());
    for (std::size_t id = 0; id < length; ++id) {
        // Ids past the end of either table read as none, so tables of different lengths still
        // compare.
        if (codeAt(ControlId(id)) != other.codeAt(ControlId(id)))
            changed.push_back(ControlId(id));
    }
    return changed;
}

} // namespace ovra
