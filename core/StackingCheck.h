#pragma once

#include "ControlView.h"
#include "SetFinding.h"

#include <vector>

namespace ovra {

// Controls that an opaque control drawn after them covers entirely, among the controls shown
// together: one screen with the persistent controls. A grid over each screen keeps the
// search near-linear on large sets.
class StackingCheck {
public:
    // Each control in turn, in the set's order; then report.
    void note(const ControlRecord& control, qsizetype index);
    void report(std::vector<SetFinding>& into);

    // What the search reads of a control, copied once: the records lie scattered on the heap,
    // and the persistent controls are looked at again for every screen.
    struct Item {
        qsizetype index;
        Rect rect;
        qint32 screen;
        bool opaque;
    };

private:
    std::vector<Item> items;
};

} // namespace ovra
