#pragma once

#include "ControlEdit.h"
#include "ControlList.h"
#include "PreviewHandle.h"
#include "RectTracker.h"
#include "Selection.h"

#include <QPointF>
#include <QUndoStack>

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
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
    Selection selection;
    ControlList clipboardList;

    // Every edit is one step here; the modified flag follows its clean state.
    QUndoStack undoStack;
    // Re-creates previews when an undo brings controls back.
    PreviewProvider* previewProvider = nullptr;
    // Runs after an undo or redo changed the controls, so the surface can follow.
    std::function<void()> editApplied;
    // Arrow-key presses of one burst fold into one step; a key release ends the burst.
    void endNudgeBurst() { ++nudgeBurst; }

    // A stable id for a control, kept while it lives and given back when an undo restores it.
    ControlId idOf(const ControlRecord& record) const;
    ControlRecord* findControl(ControlId id) const;

    // The values of every control before an edit, to record the edit against.
    using Snapshot = std::vector<std::pair<ControlId, ControlRecord>>;
    Snapshot snapshot() const;
    ControlEdit editSince(const Snapshot& before) const;
    // The values of some controls only, for an edit that changes nothing else (a drag, a
    // nudge, alignment): recording it then costs what those controls cost.
    Snapshot snapshotOf(const std::vector<ControlRecord*>& members) const;
    ControlEdit changesSince(const Snapshot& members) const;
    // Pushes what changed since `before` as one undo step; false when nothing changed. A
    // partial snapshot records only the fields changed in its controls.
    enum class Scope { WholeSet, SnapshotOnly };
    bool recordEdit(const QString& name, const Snapshot& before, bool nudge = false,
                    Scope scope = Scope::WholeSet);
    // Moves the controls from one side of a recorded edit to the other, previews included.
    void applyEdit(const ControlEdit& edit, bool forward);

    // The preview drawing a record, if it has one.
    PreviewHandle* previewOf(const ControlRecord& record) const;
    void attachPreview(const ControlRecord& record, std::unique_ptr<PreviewHandle> preview);
    // Previews are items of a scene: they go before the scene does.
    void dropPreviews() { previews.clear(); }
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

    // What a left click on the surface asks the view to do next.
    struct Click {
        enum class Then { Nothing, DragGroup, Resize, RubberBand };
        bool hit = false; // a control was hit; the document counts as modified
        Then then = Then::Nothing;
        ControlRecord* record = nullptr; // the control resized
        int handle = -1;
        Rect start; // the group rectangle or the rectangle resized
    };
    static constexpr int controlKeyFlag = 0x0008;
    static constexpr int shiftKeyFlag = 0x0004;

    struct Hit {
        ControlRecord* record = nullptr;
        int code = -1;
    };
    // From last to first on the current screen; the smallest area wins, later ones on a tie,
    // and a control of 1,000,000 square pixels or more is never hit. Points and handle sizes
    // are in scene units.
    Hit hitTest(const QPointF& point, qreal handleSize = RectTracker::defaultHandleSize) const;
    Click clickAt(const QPointF& point, int keyFlags, bool rubberBandAllowed,
                  qreal handleSize = RectTracker::defaultHandleSize);
    // Ends a group drag: every member moves by the group rectangle's shift.
    void finishGroupDrag(const Rect& start, const Rect& end);
    // Ends a rubber band: controls of the current screen wholly inside it join the selection.
    void finishRubberBand(const Rect& band);
    // The handle or body under the point, of the last control of the current screen offering
    // one; nothing when no control does.
    std::optional<int> setTrackerCursor(const QPointF& point,
                                        qreal handleSize = RectTracker::defaultHandleSize) const;
    // Arrow keys: moves the selection up to its first locked member. True when the view
    // should repaint once for this burst.
    bool nudgeSelection(qint64 dx, qint64 dy);

    bool isSelected(const ControlRecord* record) const;
    void selectControl(ControlRecord* record);
    bool addToSelection(ControlRecord* record);
    bool deselectControl(ControlRecord* record);
    void clearSelection();
    Rect selectionBounds() const;

    // Moves a control and its preview; a hidden preview leaves the control where it is.
    void setControlRect(ControlRecord& record, const Rect& rect);

    // Lock commands; each returns how many controls it changed.
    int unlockVisibleControls();
    bool hasLockedVisibleControl() const;
    int lockSelection();
    int retrieveOffScreenControls();

    // Arrangement relative to the last selected control.
    void alignLeft();
    void alignRight();
    void alignTop();
    void alignBottom();
    void matchHeight();
    void matchWidth();
    void spreadHorizontally();
    void spreadVertically();
    void setGroup(qint32 group);
    void deleteSelection();
    void bitmapsToTop();

    // Clipboard transfer inside the program.
    void copySelection();
    void cutSelection();
    void paste(PreviewProvider& previews, bool offset);

    // The previews of bitmap pictures first, then the others, shown or hidden by the rule.
    void applyPageVisibility();
    // A preview for every record by its kind, with what the record stores.
    void rebuildPreviews(PreviewProvider& previews);

    // Destroys every record with its preview; the clipboard is kept.
    void removeAllControls();
    ControlRecord& append(std::unique_ptr<ControlRecord> record);

private:
    // Creates a record's preview and gives it what the record stores; false for kinds that
    // have none.
    bool createStoredPreview(PreviewProvider& provider, ControlRecord& record);
    void eraseControls(const std::unordered_set<const ControlRecord*>& doomed);

    void removeForEdit(const std::vector<ControlEdit::Placed>& gone);
    void insertForEdit(const std::vector<ControlEdit::Placed>& come);
    void changeForEdit(const std::vector<ControlFields::Change>& changes, bool forward);
    void orderForEdit(const std::vector<ControlId>& order);
    void restackPreviews();

    std::unordered_map<const ControlRecord*, std::unique_ptr<PreviewHandle>> previews;
    // Ids are handed out when first asked for; the maps never outlive their records.
    mutable std::unordered_map<const ControlRecord*, ControlId> ids;
    mutable std::unordered_map<ControlId, ControlRecord*> records;
    mutable ControlId nextId = 1;
    quint64 nudgeBurst = 1;
};

} // namespace ovra
