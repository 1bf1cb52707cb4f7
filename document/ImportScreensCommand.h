#pragma once

#include "ControlEdit.h"

#include <QUndoCommand>

#include <vector>

namespace ovra {

class ScreenSetDocument;

// Screens taken from another set as one undo step: the controls of the screens they replace
// leave, and the imported controls are appended, so that on a screen they merge into they lie
// on top of what was there.
class ImportScreensCommand : public QUndoCommand {
public:
    struct Import {
        // Screens here whose own controls go first.
        std::vector<qint32> replacedScreens;
        // Each already numbered for the screen it goes to, in stacking order.
        std::vector<ControlRecord> controls;
    };

    ImportScreensCommand(ScreenSetDocument& document, const QString& name, Import import);

    void redo() override;
    void undo() override;

    // The ids the imported controls have in the document.
    const std::vector<ControlId>& importedIds() const { return imported; }
    // Whether the step changes anything at all.
    bool isEmpty() const { return difference.isEmpty(); }

private:
    void removeReplaced(const std::vector<qint32>& screens);
    void appendImported(std::vector<ControlRecord> controls);

    ScreenSetDocument& document;
    ControlEdit difference;
    std::vector<ControlId> imported;
};

} // namespace ovra
