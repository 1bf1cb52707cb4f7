#pragma once

#include "ControlView.h"
#include "CornerGrid.h"
#include "SetFinding.h"

#include <functional>
#include <vector>

namespace ovra {

// Controls that an opaque control drawn after them covers entirely, among the controls shown
// together: one screen with the persistent controls. Grids over each screen keep the search
// near-linear on large sets, and its memory linear for any sizes of controls.
class StackingCheck {
public:
    // Each control in turn, in the set's order, and whether it paints its whole rectangle; then
    // report.
    void note(const ControlRecord& control, qsizetype index, bool opaque);
    // Room for this many notes, so that a large set is not copied as its notes grow.
    void reserve(std::size_t controls);
    void note(qsizetype index, const Rect& rect, qint32 screen, bool opaque);
    void report(std::vector<SetFinding>& into);
    // Each covered control with the position of the first control that covers it.
    using Covered = std::function<void(qsizetype index, qint32 screen, qsizetype cover)>;
    void report(const Covered& covered);
    static SetFinding finding(qsizetype index, qint32 screen, qsizetype cover);

    // Cells and entries of the largest grid the last report built: what its memory follows.
    qsizetype largestGrid() const { return biggestGrid; }

    // The notes of one screen, one after the other in `entries` and `opaque`.
    struct ScreenNotes {
        qint32 screen;
        std::size_t begin;
        std::size_t end;
    };

private:
    void groupByScreen(std::vector<ScreenNotes>& screens);
    void findCovered(const ScreenNotes& screen, const CornerGrid::Coverers& persistent,
                     const Covered& covered);

    // What the search reads of a control, copied once: the records lie scattered on the heap,
    // and the persistent controls are looked at again for every screen. Side by side, so that
    // a screen's controls are its queries and, those opaque, its coverers, with nothing copied
    // when the set's screens follow each other.
    std::vector<CornerGrid::Entry> entries;
    std::vector<quint8> opaque;
    std::vector<qint32> screenOf;
    bool screensInOrder = true;
    // Kept from screen to screen, so that many small screens cost little.
    CornerGrid grid;
    std::vector<qsizetype> covers;
    qsizetype biggestGrid = 0;
};

} // namespace ovra
