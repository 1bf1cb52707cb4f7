/*
 * Turns mouse, key and command input into edits of the control set and repaints the shared
 * DesignScene. Each edit runs through recorded or recordedOn, which snapshot the controls, run the
 * edit and have the control set record the difference as one undo step. When something changed,
 * reportRecorded refits the scene and emits documentModified. A drag is state kept between events:
 * a press fills drag, dragOrigin, dragStart and the resize target from ControlSet::clickAt, moves
 * update the dotted feedback, and a left release commits it. Escape, another button or lost focus
 * cancel a drag. pendingPlacement is 0 when idle, 1 when armed and 2 after a placement.
 */
#include "DesignView.h"

#include "ControlSet.h"
#include "DesignScene.h"
#include "DialogRunner.h"
#include "Placement.h"
#include "PreviewProvider.h"
#include "RectTracker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace ovra {

DesignView::DesignView(ControlSet& controls, DesignScene& scene, PreviewProvider& previews,
                       DialogRunner& runner, QWidget* parent)
    : QGraphicsView(parent), controls(controls), previews(previews), runner(runner), scene(scene) {
    setScene(&scene);
    // The scene origin stays at the viewport's top-left corner instead of being centred when the
    // scene is smaller than the viewport.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setCacheMode(QGraphicsView::CacheNone);
    // Moves must arrive with no button held so that showCursorAt can change the cursor over
    // handles.
    setMouseTracking(true);
    // Arrow keys and Escape reach keyPressEvent only while the view has focus.
    setFocusPolicy(Qt::StrongFocus);
    scene.fitToControls();
    controls.previewProvider = &previews;
    // Edits the control set applies outside this view's own methods still refit, repaint and
    // update command state through this hook.
    controls.editApplied = [this] {
        this->scene.fitToControls();
        this->scene.update();
        emit surfaceChanged();
    };
}

// Both hooks installed by the constructor are cleared, so the control set keeps no callback that
// captures this destroyed view.
DesignView::~DesignView() {
    controls.editApplied = nullptr;
    controls.previewProvider = nullptr;
}

QString DesignView::captionFor(qint32 screen) {
    if (screen == 0)
        return QStringLiteral("        Currenly designing Persistant Controls");
    return QStringLiteral("        Currenly designing Window # %1 ").arg(screen);
}

void DesignView::resetSurface() {
    // With the drag cancelled, a later release cannot commit a move or resize on a control that
    // removeAllControls has just deleted.
    cancelDrag();
    controls.removeAllControls();
    controls.currentScreen = 1;
    pendingPlacement = 0;
    armedKind = 0;
    scene.fitToControls();
    scene.update();
}

void DesignView::rebuildPreviews() {
    controls.rebuildPreviews(previews);
    refreshPage();
}

void DesignView::showScreen(qint32 screen) {
    cancelDrag();
    controls.currentScreen = screen;
    refreshPage();
}

void DesignView::refreshPage() {
    emit captionChanged(captionFor(controls.currentScreen));
    // The selection is cleared before visibility is applied to the new screen's controls, then the
    // scene is refit to what is shown.
    controls.clearSelection();
    controls.applyPageVisibility();
    scene.fitToControls();
    scene.update();
    emit surfaceChanged();
}

void DesignView::armPlacement(int commandId) {
    const auto row = Placement::rowForCommand(commandId);
    // An unknown command id changes nothing, so an earlier arming stays as it was.
    if (!row)
        return;
    // State 1 means armed; placeAt consumes it on the next left click.
    pendingPlacement = 1;
    armedKind = row->placementKind;
}

// The edit runs between a snapshot and the recording of what it changed: one undo step.
bool DesignView::recorded(const QString& name, const std::function<void()>& edit, bool nudge) {
    const ControlSet::Snapshot before = controls.snapshot();
    edit();
    return reportRecorded(controls.recordEdit(name, before, nudge));
}

bool DesignView::recordedOn(const std::vector<ControlRecord*>& members, const QString& name,
                            const std::function<void()>& edit, bool nudge) {
    // Only the members are snapshotted, and Scope::SnapshotOnly has recordEdit work from that
    // partial snapshot, so the edit must not touch any other control.
    const ControlSet::Snapshot before = controls.snapshotOf(members);
    edit();
    return reportRecorded(
        controls.recordEdit(name, before, nudge, ControlSet::Scope::SnapshotOnly));
}

