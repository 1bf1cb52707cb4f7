#pragma once

#include "ControlEditCommand.h"

#include <vector>

namespace ovra {

class ScreenSetDocument;

// Screens taken from another set as one undo step: the controls of the screens they replace
// leave, and the imported controls are appended, so that on a screen they merge into they lie
// on top of what was there.
class ImportScreensCommand : public ControlEditCommand {
public:
    struct Import {
        // Screens here whose own controls go first.
        std::vector<qint32> replacedScreens;
        // Each already numbered for the screen it goes to, in stacking order.
        std::vector<ControlRecord> controls;
    };

    ImportScreensCommand(ScreenSetDocument& document, const QString& name, Import import);

    // The ids the imported controls have in the document.
    std::vector<ControlId> importedIds() const;
    // Whether the step changes anything at all.
    bool isEmpty() const { return edit().isEmpty(); }

private:
    static ControlEdit differenceFor(ScreenSetDocument& document, Import import);
};

} // namespace ovra
