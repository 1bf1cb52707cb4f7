/*
 * Turns pointer and key input on the design surface into selection changes and document commands.
 * Hit tests read cached lists of the controls shown on the current screen; findShownControls
 * builds these lists for a given document revision and screen. followChanged patches the lists in
 * place when changed controls stay where they were shown, and drops them otherwise. clickAt
 * selects and tells the view whether to drag the group, resize one control or draw a rubber band;
 * the view then ends that gesture with finishGroupDrag, resizeControl or finishRubberBand.
 * Arrow-key moves and resizes pass a shared burst number to the document, and burstRepaintAsked
 * limits nudges to one repaint request per burst.
 */
#include "ScreenEditor.h"

#include <algorithm>

namespace ovra {

// The editing state forgets removed controls itself; a latch taken for them goes too.
ScreenEditor::ScreenEditor(ScreenSetDocument& document, const KindFacts& kinds)
    : document(document), kinds(kinds) {
    forgetRemoved = QObject::connect(&document, &ScreenSetDocument::controlsRemoving,
                                     [this] { burstRepaintAsked = false; });
    forgetAll = QObject::connect(&document, &ScreenSetDocument::controlsReset,
                                 [this] { burstRepaintAsked = false; });
    followChanges =
        QObject::connect(&document, &ScreenSetDocument::controlsChanged,
                         [this](const std::vector<ControlId>& ids) { followChanged(ids); });
}

// The lambdas capture `this` and were connected without a context object, so they would keep being
// called after the editor is gone unless disconnected here.
ScreenEditor::~ScreenEditor() {
    QObject::disconnect(forgetRemoved);
    QObject::disconnect(forgetAll);
    QObject::disconnect(followChanges);
}

bool ScreenEditor::isShown(const ControlRecord& record) const {
    return kinds.isKnown(record.kind) && isVisibleOnCurrentScreen(record);
}

void ScreenEditor::findShownControls() const {
    // The lists stay valid while both revision and screen match; any other pair rebuilds both
    // lists, the id map and the locked count together so they agree.
    const std::pair<quint64, qint32> wanted{document.revision(), currentScreen()};
    if (shownFoundFor == wanted)
        return;
    onScreen.clear();
    persistent.clear();
    shownEntries.clear();
    lockedShown = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const ControlRecord& record = document.at(i);
        if (!isVisibleOnCurrentScreen(record))
            continue;
        // Visible but not editable leaves only screen number 0 with another screen current: those
        // go to the persistent list. Kinds are not checked here.
        const bool always = !isEditableOnCurrentScreen(record);
        std::vector<OnScreen>& list = always ? persistent : onScreen;
        // The map holds which list and which index, so followChanged reaches an entry without
        // searching.
        shownEntries[document.idAt(i)] = {always, list.size()};
        list.push_back({i, record.rect, record.locked});
        lockedShown += record.locked ? 1 : 0;
    }
    shownFoundFor = wanted;
}

void ScreenEditor::followChanged(const std::vector<ControlId>& ids) {
    if (shownFoundFor != std::pair{document.revision(), currentScreen()})
        return; // found again when next asked for
    for (const ControlId id : ids) {
        const ControlRecord* record = document.find(id);
        const auto entry = shownEntries.find(id);
        const bool shownNow = record && isVisibleOnCurrentScreen(*record);
        if (entry == shownEntries.end() && !shownNow)
            continue;
        // Appearing, disappearing or crossing between the two lists would shift indices, so the
        // cache is dropped and rebuilt on the next read; the rest of `ids` needs no patching then.
        if (entry == shownEntries.end() || !shownNow ||
            entry->second.first != !isEditableOnCurrentScreen(*record)) {
            shownFoundFor.reset();
            return;
        }
        auto& [always, index] = entry->second;
        OnScreen& shown = (always ? persistent : onScreen)[index];
        shown.rect = record->rect;
        // The count moves only on a real flip of the lock.
        if (shown.locked != record->locked) {
            shown.locked = record->locked;
            shown.locked ? ++lockedShown : --lockedShown;
        }
    }
}

const std::vector<ScreenEditor::OnScreen>& ScreenEditor::currentScreenControls() const {
    findShownControls();
    return onScreen;
}

const std::vector<ScreenEditor::OnScreen>& ScreenEditor::persistentControls() const {
    findShownControls();
    return persistent;
}