bool DesignView::reportRecorded(bool changed) {
    // An edit that changed nothing leaves the scene size alone and does not mark the document
    // modified.
    if (changed) {
        scene.fitToControls();
        emit documentModified();
    }
    return changed;
}

qreal DesignView::sceneHandleSize() const {
    // Handles keep a fixed size on screen. At a view scale of 2 the level of detail is 2, so each
    // handle pixel covers half a scene unit when hit testing.
    return RectTracker::defaultHandleSize /
           QStyleOptionGraphicsItem::levelOfDetailFromTransform(transform());
}

// The centre of the view pixel under the mouse: a point never sits on a handle's edge, and at
// scale 1 it stays inside the design pixel the mouse is on.
QPointF DesignView::scenePointOf(const QMouseEvent* event) const {
    const QPoint pixel = event->position().toPoint();
    // At scale 1, pixel (10, 20) maps to (10, 20) and (11, 21), and their centre (10.5, 20.5)
    // floors back to design pixel (10, 20). At scale 2 the centre is (5.25, 10.25).
    return (mapToScene(pixel) + mapToScene(pixel + QPoint(1, 1))) / 2;
}

namespace {
// The design pixel holding a scene point.
QPoint pixelAt(const QPointF& point) {
    // Flooring, not truncation, keeps negative points in the right pixel: -0.5 gives -1, not 0.
    return QPoint(clampToInt32(qint64(std::floor(point.x()))),
                  clampToInt32(qint64(std::floor(point.y()))));
}

// A drag's distance in whole design pixels.
qint64 unitsBetween(qreal from, qreal to) {
    // Rounds to the nearest unit, with halves away from zero: 2.4 gives 2 and -2.5 gives -3.
    return std::llround(to - from);
}
} // namespace

bool DesignView::placeAt(const QPoint& point) {
    // Only state 1 places. The state then becomes 2, so one arming places one control and later
    // clicks select as usual.
    if (pendingPlacement != 1)
        return false;
    const auto row = Placement::rowForPlacementKind(armedKind);
    if (!row)
        return true; // an unknown kind places nothing and stays armed
    // Creating the record, making its preview at the row's size, setting its screen and attaching
    // the preview all run inside one recorded edit, so undo removes the placement in one step.
    recorded(QStringLiteral("放置控件"), [&] {
        auto record = std::make_unique<ControlRecord>();
        std::unique_ptr<PreviewHandle> preview =
            previews.createPreview(*record, row->factoryCode, row->withBorder,
                                   Rect::fromSize(point.x(), point.y(), row->width, row->height));
        record->screenNumber = controls.currentScreen;
        controls.attachPreview(controls.append(std::move(record)), std::move(preview));
    });
    // The arming is spent whether or not recordEdit reported a change.
    pendingPlacement = 2;
    return true;
}

void DesignView::startClick(const QPointF& point, Qt::KeyboardModifiers modifiers) {
    // Shift and Control are passed to clickAt as the control set's own flag bits.
    const int flags = (modifiers & Qt::ShiftModifier ? ControlSet::shiftKeyFlag : 0) |
                      (modifiers & Qt::ControlModifier ? ControlSet::controlKeyFlag : 0);
    const ControlSet::Click click = controls.clickAt(point, flags, true, sceneHandleSize());
    dragOrigin = point;
    dragStart = click.start;
    resizing = click.record;
    resizeHandle = click.handle;
    switch (click.then) {
    case ControlSet::Click::Then::DragGroup:
        drag = Drag::Group;
        break;
    case ControlSet::Click::Then::Resize:
        drag = Drag::Resize;
        break;
    // A rubber band starts as an empty rectangle on the pixel under the mouse, which replaces the
    // click's start.
    case ControlSet::Click::Then::RubberBand: {
        drag = Drag::RubberBand;
        const QPoint corner = pixelAt(point);
        dragStart = Rect{corner.x(), corner.y(), corner.x(), corner.y()};
        break;
    }
    case ControlSet::Click::Then::Nothing:
        drag = Drag::None;
        break;
    }
    // Feedback appears only for a real drag. The scene is always repainted because the click may
    // have changed the selection.
    if (drag != Drag::None)
        scene.setDragFeedback(dragStart);
    scene.update();
    emit surfaceChanged();
}

