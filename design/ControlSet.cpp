#include "ControlSet.h"

#include "ControlKind.h"
#include "Placement.h"
#include "PreviewProvider.h"

#include <algorithm>

namespace ovra {

ControlSet::~ControlSet() {
    clipboardList.clear();
    removeAllControls();
}

bool ControlSet::isSelected(const ControlRecord* record) const {
    return std::find(selectionList.rbegin(), selectionList.rend(), record) !=
           selectionList.rend();
}

void ControlSet::selectControl(ControlRecord* record) {
    for (ControlRecord* member : selectionList)
        member->lastSelected = 0;
    if (record->locked)
        return;
    selectionList.push_back(record);
    record->selected = 1;
    record->lastSelected = 1;
    moveLatch = false;
}

bool ControlSet::addToSelection(ControlRecord* record) {
    if (isSelected(record))
        return false;
    selectControl(record);
    return true;
}

bool ControlSet::deselectControl(ControlRecord* record) {
    moveLatch = false;
    const auto found = std::find(selectionList.begin(), selectionList.end(), record);
    if (found == selectionList.end())
        return false;
    selectionList.erase(found);
    for (ControlRecord* member : selectionList)
        member->lastSelected = 0;
    record->selected = 0;
    record->lastSelected = 0;
    return true;
}

void ControlSet::clearSelection() {
    for (const auto& record : controlList) {
        record->selected = 0;
        record->lastSelected = 0;
    }
    selectionList.clear();
}

void ControlSet::applyPageVisibility() {
    for (const bool bitmapPictures : {true, false}) {
        for (const auto& record : controlList) {
            if ((record->kind == ControlKind::BitmapPicture) != bitmapPictures || !record->preview)
                continue;
            record->preview->setVisible(isVisibleOnCurrentScreen(*record));
        }
    }
}

void ControlSet::rebuildPreviews(PreviewProvider& previews) {
    for (const auto& record : controlList) {
        const int code = Placement::factoryCodeForKind(record->kind);
        if (code == 0)
            continue;
        previews.createPreview(*record, code, false, Rect{});
        previews.applyStoredProperties(*record);
    }
}

void ControlSet::removeAllControls() {
    selectionList.clear();
    controlList.clear();
}

ControlRecord& ControlSet::append(std::unique_ptr<ControlRecord> record) {
    controlList.push_back(std::move(record));
    return *controlList.back();
}

} // namespace ovra
