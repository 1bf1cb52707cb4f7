#include "ScreenColoursCommand.h"

namespace ovra {

ScreenColoursCommand::ScreenColoursCommand(const QString& name, ScreenColours& colours,
                                           const ScreenColours& before,
                                           std::function<void()> repaint)
    : QUndoCommand(name), colours(colours), before(before), after(colours),
      repaint(std::move(repaint)) {}

void ScreenColoursCommand::redo() {
    if (made) {
        made = false;
        return;
    }
    colours = after;
    repaint();
}

void ScreenColoursCommand::undo() {
    colours = before;
    repaint();
}

} // namespace ovra
