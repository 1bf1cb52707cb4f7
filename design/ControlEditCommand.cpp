/*
 * Wraps a ControlEdit as an undo step on a ControlSet, applied forwards on redo and backwards on
 * undo.
 */
#include "ControlEditCommand.h"

#include "ControlSet.h"

namespace ovra {

ControlEditCommand::ControlEditCommand(ControlSet& controls, const QString& name, ControlEdit edit,
                                       quint64 burst)
    : QUndoCommand(name), controls(controls), difference(std::move(edit)), burst(burst) {}

void ControlEditCommand::redo() {
    if (made) {
        made = false;
        return;
    }
    controls.applyEdit(difference, true);
}

void ControlEditCommand::undo() {
    controls.applyEdit(difference, false);
}

bool ControlEditCommand::mergeWith(const QUndoCommand* other) {
    // QUndoStack merges only steps of equal id, and only steps with a burst report 1, so the cast
    // holds.
    const auto* later = static_cast<const ControlEditCommand*>(other);
    if (later->burst != burst || !difference.sameShapeAs(later->difference))
        return false;
    difference.absorb(later->difference);
    return true;
}

} // namespace ovra
