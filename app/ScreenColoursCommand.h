#pragma once

#include "ScreenColours.h"

#include <QUndoCommand>

#include <functional>

namespace ovra {

// The screen colours as one undo step. Pushed after the dialog changed them, so its first
// redo does nothing.
class ScreenColoursCommand : public QUndoCommand {
public:
    ScreenColoursCommand(const QString& name, ScreenColours& colours, const ScreenColours& before,
                         std::function<void()> repaint);

    void redo() override;
    void undo() override;

private:
    ScreenColours& colours;
    ScreenColours before;
    ScreenColours after;
    std::function<void()> repaint;
    bool made = true;
};

} // namespace ovra
