#include "DesignView.h"

#include "ControlSet.h"
#include "DesignScene.h"
#include "DialogRunner.h"
#include "Placement.h"
#include "PreviewProvider.h"
#include "RectTracker.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ovra {

DesignView::DesignView(ControlSet& controls, DesignScene& scene, PreviewProvider& previews,
                       DialogRunner& runner, QWidget* parent)
    : QGraphicsView(parent), controls(controls), previews(previews), runner(runner), scene(scene) {
    setScene(&scene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setCacheMode(QGraphicsView::CacheNone);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    scene.setSceneRect(0, 0, 1024, 768);
}

DesignView::~DesignView() = default;

QString DesignView::captionFor(qint32 screen) {
    if (screen == 0)
        return QStringLiteral("        Currenly designing Persistant Controls");
    return QStringLiteral("        Currenly designing Window # %1 ").arg(screen);
}

void DesignView::resetSurface() {
    cancelDrag();
    controls.removeAllControls();
    controls.currentScreen = 1;
    pendingPlacement = 0;
    armedKind = 0;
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
    controls.clearSelection();
    controls.applyPageVisibility();
    scene.update();
    emit surfaceChanged();
}

void DesignView::armPlacement(int commandId) {
    const auto row = Placement::rowForCommand(commandId);
    if (!row)
        return;
    pendingPlacement = 1;
    armedKind = row->placementKind;
}

bool DesignView::placeAt(const QPoint& point) {
    if (pendingPlacement != 1)
        return false;
    emit documentModified();
    const auto row = Placement::rowForPlacementKind(armedKind);
    if (!row)
        return true; // an unknown kind places nothing and stays armed
    auto record = std::make_unique<ControlRecord>();
    std::unique_ptr<PreviewHandle> preview =
        previews.createPreview(*record, row->factoryCode, row->withBorder,
                               Rect::fromSize(point.x(), point.y(), row->width, row->height));
    record->screenNumber = controls.currentScreen;
    controls.attachPreview(controls.append(std::move(record)), std::move(preview));
    pendingPlacement = 2;
    return true;
}

void DesignView::startClick(const QPoint& point, Qt::KeyboardModifiers modifiers) {
    const int flags = (modifiers & Qt::ShiftModifier ? ControlSet::shiftKeyFlag : 0) |
                      (modifiers & Qt::ControlModifier ? ControlSet::controlKeyFlag : 0);
    const ControlSet::Click click = controls.clickAt(point, flags, true);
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
    case ControlSet::Click::Then::RubberBand:
        drag = Drag::RubberBand;
        dragStart = Rect{point.x(), point.y(), point.x(), point.y()};
        break;
    case ControlSet::Click::Then::Nothing:
        drag = Drag::None;
        break;
    }
    if (drag != Drag::None)
        scene.setDragFeedback(dragStart);
    scene.update();
    emit surfaceChanged();
}

Rect DesignView::draggedRect(const QPoint& point) const {
    const qint64 dx = qint64(point.x()) - dragOrigin.x();
    const qint64 dy = qint64(point.y()) - dragOrigin.y();
    switch (drag) {
    case Drag::Group:
        return dragStart.translated(dx, dy);
    case Drag::Resize:
        return RectTracker::resized(dragStart, resizeHandle, dx, dy);
    case Drag::RubberBand:
        return Rect{dragOrigin.x(), dragOrigin.y(), point.x(), point.y()}.normalized();
    case Drag::None:
        break;
    }
    return dragStart;
}

void DesignView::finishDrag(const QPoint& point) {
    const Drag finished = drag;
    const Rect end = draggedRect(point);
    cancelDrag();
    // A drag that ends where it started changes nothing and leaves the document as it was.
    const bool moved = end != dragStart;
    if (finished == Drag::Group && moved) {
        emit documentModified();
        controls.finishGroupDrag(dragStart, end);
    } else if (finished == Drag::Resize && resizing && moved) {
        emit documentModified();
        resizing->rect = end;
        if (PreviewHandle* preview = controls.previewOf(*resizing))
            preview->moveTo(end);
    } else if (finished == Drag::RubberBand) {
        controls.finishRubberBand(end);
    }
    scene.update();
    emit surfaceChanged();
}

