#pragma once

#include "ControlEdit.h"
#include "SetFinding.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace ovra {

// The worst severity found on each control, as a table by control id: a byte a control where a
// map would take forty. The document hands ids out from 1 upward, so the table is as long as the
// highest id marked.
class WorstSeverities {
public:
    WorstSeverities() = default;
    WorstSeverities(std::initializer_list<std::pair<ControlId, FindingSeverity>> marks);

    // Keeps the worse of what the control has and `severity`.
    void keep(ControlId control, FindingSeverity severity);
    // The control's severity, or none to take its mark away.
    void set(ControlId control, std::optional<FindingSeverity> severity);
    std::optional<FindingSeverity> find(ControlId control) const;
    bool contains(ControlId control) const { return find(control).has_value(); }
    // The control's severity; only for a control that has one.
    FindingSeverity at(ControlId control) const;
    std::size_t size() const { return marked; }
    // How many places forEach walks: one past the highest id ever marked.
    std::size_t span() const { return table.size(); }
    bool empty() const { return marked == 0; }
    void clear();
    // The controls whose severity differs between the two, either way, in ascending id.
    std::vector<ControlId> differences(const WorstSeverities& other) const;

    // Each marked control with its severity, in ascending id.
    template <typename Visit> void forEach(Visit visit) const {
        for (std::size_t id = 0; id < table.size(); ++id) {
            if (table[id] != none)
                visit(ControlId(id), severityOf(table[id]));
        }
    }

    friend bool operator==(const WorstSeverities& a, const WorstSeverities& b) {
        return a.differences(b).empty();
    }

private:
    static constexpr std::uint8_t none = 0;
    static std::uint8_t codeOf(FindingSeverity severity) { return std::uint8_t(1 + int(severity)); }
    static FindingSeverity severityOf(std::uint8_t code) { return FindingSeverity(code - 1); }
    std::uint8_t codeAt(ControlId control) const {
        return control < table.size() ? table[control] : none;
    }

    std::vector<std::uint8_t> table;
    std::size_t marked = 0;
};

} // namespace ovra
