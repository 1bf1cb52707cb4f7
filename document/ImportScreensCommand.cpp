#include "ImportScreensCommand.h"

#include "ScreenSetDocument.h"

#include <algorithm>

namespace ovra {

ImportScreensCommand::ImportScreensCommand(ScreenSetDocument& document, const QString& name,
                                           Import import)
    : QUndoCommand(name), document(document) {
    removeReplaced(import.replacedScreens);
    appendImported(std::move(import.controls));
}

void ImportScreensCommand::removeReplaced(const std::vector<qint32>& screens) {
    if (screens.empty())
        return;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const ControlRecord& record = document.at(i);
        if (std::ranges::find(screens, record.screenNumber) != screens.end())
            difference.removed.push_back({int(i), document.idAt(i), record});
    }
}

// The document removes before it inserts, so the arrivals' places count without the leavers.
void ImportScreensCommand::appendImported(std::vector<ControlRecord> controls) {
    int index = int(document.size() - difference.removed.size());
    imported.reserve(controls.size());
    difference.inserted.reserve(controls.size());
    for (ControlRecord& value : controls) {
        const ControlId id = document.newId();
        imported.push_back(id);
        difference.inserted.push_back({index++, id, std::move(value)});
    }
}

void ImportScreensCommand::redo() {
    document.apply(difference, true);
}

void ImportScreensCommand::undo() {
    document.apply(difference, false);
}

} // namespace ovra
