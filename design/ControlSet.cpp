/*
 * Owns a screen set's records in drawing order, with their previews keyed by record address, the
 * selection, the id maps and the undo stack. Selection and editing work on record pointers:
 * clickAt hit-tests from the front and decides what a press starts, then finishGroupDrag,
 * finishRubberBand or nudgeSelection moves or selects. Whatever holds record pointers is emptied
 * before controlList frees the records, the order that eraseControls and removeAllControls follow.
 */
#include "ControlSet.h"

#include "ControlKind.h"
#include "Placement.h"
#include "PreviewProvider.h"
#include "RectTracker.h"

#include <algorithm>

namespace ovra {

ControlSet::~ControlSet() {
    // The clipboard is emptied before the controls; removeAllControls leaves it as it is.
    clipboardList.clear();
    removeAllControls();
}

PreviewHandle* ControlSet::previewOf(const ControlRecord& record) const {
    const auto found = previews.find(&record);
    return found == previews.end() ? nullptr : found->second.get();
}

// A null preview removes the record's entry, so no earlier preview stays attached.
void ControlSet::attachPreview(const ControlRecord& record,
                               std::unique_ptr<PreviewHandle> preview) {
    if (preview)
        previews[&record] = std::move(preview);
    else
        previews.erase(&record);
}

bool ControlSet::createStoredPreview(PreviewProvider& provider, ControlRecord& record) {
    const int code = Placement::factoryCodeForKind(record.kind);
    // Kinds whose factory code is 0 get no preview.
    if (code == 0)
        return false;
    // Created without a border and with an empty rect; the record's stored properties are applied
    // to it afterwards.
    std::unique_ptr<PreviewHandle> preview = provider.createPreview(record, code, false, Rect{});
    if (!preview)
        return false;
    provider.applyStoredProperties(record, *preview);
    attachPreview(record, std::move(preview));
    return true;
}

// A preview draws its record: it goes first. Previews go from the last: the scene finds a
// removed item without a search when it is its last one, so 10,000 take milliseconds, not seconds.
void ControlSet::eraseControls(const std::unordered_set<const ControlRecord*>& doomed) {
    for (auto it = controlList.rbegin(); it != controlList.rend(); ++it) {
        if (doomed.contains(it->get()))
            previews.erase(it->get());
    }
    for (const ControlRecord* record : doomed) {
        // ids leads from a record to its key in records; both entries go together, and a record
        // absent from ids is skipped.
        if (const auto found = ids.find(record); found != ids.end()) {
            records.erase(found->second);
            ids.erase(found);
        }
    }
    std::erase_if(controlList, [&](const auto& record) { return doomed.contains(record.get()); });
}

bool ControlSet::isSelected(const ControlRecord* record) const {
    return selection.contains(record);
}

// Selecting a locked control only takes the reference mark away.
void ControlSet::selectControl(ControlRecord* record) {
    selection.dropMark();
    if (record->locked)
        return;
    selection.add(record);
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
    return selection.remove(record);
}

void ControlSet::clearSelection() {
    selection.clear();
}

Rect ControlSet::selectionBounds() const {
    // The selection must not be empty, since its first member seeds the bounds.
    Rect bounds = selection.members().front()->rect;
    for (const ControlRecord* member : selection.members()) {
        bounds.left = std::min(bounds.left, member->rect.left);
        bounds.top = std::min(bounds.top, member->rect.top);
        bounds.right = std::max(bounds.right, member->rect.right);
        bounds.bottom = std::max(bounds.bottom, member->rect.bottom);
    }
    return bounds;
}

void ControlSet::setControlRect(ControlRecord& record, const Rect& rect) {
    PreviewHandle* preview = previewOf(record);
    // Controls that are hidden or have no preview keep their rect, record included.
    if (!preview || !preview->isVisible())
        return;
    record.rect = rect;
    preview->moveTo(rect);
}

ControlSet::Hit ControlSet::hitTest(const QPointF& point, qreal handleSize) const {
    Hit best;
    // Controls at the end of the list, drawn last, are tried first, and the smallest hit area
    // wins; on equal areas the first one met stays, because only a strictly smaller area replaces
    // it.
    qint64 smallestArea = 1000000;
    for (auto it = controlList.rbegin(); it != controlList.rend(); ++it) {
        ControlRecord& record = **it;
        if (!RectTracker::isNear(record.rect, point, handleSize) ||
            !isEditableOnCurrentScreen(record))
            continue;
        const int code = RectTracker::hitTest(record.rect, point, handleSize);
        if (code == RectTracker::hitNothing)
            continue;
        const qint64 area = record.rect.area();
        if (area < smallestArea) {
            smallestArea = area;
            best = {&record, code};
        }
    }
    return best;
}

ControlSet::Click ControlSet::clickAt(const QPointF& point, int keyFlags, bool rubberBandAllowed,
                                      qreal handleSize) {
    const Hit hit = hitTest(point, handleSize);
    Click click;
    if (!hit.record) {
        // With Ctrl or Shift held, a press on empty space keeps the selection and starts nothing.
        if (keyFlags & (controlKeyFlag | shiftKeyFlag))
            return click;
        clearSelection();
        if (rubberBandAllowed)
            click.then = Click::Then::RubberBand;
        return click;
    }
    ControlRecord* record = hit.record;
    click.hit = true;
    // Ctrl toggles the control in the selection and Shift only adds it; neither starts a drag or
    // resize.
    if (keyFlags & controlKeyFlag) {
        if (isSelected(record))
            deselectControl(record);
        else
            selectControl(record);
        return click;
    }
    if (keyFlags & shiftKeyFlag) {
        if (!isSelected(record))
            selectControl(record);
        return click;
    }
    if (!isSelected(record)) {
        clearSelection();
        selectControl(record);
    }
    // selectControl on a locked control only drops the mark, so a plain click on an unselected
    // locked control leaves nothing selected and reports no hit.
    if (record->locked)
        return Click{}; // a locked control neither moves nor resizes, nor counts as an edit
    if (hit.code == RectTracker::hitMiddle) {
        click.then = Click::Then::DragGroup;
        // A hit in the middle drags the whole selection, tracked by its bounding box.
        click.start = selectionBounds();
    } else {
        click.then = Click::Then::Resize;
        click.record = record;
        click.handle = hit.code;
        click.start = record->rect;
    }
    return click;
}

void ControlSet::finishGroupDrag(const Rect& start, const Rect& end) {
    // The offset is taken in 64 bits so the difference of two int32 corners cannot overflow; a
    // start left of 100 and an end left of 130 move every member 30 to the right.
    const qint64 dx = qint64(end.left) - start.left;
    const qint64 dy = qint64(end.top) - start.top;
    const auto& members = selection.members();
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        setControlRect(**it, (*it)->rect.translated(dx, dy));
}

void ControlSet::finishRubberBand(const Rect& band) {
    // Normalized so a band dragged up or to the left selects like one dragged down and right; only
    // non-empty rectangles lying wholly inside it are taken, and addToSelection skips those
    // already selected.
    const Rect normalized = band.normalized();
    for (auto it = controlList.rbegin(); it != controlList.rend(); ++it) {
        ControlRecord* record = it->get();
        if (isEditableOnCurrentScreen(*record) && !record->rect.isEmpty() &&
            normalized.contains(record->rect))
            addToSelection(record);
    }
}

std::optional<int> ControlSet::setTrackerCursor(const QPointF& point, qreal handleSize) const {
    std::optional<int> shown;
    // The list is walked in drawing order and each hit overwrites the last, so the code comes from
    // the front-most editable control under the point; nothing when none is hit.
    for (const auto& record : controlList) {
        if (!isEditableOnCurrentScreen(*record))
            continue;
        const int code = RectTracker::hitTest(record->rect, point, handleSize);
        if (code != RectTracker::hitNothing)
            shown = code;
    }
    return shown;
}

bool ControlSet::nudgeSelection(qint64 dx, qint64 dy) {
    bool repaint = false;
    for (ControlRecord* member : selection.members()) {
        if (member->locked)
            break;
        // selectControl and deselectControl reset moveLatch, so only the first nudge after a
        // selection change returns true; later nudges in a row return false.
        if (!moveLatch) {
            moveLatch = true;
            repaint = true;
        }
        member->rect = member->rect.translated(dx, dy);
        if (PreviewHandle* preview = previewOf(*member))
            preview->moveTo(member->rect);
    }
    return repaint;
}

int ControlSet::unlockVisibleControls() {
    int count = 0;
    for (const auto& record : controlList) {
        if (isVisibleOnCurrentScreen(*record) && record->locked) {
            record->locked = false;
            ++count;
        }
    }
    return count;
}

bool ControlSet::hasLockedVisibleControl() const {
    return std::any_of(controlList.begin(), controlList.end(), [this](const auto& record) {
        return isVisibleOnCurrentScreen(*record) && record->locked;
    });
}

int ControlSet::lockSelection() {
    int count = 0;
    for (ControlRecord* member : selection.members()) {
        if (!member->locked) {
            member->locked = true;
            ++count;
        }
    }
    // Locked controls cannot be selected, so once any are locked the selection is emptied.
    if (count > 0)
        clearSelection();
    return count;
}

// Controls beyond the right or bottom of a 1024 x 800 screen come back in a cascade from (30, 30).
int ControlSet::retrieveOffScreenControls() {
    // place rises by 10 before each use, so the first control brought back goes to (30, 30), the
    // second to (40, 40), each keeping its width and height.
    qint64 place = 20;
    int count = 0;
    for (const auto& record : controlList) {
        if (!isVisibleOnCurrentScreen(*record))
            continue;
        // A control counts as on screen when its right edge is at most 1023 and its bottom at most
        // 799.
        if (record->rect.right <= 1023 && record->rect.bottom <= 799)
            continue;
        place += 10;
        const qint32 corner = clampToInt32(place);
        record->rect = Rect::fromSize(corner, corner, record->rect.width(), record->rect.height());
        if (PreviewHandle* preview = previewOf(*record))
            preview->moveTo(record->rect);
        ++count;
    }
    return count;
}

void ControlSet::applyPageVisibility() {
    // Two passes: bitmap pictures get their visibility first, then every other kind.
    for (const bool bitmapPictures : {true, false}) {
        for (const auto& record : controlList) {
            PreviewHandle* preview = previewOf(*record);
            if ((record->kind == ControlKind::BitmapPicture) != bitmapPictures || !preview)
                continue;
            preview->setVisible(isVisibleOnCurrentScreen(*record));
        }
    }
}

void ControlSet::rebuildPreviews(PreviewProvider& provider) {
    // Records whose kind has no preview, or whose preview cannot be made, stay without one.
    for (const auto& record : controlList)
        createStoredPreview(provider, *record);
}

void ControlSet::removeAllControls() {
    // The selection, previews, ids, records and undo steps are emptied before controlList frees
    // the records.
    selection.clear();
    previews.clear();
    ids.clear();
    records.clear();
    undoStack.clear();
    controlList.clear();
}

ControlRecord& ControlSet::append(std::unique_ptr<ControlRecord> record) {
    // unique_ptr keeps the record's address fixed while the list grows, and previews and the
    // selection key on that address.
    controlList.push_back(std::move(record));
    return *controlList.back();
}

} // namespace ovra
