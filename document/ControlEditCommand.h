#pragma once

#include "ControlEdit.h"

#include <QUndoCommand>

namespace ovra {

class ScreenSetDocument;

// One undo step on the controls: a recorded difference, applied forwards by redo and
// backwards by undo.
class ControlEditCommand : public QUndoCommand {
public:
    // A non-zero burst lets the following step of the same burst and shape fold in.
    ControlEditCommand(ScreenSetDocument& document, const QString& name, ControlEdit edit,
                       quint64 burst);

    void redo() override;
    void undo() override;
    int id() const override { return burst != 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override;

    const ControlEdit& edit() const { return difference; }

private:
    ScreenSetDocument& document;
    ControlEdit difference;
    quint64 burst;
};

} // namespace ovra