Rect DesignView::draggedRect(const QPointF& point) const {
    // Offsets are measured from the press point and rounded: a group drag from (10.5, 10.5) to
    // (13.2, 9.6) gives dx = 3 and dy = -1.
    const qint64 dx = unitsBetween(dragOrigin.x(), point.x());
    const qint64 dy = unitsBetween(dragOrigin.y(), point.y());
    switch (drag) {
    case Drag::Group:
        return dragStart.translated(dx, dy);
    case Drag::Resize:
        return RectTracker::resized(dragStart, resizeHandle, dx, dy);
    case Drag::RubberBand: {
        const QPoint from = pixelAt(dragOrigin);
        const QPoint to = pixelAt(point);
        // Normalising lets the band be dragged up or left of its start.
        return Rect{from.x(), from.y(), to.x(), to.y()}.normalized();
    }
    case Drag::None:
        break;
    }
    return dragStart;
}

void DesignView::finishDrag(const QPointF& point) {
    // The kind and end rectangle are taken before cancelDrag resets drag to None.
    const Drag finished = drag;
    const Rect end = draggedRect(point);
    cancelDrag();
    // A drag that ends where it started changes nothing and leaves the document as it was.
    const bool moved = end != dragStart;
    // A group move goes through finishGroupDrag on the selected members. A resize writes the
    // rectangle and moves the preview. A rubber band only changes the selection, so it records no
    // undo step.
    if (finished == Drag::Group && moved) {
        recordedOn(controls.selection.members(), QStringLiteral("移动"),
                   [&] { controls.finishGroupDrag(dragStart, end); });
    } else if (finished == Drag::Resize && resizing && moved) {
        recordedOn({resizing}, QStringLiteral("调整大小"), [&] {
            resizing->rect = end;
            if (PreviewHandle* preview = controls.previewOf(*resizing))
                preview->moveTo(end);
        });
    } else if (finished == Drag::RubberBand) {
        // This needs no movement, so a plain click on empty space still reaches finishRubberBand
        // with an empty band.
        controls.finishRubberBand(end);
    }
    scene.update();
    emit surfaceChanged();
}

void DesignView::cancelDrag() {
    drag = Drag::None;
    scene.setDragFeedback(std::nullopt);
}

void DesignView::showCursorAt(const QPointF& point) {
    // A code means the point is over a frame or handle. With none, unsetCursor restores the
    // viewport's default.
    const std::optional<int> code = controls.setTrackerCursor(point, sceneHandleSize());
    if (code)
        viewport()->setCursor(RectTracker::cursorFor(*code));
    else
        viewport()->unsetCursor();
}

void DesignView::mousePressEvent(QMouseEvent* event) {
    // The event is accepted and never passed to QGraphicsView, so the scene's own item handling is
    // bypassed.
    event->accept();
    if (drag != Drag::None) {
        cancelDrag(); // another button during a drag cancels it
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = scenePointOf(event);
    // An armed placement takes the click before any selection happens.
    if (placeAt(pixelAt(point))) {
        emit surfaceChanged();
        return;
    }
    startClick(point, event->modifiers());
}

void DesignView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Any drag is cancelled before the request goes out.
    cancelDrag();
    emit propertiesRequested(scenePointOf(event));
    scene.update();
    emit surfaceChanged();
}

void DesignView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPointF point = scenePointOf(event);
    // With no drag, a move only changes the cursor. During a drag only the feedback follows the
    // mouse; controls change on release.
    if (drag == Drag::None)
        showCursorAt(point);
    else
        scene.setDragFeedback(draggedRect(point));
}

void DesignView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Only the left button commits; a press of any button during a drag has already cancelled it.
    if (drag != Drag::None && event->button() == Qt::LeftButton)
        finishDrag(scenePointOf(event));
}

