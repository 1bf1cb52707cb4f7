#pragma once

#include "ControlEdit.h"

#include <QUndoCommand>

namespace ovra {

class ControlSet;

// One undo step of the design surface. It is pushed after its edit has been made, so its
// first redo does nothing; later ones apply the recorded difference again.
class ControlEditCommand : public QUndoCommand {
public:
    // A non-zero burst lets the following step of the same burst and shape fold in.
    ControlEditCommand(ControlSet& controls, const QString& name, ControlEdit edit, quint64 burst);

    void redo() override;
    void undo() override;
    int id() const override { return burst != 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    ControlSet& controls;
    ControlEdit difference;
    quint64 burst;
    bool made = true;
};

} // namespace ovra