// Selecting a locked control only takes the reference mark away.
void ScreenEditor::selectControl(ControlId control) {
    const ControlRecord* record = document.find(control);
    // A control missing from the document is handled like a locked one: only the mark goes.
    state.changeSelection([&](Selection& selection) {
        selection.dropMark();
        if (record && !record->locked)
            selection.add(control);
    });
    // Adding a member clears the latch, so the next arrow press asks for its repaint.
    if (record && !record->locked)
        burstRepaintAsked = false;
}

bool ScreenEditor::addToSelection(ControlId control) {
    // True whenever selectControl is called, a locked control included.
    if (isSelected(control))
        return false;
    selectControl(control);
    return true;
}

bool ScreenEditor::deselectControl(ControlId control) {
    burstRepaintAsked = false;
    bool removed = false;
    state.changeSelection([&](Selection& selection) { removed = selection.remove(control); });
    return removed;
}

Rect ScreenEditor::selectionBounds() const {
    // Needs a non-empty selection whose members all exist. Edges are taken as stored, not
    // normalized: members {0, 0, 10, 10} and {5, 5, 30, 20} give {0, 0, 30, 20}.
    Rect bounds = recordOf(selection().members().front()).rect;
    for (const ControlId member : selection().members()) {
        const Rect& rect = recordOf(member).rect;
        bounds.left = std::min(bounds.left, rect.left);
        bounds.top = std::min(bounds.top, rect.top);
        bounds.right = std::max(bounds.right, rect.right);
        bounds.bottom = std::max(bounds.bottom, rect.bottom);
    }
    return bounds;
}

ScreenEditor::Hit ScreenEditor::hitTest(const QPointF& point, qreal handleSize) const {
    Hit best;
    // A 100 by 50 control (area 5,000) loses to a 20 by 20 one (400) wherever they overlap,
    // whichever lies on top.
    qint64 smallestArea = 1000000;
    const std::vector<OnScreen>& controls = currentScreenControls();
    for (auto at = controls.rbegin(); at != controls.rend(); ++at) {
        if (!RectTracker::isNear(at->rect, point, handleSize))
            continue;
        const RectTracker::Hit code = RectTracker::hitTest(at->rect, point, handleSize);
        if (code == RectTracker::Hit::Nothing)
            continue;
        const qint64 area = at->rect.area();
        if (area < smallestArea) {
            smallestArea = area;
            best = {document.idAt(at->position), code};
        }
    }
    return best;
}

ControlId ScreenEditor::controlWithBodyAt(const QPointF& point, qreal handleSize) const {
    ControlId chosen = 0;
    qint64 smallestArea = 1000000;
    const std::vector<OnScreen>& controls = currentScreenControls();
    for (auto at = controls.rbegin(); at != controls.rend(); ++at) {
        // Unlike hitTest, handles do not count: only a Body result is a candidate; the area rule
        // is the same.
        if (RectTracker::hitTest(at->rect, point, handleSize) != RectTracker::Hit::Body)
            continue;
        const qint64 area = at->rect.area();
        if (area < smallestArea) {
            smallestArea = area;
            chosen = document.idAt(at->position);
        }
    }
    return chosen;
}

ScreenEditor::Click ScreenEditor::clickAt(const QPointF& point, Qt::KeyboardModifiers modifiers,
                                          bool rubberBandAllowed, qreal handleSize) {
    const EditingState::Batch oneAnnouncement(state);
    const Hit hit = hitTest(point, handleSize);
    Click click;
    // Control 0 means nothing was hit. Ctrl or Shift on empty space leaves the selection as it is.
    if (hit.control == 0) {
        if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))
            return click;
        clearSelection();
        if (rubberBandAllowed)
            click.then = Click::Then::RubberBand;
        return click;
    }
    const ControlId control = hit.control;
    click.hit = true;
    if (modifiers & Qt::ControlModifier) {
        if (isSelected(control))
            deselectControl(control);
        else
            selectControl(control);
        return click;
    }
    if (modifiers & Qt::ShiftModifier) {
        if (!isSelected(control))
            selectControl(control);
        return click;
    }
    // A plain click on a selected member keeps the whole selection, so a group can be dragged by
    // any member.
    if (!isSelected(control)) {
        clearSelection();
        selectControl(control);
    }
    const ControlRecord& record = recordOf(control);
    // The result is reset whole, so the caller gets `hit` false as well.
    if (record.locked)
        return Click{}; // a locked control neither moves nor resizes
    if (hit.code == RectTracker::Hit::Body) {
        click.then = Click::Then::DragGroup;
        // The control is selected and unlocked by now, so the selection is not empty.
        click.start = selectionBounds();
    } else {
        click.then = Click::Then::Resize;
        click.control = control;
        click.handle = hit.code;
        // Resizing starts from the control's stored rectangle, not normalized.
        click.start = record.rect;
    }
    return click;
}

