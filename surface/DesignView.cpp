/*
 * Turns the mouse, wheel, key and drop events of a graphics view into edits through the screen
 * editor, keeping any drag as members between events. A left press first tries an armed placement,
 * then asks the editor what the click means and records the drag kind, origin and starting
 * rectangle. Moves show the dragged, snapped and guided rectangle as scene feedback, and the left
 * release hands the final rectangle to the editor. Zoom sets one uniform scale and scrolls so the
 * anchor's scene point stays under it. A screen change, a reset of the controls, Escape, another
 * button or lost focus cancels the drag before anything else happens.
 */
#include "DesignView.h"

#include "DesignScene.h"
#include "KindMimeData.h"
#include "RectTracker.h"
#include "ScreenEditor.h"
#include "ZoomLevels.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>

#include <cmath>

namespace ovra {

DesignView::DesignView(ScreenEditor& editor, DesignScene& scene, QWidget* parent)
    : QGraphicsView(parent), editor(editor), scene(scene) {
    // The scene is sized to its controls before the editing-state connections exist, so the first
    // view of it is already complete.
    setScene(&scene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setCacheMode(QGraphicsView::CacheNone);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    scene.fitToControls();
    followEditingState();
}

// The surface shows whatever changed the selection or the screen, and a set read afresh
// drops what was dragged or armed on the one before.
void DesignView::followEditingState() {
    // Both connections use this view as context, so Qt drops them when the view is destroyed.
    const EditingState& state = editor.editingState();
    connect(&state, &EditingState::screenChanged, this, [this] {
        cancelDrag();
        refreshPage();
    });
    connect(&editor.document, &ScreenSetDocument::controlsReset, this, [this] {
        cancelDrag();
        placement.disarm();
    });
}

DesignView::~DesignView() = default;

QString DesignView::captionFor(qint32 screen) {
    // Screen 0 holds the persistent controls; every other number is a window of its own.
    if (screen == 0)
        return QStringLiteral("        Currenly designing Persistant Controls");
    return QStringLiteral("        Currenly designing Window # %1 ").arg(screen);
}

void DesignView::rebuildPreviews() {
    scene.rebuildPreviews();
    refreshPage();
}

void DesignView::showScreen(qint32 screen) {
    // For the screen already current, the page is refreshed here; otherwise the change goes
    // through the editing state, whose screenChanged handler cancels the drag and refreshes.
    cancelDrag();
    if (screen == editor.currentScreen())
        refreshPage();
    else
        editor.editingState().setCurrentScreen(screen);
}

void DesignView::refreshPage() {
    // The order matters: the previews of the new screen must be made before fitToControls measures
    // the controls shown, and only then is everything repainted.
    emit captionChanged(captionFor(editor.currentScreen()));
    editor.clearSelection();
    scene.applyPageVisibility();
    scene.fitToControls();
    scene.repaintEverything();
}

qreal DesignView::sceneHandleSize() const {
    // The level of detail is view pixels per scene unit, so dividing by it keeps handles the same
    // size on screen: at zoom 2 a 5-pixel handle is 2.5 design pixels.
    return RectTracker::defaultHandleSize /
           QStyleOptionGraphicsItem::levelOfDetailFromTransform(transform());
}

void DesignView::setGrid(const GridSettings& settings) {
    grid = settings;
    scene.setGrid(grid.spacing, grid.shown);
}

void DesignView::zoomTo(qreal factor, const QPointF& anchor) {
    factor = std::clamp(factor, ZoomLevels::smallest, ZoomLevels::largest);
    // An unchanged factor returns early, so a wheel step at the limit neither repaints nor emits
    // zoomChanged.
    if (factor == zoomFactor)
        return;
    const QPoint pixel = anchor.toPoint();
    const QPointF fixed = mapToScene(pixel);
    zoomFactor = factor;
    setTransform(QTransform::fromScale(factor, factor));
    // Scroll so the same scene point is under the anchor again.
    const QPoint shift = mapFromScene(fixed) - pixel;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + shift.y());
    scene.repaintEverything();
    emit zoomChanged(zoomFactor);
}

QPointF DesignView::zoomAnchor() const {
    const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
    // With the mouse outside the viewport, as when zooming from a menu, the view's middle is the
    // anchor.
    if (viewport()->rect().contains(mouse))
        return mouse;
    return QPointF(viewport()->rect().center());
}

void DesignView::zoomIn() {
    zoomTo(ZoomLevels::above(zoomFactor), zoomAnchor());
}

void DesignView::zoomOut() {
    zoomTo(ZoomLevels::below(zoomFactor), zoomAnchor());
}

void DesignView::resetZoom() {
    zoomTo(1, zoomAnchor());
}

void DesignView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (drag != Drag::None)
        return;
    // Adding half a view pixel in scene units aims at the centre of the clicked pixel, the same
    // point scenePointAt gives: at zoom 2 that is 0.25 design pixels.
    const QPointF point = mapToScene(event->pos()) + QPointF(0.5, 0.5) / zoomFactor;
    const ScreenEditor::Hit hit = editor.hitTest(point, sceneHandleSize());
    // A right click on a control outside the selection makes it the selection.
    if (hit.control != 0 && !editor.isSelected(hit.control)) {
        editor.clearSelection();
        editor.selectControl(hit.control);
    }
    emit contextMenuRequested(event->globalPos(), point);
}

