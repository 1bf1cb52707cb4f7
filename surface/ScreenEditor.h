#pragma once

#include "Arrangement.h"
#include "EditingState.h"
#include "KindFacts.h"
#include "RectTracker.h"
#include "ScreenSetDocument.h"
#include "Selection.h"

#include <QPointF>

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ovra {

// What is done on the screen being designed: the selection, clicks, drags and arrow keys, the
// lock, arrangement and clipboard commands. Reads the document and changes it only through
// its commands, one undo step each. Knows no widgets. `kinds` tells which controls are drawn
// and edited; others are kept but never shown.
class ScreenEditor {
public:
    ScreenEditor(ScreenSetDocument& document, const KindFacts& kinds);
    ~ScreenEditor();
    ScreenEditor(const ScreenEditor&) = delete;
    ScreenEditor& operator=(const ScreenEditor&) = delete;

    ScreenSetDocument& document;
    const KindFacts& kinds;
    // The selection, the screen being designed and the clipboard, announcing their changes.
    EditingState& editingState() { return state; }
    const Selection& selection() const { return state.selection(); }
    qint32 currentScreen() const { return state.currentScreen(); }
    const std::vector<ControlRecord>& clipboard() const { return state.clipboard(); }

    // Shown when it belongs to the screen being designed or to the persistent controls.
    bool isVisibleOnCurrentScreen(const ControlRecord& record) const {
        return record.screenNumber == currentScreen() || record.screenNumber == 0;
    }
    // Only controls of the screen being designed can be hit, tracked or banded.
    bool isEditableOnCurrentScreen(const ControlRecord& record) const {
        return record.screenNumber == currentScreen();
    }
    // Drawn on the surface now: a kind with a preview, on a screen shown. Only these move.
    bool isShown(const ControlRecord& record) const;
    // A control of the screen being designed: its place in the document and its rectangle.
    struct OnScreen {
        std::size_t position;
        Rect rect;
        bool locked = false;
    };
    // The controls of the screen being designed, in stacking order. Found again only after the
    // document or the screen changed, and kept side by side, so that hit tests on every mouse
    // move cost what one screen holds, not what the whole set holds.
    const std::vector<OnScreen>& currentScreenControls() const;
    // The persistent controls, found in the same pass: with the current screen's, every
    // control shown.
    const std::vector<OnScreen>& persistentControls() const;

    // What a left click on the surface asks the view to do next.
    struct Click {
        enum class Then { Nothing, DragGroup, Resize, RubberBand };
        bool hit = false;
        Then then = Then::Nothing;
        ControlId control = 0; // the control resized
        RectTracker::Hit handle = RectTracker::Hit::Nothing;
        Rect start; // the group rectangle or the rectangle resized
    };
    struct Hit {
        ControlId control = 0;
        RectTracker::Hit code = RectTracker::Hit::Nothing;
    };
    // From last to first on the current screen; the smallest area wins, later ones on a tie,
    // and a control of 1,000,000 square pixels or more is never hit. Points and handle sizes
    // are in scene units.
    Hit hitTest(const QPointF& point, qreal handleSize = RectTracker::defaultHandleSize) const;
    // Ctrl toggles the control hit, Shift adds it; other keys are ignored.
    Click clickAt(const QPointF& point, Qt::KeyboardModifiers modifiers, bool rubberBandAllowed,
                  qreal handleSize = RectTracker::defaultHandleSize);
    // The smallest control of the current screen whose body holds the point; 0 for none.
    ControlId controlWithBodyAt(const QPointF& point, qreal handleSize) const;
    // Ends a group drag: every member moves by the group rectangle's shift.
    bool finishGroupDrag(const QString& name, const Rect& start, const Rect& end);
    bool resizeControl(const QString& name, ControlId control, const Rect& rect);
    // Ends a rubber band: controls of the current screen wholly inside it join the selection.
    void finishRubberBand(const Rect& band);
    // The handle or body under the point, of the last control of the current screen offering
    // one; nothing when no control does.
    std::optional<RectTracker::Hit>
    trackerHitAt(const QPointF& point, qreal handleSize = RectTracker::defaultHandleSize) const;
    // Arrow keys: moves the selection up to its first locked member; the presses of one burst
    // are one undo step. True when the view should repaint once for this burst.
    bool nudgeSelection(const QString& name, qint64 dx, qint64 dy);
    // Ctrl+arrow keys: the selection's right and bottom edges move, never below a pixel; one
    // burst is one undo step.
    bool resizeSelection(const QString& name, qint64 dw, qint64 dh);
    // A key release ends the burst: the next press is a step of its own and asks for a
    // repaint again.
    void endNudgeBurst() {
        nudgeBurst = document.newBurst();
        burstRepaintAsked = false;
    }

    bool isSelected(ControlId control) const { return selection().contains(control); }
    void selectControl(ControlId control);
    bool addToSelection(ControlId control);
    bool deselectControl(ControlId control);
    void clearSelection() { state.clearSelection(); }
    Rect selectionBounds() const;

    // Lock commands; each returns how many controls it changed.
    int unlockVisibleControls(const QString& name);
    bool hasLockedVisibleControl() const;
    int lockSelection(const QString& name);
    int retrieveOffScreenControls(const QString& name);

    // Arrangement relative to the last selected control.
    using Arrange = Arrangement::Rects (*)(const Arrangement::Rects&, const Rect&);
    bool arrange(const QString& name, Arrange arrangement);
    bool setGroup(const QString& name, qint32 group);
    bool deleteSelection(const QString& name);
    // Bitmap pictures shown on this screen go first in the stacking order.
    bool bitmapsToTop(const QString& name);

    // Every unlocked control of the screen being designed, in stacking order.
    void selectAll();
    // The one control after (or before) the last selected, in stacking order, wrapping round;
    // locked controls are passed over.
    void selectNext(bool forward);
    // The selection drawn over (or under) every other control, keeping its own order.
    bool bringToFront(const QString& name);
    bool sendToBack(const QString& name);

    void copySelection();
    bool cutSelection(const QString& name);
    bool paste(const QString& name, bool offset);

private:
    bool changeSelection(const QString& name, const ScreenSetDocument::ValueChange& change,
                         quint64 burst = 0);
    const ControlRecord& recordOf(ControlId control) const { return *document.find(control); }

    EditingState state{document};

    quint64 nudgeBurst = document.newBurst();
    // Whether the current burst of arrow keys has already asked the view for its one repaint.
    bool burstRepaintAsked = false;
    // Finds the shown controls again when the list or the screen changed since last time.
    void findShownControls() const;
    // Changed controls that stay where they were shown keep their place in the lists with
    // their new rectangle; one that comes or goes has the lists found again.
    void followChanged(const std::vector<ControlId>& ids);
    mutable std::vector<OnScreen> onScreen;
    mutable std::vector<OnScreen> persistent;
    // How many of both lists are locked, kept with them.
    mutable std::size_t lockedShown = 0;
    // Where each shown control is in the lists: true for the persistent list.
    mutable std::unordered_map<ControlId, std::pair<bool, std::size_t>> shownEntries;
    // The document's revision and the screen the lists were found for.
    mutable std::optional<std::pair<quint64, qint32>> shownFoundFor;
    QMetaObject::Connection forgetRemoved;
    QMetaObject::Connection forgetAll;
    QMetaObject::Connection followChanges;
};

} // namespace ovra
