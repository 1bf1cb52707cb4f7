/*
 * Builds the single difference an import applies. Each control on a replaced screen is listed as
 * removed at its current place. Each imported control is listed as inserted after the staying
 * ones, with a fresh id from the document. Burst 0 keeps the step from merging.
 */
#include "ImportScreensCommand.h"

#include "ScreenSetDocument.h"

#include <algorithm>

namespace ovra {

ImportScreensCommand::ImportScreensCommand(ScreenSetDocument& document, const QString& name,
                                           Import import)
    : ControlEditCommand(document, name, differenceFor(document, std::move(import)), 0) {}

// The document removes before it inserts, so the arrivals' places count without the leavers.
ControlEdit ImportScreensCommand::differenceFor(ScreenSetDocument& document, Import import) {
    ControlEdit difference;
    const std::vector<qint32>& screens = import.replacedScreens;
    // Walking the places upward keeps removed ascending, as ControlEdit requires.
    for (std::size_t i = 0; i < document.size(); ++i) {
        const ControlRecord& record = document.at(i);
        if (std::ranges::find(screens, record.screenNumber) != screens.end())
            difference.removed.push_back({int(i), document.idAt(i), record});
    }
    // Example: 10 controls with 3 leaving put the first arrival at place 7.
    int index = int(document.size() - difference.removed.size());
    difference.inserted.reserve(import.controls.size());
    for (ControlRecord& value : import.controls)
        difference.inserted.push_back({index++, document.newId(), std::move(value)});
    return difference;
}

std::vector<ControlId> ImportScreensCommand::importedIds() const {
    std::vector<ControlId> ids;
    ids.reserve(edit().inserted.size());
    for (const ControlEdit::Placed& placed : edit().inserted)
        ids.push_back(placed.id);
    return ids;
}

} // namespace ovra