bool DesignView::focusNextPrevChild(bool next) {
    // Returning true in both cases keeps Tab on the surface; during a drag Tab does nothing.
    if (drag != Drag::None)
        return true;
    editor.selectNext(next);
    return true;
}

void DesignView::showFindingMarks(const FindingMarks::Worst& worst) {
    std::vector<Rect> areas;
    // Only the controls whose marks changed come back; of those, only ones that exist, have a
    // preview and are shown are repainted.
    for (const ControlId control : marks.setMarks(worst)) {
        const ControlRecord* record = editor.document.find(control);
        if (record && scene.previewOf(control) && editor.isShown(*record))
            areas.push_back(record->rect);
    }
    scene.updateControlAreas(areas);
}

void DesignView::paintEvent(QPaintEvent* event) {
    // The scope lives through the base paint, so the scene knows the region for exactly this paint
    // and forgets it afterwards.
    const DesignScene::PaintRegionScope told(&scene, event->region());
    QGraphicsView::paintEvent(event);
}

void DesignView::drawForeground(QPainter* painter, const QRectF& rect) {
    QGraphicsView::drawForeground(painter, rect);
    // The transform is a uniform scale, so m11 is the current zoom.
    marks.draw(*painter, editor, rect, painter->worldTransform().m11());
}

// Ctrl and the wheel zoom around the mouse; the wheel alone scrolls.
void DesignView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    event->accept();
    // One wheel notch is 120 units. Finer deltas below that give 0 steps, and zoomTo then returns
    // on the unchanged factor; a delta of -240 goes two levels down.
    const int steps = event->angleDelta().y() / 120;
    qreal factor = zoomFactor;
    for (int i = 0; i < std::abs(steps); ++i)
        factor = steps > 0 ? ZoomLevels::above(factor) : ZoomLevels::below(factor);
    zoomTo(factor, event->position());
}

// The centre of the view pixel under the mouse: a point never sits on a handle's edge, and at
// scale 1 it stays inside the design pixel the mouse is on.
QPointF DesignView::scenePointOf(const QMouseEvent* event) const {
    return scenePointAt(event->position().toPoint());
}

QPointF DesignView::scenePointAt(const QPoint& pixel) const {
    // Averaging the scene points of this pixel and its diagonal neighbour gives its centre: at
    // zoom 2, pixel (10, 10) gives (5, 5) and (5.5, 5.5), so (5.25, 5.25).
    return (mapToScene(pixel) + mapToScene(pixel + QPoint(1, 1))) / 2;
}

namespace {
// The design pixel holding a scene point.
QPoint pixelAt(const QPointF& point) {
    // Floor, not truncation, so -0.5 falls in pixel -1 rather than 0; out-of-range values are
    // clamped to 32-bit.
    return QPoint(clampToInt32(qint64(std::floor(point.x()))),
                  clampToInt32(qint64(std::floor(point.y()))));
}

// A drag's distance in whole design pixels.
qint64 unitsBetween(qreal from, qreal to) {
    // Rounds to the nearest whole pixel: a move of 2.6 counts as 3.
    return std::llround(to - from);
}
} // namespace

std::optional<int> DesignView::snapSpacing() const {
    return snapping() ? std::optional<int>(grid.spacing) : std::nullopt;
}

bool DesignView::placeAt(const QPoint& point) {
    return placement.placeArmedAt(point, snapSpacing());
}

// Nothing is dropped in the middle of a drag of our own.
std::optional<PlacementRequest> DesignView::droppedPlacement(const QDropEvent& event) const {
    if (drag != Drag::None)
        return std::nullopt;
    return placement.forDropped(event.mimeData());
}

