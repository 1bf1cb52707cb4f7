#pragma once

#include "ScreenColours.h"

#include <QUndoCommand>

namespace ovra {

class ScreenSetDocument;

// The ten screen colours as one undo step.
class ScreenColoursCommand : public QUndoCommand {
public:
    ScreenColoursCommand(ScreenSetDocument& document, const QString& name,
                         const ScreenColours& before, const ScreenColours& after);

    void redo() override;
    void undo() override;

private:
    ScreenSetDocument& document;
    ScreenColours before;
    ScreenColours after;
};

} // namespace ovra
