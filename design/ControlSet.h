#pragma once

#include "ControlList.h"

#include <vector>

namespace ovra {

class PreviewProvider;

// The controls of the open screen set and what is done to them as plain logic: the lists, the
// screen being designed, the selection and the visibility rule. Knows no widgets.
class ControlSet {
public:
    ControlSet() = default;
    ~ControlSet();
    ControlSet(const ControlSet&) = delete;
    ControlSet& operator=(const ControlSet&) = delete;

    ControlList controlList;
    std::vector<ControlRecord*> selectionList;
    ControlList clipboardList;
    qint32 currentScreen = 1;
    bool moveLatch = false;

    // Shown when it belongs to the screen being designed or to the persistent controls.
    bool isVisibleOnCurrentScreen(const ControlRecord& record) const {
        return record.screenNumber == currentScreen || record.screenNumber == 0;
    }
    // Only controls of the screen being designed can be hit, tracked or banded.
    bool isEditableOnCurrentScreen(const ControlRecord& record) const {
        return record.screenNumber == currentScreen;
    }

    bool isSelected(const ControlRecord* record) const;
    void selectControl(ControlRecord* record);
    bool addToSelection(ControlRecord* record);
    bool deselectControl(ControlRecord* record);
    void clearSelection();

    // The previews of bitmap pictures first, then the others, shown or hidden by the rule.
    void applyPageVisibility();
    // A preview for every record by its kind, with what the record stores.
    void rebuildPreviews(PreviewProvider& previews);

    // Destroys every record with its preview; the clipboard is kept.
    void removeAllControls();
    ControlRecord& append(std::unique_ptr<ControlRecord> record);
};

} // namespace ovra