// The palette offers a copy: the button stays where it is.
void DesignView::acceptPlacementDrag(QDragMoveEvent& event) const {
    // Only a copy is accepted, and only for data the placement tool recognises; anything else is
    // refused while it hovers.
    if ((event.possibleActions() & Qt::CopyAction) && droppedPlacement(event)) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    } else {
        event.ignore();
    }
}

void DesignView::dragEnterEvent(QDragEnterEvent* event) {
    acceptPlacementDrag(*event);
}

void DesignView::dragMoveEvent(QDragMoveEvent* event) {
    acceptPlacementDrag(*event);
}

void DesignView::dragLeaveEvent(QDragLeaveEvent* event) {
    // Nothing was shown while the palette drag hovered, so leaving has nothing to clear.
    event->accept();
}

void DesignView::dropEvent(QDropEvent* event) {
    const std::optional<PlacementRequest> dropped = droppedPlacement(*event);
    if (!dropped || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Alt is read before snapSpacing so that holding it drops the control unsnapped.
    snapSuspended = event->modifiers() & Qt::AltModifier;
    placement.place(*dropped, pixelAt(scenePointAt(event->position().toPoint())), snapSpacing());
}

void DesignView::startClick(const QPointF& point, Qt::KeyboardModifiers modifiers) {
    // The origin, start rectangle, control and handle are kept for the moves and the release that
    // follow.
    const ScreenEditor::Click click = editor.clickAt(point, modifiers, true, sceneHandleSize());
    dragOrigin = point;
    dragStart = click.start;
    resizing = click.control;
    resizeHandle = click.handle;
    switch (click.then) {
    case ScreenEditor::Click::Then::DragGroup:
        drag = Drag::Group;
        buildGuides();
        break;
    case ScreenEditor::Click::Then::Resize:
        drag = Drag::Resize;
        break;
    case ScreenEditor::Click::Then::RubberBand: {
        drag = Drag::RubberBand;
        const QPoint corner = pixelAt(point);
        // A rubber band starts as a zero-size rectangle on the pressed design pixel, not the
        // rectangle the editor returned.
        dragStart = Rect{corner.x(), corner.y(), corner.x(), corner.y()};
        break;
    }
    case ScreenEditor::Click::Then::Nothing:
        drag = Drag::None;
        break;
    }
    if (drag != Drag::None)
        scene.setDragFeedback(dragStart);
}

Rect DesignView::draggedRect(const QPointF& point) const {
    // Distances are taken from the origin, not the previous move, so rounding never accumulates
    // over a drag.
    const qint64 dx = unitsBetween(dragOrigin.x(), point.x());
    const qint64 dy = unitsBetween(dragOrigin.y(), point.y());
    if (dx == 0 && dy == 0 && drag != Drag::RubberBand)
        return dragStart; // a click snaps nothing
    switch (drag) {
    case Drag::Group:
        return snapping() ? GridSnap::moved(dragStart, dx, dy, grid.spacing)
                          : dragStart.translated(dx, dy);
    case Drag::Resize: {
        const Rect resized = RectTracker::resized(dragStart, resizeHandle, dx, dy);
        return snapping() ? GridSnap::resizedEdges(dragStart, resized, grid.spacing) : resized;
    }
    case Drag::RubberBand: {
        const QPoint from = pixelAt(dragOrigin);
        const QPoint to = pixelAt(point);
        // Dragging from pixel (10, 10) to (4, 20) gives left 4, top 10, right 10, bottom 20 once
        // normalized.
        return Rect{from.x(), from.y(), to.x(), to.y()}.normalized();
    }
    case Drag::None:
        break;
    }
    return dragStart;
}

void DesignView::buildGuides() {
    // Rebuilt at each group drag from the controls left in place: the selected ones move, so they
    // cannot be guides. With guides off the index stays empty.
    guideIndex = EdgeIndex();
    if (!grid.guides)
        return;
    const ScreenSetDocument& document = editor.document;
    for (const ScreenEditor::OnScreen& control : editor.currentScreenControls()) {
        if (!editor.isSelected(document.idAt(control.position)))
            guideIndex.add(control.rect);
    }
    guideIndex.addFrame(scene.screenFrame());
    // finish is called only after every line has been added.
    guideIndex.finish();
}

Rect DesignView::guided(const Rect& moved) {
    std::optional<EdgeIndex::Match> x;
    std::optional<EdgeIndex::Match> y;
    if (drag == Drag::Group && grid.guides && !snapSuspended && moved != dragStart) {
        // Five view pixels in design pixels: 2.5 at zoom 2, 20 at 25%.
        const qreal tolerance = 5 / zoomFactor;
        x = guideIndex.matchX(moved, tolerance);
        y = guideIndex.matchY(moved, tolerance);
    }
    // Called on every move, so guides from the previous move disappear when nothing matches.
    scene.setGuides(x ? std::optional<qint64>(x->line) : std::nullopt,
                    y ? std::optional<qint64>(y->line) : std::nullopt);
    return moved.translated(x ? x->shift : 0, y ? y->shift : 0);
}

void DesignView::finishDrag(const QPointF& point) {
    // The kind is saved and the end computed before cancelDrag resets the drag, since draggedRect
    // depends on it.
    const Drag finished = drag;
    const Rect end = guided(draggedRect(point));
    cancelDrag();
    // A drag that ends where it started changes nothing and leaves the document as it was.
    const bool moved = end != dragStart;
    if (finished == Drag::Group && moved) {
        editor.finishGroupDrag(tr("移动"), dragStart, end);
    } else if (finished == Drag::Resize && resizing && moved) {
        editor.resizeControl(tr("调整大小"), resizing, end);
    } else if (finished == Drag::RubberBand) {
        editor.finishRubberBand(end);
    }
}

void DesignView::cancelDrag() {
    // Nothing in the document changed during the drag, so cancelling only clears the state and the
    // scene's feedback.
    drag = Drag::None;
    scene.setGuides(std::nullopt, std::nullopt);
    scene.setDragFeedback(std::nullopt);
}

void DesignView::showCursorAt(const QPointF& point) {
    // Mouse tracking brings moves with no button held, so the cursor shows what a press here would
    // grab.
    const std::optional<RectTracker::Hit> code = editor.trackerHitAt(point, sceneHandleSize());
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
    const QPointF point = scenePointOf(event);
    // Alt is read before placeAt so that a placement honours it; a successful placement consumes
    // the press.
    snapSuspended = event->modifiers() & Qt::AltModifier;
    if (placeAt(pixelAt(point))) {
        return;
    }
    startClick(point, event->modifiers());
}

void DesignView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // The double click stands in for the second press, so no drag starts from it; any drag still
    // open is dropped.
    cancelDrag();
    emit propertiesRequested(scenePointOf(event));
}

