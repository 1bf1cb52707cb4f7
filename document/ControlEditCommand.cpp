/*
 * Wraps a ControlEdit as a QUndoCommand that hands the difference to the document, forwards on
 * redo and backwards on undo, and folds in later steps of the same burst.
 */
#include "ControlEditCommand.h"

#include "ScreenSetDocument.h"

namespace ovra {

ControlEditCommand::ControlEditCommand(ScreenSetDocument& document, const QString& name,
                                       ControlEdit edit, quint64 burst)
    : QUndoCommand(name), document(document), difference(std::move(edit)), burst(burst) {}

void ControlEditCommand::redo() {
    document.apply(difference, true);
}

void ControlEditCommand::undo() {
    document.apply(difference, false);
}

bool ControlEditCommand::mergeWith(const QUndoCommand* other) {
    const auto* later = static_cast<const ControlEditCommand*>(other);
    // Example: two arrow-key moves of one control under burst 7 fold together. A zero burst never
    // gets here, because its id of -1 turns merging off.
    if (later->burst != burst || !difference.sameShapeAs(later->difference))
        return false;
    difference.absorb(later->difference);
    return true;
}

} // namespace ovra