void DesignView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && drag != Drag::None) {
        cancelDrag();
        scene.update();
        return;
    }
    // Compressed auto-repeat presses carry a count, so a count of 3 moves 3 pixels at once.
    const qint64 n = std::max(1, event->count());
    qint64 dx = 0;
    qint64 dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -n;
        break;
    case Qt::Key_Right:
        dx = n;
        break;
    case Qt::Key_Up:
        dy = -n;
        break;
    case Qt::Key_Down:
        dy = n;
        break;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    bool repaint = false;
    // Arrow keys during a drag are accepted but move nothing. nudge = true lets recordEdit fold a
    // burst of steps into one undo step.
    if (drag == Drag::None) {
        recordedOn(
            controls.selection.members(), QStringLiteral("移动"),
            [&] { repaint = controls.nudgeSelection(dx, dy); }, true);
    }
    if (repaint)
        scene.update();
    event->accept();
}

void DesignView::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are ignored so that holding an arrow key stays one burst.
    if (event->isAutoRepeat()) {
        event->accept();
        return; // held keys repeat presses only
    }
    // A release ends a burst of arrow keys: the next press is an undo step of its own.
    controls.endNudgeBurst();
    // Previews of the nudged members are invalidated once, when the burst ends.
    for (ControlRecord* member : controls.selection.members()) {
        if (PreviewHandle* preview = controls.previewOf(*member))
            preview->invalidate();
    }
    controls.moveLatch = false;
    scene.update();
    QGraphicsView::keyReleaseEvent(event);
}

void DesignView::focusOutEvent(QFocusEvent* event) {
    // The release may go to another widget after focus is lost, so the drag is cancelled here.
    if (drag != Drag::None) {
        cancelDrag();
        scene.update();
    }
    QGraphicsView::focusOutEvent(event);
}

void DesignView::report(int count, const char* text, const char* caption) {
    // A count of zero shows no message; otherwise the count replaces %1 in the text.
    if (count <= 0)
        return;
    runner.showMessage(this, QString::fromLatin1(text).arg(count), QString::fromLatin1(caption),
                       QMessageBox::NoIcon, QMessageBox::Ok);
}

// A command that tells how many controls it changed, as one undo step.
void DesignView::countedCommand(const QString& step, int (ControlSet::*operation)(),
                                const char* text, const char* caption) {
    int count = 0;
    ControlSet& set = controls;
    // The count is written through a reference from inside the edit, so it is read after recorded
    // returns.
    recorded(step, [&set, &count, operation] { count = (set.*operation)(); });
    if (count > 0)
        scene.update();
    report(count, text, caption);
    emit surfaceChanged();
}

void DesignView::unlockCommand() {
    countedCommand(QStringLiteral("解锁"), &ControlSet::unlockVisibleControls,
                   "%1 controls have been unlocked", "Mouse unlock");
}

void DesignView::lockCommand() {
    countedCommand(QStringLiteral("锁定"), &ControlSet::lockSelection,
                   "%1 controls have been locked", "Mouse lock");
}

void DesignView::retrieveCommand() {
    countedCommand(QStringLiteral("检索关闭屏幕"), &ControlSet::retrieveOffScreenControls,
                   "%1 controls have been moved on-screen", "Retrive off-screen controls");
}

void DesignView::arrangeCommand(const QString& name, void (ControlSet::*operation)(),
                                bool selectionOnly) {
    ControlSet& set = controls;
    const std::function<void()> edit = [&set, operation] { (set.*operation)(); };
    // The selection-only path snapshots just the selected controls; the other path snapshots the
    // whole set.
    if (selectionOnly)
        recordedOn(controls.selection.members(), name, edit);
    else
        recorded(name, edit);
    scene.update();
    emit surfaceChanged();
}

void DesignView::copyCommand() {
    // Copying changes no control, so it records no undo step; surfaceChanged lets commands such as
    // paste update.
    controls.copySelection();
    emit surfaceChanged();
}

void DesignView::cutCommand() {
    recorded(QStringLiteral("剪切"), [&] { controls.cutSelection(); });
    scene.update();
    emit surfaceChanged();
}

void DesignView::pasteCommand(bool offset) {
    recorded(QStringLiteral("粘贴"), [&] { controls.paste(previews, offset); });
    scene.update();
    emit surfaceChanged();
}

} // namespace ovra