void DesignView::cancelDrag() {
    drag = Drag::None;
    scene.setDragFeedback(std::nullopt);
}

void DesignView::showCursorAt(const QPoint& point) {
    const std::optional<int> code = controls.setTrackerCursor(point);
    if (code)
        viewport()->setCursor(RectTracker::cursorFor(*code));
    else
        viewport()->unsetCursor();
}

void DesignView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (drag != Drag::None) {
        cancelDrag(); // another button during a drag cancels it
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (placeAt(point)) {
        emit surfaceChanged();
        return;
    }
    startClick(point, event->modifiers());
}

void DesignView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    cancelDrag();
    emit propertiesRequested(event->position().toPoint());
    scene.update();
    emit surfaceChanged();
}

void DesignView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint point = event->position().toPoint();
    if (drag == Drag::None)
        showCursorAt(point);
    else
        scene.setDragFeedback(draggedRect(point));
}

void DesignView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (drag != Drag::None && event->button() == Qt::LeftButton)
        finishDrag(event->position().toPoint());
}

void DesignView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && drag != Drag::None) {
        cancelDrag();
        scene.update();
        return;
    }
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
    if (drag == Drag::None && controls.nudgeSelection(dx, dy))
        scene.update();
    event->accept();
}

void DesignView::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) {
        event->accept();
        return; // held keys repeat presses only
    }
    // Only a release that ends a nudge is an edit: releasing Ctrl after Ctrl+S is not.
    const bool nudged = controls.moveLatch;
    for (ControlRecord* member : controls.selection.members()) {
        if (PreviewHandle* preview = controls.previewOf(*member))
            preview->invalidate();
    }
    controls.moveLatch = false;
    scene.update();
    if (nudged)
        emit documentModified();
    QGraphicsView::keyReleaseEvent(event);
}

void DesignView::focusOutEvent(QFocusEvent* event) {
    if (drag != Drag::None) {
        cancelDrag();
        scene.update();
    }
    QGraphicsView::focusOutEvent(event);
}

void DesignView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    // One design pixel is one screen pixel: the scene grows with the window, never scales.
    scene.setSceneRect(0, 0, std::max(1024, viewport()->width()),
                       std::max(768, viewport()->height()));
}

void DesignView::report(int count, const char* text, const char* caption) {
    if (count <= 0)
        return;
    runner.showMessage(this, QString::fromLatin1(text).arg(count), QString::fromLatin1(caption),
                       QMessageBox::NoIcon, QMessageBox::Ok);
}

void DesignView::unlockCommand() {
    const int count = controls.unlockVisibleControls();
    report(count, "%1 controls have been unlocked", "Mouse unlock");
    emit documentModified();
    emit surfaceChanged();
}

void DesignView::lockCommand() {
    const int count = controls.lockSelection();
    if (count > 0)
        scene.update();
    report(count, "%1 controls have been locked", "Mouse lock");
    emit documentModified();
    emit surfaceChanged();
}

void DesignView::retrieveCommand() {
    const int count = controls.retrieveOffScreenControls();
    if (count > 0)
        scene.update();
    report(count, "%1 controls have been moved on-screen", "Retrive off-screen controls");
    emit documentModified();
    emit surfaceChanged();
}

void DesignView::arrangeCommand(void (ControlSet::*operation)()) {
    emit documentModified();
    (controls.*operation)();
    scene.update();
    emit surfaceChanged();
}

void DesignView::copyCommand() {
    controls.copySelection();
    emit surfaceChanged();
}

void DesignView::cutCommand() {
    emit documentModified();
    controls.cutSelection();
    scene.update();
    emit surfaceChanged();
}

void DesignView::pasteCommand(bool offset) {
    emit documentModified();
    controls.paste(previews, offset);
    scene.update();
    emit surfaceChanged();
}

} // namespace ovra