bool ScreenEditor::changeSelection(const QString& name,
                                   const ScreenSetDocument::ValueChange& change, quint64 burst) {
    return document.changeControls(name, selection().members(), change, burst);
}

bool ScreenEditor::finishGroupDrag(const QString& name, const Rect& start, const Rect& end) {
    // Only the top-left shift counts, in qint64: start.left 10 and end.left 35 give dx 25 for
    // every member.
    const qint64 dx = qint64(end.left) - start.left;
    const qint64 dy = qint64(end.top) - start.top;
    return changeSelection(name, [&](std::vector<ControlRecord>& values) {
        for (ControlRecord& value : values) {
            // Members not shown now, on another screen or of an unknown kind, stay where they are.
            if (isShown(value))
                value.rect = value.rect.translated(dx, dy);
        }
    });
}

bool ScreenEditor::resizeControl(const QString& name, ControlId control, const Rect& rect) {
    return document.changeControls(name, {control}, [&](std::vector<ControlRecord>& values) {
        for (ControlRecord& value : values)
            value.rect = rect;
    });
}

void ScreenEditor::finishRubberBand(const Rect& band) {
    const EditingState::Batch oneAnnouncement(state);
    const Rect normalized = band.normalized();
    const std::vector<OnScreen>& controls = currentScreenControls();
    for (auto at = controls.rbegin(); at != controls.rend(); ++at) {
        // Controls with empty rectangles never join; locked ones reach addToSelection but
        // selectControl adds none of them.
        if (!at->rect.isEmpty() && normalized.contains(at->rect))
            addToSelection(document.idAt(at->position));
    }
}

std::optional<RectTracker::Hit> ScreenEditor::trackerHitAt(const QPointF& point,
                                                           qreal handleSize) const {
    std::optional<RectTracker::Hit> shown;
    // No early exit: the last control in stacking order that offers a hit is what remains.
    for (const OnScreen& control : currentScreenControls()) {
        const RectTracker::Hit code = RectTracker::hitTest(control.rect, point, handleSize);
        if (code != RectTracker::Hit::Nothing)
            shown = code;
    }
    return shown;
}

bool ScreenEditor::nudgeSelection(const QString& name, qint64 dx, qint64 dy) {
    bool repaint = false;
    changeSelection(
        name,
        [&](std::vector<ControlRecord>& values) {
            for (ControlRecord& value : values) {
                // Members after the first locked one keep their place; those before it are already
                // moved.
                if (value.locked)
                    break;
                // Only the first member moved in a burst sets `repaint`; later presses of that
                // burst return false.
                if (!burstRepaintAsked) {
                    burstRepaintAsked = true;
                    repaint = true;
                }
                value.rect = value.rect.translated(dx, dy);
            }
        },
        nudgeBurst);
    // The result of changeSelection is not used; the caller learns only whether to repaint.
    return repaint;
}

bool ScreenEditor::resizeSelection(const QString& name, qint64 dw, qint64 dh) {
    bool repaint = false;
    changeSelection(
        name,
        [&](std::vector<ControlRecord>& values) {
            for (ControlRecord& value : values) {
                // Unlike nudging, a locked or hidden member is skipped and the rest still resize.
                if (value.locked || !isShown(value))
                    continue;
                const Rect n = value.rect.normalized();
                // Never under 1, with the top-left corner kept: a 20-wide control with dw -30
                // gives max(1, -10) = 1.
                const qint64 width = std::max<qint64>(1, n.width() + dw);
                const qint64 height = std::max<qint64>(1, n.height() + dh);
                value.rect =
                    Rect{n.left, n.top, clampToInt32(n.left + width), clampToInt32(n.top + height)};
                // There is no latch here: every press that resized something asks for a repaint.
                repaint = true;
            }
        },
        nudgeBurst);
    return repaint;
}

} // namespace ovra
