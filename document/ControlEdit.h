#pragma once

#include "ControlFields.h"
#include "ControlRecord.h"

#include <vector>

namespace ovra {

using ControlId = quint32;

// What one editing step changed in the list of controls: the controls it removed and added,
// each with its place, the fields it changed, and the stacking order when that changed.
struct ControlEdit {
    struct Placed {
        int index;
        ControlId id;
        ControlRecord value;
    };

    std::vector<Placed> removed;  // places before the step, ascending
    std::vector<Placed> inserted; // places after the step, ascending
    std::vector<ControlFields::Change> changes;
    std::vector<ControlId> orderBefore; // both empty unless the step reordered
    std::vector<ControlId> orderAfter;

    bool isEmpty() const {
        return removed.empty() && inserted.empty() && changes.empty() && orderBefore.empty();
    }
    // The same kind of change to the same fields of the same controls, as a burst of arrow
    // keys gives: the later step can fold into this one.
    bool sameShapeAs(const ControlEdit& other) const;
    // Folds a later step of the same shape in: the before values stay, the after values move on.
    void absorb(const ControlEdit& later);
};

} // namespace ovra
