#include "ScreenColoursCommand.h"

#include "ScreenSetDocument.h"

namespace ovra {

ScreenColoursCommand::ScreenColoursCommand(ScreenSetDocument& document, const QString& name,
                                           const ScreenColours& before, const ScreenColours& after)
    : QUndoCommand(name), document(document), before(before), after(after) {}

void ScreenColoursCommand::redo() {
    document.applyColours(after);
}

void ScreenColoursCommand::undo() {
    document.applyColours(before);
}

} // namespace ovra