void DesignView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPointF point = scenePointOf(event);
    snapSuspended = event->modifiers() & Qt::AltModifier;
    if (drag == Drag::None)
        showCursorAt(point);
    else
        scene.setDragFeedback(guided(draggedRect(point)));
}

void DesignView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    snapSuspended = event->modifiers() & Qt::AltModifier;
    // Releases of other buttons do nothing: their press already cancelled the drag.
    if (drag != Drag::None && event->button() == Qt::LeftButton)
        finishDrag(scenePointOf(event));
}

void DesignView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && drag != Drag::None) {
        cancelDrag();
        return;
    }
    // count can hold several compressed auto-repeats; it is at least 1 here.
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
        // Every key other than the arrows goes to the base view.
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // Arrows during a drag are accepted but do nothing.
    if (drag == Drag::None)
        arrowKey(dx, dy, event->modifiers());
    event->accept();
}

// The scene repaints what the step moved.
void DesignView::arrowKey(qint64 dx, qint64 dy, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ControlModifier) {
        editor.resizeSelection(tr("调整大小"), dx, dy);
    } else {
        // With a spacing of 10, Shift+Left moves the selection 10 pixels left; Ctrl ignores Shift
        // and resizes by the key's count.
        const qint64 step = modifiers & Qt::ShiftModifier ? grid.spacing : 1;
        editor.nudgeSelection(tr("移动"), dx * step, dy * step);
    }
}

void DesignView::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases must not end the burst, or each repeated step would become an undo step
    // of its own.
    if (event->isAutoRepeat()) {
        event->accept();
        return; // held keys repeat presses only
    }
    // A release ends a burst of arrow keys: the next press is an undo step of its own. It
    // changes nothing shown, so it paints nothing.
    editor.endNudgeBurst();
    QGraphicsView::keyReleaseEvent(event);
}

void DesignView::focusOutEvent(QFocusEvent* event) {
    // Without focus the release may never arrive, so the drag is dropped now.
    if (drag != Drag::None)
        cancelDrag();
    QGraphicsView::focusOutEvent(event);
}

} // namespace ovra
