// Copy, cut and paste of ControlSet: the clipboard holds record copies inside the program.
#include "ControlSet.h"

#include "Placement.h"
#include "PreviewProvider.h"

namespace ovra {

void ControlSet::copySelection() {
    clipboardList.clear();
    for (const ControlRecord* member : selection.members()) {
        auto copy = std::make_unique<ControlRecord>();
        copy->copyPropertiesFrom(*member);
        copy->rect = member->rect;
        clipboardList.push_back(std::move(copy));
    }
}

void ControlSet::cutSelection() {
    copySelection();
    deleteSelection();
}

void ControlSet::paste(PreviewProvider& previews, bool offset) {
    clearSelection();
    for (const auto& record : clipboardList) {
        if (offset)
            record->rect = record->rect.translated(20, 10);
        record->screenNumber = currentScreen;
    }
    ControlList pasted = std::move(clipboardList);
    clipboardList.clear();
    for (auto& record : pasted) {
        if (!createStoredPreview(previews, *record))
            continue; // kinds without a preview are dropped
        ControlRecord* added = &append(std::move(record));
        addToSelection(added);
    }
    copySelection(); // the clipboard holds fresh copies, already shifted
}

} // namespace ovra
